// What an attacker or an unlucky user puts in the run's way: symbolic links,
// FIFOs and folders planted at the names of the files Kinloom writes, too few
// file descriptors, a file-size limit, signals, memory that runs out, a second
// run in the same folder, quotes in the settings, a folder that cannot be
// written. One row per case: kinloom-batch (or, where only the dialog meets the
// case, the run in this process) must end with its code and message, never
// "Finished" over a broken site, never write the file outside the folder that
// a link points to, and leave no work file; a refused second run leaves the
// first run's log whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

const char kOutside[] = "outside.txt"; // beside the working folder "work"
const char kOutsideText[] = "the user's own file\n";

// A couple with a child, and a man of no family, who gets an individual page.
const char kFamily[] = "0 HEAD\n1 CHAR ANSI\n"
                       "0 @I1@ INDI\n1 NAME John /Smith/\n1 FAMS @F1@\n"
                       "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 FAMS @F1@\n"
                       "0 @I3@ INDI\n1 NAME Anna /Smith/\n1 FAMC @F1@\n"
                       "0 @I4@ INDI\n1 NAME Carl /Berg/\n1 NOTE A note of his own\n"
                       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                       "0 TRLR\n";

// People enough that a run lasts well beyond the moment its work files exist, in
// families of 25 (a couple and 23 children), so that it writes few pages.
std::string LargeTree(int families) {
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    for (int f = 1; f <= families; ++f) {
        std::string fam = "0 @F" + std::to_string(f) + "@ FAM\n";
        for (int k = 0; k < 25; ++k) {
            std::string i = std::to_string(25 * (f - 1) + k + 1);
            ged += "0 @I" + i + "@ INDI\n1 NAME Person" + i + " /Name" + std::to_string(f % 97) +
                   "/\n1 BIRT\n2 DATE 1 JAN 1900\n";
            ged += k < 2 ? "1 FAMS @F" + std::to_string(f) + "@\n"
                         : "1 FAMC @F" + std::to_string(f) + "@\n";
            fam += (k == 0 ? "1 HUSB @I" : k == 1 ? "1 WIFE @I" : "1 CHIL @I") + i + "@\n";
        }
        ged += fam;
    }
    return ged + "0 TRLR\n";
}

// The descriptors a run holds all the way: standard input, output and error, the
// run lock, the log, the work files and the list of the site's files.
constexpr int kRunDescriptors = 6 + kWorkFileCount;

std::vector<std::string> LeftWorkFiles(const std::string &dir) {
    std::vector<std::string> left;
    for (const char *name : aWorkFileNames) {
        struct stat st;
        std::string path = dir + "/" + name;
        // A link planted under the name is the user's and stays.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) left.push_back(name);
    }
    return left;
}

void Link(const char *target, const char *name) {
    ASSERT_EQ(symlink(target, name), 0) << name;
}

enum Action {
    kBatch, // kinloom-batch in "work"
    kInProcess, // CreateKinloom in "work", as the dialog runs it
    kSaveConfig, // SaveKinloomConfig in "work", as the dialog closes
};

struct Case {
    const char *name;
    Action action = kBatch;
    void (*plant)() = nullptr; // run in "work", after input.ged is written
    std::vector<const char *> args = {"input.ged"};
    bool fLimitDescriptors = false; // RLIMIT_NOFILE kRunDescriptors + descriptors
    int descriptors = 0;
    long long fileSize = -1; // RLIMIT_FSIZE with SIGXFSZ at its default; -1 none
    bool fBigTree = false; // a long run, for the signals and the second run
    int sig = 0; // sent once the run's first work file exists
    bool fSecondRun = false; // a second kinloom-batch while the first is stopped
    bool fAsNobody = false; // the run cannot write the folder
    bool fOutOfMemory = false;
    int status = 0; // exit status; with `sig`, the signal that ended it
    const char *message = ""; // part of the output (the in-process runs: RunMessage)
    const char *logLine = nullptr; // part of a line of kinloom.log
    void (*check)() = nullptr; // run in "work" afterwards
};

struct Outcome {
    bool fExited = false;
    int status = -1; // exit status, or the signal that ended it
    std::string output;
};

// The scratch folder enterable and the working folder unwritable for the user
// nobody, whom the run becomes when the tests run as root.
void ForNobody() {
    chmod("..", 0755);
    chmod(".", geteuid() == 0 ? 0755 : 0555);
}

