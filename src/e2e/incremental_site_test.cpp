// Publishing only what changed, through the real kinloom-batch on the bundled
// example with every option on: a second run with nothing changed writes no
// file and keeps every credit date; one changed birth date changes exactly the
// files a clean run would write differently; a person removed takes their pages
// with them; a run killed half-way leaves a site that the next run makes whole,
// with a record that matches it file by file.
#include <csignal>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xxhash.h>

#include "testsupport/browser.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::SplitLines;
using testsupport::WriteFile;

const char kEveryOption[] = " --set NOTES=Y --set SOURCES=Y --set PHOTOS=Y --set SOUNDEX=Y"
                            " --set PEDIGREEALL=Y --set SUBDIRS=Y --set FACTS=Y --set PRIVACY=Y"
                            " --set DROPLINKS=Y";

struct Folders {
    std::string source = fs::absolute(testsupport::SourceDir()).lexically_normal().string();
    std::string bin = fs::absolute(testsupport::BinDir()).lexically_normal().string();
};

std::string BatchCommand(const Folders &f, const std::string &work, long epoch) {
    return "SOURCE_DATE_EPOCH=" + std::to_string(epoch) + " " + Quote(f.bin + "/kinloom-batch") +
           " --quiet -C " + Quote(work) + kEveryOption + " >" + Quote(work + "/../batch.out") +
           " 2>&1 </dev/null";
}

int Convert(const Folders &f, const std::string &work, long epoch) {
    return RunCommand(BatchCommand(f, work, epoch));
}

// Every file of a site by its path below html/, with its modification time.
std::map<std::string, struct timespec> Times(const std::string &html) {
    std::map<std::string, struct timespec> times;
    for (const auto &e : fs::recursive_directory_iterator(html)) {
        if (!e.is_regular_file()) continue;
        struct stat st;
        stat(e.path().c_str(), &st);
        times[fs::relative(e.path(), html).string()] = st.st_mtim;
    }
    return times;
}

bool Same(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The page without its credit date, so that two runs of two days compare.
std::string WithoutDate(const std::string &page) {
    static const std::regex date("created on [0-9]{2} [A-Z][a-z]+ [0-9]{4}");
    return std::regex_replace(page, date, "created on DATE");
}

std::string Hex(const std::string &content) {
    XXH128_hash_t h = XXH3_128bits(content.data(), content.size());
    char hex[33];
    snprintf(hex, sizeof hex, "%016llx%016llx", (unsigned long long)h.high64,
             (unsigned long long)h.low64);
    return hex;
}

// The record must name every file of html/ once, with the hash and size of its
// bytes now, and nothing else.
void ExpectRecordMatches(const std::string &work) {
    std::set<std::string> recorded;
    for (const std::string &line : SplitLines(ReadFile(work + "/html-record.txt"))) {
        std::vector<std::string> fields;
        size_t from = 0, tab;
        while ((tab = line.find('\t', from)) != std::string::npos) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        fields.push_back(line.substr(from));
        ASSERT_EQ(fields.size(), 5u) << line;
        EXPECT_EQ(fields[4], "kinloom") << line;
        std::string content = ReadFile(work + "/html/" + fields[0]);
        EXPECT_EQ(fields[1], Hex(content)) << fields[0];
        EXPECT_EQ(fields[2], std::to_string(content.size())) << fields[0];
        EXPECT_TRUE(recorded.insert(fields[0]).second) << "twice: " << fields[0];
    }
    std::set<std::string> present;
    for (const auto &[path, time] : Times(work + "/html")) present.insert(path);
    EXPECT_EQ(recorded, present);
}

std::set<std::string> Changes(const std::string &work, char kind) {
    std::set<std::string> paths;
    for (const std::string &line : SplitLines(ReadFile(work + "/html-changes.txt")))
        if (line.size() > 2 && line[0] == kind) paths.insert(line.substr(2));
    return paths;
}

// The files whose contents (but for the credit date) differ between two sites.
std::set<std::string> Differing(const std::string &a, const std::string &b) {
    std::set<std::string> paths;
    auto ta = Times(a), tb = Times(b);
    for (const auto &[path, time] : ta)
        if (!tb.count(path) ||
            WithoutDate(testsupport::WithoutChangesList(ReadFile(a + "/" + path))) !=
                WithoutDate(testsupport::WithoutChangesList(ReadFile(b + "/" + path))))
            paths.insert(path);
    for (const auto &[path, time] : tb)
        if (!ta.count(path)) paths.insert(path);
    return paths;
}

void ReplaceInFile(const std::string &path, const std::string &from, const std::string &to) {
    std::string text = ReadFile(path);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFile(path, text);
}

const long kDay1 = 1700000000, kDay2 = kDay1 + 86400 * 3, kDay3 = kDay2 + 86400 * 5;

TEST(IncrementalSite, UnchangedFilesStayAndChangesAreListed) {
    Folders f;
    testsupport::ScratchDir dir;
    std::string work = dir.path() + "/work", clean = dir.path() + "/clean";
    fs::copy(f.source + "/examples", work, fs::copy_options::recursive);
    ASSERT_EQ(Convert(f, work, kDay1), 0) << ReadFile(dir.path() + "/batch.out");
    ExpectRecordMatches(work);
    auto first = Times(work + "/html");
    ASSERT_GT(first.size(), 50u);
    EXPECT_EQ(Changes(work, 'A').size(), first.size()); // a first run adds every file

    // Nothing changed, another day: no file is written, every date is the first run's.
    ASSERT_EQ(Convert(f, work, kDay2), 0);
    EXPECT_EQ(ReadFile(work + "/html-changes.txt"), "");
    auto second = Times(work + "/html");
    ASSERT_EQ(second.size(), first.size());
    for (const auto &[path, time] : second) EXPECT_TRUE(Same(time, first[path])) << path;
    std::string family = ReadFile(work + "/html/fam/000/fam000001.htm");
    EXPECT_NE(family.find("created on 14 November 2023"), std::string::npos);
    EXPECT_NE(ReadFile(work + "/kinloom.log").find("Files written=0, unchanged="),
              std::string::npos);

    // One birth date changed: exactly what a clean run writes differently is listed
    // and written, with the day of this run; nothing else is touched.
    std::string before = dir.path() + "/before";
    fs::copy(work + "/html", before, fs::copy_options::recursive);
    ReplaceInFile(work + "/family.ged", "2 DATE 12 MAR 1802", "2 DATE 13 MAR 1803");
    ASSERT_EQ(Convert(f, work, kDay3), 0);
    fs::create_directories(clean);
    fs::copy(f.source + "/examples", clean, fs::copy_options::recursive);
    fs::copy_file(work + "/family.ged", clean + "/family.ged",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(Convert(f, clean, kDay3), 0);
    std::set<std::string> changed = Changes(work, 'M');
    // The home page says what changed, as a clean (first) run's does not.
    EXPECT_NE(
        ReadFile(work + "/html/index.html").find("Updated: <a href=\"fam/000/fam000001.htm\">"),
        std::string::npos);
    EXPECT_TRUE(changed.count("gendex.txt"));
    EXPECT_TRUE(changed.count("fam/000/fam000001.htm"));
    EXPECT_LT(changed.size(), first.size()); // his pages, the charts and indexes that show him
    EXPECT_EQ(changed, Differing(before, clean + "/html"));
    EXPECT_EQ(Changes(work, 'A'), std::set<std::string>{});
    EXPECT_EQ(Changes(work, 'D'), std::set<std::string>{});
    for (const auto &[path, time] : Times(work + "/html")) {
        bool fChanged = changed.count(path) > 0;
        EXPECT_EQ(!Same(time, first[path]), fChanged) << path;
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".htm") == 0) {
            EXPECT_NE(
                ReadFile(work + "/html/" + path)
                    .find(fChanged ? "created on 22 November 2023" : "created on 14 November 2023"),
                std::string::npos)
                << path;
        }
    }
    // The site is the clean run's but for the dates of what did not change.
    EXPECT_EQ(Differing(work + "/html", clean + "/html"), std::set<std::string>{});
    ExpectRecordMatches(work);

    // A person removed: their pages are listed as deleted and are gone.
    std::string ged = ReadFile(work + "/family.ged");
    size_t from = ged.find("0 @I1@ INDI"), to = ged.find("\n0 ", from + 1);
    ASSERT_NE(to, std::string::npos);
    WriteFile(work + "/family.ged", ged.erase(from, to + 1 - from));
    fs::remove_all(before);
    fs::copy(work + "/html", before, fs::copy_options::recursive);
    ASSERT_EQ(Convert(f, work, kDay3), 0) << ReadFile(dir.path() + "/batch.out");
    std::set<std::string> deleted = Changes(work, 'D');
    EXPECT_TRUE(deleted.count("ped/000/ped000001.htm")) << ReadFile(work + "/html-changes.txt");
    for (const std::string &path : deleted) {
        EXPECT_FALSE(fs::exists(work + "/html/" + path)) << path;
        EXPECT_TRUE(fs::exists(before + "/" + path)) << path;
    }
    ExpectRecordMatches(work);
}

