// A full disk: kinloom-batch runs with the file-size limit of its process lowered
// (RLIMIT_FSIZE, SIGXFSZ ignored), so that writes fail part-way: before anything,
// in the middle of the work files, in the middle of the pages. Every such run must
// end with 6 or 8 and the log line of its cause, never report "Finished", and
// still delete its work files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "hostile/hostile.h"

using testsupport::ReadFile;

namespace {

// 60 people in 30 couples, each with a three-line note: the note store is the
// largest work file, about 50 KB.
std::string CouplesFile() {
    std::string s = "0 HEAD\n";
    for (int i = 1; i <= 60; ++i) {
        std::string n = std::to_string(i), f = std::to_string((i + 1) / 2);
        s += "0 @I" + n + "@ INDI\n1 NAME Person" + n + " /Family" + f + "/\n";
        s += "1 BIRT\n2 DATE 1 JAN 19" + std::to_string(10 + i) + "\n2 PLAC Town " + n + "\n";
        s += "1 FAMS @F" + f + "@\n1 NOTE Person " + n + " lived here.\n";
        s += "2 CONT And then moved away.\n2 CONC  Far away.\n";
    }
    for (int f = 1; f <= 30; ++f)
        s += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(2 * f - 1) +
             "@\n1 WIFE @I" + std::to_string(2 * f) + "@\n";
    return s + "0 TRLR\n";
}

// The header fragment goes into every page, so every page is larger than any work file.
constexpr size_t kHeaderSize = 256 * 1024;

const char *const aSets[] = {
    "--set=EMAIL=tester@example.org",
    "--set=HOME=https://example.org/tester/",
    "--set=NOTES=Y",
    "--set=SOURCES=Y",
    "--set=PHOTOS=Y",
    "--set=SUBDIRS=Y",
    "--set=PEDIGREEALL=Y",
    "--set=GEDFILE=input.ged",
};

struct BatchRun {
    int status = -1; // exit status, -1 when it did not exit normally
    std::string output; // standard output and standard error together
};

// Runs kinloom-batch in the working folder with the file-size limit `limit`.
// Its output goes through a pipe, which no file-size limit touches.
BatchRun RunBatchWithFileLimit(rlim_t limit) {
    std::string program = testsupport::BinDir() + "/kinloom-batch";
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        struct rlimit rl = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        std::vector<char *> argv = {const_cast<char *>(program.c_str()),
                                    const_cast<char *>("--quiet")};
        for (const char *set : aSets) argv.push_back(const_cast<char *>(set));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    BatchRun run;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) run.output.append(buf, (size_t)n);
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

bool Contains(const std::vector<std::string> &lines, const std::string &text) {
    for (const std::string &l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", "946684800", 1);
        testsupport::WriteFile("input.ged", CouplesFile());
        testsupport::WriteFile("header.htm", std::string(kHeaderSize, 'h'));
    }
    void TearDown() override { ResetKinloomState(); }
    testsupport::ScratchDir dir;
};

TEST_F(FullDisk, WritesFailingPartWayEndWithTheirCodeAndLogLine) {
    // Without a limit: the sizes the limits are chosen from.
    ResetKinloomState();
    AssignDefaultSettings();
    hostile::UseRunSettings();
    hostile::RunResult full = hostile::RunConversion();
    ASSERT_EQ(full.rc, RC_OK);
    const long long workFiles = full.use.largest;
    BatchRun unlimited = RunBatchWithFileLimit(RLIM_INFINITY);
    ASSERT_EQ(unlimited.status, RC_OK) << unlimited.output;
    ASSERT_NE(unlimited.output.find("Finished"), std::string::npos);
    const long long logSize = (long long)ReadFile(strLogFile).size();
    // The log of a full run fits below every limit but the tiny ones, and every
    // page is larger than every work file.
    ASSERT_GT(workFiles, 4 * logSize);
    ASSERT_GT((long long)kHeaderSize, 2 * workFiles);

    struct Limit {
        const char *what;
        long long bytes;
        int16_t rc;
        const char *logLine; // nullptr: the log itself cannot be written
    };
    const Limit aLimits[] = {
        {"nothing can be written", 0, RC_WORK_FILE_FAILED, nullptr},
        {"one byte", 1, RC_WORK_FILE_FAILED, nullptr},
        {"less than the log", logSize / 2, RC_WORK_FILE_FAILED, nullptr},
        {"just above the log", 2 * logSize, RC_WORK_FILE_FAILED, "Unable to write work file "},
        {"half-way through the work files", workFiles / 2, RC_WORK_FILE_FAILED,
         "Unable to write work file "},
        {"one byte short of the work files", workFiles - 1, RC_WORK_FILE_FAILED,
         "Unable to write work file "},
        {"just above the work files", workFiles + 1, RC_OUTPUT_NOT_CREATED,
         "Unable to write html/fam/fam00001.htm."},
        {"half-way through the first page", (long long)kHeaderSize / 2, RC_OUTPUT_NOT_CREATED,
         "Unable to write html/fam/fam00001.htm."},
        {"one byte short of the first page", (long long)kHeaderSize, RC_OUTPUT_NOT_CREATED,
         "Unable to write html/fam/fam00001.htm."},
    };
    for (const Limit &l : aLimits) {
        SCOPED_TRACE(std::string(l.what) + ", limit " + std::to_string(l.bytes));
        std::filesystem::remove_all("html");
        BatchRun run = RunBatchWithFileLimit((rlim_t)l.bytes);
        EXPECT_EQ(run.status, l.rc) << run.output;
        EXPECT_EQ(run.output.find("Finished"), std::string::npos) << run.output;
        if (!testsupport::ReadFile(strLogFile).empty()) {
            // The message points at the log, or says which of its lines were lost.
            EXPECT_TRUE(run.output.find(ResultMessage(l.rc)) != std::string::npos ||
                        run.output.find("kinloom.log cannot be written:") != std::string::npos)
                << run.output;
        } else {
            // No log: the message names the cause and why there is no log.
            EXPECT_EQ(run.output.find("See kinloom.log"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("kinloom.log cannot be written: File too large."),
                      std::string::npos)
                << run.output;
        }
        EXPECT_EQ(hostile::LeftWorkFiles(), std::vector<std::string>{});
        std::vector<std::string> log = testsupport::ReadLines(strLogFile);
        EXPECT_FALSE(Contains(log, "<CreateKinloom 0"));
        if (l.logLine) {
            EXPECT_TRUE(Contains(log, l.logLine)) << testsupport::ReadFile(strLogFile);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), "<CreateKinloom " + std::to_string(l.rc));
        }
    }
}

} // namespace
