// A GEDCOM file someone else wrote, run through kinloom-batch: one row per case,
// each a working folder "work" with its GEDCOM file, what the case plants around
// it, the run's exit status (or the signal that ended it), a part of its output,
// and what must hold afterwards. The file must not publish the user's private
// files, replace or write through the user's files, end a published site, or
// put a script address into a page.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "testsupport/site_record.h"
#include "testsupport/testsupport.h"

using testsupport::FileExists;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The first bytes of a JPEG file, and a small one.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + "picture";
const char kSecret[] = "-----BEGIN PRIVATE KEY----- the user's own";
const char kOutsideText[] = "the user's own file\n";

// Ann with one picture, her husband Bob, their daughter Cleo.
std::string WithPicture(const std::string &file) {
    return "0 HEAD\n1 CHAR UTF-8\n"
           "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 FAMS @F1@\n1 OBJE\n2 FILE " +
           file +
           "\n2 TITL Her picture\n"
           "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 FAMS @F1@\n"
           "0 @I3@ INDI\n1 NAME Cleo /Lee/\n1 FAMC @F1@\n"
           "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n0 TRLR\n";
}
std::string Family() {
    return WithPicture("ann.jpg");
}

// Families of 25 (a couple and 23 children): a run long enough to be stopped
// while it writes its pages.
std::string LargeTree(int families) {
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    for (int f = 1; f <= families; ++f) {
        std::string fam = "0 @F" + std::to_string(f) + "@ FAM\n";
        for (int k = 0; k < 25; ++k) {
            std::string i = std::to_string(25 * (f - 1) + k + 1);
            ged += "0 @I" + i + "@ INDI\n1 NAME Person" + i + " /Name" + std::to_string(f % 97) +
                   "/\n1 BIRT\n2 DATE 1 JAN 1900\n1 NOTE Note of " + i + "\n";
            ged += k < 2 ? "1 FAMS @F" + std::to_string(f) + "@\n"
                         : "1 FAMC @F" + std::to_string(f) + "@\n";
            fam += (k == 0 ? "1 HUSB @I" : k == 1 ? "1 WIFE @I" : "1 CHIL @I") + i + "@\n";
        }
        ged += fam;
    }
    return ged + "0 TRLR\n";
}

struct Case {
    const char *name;
    std::string (*gedcom)() = Family;
    void (*plant)() = nullptr; // in the scratch folder, "work" made and its GEDCOM file written
    std::vector<const char *> sets = {};
    int status = 0; // exit status; with `sig`, the signal that ended it
    const char *message = ""; // part of the output
    void (*check)() = nullptr; // in the scratch folder, afterwards
    int sig = 0; // sent once work/html/fam00040.htm is written
    long long fileSize = -1; // RLIMIT_FSIZE, SIGXFSZ at its default; -1 none
};

struct Outcome {
    bool fExited = false;
    int status = -1;
    std::string output;
};

