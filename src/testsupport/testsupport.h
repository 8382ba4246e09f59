// Helpers for the tests: a scratch working folder, whole-file reads and writes,
// and a fixed date for the credit line.
#pragma once

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace testsupport {

// Creates a fresh folder under the temporary directory and makes it the working
// directory; the destructor goes back and removes the folder with its contents.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const { return path_; }

  private:
    std::string path_;
    std::string previous_;
};

void WriteFile(const std::string &path, const std::string &content);
std::string ReadFile(const std::string &path); // empty when missing
bool FileExists(const std::string &path);
// kinloom-batch in the current folder on tree.ged, with the test address settings
// and `sets` as --set values: its exit status, its own peak memory (from wait4)
// and what it printed (also left in batch.out).
struct MeasuredRun {
    int status = -1;
    long peakKb = 0;
    std::string output;
};
MeasuredRun RunBatchOnTree(const std::vector<std::string> &sets);

// A modern home page without its list of what the last update changed, which a
// rerun's home page has and a first run's has not (the rest must be the same).
std::string WithoutChangesList(const std::string &page);
// Every regular file below `dir`, as paths relative to it, sorted.
std::vector<std::string> ListFiles(const std::string &dir);
// The lines of a text without their line ends (LF, or CR LF); a last line without
// one counts too.
std::vector<std::string> SplitLines(const std::string &text);
// Lines of a text file, as SplitLines gives them.
std::vector<std::string> ReadLines(const std::string &path);
// The project's source folder (for testdata/), from KINLOOM_SOURCE_DIR.
std::string SourceDir();
// The folder with the built programs, from KINLOOM_BIN_DIR.
std::string BinDir();
// Runs a command line through /bin/sh, returns its exit status (or -1).
int RunCommand(const std::string &command);
// The full name of `program` in a folder of PATH, or "" when it is not there.
std::string FindOnPath(const std::string &program);
// True when KINLOOM_REQUIRE_TOOLS=1: `make test` installs every program the tests
// drive (Chromium, Xvfb, script, ...) and sets it, so a missing one is a fault there.
bool ToolsRequired();

// A full disk for this process while the object lives: no file grows past
// `bytes` (RLIMIT_FSIZE), and a write past it fails with EFBIG instead of
// raising SIGXFSZ. The limit and the signal's action are put back after.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    struct rlimit previous_;
    struct sigaction previousAction_;
};

} // namespace testsupport

// Ends a test that cannot run without the program `tool` when `present` is false:
// skipped where the tools are optional, failed under `make test` (ToolsRequired).
#define KINLOOM_NEED_TOOL(present, tool)                                                           \
    do {                                                                                           \
        if (!(present)) {                                                                          \
            if (::testsupport::ToolsRequired())                                                    \
                GTEST_FAIL() << tool << " is not installed, and KINLOOM_REQUIRE_TOOLS=1";          \
            else                                                                                   \
                GTEST_SKIP() << tool << " is not installed (make test installs it)";               \
        }                                                                                          \
    } while (0)
