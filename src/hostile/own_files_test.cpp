// Kinloom's own files and the user's, through the real kinloom-batch on the
// bundled example (modern, with search, descendant charts, photos and a
// sitemap): a switch that drops an output leaves nothing of the earlier run; a
// file of the user's at any name Kinloom writes stays as it is and the run says
// so; a planted or edited record, or kinloom.pic, deletes nothing of the user's;
// no write or deletion goes through a link below html.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "testsupport/browser.h"
#include "testsupport/site_record.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;
using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

const std::vector<std::string> kBase = {"SEARCH=Y", "SITEURL=https://example.org/tree/",
                                        "PRIVACY=N"};
const char kUsersOwn[] = ": a file of the user's own is in its place (html-record.txt does not "
                         "list it).";

// A working folder made from the example.
void MakeWork(const std::string &work) {
    fs::copy(testsupport::SourceDir() + "/examples", work, fs::copy_options::recursive);
}

int Batch(const std::string &work, std::vector<std::string> sets, std::string *out = nullptr) {
    std::string cmd = "SOURCE_DATE_EPOCH=1700000000 " +
                      testsupport::Quote(testsupport::BinDir() + "/kinloom-batch") +
                      " --quiet -C " + testsupport::Quote(work);
    for (const std::string &s : sets) cmd += " --set " + testsupport::Quote(s);
    cmd += " >" + testsupport::Quote(work + ".out") + " 2>&1 </dev/null";
    int rc = testsupport::RunCommand(cmd);
    if (out) *out = ReadFile(work + ".out");
    return rc;
}

std::vector<std::string> With(std::vector<std::string> sets, const std::vector<std::string> &more) {
    sets.insert(sets.end(), more.begin(), more.end());
    return sets;
}

// Every file of the site by its path below html, with its contents.
std::map<std::string, std::string> Files(const std::string &html) {
    std::map<std::string, std::string> files;
    for (const std::string &f : testsupport::ListFiles(html)) files[f] = ReadFile(html + "/" + f);
    return files;
}

std::set<std::string> Changes(const std::string &work, char kind) {
    std::set<std::string> paths;
    for (const std::string &line : testsupport::ReadLines(work + "/html-changes.txt"))
        if (line.size() > 2 && line[0] == kind) paths.insert(line.substr(2));
    return paths;
}

bool LogHas(const std::string &work, const std::string &text) {
    return ReadFile(work + "/kinloom.log").find(text) != std::string::npos;
}

// The example without a family and its people: Vera's marriage of 1939 and its child.
void RemoveBranch(const std::string &work) {
    std::string out;
    bool skipping = false;
    for (const std::string &line : testsupport::ReadLines(work + "/family.ged")) {
        bool mentions = false;
        for (const char *id : {"@F23@", "@I64@", "@I65@"})
            mentions = mentions || line.find(id) != std::string::npos;
        if (line[0] == '0') skipping = mentions;
        if (!skipping && !mentions) out += line + "\n";
    }
    WriteFile(work + "/family.ged", out);
}

