// Scratch folders and file helpers shared by every test binary.
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

ScratchDir::ScratchDir() {
    previous_ = fs::current_path().string();
    // mkdtemp writes the folder's name over the XXXXXX in place, so the template has to be a
    // writable string and is the real path afterwards.
    std::string tmpl = (fs::temp_directory_path() / "kinloom-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code overloads keep a filesystem error from being thrown out of the destructor.
    // Going back comes first, so the process does not stand in the folder while it is removed.
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

void WriteFile(const std::string &path, const std::string &content) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

MeasuredRun RunBatchOnTree(const std::vector<std::string> &sets) {
    std::string program = BinDir() + "/kinloom-batch";
    std::vector<std::string> args = {program, "--quiet", "--set=EMAIL=anna@example.org",
                                     "--set=HOME=http://example.org/"};
    for (const std::string &s : sets) args.push_back("--set=" + s);
    args.push_back("tree.ged");
    pid_t pid = fork();
    if (pid == 0) {
        int out = open("batch.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // execv wants a null-terminated array of writable pointers; these point into the strings
        // of `args`, which must stay unchanged until the call.
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers or
        // flushing the stdio buffers it copied from the test process.
        _exit(127);
    }
    MeasuredRun r;
    int status = 0;
    struct rusage use = {};
    // wait4 reports the resources of this one child. A child killed by a signal has no exit
    // status, so r.status keeps its -1.
    if (wait4(pid, &status, 0, &use) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.peakKb = use.ru_maxrss;
    r.output = ReadFile("batch.out");
    return r;
}

std::string WithoutChangesList(const std::string &page) {
    size_t at = page.find("<h2>Changed in the last update</h2>\n<ul class=\"changes\">");
    if (at == std::string::npos) return page;
    size_t end = page.find("</ul>\n", at);
    // The 6 is the length of "</ul>\n", so the cut runs from the heading through the end of the
    // list; without that end the page comes back whole.
    return end == std::string::npos ? page : page.substr(0, at) + page.substr(end + 6);
}

bool FileExists(const std::string &path) {
    return fs::exists(path);
}

std::vector<std::string> ListFiles(const std::string &dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    for (auto &e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
    // The directory iterator promises no order, so sorting lets two lists be compared directly.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> SplitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // "a\r\n\r\nb" gives "a", "" and "b"; a final LF adds no empty line, and an empty text gives
    // no lines.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string &path) {
    return SplitLines(ReadFile(path));
}

static std::string EnvOr(const char *name, const char *fallback) {
    const char *v = getenv(name);
    return v && *v ? v : fallback;
}

std::string SourceDir() {
    return EnvOr("KINLOOM_SOURCE_DIR", ".");
}
std::string BinDir() {
    return EnvOr("KINLOOM_BIN_DIR", "./bin");
}

int RunCommand(const std::string &command) {
    int st = system(command.c_str());
    if (st == -1 || !WIFEXITED(st)) return -1;
    return WEXITSTATUS(st);
}

std::string FindOnPath(const std::string &program) {
    const char *path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // "/usr/bin:/bin" is read as 0 to 8, then 9 to 13; start is then 14 and the loop ends. An
    // empty entry, where end equals start, is passed over.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

bool ToolsRequired() {
    return EnvOr("KINLOOM_REQUIRE_TOOLS", "") == "1";
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousAction_);
    getrlimit(RLIMIT_FSIZE, &previous_);
    struct rlimit lowered = previous_;
    lowered.rlim_cur = (rlim_t)bytes; // the hard limit stays, so it can be raised again
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        throw std::runtime_error("the file-size limit cannot be lowered");
}

FileSizeLimit::~FileSizeLimit() {
    // The limit is put back before the signal's action, so a write past the lowered limit cannot
    // meet the default SIGXFSZ action, which ends the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousAction_, nullptr);
}

} // namespace testsupport
