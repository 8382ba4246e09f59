// The threads that write the site (JOBS): the example and a generated tree of
// 2,000 people, with every option on, give the same site, gendex.txt and log for
// one, two and eight writers; a run ended by SIGTERM while eight write leaves no
// work file, no temporary file and no page cut short.
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conversion/store/store.h"
#include "testsupport/browser.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::WriteFile;

// Each piece starts with a blank because Command joins the text straight onto the quoted folder.
// Both tests share it, so two runs on the same tree differ only in JOBS and in their folder.
const char kEveryOption[] = " --set NOTES=Y --set SOURCES=Y --set PHOTOS=Y --set SOUNDEX=Y"
                            " --set PEDIGREEALL=Y --set SUBDIRS=Y --set FACTS=Y --set PRIVACY=Y"
                            " --set DROPLINKS=Y --set EMAIL=anna@example.org"
                            " --set HOME=https://example.org/";

std::string Program() {
    return fs::absolute(testsupport::BinDir()).lexically_normal().string() + "/kinloom-batch";
}

// SOURCE_DATE_EPOCH is fixed so that runs can be compared byte for byte. The output goes beside
// the work folder, not into it. The text starts with a variable assignment, which is why the
// forked run below needs env in front of it.
std::string Command(const std::string &work, const std::string &jobs) {
    return "SOURCE_DATE_EPOCH=1700000000 " + Quote(Program()) + " --quiet -C " + Quote(work) +
           kEveryOption + " --set JOBS=" + jobs + " >" + Quote(work + ".out") + " 2>&1 </dev/null";
}

// Families of a father, a mother and three children, each family's father a
// child of the family before: deep charts, notes, sources and facts on many pages.
std::string GeneratedTree(int people) {
    std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @S1@ SOUR\n1 TITL Parish register\n";
    // Whole families only: 2,000 people make 400 families, and a remainder below five is dropped.
    int families = people / 5;
    for (int f = 1; f <= families; ++f) {
        // The family record grows apart from ged, because the records of its people are appended
        // to ged while it is still being filled.
        std::string fam = "0 @F" + std::to_string(f) + "@ FAM\n1 MARR\n2 DATE " +
                          std::to_string(1600 + f % 400) + "\n";
        for (int k = 0; k < 5; ++k) {
            // Family f owns the numbers 5(f-1)+1 to 5f, so family 2 has 6 to 10: k 0 is the
            // father, 1 the mother, 2 to 4 the children.
            int i = 5 * (f - 1) + k + 1;
            std::string id = std::to_string(i);
            // The values follow from the numbers alone, so every call gives the same tree. Person
            // 8 (f 2, k 2) is Surname2, born 9 MAR 1582 in Town8. The day stays within 1 to 28.
            ged += "0 @I" + id + "@ INDI\n1 NAME Given" + id + " /Surname" +
                   std::to_string(f % 53) + "/\n1 SEX " + (k == 1 ? "F" : "M") +
                   "\n1 BIRT\n2 DATE " + std::to_string(1 + i % 28) + " MAR " +
                   std::to_string(1580 + f % 420) + "\n2 PLAC Town" + std::to_string(i % 31) +
                   "\n2 SOUR @S1@\n3 PAGE p. " + id + "\n1 OCCU Trade" + std::to_string(i % 7) +
                   "\n1 NOTE Note of person " + id + "\n";
            if (k < 2) ged += "1 FAMS @F" + std::to_string(f) + "@\n";
            if (k >= 2) ged += "1 FAMC @F" + std::to_string(f) + "@\n";
            // The first son is the father of the next family.
            if (k == 2 && f < families) ged += "1 FAMS @F" + std::to_string(f + 1) + "@\n";
            if (k == 0 && f > 1) continue; // the father came from the family before
            fam += (k == 0 ? "1 HUSB @I" : k == 1 ? "1 WIFE @I" : "1 CHIL @I") + id + "@\n";
        }
        // The husband is the first son (k 2) of family f-1: for family 2 that is 5*0+3, person 3,
        // whose own record already names family 2 with FAMS.
        if (f > 1) fam += "1 HUSB @I" + std::to_string(5 * (f - 2) + 3) + "@\n";
        ged += fam;
    }
    return ged + "0 TRLR\n";
}

