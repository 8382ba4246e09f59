// No stale pages: two runs in one folder, the second on the tree with a family
// and its people removed, or with PRIVACY switched on; afterwards the site holds
// exactly what a fresh run of the second file writes, besides the user's own
// files, folders and links. A failed second run deletes nothing. Also which names
// count as the run's own.
#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "conversion/site/site_testing.h"

namespace fs = std::filesystem;
using namespace sitetest;
using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The fixture without the records of the given identifiers (their lines up to
// the next record), and without every line that points to them.
std::string Without(const std::string &ged, const std::vector<std::string> &ids) {
    std::string out;
    bool skipping = false;
    for (const std::string &line : testsupport::SplitLines(ged)) {
        bool mentions = false;
        for (const std::string &id : ids) mentions |= line.find(id) != std::string::npos;
        if (line[0] == '0') skipping = mentions;
        if (!skipping && !mentions) out += line + "\n";
    }
    return out;
}

class StalePagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        tree = ReadFile(testsupport::SourceDir() + "/testdata/privacy/living_tree.ged");
        ASSERT_FALSE(tree.empty());
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    // One run of `ged` in the working folder with the fixture's settings.
    static int16_t Run(const std::string &ged, char subdir, char priv) {
        testsupport::UseRunSettings("tree.ged");
        notes = photos = sources = pedigreeall = 'Y';
        subdirs = subdir;
        privacy = priv;
        WriteFile("tree.ged", ged);
        return CreateKinloom();
    }
    // The files a run of `ged` writes into an empty folder.
    static std::vector<std::string> FreshSite(const std::string &ged, char subdir, char priv) {
        testsupport::ScratchDir fresh;
        EXPECT_EQ(Run(ged, subdir, priv), RC_OK);
        return testsupport::ListFiles("html");
    }
    // What a user keeps beside the pages: none of it may go.
    static void PutUserFiles() {
        WriteFile("html/index.html", "my home page");
        fs::create_directories("html/pictures");
        WriteFile("html/pictures/me.jpg", "picture");
        WriteFile("html/pictures/fam00001.htm", "not in a page folder");
        WriteFile("html/fam00001.html", "another extension");
        WriteFile("html/fam0001.htm", "four digits: not a name Kinloom writes");
        WriteFile("html/names01.htm", "a leading zero: not a name Kinloom writes");
        WriteFile("html/notes.txt", "my notes");
        fs::create_directories("html/ped00077.htm"); // a folder of a page's name
        // A link named like a page, to a file outside the site.
        WriteFile("outside.htm", "outside");
        fs::create_symlink("../outside.htm", "html/fam09999.htm");
    }
    static void ExpectUserFiles() {
        for (const char *f :
             {"html/index.html", "html/pictures/me.jpg", "html/pictures/fam00001.htm",
              "html/fam00001.html", "html/fam0001.htm", "html/names01.htm", "html/notes.txt"})
            EXPECT_TRUE(FileExists(f)) << f;
        EXPECT_TRUE(fs::is_directory("html/ped00077.htm"));
        EXPECT_TRUE(fs::is_symlink("html/fam09999.htm"));
        EXPECT_EQ(ReadFile("outside.htm"), "outside");
    }
    // As ListFiles names them (it names the link's target, outside the site).
    static std::set<std::string> UserFiles() {
        return {"index.html",    "pictures/me.jpg", "pictures/fam00001.htm",
                "fam00001.html", "fam0001.htm",     "names01.htm",
                "notes.txt",     "../outside.htm"};
    }
    static std::vector<std::string> SiteFiles() {
        std::vector<std::string> files = testsupport::ListFiles("html");
        std::set<std::string> user = UserFiles();
        std::erase_if(files, [&](const std::string &f) { return user.count(f) > 0; });
        return files;
    }
    static std::vector<std::string> LogLines() { return testsupport::ReadLines(strLogFile); }
    static std::string DeletedLine(size_t n) {
        return "Deleted " + std::to_string(n) +
               " files of an earlier run that this run did not write.";
    }

    std::string tree;
    testsupport::ScratchDir scratch;
};