Outcome RunBatch(const Case &c) {
    std::string program = testsupport::BinDir() + "/kinloom-batch";
    std::vector<std::string> args = {program,
                                     "--quiet",
                                     "-C",
                                     "work",
                                     "--set=EMAIL=anna@example.org",
                                     "--set=HOME=http://example.org/"};
    for (const char *a : c.args) args.push_back(a);
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, STDIN_FILENO);
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        if (c.fLimitDescriptors) {
            rlim_t n = (rlim_t)(kRunDescriptors + c.descriptors);
            struct rlimit rl = {n, n};
            setrlimit(RLIMIT_NOFILE, &rl);
        }
        if (c.fileSize >= 0) {
            struct rlimit rl = {(rlim_t)c.fileSize, (rlim_t)c.fileSize};
            signal(SIGXFSZ, SIG_DFL);
            setrlimit(RLIMIT_FSIZE, &rl);
        }
        if (c.fAsNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (c.sig || c.fSecondRun) {
        // Once the run is under way (its first work file is there)...
        bool started = false;
        for (int i = 0; i < 200000 && !started; ++i) {
            started = FileExists("work/indv.dat");
            if (!started) usleep(100);
        }
        EXPECT_TRUE(started);
        if (c.sig) {
            kill(pid, c.sig);
        } else {
            // ... a second run is refused while the first is held still.
            kill(pid, SIGSTOP);
            Outcome refused = RunBatch(Case{.name = "the second run"});
            EXPECT_TRUE(refused.fExited);
            EXPECT_EQ(refused.status, RC_RUN_LOCKED);
            EXPECT_EQ(refused.output, "Another conversion is running in this folder.\n");
            kill(pid, SIGCONT);
        }
    }
    Outcome o;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) o.output.append(buf, (size_t)n);
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
        o.fExited = WIFEXITED(status);
        o.status = o.fExited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }
    return o;
}

// Memory that runs out while a page is open: the progress callback throws, as an
// allocation would. The surnames page reports its progress every 1000 people.
void ThrowAtSurnames(const char *stage, long, int) {
    if (strcmp(stage, "Surnames page") == 0) throw std::bad_alloc();
}

// The run as the dialog starts it: the settings from kinloom.cfg, the log kept.
Outcome RunInProcess(const Case &c) {
    ResetKinloomState();
    GetKinloomConfig();
    testsupport::UseTestAddresses("input.ged", "http://example.org/", "anna@example.org");
    if (c.fOutOfMemory) pfnProgress = ThrowAtSurnames;
    Outcome o;
    o.fExited = true;
    o.status = CreateKinloom();
    pfnProgress = nullptr;
    o.output = RunMessage((int16_t)o.status);
    return o;
}

Outcome SaveInProcess() {
    ResetKinloomState();
    AssignDefaultSettings();
    Outcome o;
    o.fExited = true;
    o.status = SaveKinloomConfig() ? 0 : 1;
    return o;
}