Outcome RunBatch(const Case &c) {
    std::string program = testsupport::BinDir() + "/kinloom-batch";
    std::vector<std::string> args = {program,
                                     "--quiet",
                                     "-C",
                                     "work",
                                     "--set=EMAIL=anna@example.org",
                                     "--set=HOME=http://example.org/",
                                     "--set=PHOTOS=Y",
                                     "--set=NOTES=Y",
                                     "--set=SOURCES=Y"};
    for (const char *s : c.sets) args.push_back(std::string("--set=") + s);
    args.push_back("input.ged");
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        if (c.fileSize >= 0) {
            struct rlimit rl = {(rlim_t)c.fileSize, (rlim_t)c.fileSize};
            signal(SIGXFSZ, SIG_DFL);
            setrlimit(RLIMIT_FSIZE, &rl);
        }
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (c.sig) {
        bool writing = false;
        for (int i = 0; i < 600000 && !writing; ++i) {
            writing = FileExists("work/html/fam00040.htm");
            if (!writing) usleep(50);
        }
        EXPECT_TRUE(writing);
        kill(pid, c.sig);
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

// ---------------------------------------------------------------- checks

std::string Site(const std::string &name) {
    return ReadFile("work/html/" + name);
}

// Every file of the site, with its contents.
std::string WholeSite() {
    std::string all;
    for (const std::string &f : ListFiles("work/html")) all += f + "\n" + Site(f) + "\n";
    return all;
}

// The refused picture is nowhere in the site and no page links its photo page.
void NotPublished() {
    std::string all = WholeSite();
    EXPECT_EQ(all.find(kSecret), std::string::npos);
    EXPECT_EQ(all.find("root:"), std::string::npos);
    EXPECT_EQ(all.find("pho00001"), std::string::npos);
    EXPECT_FALSE(FileExists("work/html/pho00001.htm"));
    EXPECT_NE(Site("fam00001.htm").find("Ann"), std::string::npos);
}

void Published() {
    EXPECT_EQ(Site("ann.jpg"), kJpeg);
    EXPECT_NE(Site("fam00001.htm").find("pho00001.htm"), std::string::npos);
    EXPECT_NE(Site("pho00001.htm").find("<img src=\"ann.jpg\">"), std::string::npos);
}

void NoSiteWritten() {
    EXPECT_EQ(ListFiles("work/html"), std::vector<std::string>{});
}

// The site published before the run is as it was.
void PublishedSiteKept() {
    EXPECT_EQ(Site("fam00001.htm"), "the published page");
    EXPECT_EQ(Site("surnames.htm"), "the published index");
}

void PlantPublishedSite() {
    mkdir("work/html", 0755);
    WriteFile("work/html/fam00001.htm", "the published page");
    WriteFile("work/html/surnames.htm", "the published index");
}

void WritePrivate(const std::string &path, const std::string &text) {
    WriteFile(path, text);
    chmod(path.c_str(), 0600);
}

// After a signal: the old pages and the new ones are whole, and no page is cut.
void NoCutPage() {
    int pages = 0;
    for (const std::string &f : ListFiles("work/html")) {
        SCOPED_TRACE(f);
        EXPECT_EQ(f.find(".kinloom-new"), std::string::npos);
        if (f.size() < 4 || f.substr(f.size() - 4) != ".htm") continue;
        ++pages;
        std::string page = Site(f);
        ASSERT_GE(page.size(), 8u);
        EXPECT_EQ(page.substr(page.size() - 8), "</HTML>\n");
    }
    // The writer threads take pages in no fixed order, and those still queued when
    // the signal comes are never begun: only the page the signal waited for is
    // sure to be there (the one being written then may be gone).
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(FileExists("work/html/fam00040.htm"));
    EXPECT_FALSE(FileExists("work/indv.dat"));
}

const Case aCases[] = {
    // 1. Pictures only from where pictures are.
    {.name = "a picture beside the GEDCOM file is published",
     .plant = [] { WriteFile("work/ann.jpg", kJpeg); },
     .message = "Finished",
     .check = Published},
    {.name = "a picture outside that others may read is published",
     .gedcom = [] { return WithPicture("../pictures/ann.jpg"); },
     .plant =
         [] {
             mkdir("pictures", 0755);
             WriteFile("pictures/ann.jpg", kJpeg);
             chmod("pictures/ann.jpg", 0644);
         },
     .message = "Finished",
     .check = Published},
    {.name = "FILE /etc/passwd",
     .gedcom = [] { return WithPicture("/etc/passwd"); },
     .message = "1 photo file refused: see kinloom.log.",
     .check = NotPublished},
    {.name = "FILE /proc/self/environ",
     .gedcom = [] { return WithPicture("/proc/self/environ"); },
     .message = "1 photo file refused",
     .check = NotPublished},
    {.name = "a private key in a hidden folder (~/.ssh/id_rsa)",
     .gedcom = [] { return WithPicture("../home/.ssh/id_rsa"); },
     .plant =
         [] {
             std::filesystem::create_directories("home/.ssh");
             WritePrivate("home/.ssh/id_rsa", kSecret);
         },
     .message = "1 photo file refused",
     .check = NotPublished},
    {.name = "../outside/secret.jpg that only its owner may read",
     .gedcom = [] { return WithPicture("../outside/secret.jpg"); },
     .plant =
         [] {
             mkdir("outside", 0755);
             WritePrivate("outside/secret.jpg", kJpeg + kSecret);
         },
     .message = "1 photo file refused",
     .check = NotPublished},
    {.name = "a symbolic link in the tree's folder to a private file",
     .gedcom = [] { return WithPicture("ann.jpg"); },
     .plant =
         [] {
             mkdir("outside", 0755);
             WritePrivate("outside/secret.jpg", kJpeg + kSecret);
             ASSERT_EQ(symlink("../outside/secret.jpg", "work/ann.jpg"), 0);
         },
     .message = "1 photo file refused",
     .check = NotPublished},
    {.name = "FILE /x/.htaccess",
     .gedcom = [] { return WithPicture("/x/.htaccess"); },
     .plant = [] { WriteFile("work/.htaccess", "Options +Indexes\n"); },
     .message = "1 photo file refused",
     .check =
         [] {
             NotPublished();
             EXPECT_FALSE(FileExists("work/html/.htaccess"));
         }},
    {.name = "a picture named index.html beside the user's own index.html",
     .gedcom = [] { return WithPicture("index.html"); },
     .plant =
         [] {
             WriteFile("work/index.html", "<p>a page, no picture</p>");
             mkdir("work/html", 0755);
             WriteFile("work/html/index.html", "the user's own home page");
         },
     .message = "1 photo file refused",
     .check =
         [] {
             NotPublished();
             EXPECT_EQ(Site("index.html"), "the user's own home page");
         }},
    {.name = "a text file named like a JPEG",
     .plant = [] { WriteFile("work/ann.jpg", "not a picture at all"); },
     .message = "1 photo file refused",
     .check =
         [] {
             NotPublished();
             EXPECT_FALSE(FileExists("work/html/ann.jpg"));
         }},
    {.name = "FILE javascript:alert(5)",
     .gedcom = [] { return WithPicture("javascript:alert(5)"); },
     .message = "1 photo file refused",
     .check =
         [] {
             NotPublished();
             EXPECT_EQ(WholeSite().find("javascript:"), std::string::npos);
         }},
    {.name = "a picture whose name has a blank, # and ?",
     .gedcom = [] { return WithPicture("my #1 photo?.jpg"); },
     .plant = [] { WriteFile("work/my #1 photo?.jpg", kJpeg); },
     .message = "Finished",
     .check =
         [] {
             EXPECT_EQ(Site("my #1 photo?.jpg"), kJpeg);
             EXPECT_NE(Site("pho00001.htm").find("<img src=\"my%20%231%20photo%3F.jpg\">"),
                       std::string::npos);
         }},
    {.name = "a picture that a file-size limit stops half way",
     .plant = [] { WriteFile("work/ann.jpg", kJpeg + std::string(200000, 'x')); },
     .message = "1 photo file not copied: see kinloom.log.",
     .check =
         [] {
             EXPECT_FALSE(FileExists("work/html/ann.jpg"));
             EXPECT_EQ(WholeSite().find("pho00001"), std::string::npos);
         },
     .fileSize = 100000},

    // 2. Refused settings.
    {.name = "HOME=javascript:alert(1)//",
     .sets = {"HOME=javascript:alert(1)//"},
     .status = 10,
     .message = "HOME is not an http or https address or a relative path: javascript:alert(1)//",
     .check = NoSiteWritten},
    {.name = "HOME=data:text/html,x",
     .sets = {"HOME=data:text/html,x"},
     .status = 10,
     .message = "HOME is not an http or https address or a relative path: data:text/html,x"},
    {.name = "a relative HOME is a link of the site",
     .sets = {"HOME=../index.html"},
     .message = "Finished",
     .check =
         [] { EXPECT_NE(Site("fam00001.htm").find("HREF=\"../index.html\""), std::string::npos); }},
    {.name = "EMAIL that is no address",
     .sets = {"EMAIL=javascript:alert(2)"},
     .status = 10,
     .message = "EMAIL is not an e-mail address: javascript:alert(2)",
     .check = NoSiteWritten},

    // 3. A file that is not a family tree deletes nothing, and the message says
    //    why in its one line ("Error opening" would send the user looking for it).
    {.name = "an emptied GEDCOM file over a published site",
     .gedcom = [] { return std::string(); },
     .plant = PlantPublishedSite,
     .status = 1,
     .message = "input.ged holds no people.",
     .check = PublishedSiteKept},
    {.name = "a GEDCOM file of a header only",
     .gedcom = [] { return std::string("0 HEAD\n1 CHAR ANSI\n0 TRLR\n"); },
     .plant = PlantPublishedSite,
     .status = 1,
     .message = "input.ged holds no people.",
     .check = PublishedSiteKept},
    {.name = "a JPEG given as the GEDCOM file",
     .gedcom = [] { return kJpeg + std::string(5000, '\x7F'); },
     .plant = PlantPublishedSite,
     .status = 1,
     .message = "input.ged is not a GEDCOM file.",
     .check = PublishedSiteKept},

    // 4. Nothing of the user's written through.
    {.name = "a page that is a hard link to a file elsewhere",
     .plant =
         [] {
             WriteFile("outside.txt", kOutsideText);
             mkdir("work/html", 0755);
             ASSERT_EQ(link("outside.txt", "work/html/surnames.htm"), 0);
             ASSERT_EQ(link("outside.txt", "work/html/fam00001.htm"), 0);
             // Pages of an earlier run, as its record says (one of them made a link since).
             WriteFile("work/html-record.txt",
                       testsupport::RecordLine("work/html", "fam00001.htm") +
                           testsupport::RecordLine("work/html", "surnames.htm"));
         },
     .message = "Finished",
     .check =
         [] {
             EXPECT_EQ(ReadFile("outside.txt"), kOutsideText);
             EXPECT_NE(Site("surnames.htm").find("Lee"), std::string::npos);
             EXPECT_NE(Site("fam00001.htm").find("Ann"), std::string::npos);
         }},
    {.name = "a picture that is a hard link to a file elsewhere",
     .plant =
         [] {
             WriteFile("work/ann.jpg", kJpeg);
             WriteFile("outside.jpg", "an older picture of the user's");
             struct timespec old[2] = {{1000, 0}, {1000, 0}};
             utimensat(AT_FDCWD, "outside.jpg", old, 0);
             mkdir("work/html", 0755);
             ASSERT_EQ(link("outside.jpg", "work/html/ann.jpg"), 0);
             WriteFile("work/html-record.txt", testsupport::RecordLine("work/html", "ann.jpg"));
         },
     .message = "Finished",
     .check =
         [] {
             EXPECT_EQ(ReadFile("outside.jpg"), "an older picture of the user's");
             Published();
         }},
    {.name = "SIGTERM while the pages are written",
     .gedcom = [] { return LargeTree(400); },
     .status = SIGTERM,
     .check = NoCutPage,
     .sig = SIGTERM},
    {.name = "SIGINT while the pages are written",
     .gedcom = [] { return LargeTree(400); },
     .status = SIGINT,
     .check = NoCutPage,
     .sig = SIGINT},
    {.name = "SIGHUP while the pages are written",
     .gedcom = [] { return LargeTree(400); },
     .status = SIGHUP,
     .check = NoCutPage,
     .sig = SIGHUP},
};

class SharedFile : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "946684800", 1); }
};

TEST_F(SharedFile, EveryCaseHoldsThroughTheRealProgram) {
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        ASSERT_EQ(mkdir("work", 0755), 0);
        WriteFile("work/input.ged", c.gedcom());
        if (c.plant) c.plant();
        Outcome o = RunBatch(c);
        EXPECT_EQ(o.fExited, c.sig == 0) << o.output;
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
        if (c.status != 0) {
            EXPECT_EQ(o.output.find("Finished"), std::string::npos) << o.output;
        }
        if (c.status == 1) {
            EXPECT_EQ(o.output.rfind(c.message, 0), 0u) << "the reason first: " << o.output;
            EXPECT_EQ(o.output.find("Error opening"), std::string::npos) << o.output;
        }
        if (c.check) c.check();
    }
}

} // namespace