TEST_F(StalePagesTest, TheSecondRunLeavesNoPageOfTheFirstThatItDidNotWrite) {
    // The Marsh family 4 of Harold and Alice removed; or the same tree published
    // privately, which drops the note, photo and family note pages of the living.
    std::string smaller = Without(tree, {"@I8@", "@I10@", "@F4@"});
    ASSERT_LT(smaller.size(), tree.size());
    struct Case {
        const char *what;
        const std::string &second;
        char privacy1, privacy2;
    } cases[] = {
        {"a family and its people removed", smaller, 'N', 'N'},
        {"PRIVACY switched from N to Y", tree, 'N', 'Y'},
        {"both, privately", smaller, 'Y', 'Y'},
    };
    for (char sub : {'Y', 'N'}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", SUBDIRS=" + sub);
            std::vector<std::string> expected = FreshSite(c.second, sub, c.privacy2);
            testsupport::ScratchDir run;
            ASSERT_EQ(Run(tree, sub, c.privacy1), RC_OK);
            std::vector<std::string> first = testsupport::ListFiles("html");
            PutUserFiles();
            ASSERT_EQ(Run(c.second, sub, c.privacy2), RC_OK);
            EXPECT_EQ(SiteFiles(), expected);
            ExpectUserFiles();
            size_t gone = std::count_if(first.begin(), first.end(), [&](const std::string &f) {
                return !std::binary_search(expected.begin(), expected.end(), f);
            });
            ASSERT_GT(gone, 0u);
            std::vector<std::string> log = LogLines();
            EXPECT_EQ(std::count(log.begin(), log.end(), DeletedLine(gone)), 1);

            // A third run of the same file finds nothing to delete and says nothing.
            ASSERT_EQ(Run(c.second, sub, c.privacy2), RC_OK);
            EXPECT_EQ(SiteFiles(), expected);
            log = LogLines();
            EXPECT_EQ(
                std::count_if(log.begin(), log.end(),
                              [](const std::string &l) { return l.rfind("Deleted ", 0) == 0; }),
                1);
        }
    }
}

TEST_F(StalePagesTest, PagesOfTheOtherLayoutGoToo) {
    // From subdirectories to none and back: the pages of the other layout are stale.
    for (char first : {'Y', 'N'}) {
        char second = first == 'Y' ? 'N' : 'Y';
        SCOPED_TRACE(std::string("SUBDIRS=") + first + " then " + second);
        std::vector<std::string> expected = FreshSite(tree, second, 'N');
        testsupport::ScratchDir run;
        ASSERT_EQ(Run(tree, first, 'N'), RC_OK);
        ASSERT_EQ(Run(tree, second, 'N'), RC_OK);
        EXPECT_EQ(testsupport::ListFiles("html"), expected);
    }
}

TEST_F(StalePagesTest, AFailedRunDeletesNothing) {
    // A child who has no record: the validation ends the run with 5.
    std::string dangling = tree;
    size_t at = dangling.find("1 CHIL @I3@");
    ASSERT_NE(at, std::string::npos);
    dangling.insert(at, "1 CHIL @I99@\n");
    std::string smaller = Without(tree, {"@I8@", "@I10@", "@F4@"});
    for (char sub : {'Y', 'N'}) {
        SCOPED_TRACE(sub);
        testsupport::ScratchDir run;
        ASSERT_EQ(Run(tree, sub, 'N'), RC_OK);
        std::vector<std::string> first = testsupport::ListFiles("html");
        PutUserFiles();
        EXPECT_EQ(Run(Without(dangling, {"@I8@", "@I10@", "@F4@"}), sub, 'Y'), RC_INVALID_GEDCOM);
        EXPECT_EQ(SiteFiles(), first);
        ExpectUserFiles();
        // The email placeholder: result 3, before the file is read.
        ResetKinloomState();
        AssignDefaultSettings();
        TextCopy(home, "http://example.org/smith/");
        WriteFile("tree.ged", smaller);
        TextCopy(gedfile, "tree.ged");
        EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
        EXPECT_EQ(SiteFiles(), first);
        std::vector<std::string> log = LogLines();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string &l) { return l.rfind("Deleted ", 0) == 0; }),
                  0);
    }
}