int OpenDescriptors() {
    int n = 0;
    for (const auto &e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

// The names in a folder, sorted, links and all.
std::vector<std::string> Names(const char *dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MakeHtml() {
    mkdir("html", 0755);
}

const Case aCases[] = {
    // 1. Symbolic links at the names of the files the run writes.
    {.name = "a link as indv.dat",
     .plant = [] { Link("../outside.txt", "indv.dat"); },
     .status = RC_WORK_FILE_FAILED,
     .message = "Unable to create work file indv.dat: a symbolic link is in its place.",
     .logLine = "Unable to create work file indv.dat: a symbolic link is in its place."},
    {.name = "a link as the last work file",
     .plant = [] { Link("../outside.txt", aWorkFileNames[kWorkFileCount - 1]); },
     .status = RC_WORK_FILE_FAILED,
     .message = ": a symbolic link is in its place."},
    {.name = "a link as kinloom.lck",
     .plant = [] { Link("../outside.txt", "kinloom.lck"); },
     .status = RC_WORK_FILE_FAILED,
     .message = "Unable to create work file kinloom.lck: a symbolic link is in its place.",
     .logLine = "Unable to create work file kinloom.lck: a symbolic link is in its place."},
    {.name = "a link as a family page",
     .plant = [] { MakeHtml(), Link("../../outside.txt", "html/fam00001.htm"); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/fam00001.htm: a symbolic link is in its place.",
     .logLine = "Unable to create new FAM file."},
    {.name = "a link as gendex.txt, to a file not yet there",
     .plant = [] { MakeHtml(), Link("../../created.txt", "html/gendex.txt"); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/gendex.txt: a symbolic link is in its place.",
     .check = [] { EXPECT_FALSE(FileExists("../created.txt")); }},
    {.name = "a link as surnames.htm",
     .plant = [] { MakeHtml(), Link("../../outside.txt", "html/surnames.htm"); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/surnames.htm: a symbolic link is in its place."},
    {.name = "a link as kinloom.log during the dialog's run",
     .action = kInProcess,
     .plant = [] { Link("../outside.txt", "kinloom.log"); },
     .status = RC_WORK_FILE_FAILED,
     .message = "Error writing work files!\n"
                "kinloom.log cannot be written: a symbolic link is in its place."},
    {.name = "html a link to a web root: the site goes there",
     .plant = [] { mkdir("../webroot", 0755), Link("../webroot", "html"); },
     .message = "Finished",
     .logLine = "<CreateKinloom 0",
     .check = [] { EXPECT_TRUE(FileExists("../webroot/surnames.htm")); }},
    {.name = "kinloom.cfg.tmp planted as a link when the dialog saves",
     .action = kSaveConfig,
     .plant = [] { Link("../outside.txt", "kinloom.cfg.tmp"); },
     .check =
         [] {
             struct stat st;
             ASSERT_EQ(lstat("kinloom.cfg", &st), 0);
             EXPECT_TRUE(S_ISREG(st.st_mode));
             EXPECT_EQ(ReadFile("kinloom.cfg").rfind("BACKGROUND=G\r\n", 0), 0u);
             ASSERT_EQ(lstat("kinloom.cfg.tmp", &st), 0);
             EXPECT_TRUE(S_ISLNK(st.st_mode));
             // No temporary file stays beside it.
             EXPECT_EQ(Names("."),
                       (std::vector<std::string>{"input.ged", "kinloom.cfg", "kinloom.cfg.tmp"}));
         }},
    {.name = "kinloom.cfg itself a link when the dialog saves",
     .action = kSaveConfig,
     .plant = [] { Link("../outside.txt", "kinloom.cfg"); },
     .check =
         [] {
             struct stat st;
             ASSERT_EQ(lstat("kinloom.cfg", &st), 0);
             EXPECT_TRUE(S_ISREG(st.st_mode)); // replaced, not written through
         }},

    // 2. Too few descriptors, and folders where pages go.
    {.name = "descriptors for all but the last work file",
     .args = {"--set=JOBS=1", "input.ged"}, // one writer: the counts hold
     .fLimitDescriptors = true,
     .descriptors = -2,
     .status = RC_WORK_FILE_FAILED,
     .message = ": Too many open files.",
     .logLine = ": Too many open files."},
    {.name = "descriptors for the work files, none for the GEDCOM file",
     .args = {"--set=JOBS=1", "input.ged"}, // one writer: the counts hold
     .fLimitDescriptors = true,
     .descriptors = 0,
     .status = RC_GEDCOM_NOT_OPENED,
     .message = "Error opening GEDCOM file.\nUnable to open input.ged: Too many open files.",
     .logLine = "Unable to open input.ged: Too many open files."},
    {.name = "descriptors for the work files and the GEDCOM file, none for the site's list",
     .args = {"--set=JOBS=1", "input.ged"}, // one writer: the counts hold
     .fLimitDescriptors = true,
     .descriptors = -1,
     .status = RC_WORK_FILE_FAILED,
     .message = "Unable to create work file html-record.commits: Too many open files."},
    // Pages are made in memory and need a descriptor only while they are written.
    {.name = "one descriptor for pages: every page, but not the record of the site",
     .args = {"--set=JOBS=1", "input.ged"}, // one writer: the counts hold
     .fLimitDescriptors = true,
     .descriptors = 1,
     .status = RC_WORK_FILE_FAILED,
     .message = "Unable to write html-record.txt: Too many open files.",
     .check =
         [] {
             EXPECT_TRUE(FileExists("html/names1.htm"));
             EXPECT_TRUE(FileExists("html/gendex.txt"));
             EXPECT_FALSE(FileExists("html-record.txt"));
         }},
    {.name = "five descriptors: the whole site and its record",
     .args = {"--set=JOBS=1", "input.ged"}, // one writer: the counts hold
     .fLimitDescriptors = true,
     .descriptors = 5,
     .message = "Finished",
     .logLine = "<CreateKinloom 0",
     .check =
         [] {
             EXPECT_TRUE(FileExists("html/names1.htm"));
             EXPECT_TRUE(FileExists("html/ind00004.htm"));
             EXPECT_TRUE(FileExists("html/gendex.txt"));
         }},
    {.name = "a folder where an individual page goes",
     .plant = [] { std::filesystem::create_directories("html/ind00004.htm"); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/ind00004.htm: a folder is in its place."},
    {.name = "a folder where a names page goes",
     .plant = [] { std::filesystem::create_directories("html/names1.htm"); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/names1.htm: a folder is in its place."},

    // 3. A GEDCOM file name longer than its field, and a file of the cut name.
    {.name = "--set GEDFILE= longer than 149 characters",
     .plant = [] { WriteFile(std::string(149, 'g'), kFamily); },
     .args = {"--set", "GEDFILE=gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg"
                       "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg"
                       "gggggggggggggggg"},
     .status = 64,
     .message = "GEDFILE is longer than 149 characters",
     .check = [] { EXPECT_FALSE(FileExists("html")); }},

    // 4. Signals and limits.
    {.name = "a file-size limit with SIGXFSZ at its default",
     .plant = [] { WriteFile("header.htm", std::string(8000, 'h')); }, // in every page
     .fileSize = 6000,
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Error opening file for write! See kinloom.log file.\n"
                "Unable to write html/fam00001.htm.",
     .logLine = "Unable to write html/fam00001.htm."},
    {.name = "SIGUSR1", .fBigTree = true, .sig = SIGUSR1, .status = SIGUSR1},
    {.name = "SIGUSR2", .fBigTree = true, .sig = SIGUSR2, .status = SIGUSR2},
    {.name = "SIGPIPE", .fBigTree = true, .sig = SIGPIPE, .status = SIGPIPE},
    {.name = "SIGALRM", .fBigTree = true, .sig = SIGALRM, .status = SIGALRM},
    {.name = "SIGVTALRM", .fBigTree = true, .sig = SIGVTALRM, .status = SIGVTALRM},
    {.name = "memory runs out while the surnames page is open",
     .action = kInProcess,
     .fOutOfMemory = true,
     .status = RC_OUT_OF_MEMORY,
     .message = "Undefined Kinloom Error. See kinloom.log file.\nOut of memory.",
     .logLine = "Out of memory."},

    // 5. A second run while the first runs.
    {.name = "a second run during the first",
     .fBigTree = true,
     .fSecondRun = true,
     .message = "Finished",
     .check =
         [] {
             std::vector<std::string> log = testsupport::ReadLines("kinloom.log");
             ASSERT_GT(log.size(), 3u);
             EXPECT_EQ(log.front(), ">CreateKinloom");
             EXPECT_EQ(log[2], "version=Kinloom Version 2.20");
             EXPECT_EQ(log.back(), "<CreateKinloom 0");
             for (const std::string &l : log)
                 EXPECT_EQ(l.find("Another conversion"), std::string::npos);
         }},

    // 6. Quotes in the settings.
    {.name = "quotes in BGPIC and HOME",
     .plant =
         [] { WriteFile("kinloom.cfg", "BGPIC=x\" onload=\"alert(1)\r\nBGCOLOR=12\"<>3\r\n"); },
     .args = {"--set", "HOME=http://h/\"><b>", "input.ged"},
     .message = "Finished",
     .logLine = "BGCOLOR=12\"<>3 is no colour of six hexadecimal digits; FFFFEF is used.",
     .check =
         [] {
             std::string page = ReadFile("html/fam00001.htm");
             EXPECT_NE(page.find("<BODY BACKGROUND=\"x&quot; onload=&quot;alert(1)\""),
                       std::string::npos);
             EXPECT_NE(page.find("HREF=\"http://h/&quot;&gt;&lt;b&gt;\""), std::string::npos);
             EXPECT_EQ(page.find("onload=\"alert"), std::string::npos);
         }},
    {.name = "quotes in EMAIL: no address, refused before a page is written",
     .args = {"--set", "EMAIL=a\"onmouseover=\"alert(2)@example.org", "input.ged"},
     .status = RC_SETTING_REFUSED,
     .message = "EMAIL is not an e-mail address: a\"onmouseover=\"alert(2)@example.org",
     .check = [] { EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{}); }},
    {.name = "a quote in the extension",
     .args = {"--set", "EXTENSION=h\"m", "--set", "NOTES=Y", "input.ged"},
     .status = RC_SETTING_REFUSED,
     .message = "--set EXTENSION is not an ending of pages",
     .check = [] { EXPECT_FALSE(testsupport::FileExists("html")); }},
    {.name = "a --set colour that is not six hexadecimal digits",
     .args = {"--set", "LINKC=00\"FF", "input.ged"},
     .status = 64,
     .message = "--set needs a colour of six hexadecimal digits",
     .check = [] { EXPECT_FALSE(FileExists("kinloom.log")); }},

    // 7. FIFOs in place of a page and of the log.
    {.name = "a FIFO as a family page",
     .plant = [] { MakeHtml(), mkfifo("html/fam00001.htm", 0644); },
     .status = RC_OUTPUT_NOT_CREATED,
     .message = "Unable to write html/fam00001.htm: it is no regular file."},
    {.name = "a FIFO with a reader as the log of the dialog's run",
     .action = kInProcess,
     .plant = [] { mkfifo("kinloom.log", 0644); },
     .status = RC_WORK_FILE_FAILED,
     .message = "kinloom.log cannot be written: it is no regular file."},

    // 8. A folder the run cannot write.
    {.name = "a read-only folder",
     .plant = ForNobody,
     .fAsNobody = true,
     .status = RC_WORK_FILE_FAILED,
     .message = "Error writing work files!\n"
                "Unable to create work file kinloom.lck: Permission denied.\n"
                "kinloom.log cannot be written: Permission denied.\n"},
};

class Planted : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "946684800", 1); }
    void TearDown() override {
        pfnProgress = nullptr;
        ResetKinloomState();
    }
};

TEST_F(Planted, EveryCaseEndsWithItsCodeAndMessageAndWritesNothingOutside) {
    const std::string bigTree = LargeTree(2000); // 50,000 people
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        WriteFile(kOutside, kOutsideText);
        ASSERT_EQ(mkdir("work", 0755), 0);
        WriteFile("work/input.ged", c.fBigTree       ? bigTree
                                    : c.fOutOfMemory ? LargeTree(60)
                                                     : kFamily);
        ASSERT_EQ(chdir("work"), 0);
        if (c.plant) c.plant();
        Outcome o;
        if (c.action == kBatch) {
            ASSERT_EQ(chdir(".."), 0);
            o = RunBatch(c);
        } else {
            // A FIFO's reader, held while the run goes, must get nothing.
            struct stat st;
            int reader = -1;
            if (lstat("kinloom.log", &st) == 0 && S_ISFIFO(st.st_mode))
                reader = open("kinloom.log", O_RDONLY | O_NONBLOCK);
            int before = OpenDescriptors();
            o = c.action == kInProcess ? RunInProcess(c) : SaveInProcess();
            EXPECT_EQ(OpenDescriptors(), before) << "a descriptor was left open";
            if (reader >= 0) {
                char b;
                EXPECT_LE(read(reader, &b, 1), 0) << "a line went into the FIFO";
                close(reader);
            }
            ASSERT_EQ(chdir(".."), 0);
        }
        chmod("work", 0755);
        EXPECT_EQ(o.fExited, c.sig == 0) << o.output;
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
        if (c.status != RC_OK) {
            EXPECT_EQ(o.output.find("Finished"), std::string::npos);
        }
        EXPECT_EQ(o.output.find("Verify filename"), std::string::npos) << o.output;
        EXPECT_EQ(ReadFile(kOutside), kOutsideText);
        EXPECT_EQ(LeftWorkFiles("work"), std::vector<std::string>{});
        if (c.logLine) {
            bool found = false;
            for (const std::string &l : testsupport::ReadLines("work/kinloom.log"))
                found = found || l.find(c.logLine) != std::string::npos;
            EXPECT_TRUE(found) << c.logLine;
        }
        if (c.check) {
            ASSERT_EQ(chdir("work"), 0);
            c.check();
            ASSERT_EQ(chdir(".."), 0);
        }
    }
}

} // namespace