TEST(OwnFiles, EachSwitchThatDropsAnOutputLeavesNothingOfTheEarlierRun) {
    struct Case {
        const char *what;
        std::vector<std::string> first, second;
        bool fSmallerTree = false;
    } cases[] = {
        {"PRIVACY turned on", {}, {"PRIVACY=Y"}},
        {"a branch removed", {}, {}, true},
        {"SEARCH turned off", {}, {"SEARCH=N"}},
        {"EXTENSION htm to html", {}, {"EXTENSION=html"}},
        {"SUBDIRS turned off", {}, {"SUBDIRS=N"}},
        {"SUBDIRS turned on", {"SUBDIRS=N"}, {}},
        {"MODERN turned off", {}, {"MODERN=N"}},
        {"DESCENDANTS turned off", {}, {"DESCENDANTS=N"}},
        {"CHARTDEPTH smaller", {}, {"CHARTDEPTH=2"}},
        {"SITEURL removed", {}, {"SITEURL="}},
        {"PHOTOS turned off", {}, {"PHOTOS=N"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir;
        // What the second run's settings make of an empty folder.
        MakeWork("fresh");
        if (c.fSmallerTree) RemoveBranch("fresh");
        std::string out;
        ASSERT_EQ(Batch("fresh", With(kBase, c.second), &out), 0) << out;
        std::map<std::string, std::string> expected = Files("fresh/html");

        MakeWork("work");
        ASSERT_EQ(Batch("work", With(kBase, c.first), &out), 0) << out;
        std::map<std::string, std::string> before = Files("work/html");
        if (c.fSmallerTree) RemoveBranch("work");
        ASSERT_EQ(Batch("work", With(kBase, c.second), &out), 0) << out;
        std::map<std::string, std::string> after = Files("work/html");
        EXPECT_EQ(after.size(), expected.size());
        // A rerun's home page also says what the run changed, a fresh run's not.
        for (const auto &[path, text] : after)
            EXPECT_TRUE(expected.count(path) && testsupport::WithoutChangesList(expected[path]) ==
                                                    testsupport::WithoutChangesList(text))
                << "left or differs: " << path;
        for (const auto &[path, text] : expected)
            EXPECT_TRUE(after.count(path)) << "missing: " << path;

        // The list of changes names exactly what went, came and changed.
        std::set<std::string> gone, added, changed;
        for (const auto &[path, text] : before) {
            if (!after.count(path))
                gone.insert(path);
            else if (after[path] != text)
                changed.insert(path);
        }
        for (const auto &[path, text] : after)
            if (!before.count(path)) added.insert(path);
        EXPECT_FALSE(gone.empty() && added.empty() && changed.empty());
        EXPECT_EQ(Changes("work", 'D'), gone);
        EXPECT_EQ(Changes("work", 'A'), added);
        EXPECT_EQ(Changes("work", 'M'), changed);
        for (const std::string &line : testsupport::ReadLines("work/html-record.txt"))
            EXPECT_EQ(line.substr(line.rfind('\t') + 1), "kinloom") << line;
    }
}

// Each name the example's site has, held by a file of the user's before the first
// run (a folder with no record): the file stays as it was, through two runs, and
// the rest of the site is built.
TEST(OwnFiles, AUsersFileAtAnyNameKinloomWritesStaysAsItWas) {
    struct Case {
        const char *path; // below html
        int rc;
        const char *logged; // the log line's start; the reason follows
    } cases[] = {
        {"robots.txt", 6, "Unable to write html/robots.txt"},
        {"sitemap.xml", 6, "Unable to write html/sitemap.xml"},
        {"kinloom.css", 6, "Unable to write html/kinloom.css"},
        {"search.js", 6, "Unable to write html/search.js"},
        {"search.htm", 6, "Unable to write html/search.htm"},
        {"search/index.js", 6, "Unable to write html/search/index.js"},
        {"search/s1.js", 6, "Unable to write html/search/s1.js"},
        {"surnames.htm", 6, "Unable to write html/surnames.htm"},
        {"gendex.txt", 6, "Unable to write html/gendex.txt"},
        {"fam/000/fam000001.htm", 6, "Unable to write html/fam/000/fam000001.htm"},
        {"des/000/des000001.htm", 6, "Unable to write html/des/000/des000001.htm"},
        {"index.html", 0, nullptr},
        {"pho/walter_1910.jpg", 0, "Photo file not copied: photos/walter_1910.jpg"},
        {"pho/thumbs/walter_1910.jpg", 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        testsupport::ScratchDir dir;
        MakeWork("work");
        fs::create_directories(fs::path("work/html/" + std::string(c.path)).parent_path());
        std::string mine = std::string("the user's own ") + c.path + "\n";
        WriteFile("work/html/" + std::string(c.path), mine);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            std::string out;
            EXPECT_EQ(Batch("work", kBase, &out), c.rc) << out;
            EXPECT_EQ(ReadFile("work/html/" + std::string(c.path)), mine);
            if (c.logged) {
                EXPECT_TRUE(LogHas("work", std::string(c.logged) + kUsersOwn));
            }
            if (c.rc != 0) {
                EXPECT_NE(out.find(kUsersOwn), std::string::npos) << out;
            }
            EXPECT_TRUE(FileExists("work/html/fam/000/fam000002.htm"));
            std::string record = ReadFile("work/html-record.txt");
            EXPECT_NE(record.find(std::string(c.path) + "\t"), std::string::npos);
            EXPECT_NE(record.find("\tuser\n"), std::string::npos);
        }
    }
    // The user's index.html: the home page beside it is home.htm; and the user's
    // home.htm beside it stays too.
    testsupport::ScratchDir dir;
    MakeWork("work");
    fs::create_directories("work/html");
    WriteFile("work/html/index.html", "my index");
    WriteFile("work/html/home.htm", "my home");
    std::string out;
    EXPECT_EQ(Batch("work", kBase, &out), 6) << out;
    EXPECT_EQ(ReadFile("work/html/index.html"), "my index");
    EXPECT_EQ(ReadFile("work/html/home.htm"), "my home");
    EXPECT_TRUE(LogHas("work", std::string("Unable to write html/home.htm") + kUsersOwn));
}

// A record, a journal or kinloom.pic planted, or edited, to name the user's files: nothing
// of the user's goes, a line that is no plain path inside html is ignored and
// logged, and the run is sound.
TEST(OwnFiles, APlantedOrEditedRecordDeletesNothingOfTheUsers) {
    testsupport::ScratchDir dir;
    MakeWork("work");
    std::string out;
    ASSERT_EQ(Batch("work", kBase, &out), 0) << out;
    WriteFile("outside.txt", "outside\n");
    WriteFile("work/html/mine.htm", "mine\n");
    WriteFile("work/html/index2.html", "mine too\n");
    struct stat st;
    ASSERT_EQ(stat("work/html/mine.htm", &st), 0);
    // The edited record names the user's files as Kinloom's, with other contents,
    // and paths out of the site.
    std::string record = ReadFile("work/html-record.txt");
    record += "mine.htm\t" + testsupport::RecordHash("other") + "\t5\t0\tkinloom\n";
    record += "index2.html\t" + testsupport::RecordHash("other") + "\t9\t0\n";
    record += "../outside.txt\t" + testsupport::RecordHash("outside\n") + "\t8\t0\tkinloom\n";
    record += "/work/outside.txt\t" + testsupport::RecordHash("outside\n") + "\t8\t0\tkinloom\n";
    record += "fam//x.htm\t" + testsupport::RecordHash("x") + "\t1\t0\tkinloom\n";
    WriteFile("work/html-record.txt", record);
    // kinloom.pic, as an older version kept it, names the user's page with its
    // very size and time, and a file outside.
    WriteFile("work/kinloom.pic", std::to_string(st.st_size) + " " +
                                      std::to_string(st.st_mtim.tv_sec) + " " +
                                      std::to_string(st.st_mtim.tv_nsec) + " . mine.htm\n" +
                                      "8 0 0 . ../outside.txt\n");
    // A journal, as a run cut short leaves it, planted to name them as written,
    // with no proof or a false one.
    WriteFile("work/html-record.commits", "mine.htm\t*\nmine.htm\t+\nindex2.html\t" +
                                              testsupport::RecordHash("other") +
                                              "\t9\nmine.htm\t=\t5\t1000\n");
    ASSERT_EQ(Batch("work", With(kBase, {"PRIVACY=Y"}), &out), 0) << out;
    EXPECT_FALSE(FileExists("work/html-record.commits"));
    EXPECT_EQ(ReadFile("work/html/mine.htm"), "mine\n");
    EXPECT_EQ(ReadFile("work/html/index2.html"), "mine too\n");
    EXPECT_EQ(ReadFile("outside.txt"), "outside\n");
    EXPECT_TRUE(LogHas("work", "html/mine.htm was changed since Kinloom wrote it"));
    EXPECT_TRUE(LogHas("work", "ignored: it is no plain path inside html."));
    EXPECT_TRUE(LogHas("work", "kinloom.pic line 1 ignored: it names no picture."));
    EXPECT_TRUE(LogHas("work", "kinloom.pic line 2 ignored: it is no plain path inside html."));
    EXPECT_FALSE(FileExists("work/kinloom.pic")); // the record holds it all now
    // The private site is what a fresh private run makes, with the user's two files.
    MakeWork("fresh");
    ASSERT_EQ(Batch("fresh", With(kBase, {"PRIVACY=Y"}), &out), 0) << out;
    std::map<std::string, std::string> site = Files("work/html"), expected = Files("fresh/html");
    expected["mine.htm"] = "mine\n";
    expected["index2.html"] = "mine too\n";
    for (auto *files : {&site, &expected})
        for (auto &[path, text] : *files) text = testsupport::WithoutChangesList(text);
    EXPECT_TRUE(site == expected);
    // The next run knows them for the user's.
    std::string again = ReadFile("work/html-record.txt");
    EXPECT_NE(again.find("mine.htm\t" + testsupport::RecordHash("mine\n") + "\t5\t"),
              std::string::npos);
    for (const std::string &line : testsupport::ReadLines("work/html-record.txt"))
        if (line.rfind("mine.htm\t", 0) == 0 || line.rfind("index2.html\t", 0) == 0) {
            EXPECT_EQ(line.substr(line.rfind('\t') + 1), "user") << line;
        }
}

// html/search and html/pho/thumbs made links to folders outside the site: the
// run writes and deletes nothing there, even with a kinloom.pic line naming the
// file the link leads to.
TEST(OwnFiles, NoWriteOrDeletionGoesThroughALinkBelowHtml) {
    testsupport::ScratchDir dir;
    MakeWork("work");
    std::string out;
    ASSERT_EQ(Batch("work", kBase, &out), 0) << out;
    fs::create_directories("outside/search");
    fs::create_directories("outside/thumbs");
    WriteFile("outside/search/s1.js", "the user's script\n");
    WriteFile("outside/search/index.js", "the user's index\n");
    WriteFile("outside/thumbs/walter_1910.jpg", "the user's picture\n");
    fs::remove_all("work/html/search");
    fs::remove_all("work/html/pho/thumbs");
    fs::create_directory_symlink("../../outside/search", "work/html/search");
    fs::create_directory_symlink("../../../outside/thumbs", "work/html/pho/thumbs");
    struct stat st;
    ASSERT_EQ(stat("outside/thumbs/walter_1910.jpg", &st), 0);
    WriteFile("work/kinloom.pic",
              std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
                  std::to_string(st.st_mtim.tv_nsec) + " pho thumbs/walter_1910.jpg\n");
    EXPECT_EQ(Batch("work", With(kBase, {"PRIVACY=Y"}), &out), 6) << out;
    EXPECT_NE(out.find("a folder on its way is a symbolic link"), std::string::npos) << out;
    EXPECT_EQ(ReadFile("outside/search/s1.js"), "the user's script\n");
    EXPECT_EQ(ReadFile("outside/search/index.js"), "the user's index\n");
    EXPECT_EQ(ReadFile("outside/thumbs/walter_1910.jpg"), "the user's picture\n");
    EXPECT_EQ(
        testsupport::ListFiles("outside"),
        (std::vector<std::string>{"search/index.js", "search/s1.js", "thumbs/walter_1910.jpg"}));
}

// A run killed once it had put a page in place leaves the page's proof in its
// journal (written before the page): the next run knows the page for Kinloom's
// and replaces it. The same page changed with no proof is the user's, and stays.
TEST(OwnFiles, AJournalLeftByARunCutShortProvesWhatItWrote) {
    for (bool fProof : {true, false}) {
        SCOPED_TRACE(fProof);
        testsupport::ScratchDir dir;
        MakeWork("work");
        std::string out;
        ASSERT_EQ(Batch("work", kBase, &out), 0) << out;
        const std::string page = "work/html/surnames.htm";
        std::string cut = ReadFile(page) + "<!-- as the run that was killed wrote it -->\n";
        WriteFile(page, cut);
        if (fProof)
            WriteFile("work/html-record.commits", "surnames.htm\t" + testsupport::RecordHash(cut) +
                                                      "\t" + std::to_string(cut.size()) + "\n");
        EXPECT_EQ(Batch("work", kBase, &out), fProof ? 0 : 6) << out;
        EXPECT_EQ(ReadFile(page) == cut, !fProof);
        EXPECT_EQ(LogHas("work", std::string("Unable to write html/surnames.htm") + kUsersOwn),
                  !fProof);
    }
}

} // namespace