// A page folder that is a link out of the site is neither written through nor
// swept: its pages cannot be written (6), and nothing in it is deleted.
TEST_F(StalePagesTest, NoLinkOutOfTheSiteIsFollowed) {
    fs::create_directories("html");
    fs::create_directories("elsewhere");
    WriteFile("elsewhere/nti00099.htm", "not the site's");
    fs::create_symlink("../elsewhere", "html/nti");
    ASSERT_EQ(Run(tree, 'Y', 'N'), RC_OUTPUT_NOT_CREATED);
    EXPECT_FALSE(FileExists("elsewhere/nti00001.htm"));
    EXPECT_EQ(ReadFile("elsewhere/nti00099.htm"), "not the site's");
    std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Unable to write html/nti/nti00001.htm: a folder on its way is a "
                        "symbolic link."),
              log.end());
}

// Which files an earlier run leaves for the next to delete: only those the record
// names as Kinloom's, while they hold what it recorded; never one of a name
// Kinloom writes that the record does not name, nor anything a line that is no
// plain path inside html names.
TEST_F(StalePagesTest, OnlyWhatTheRecordNamesAsKinloomsAndStillHolds) {
    fs::create_directories("html/fam");
    fs::create_directories("outside");
    struct Case {
        const char *path; // below html/ unless it begins with "../"
        const char *line; // the record's line for it: "" none; HASH is its hash
        bool fDeleted;
    } cases[] = {
        {"fam/fam00912.htm", "HASH\tSIZE\t0\tkinloom", true},
        {"fam00913.htm", "HASH\tSIZE\t0", true}, // an older version's line: committed
        {"fam00914.htm", "HASH\tSIZE\t5\tuser", false},
        {"fam00915.htm", "HASH\tSIZE\t5", false}, // an older version's: found there
        {"fam00916.htm", "", false},
        {"fam00917.htm", "00000000000000000000000000000000\tSIZE\t0\tkinloom", false},
        {"names97.htm", "HASH\tSIZE\t1\tkinloom", true},
        {"../outside/a.htm", "HASH\tSIZE\t0\tkinloom", false},
        {"fam/../fam00918.htm", "HASH\tSIZE\t0\tkinloom", false},
        {"fam//fam00919.htm", "HASH\tSIZE\t0\tkinloom", false},
    };
    std::string record;
    for (const Case &c : cases) {
        std::string path = std::string("html/") + c.path;
        std::string text = std::string("old page ") + c.path;
        WriteFile(path, text);
        if (!*c.line) continue;
        std::string line = std::string(c.path) + "\t" + c.line;
        if (line.find("HASH") != std::string::npos)
            line.replace(line.find("HASH"), 4, SiteBytesHash(text.data(), text.size()));
        line.replace(line.find("SIZE"), 4, std::to_string(text.size()));
        record += line + "\n";
    }
    record += "/etc/passwd\t" + std::string(32, '0') + "\t1\t0\tkinloom\n";
    WriteFile("html-record.txt", record);
    ASSERT_EQ(Run(tree, 'N', 'N'), RC_OK);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(std::string("html/") + c.path), !c.fDeleted);
    }
    std::vector<std::string> log = LogLines();
    for (const char *line : {"html-record.txt line 7 ignored: it is no plain path inside html.",
                             "html-record.txt line 10 ignored: it is no plain path inside html.",
                             "html/fam00917.htm was changed since Kinloom wrote it: it is left "
                             "as it is."})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

} // namespace