// Every file below dir by its path, with its bytes.
std::map<std::string, std::string> Files(const std::string &dir) {
    // Paths are relative to dir, so that sites built in different folders have the same keys.
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[fs::relative(e.path(), dir).string()] = ReadFile(e.path().string());
    return files;
}

TEST(WriterThreads, SameSiteAndLogForEveryNumberOfWriters) {
    testsupport::ScratchDir dir;
    std::string source = fs::absolute(testsupport::SourceDir()).lexically_normal().string();
    for (const char *tree : {"example", "generated"}) {
        SCOPED_TRACE(tree);
        std::map<std::string, std::string> first;
        std::string firstLog;
        for (const char *jobs : {"1", "2", "8"}) {
            SCOPED_TRACE(jobs);
            std::string work = dir.path() + "/" + tree + "-" + jobs;
            if (std::string(tree) == "example") {
                fs::copy(source + "/examples", work, fs::copy_options::recursive);
            } else {
                fs::create_directories(work);
                WriteFile(work + "/tree.ged", GeneratedTree(2000));
                // Command names no GEDCOM file, so the configuration file has to.
                WriteFile(work + "/kinloom.cfg", "GEDFILE=tree.ged\r\n");
            }
            ASSERT_EQ(RunCommand(Command(work, jobs)), 0) << ReadFile(work + ".out");
            std::map<std::string, std::string> site = Files(work + "/html");
            std::string log = ReadFile(work + "/kinloom.log");
            // An empty map marks the tree's first run, with one writer, as the reference. The size
            // check below also ensures that the next run is not taken for the first.
            if (first.empty()) {
                first = site;
                firstLog = log;
                ASSERT_GT(site.size(), std::string(tree) == "example" ? 50u : 2000u);
                continue;
            }
            // The loop below looks only for the reference's paths; equal sizes rule out extra
            // files.
            EXPECT_EQ(site.size(), first.size());
            for (const auto &[path, bytes] : first) {
                auto it = site.find(path);
                ASSERT_NE(it, site.end()) << path;
                EXPECT_EQ(it->second, bytes) << path;
            }
            // The log is compared whole, so a line that depends on the number of writers or on the
            // folder fails here.
            EXPECT_EQ(log, firstLog);
        }
    }
}

TEST(WriterThreads, TerminatedWhileEightWriteLeavesNothingHalfDone) {
    testsupport::ScratchDir dir;
    std::string work = dir.path() + "/work";
    fs::create_directories(work);
    WriteFile(work + "/tree.ged", GeneratedTree(20000));
    WriteFile(work + "/kinloom.cfg", "GEDFILE=tree.ged\r\n");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec env " + Command(work, "8")).c_str(), (char *)nullptr);
        _exit(127);
    }
    // Stopped once it has written a good part of its pages.
    struct stat st;
    for (int tries = 0; tries < 200000; ++tries) {
        if (stat((work + "/html-record.commits").c_str(), &st) == 0 && st.st_size > 200000) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            FAIL() << "the run ended before the signal: " << ReadFile(work + ".out");
        usleep(100);
    }
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (const char *name : aWorkFileNames) EXPECT_FALSE(fs::exists(work + "/" + name)) << name;
    // The journal of what it wrote stays, so that the next run knows those files
    // for Kinloom's.
    EXPECT_TRUE(fs::exists(work + "/html-record.commits"));
    size_t pages = 0;
    for (const auto &e : fs::recursive_directory_iterator(work + "/html")) {
        std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".kltmp"), std::string::npos) << name;
        if (!e.is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) != ".htm")
            continue;
        ++pages;
        std::string page = ReadFile(e.path().string());
        EXPECT_EQ(page.substr(page.size() < 8 ? 0 : page.size() - 8), "</HTML>\n") << name;
    }
    EXPECT_GT(pages, 100u);
}

} // namespace