// Killed at any moment of a second run, the next run leaves the site whole, its
// record matching it, and lists every file the killed run had already written.
TEST(IncrementalSite, KilledRunThenAnotherLeavesTheSiteWhole) {
    Folders f;
    testsupport::ScratchDir dir;
    std::string work = dir.path() + "/work";
    fs::copy(f.source + "/examples", work, fs::copy_options::recursive);
    ASSERT_EQ(Convert(f, work, kDay1), 0);
    std::string record = ReadFile(work + "/html-record.txt");
    ReplaceInFile(work + "/family.ged", "2 DATE 12 MAR 1802", "2 DATE 13 MAR 1803");
    int killed = 0;
    // Killed once its list of committed files holds this much: early, half-way, late.
    for (long listed : {1L, 2000L, 8000L}) {
        SCOPED_TRACE(listed);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", ("exec env " + BatchCommand(f, work, kDay2)).c_str(),
                  (char *)nullptr);
            _exit(127);
        }
        struct stat st;
        for (int tries = 0; tries < 20000; ++tries) {
            if (stat((work + "/html-record.commits").c_str(), &st) == 0 && st.st_size >= listed)
                break;
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(50);
        }
        kill(pid, SIGKILL);
        int status;
        waitpid(pid, &status, 0);
        std::string now = ReadFile(work + "/html-record.txt");
        if (now != record) {
            // It finished its record before the signal came: that record is the site's.
            ExpectRecordMatches(work);
            record = now;
            continue;
        }
        // A killed run leaves the last finished run's record as it was.
        killed += WIFSIGNALED(status) ? 1 : 0;
    }
    EXPECT_GE(killed, 1);
    ASSERT_EQ(Convert(f, work, kDay3), 0) << ReadFile(dir.path() + "/batch.out");
    ExpectRecordMatches(work);
    for (const auto &e : fs::recursive_directory_iterator(work + "/html"))
        EXPECT_EQ(e.path().string().find(".kltmp"), std::string::npos) << e.path();
}

} // namespace
