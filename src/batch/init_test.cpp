// kinloom-batch --init [DIR]: the installed starter files and a starter kinloom.cfg
// into a folder, each only when the folder has none of that name; the new user's
// road from --init to a private site; its usage errors; and a program copied
// where no installed files lie beside it.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <gtest/gtest.h>

#include "common/common.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Runs the built kinloom-batch through a shell and judges it by its exit status, its printed lines
// and the files it leaves behind. RunInit packs the status and both output streams into one
// Outcome per run. A ScratchDir comes first in every test, because the output files and the
// planted folders are all named relative to the working directory.
struct Outcome {
    int status;
    std::string out, err;
};

// The single quotes keep a program path with blanks in one word, while args is left to the shell
// to split. The next call overwrites init.out and init.err, so both are read before returning.
Outcome RunInit(const std::string &program, const std::string &args) {
    Outcome o;
    // The shell opens these files before the program follows -C, so they lie beside the prepared
    // folder and stay out of its snapshots and scans.
    o.status =
        testsupport::RunCommand("'" + program + "' " + args + " >init.out 2>init.err </dev/null");
    o.out = ReadFile("init.out");
    o.err = ReadFile("init.err");
    return o;
}

std::string Batch() {
    return testsupport::BinDir() + "/kinloom-batch";
}

TEST(Init, CopiesWhatIsMissingAndKeepsWhatIsThere) {
    testsupport::ScratchDir dir;
    char data[4096];
    ASSERT_TRUE(KinloomDataDir(data, sizeof data));
    fs::create_directories("here");
    WriteFile("here/meta.htm", "<META NAME=\"mine\">");
    // The target does not exist, so a check that follows links would take the name as free. The
    // link itself must count as a file that is there.
    fs::create_symlink("/nonexistent/picture.jpg", "here/sand1.jpg");
    Outcome o = RunInit(Batch(), "-C here --init");
    EXPECT_EQ(o.status, 0) << o.err;
    // The exact text also fixes the order: installed files first, kinloom.cfg last.
    EXPECT_EQ(o.out, "help.htm: copied\nmeta.htm: already there, kept\n"
                     "sand1.jpg: already there, kept\nkinloom.cfg: written\n");
    EXPECT_TRUE(ReadFile("here/help.htm") == ReadFile(std::string(data) + "/help.htm"));
    EXPECT_EQ(ReadFile("here/meta.htm"), "<META NAME=\"mine\">");
    EXPECT_TRUE(fs::is_symlink("here/sand1.jpg")) << "a link is not written through";
    EXPECT_FALSE(fs::exists("here/kinloom.log")) << "--init runs no conversion";
}

TEST(Init, UsageErrorsAndMissingInstalledFiles) {
    testsupport::ScratchDir dir;
    // The status must match exactly, err only has to occur somewhere in standard error. One row
    // gets 73 because mkdir makes a single level and the parent "missing" is not there.
    struct Case {
        const char *args;
        int status;
        const char *err;
    } cases[] = {
        {"--init a b", 64, "only one DIR may be given"},
        {"--init --set NOTE=Y", 64, "--set names no setting"},
        {"--init --set BGCOLOR=red", 64, "colour of six hexadecimal digits"},
        {"--init missing/deeper", 73, "cannot make folder missing/deeper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = RunInit(Batch(), c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
    // The first row names "a" as its folder, but the second DIR is refused while parsing, before
    // mkdir.
    EXPECT_FALSE(fs::exists("a"));
    // A copy of the program with no share/kinloom beside its folder.
    fs::create_directories("alone/bin");
    fs::copy_file(Batch(), "alone/bin/kinloom-batch");
    // The installed files are looked up before "fresh" would be made, hence 72 and not 73.
    Outcome o = RunInit(dir.path() + "/alone/bin/kinloom-batch", "--init fresh");
    EXPECT_EQ(o.status, 72);
    EXPECT_NE(o.err.find("installed files are not found"), std::string::npos) << o.err;
}

// Every file below dir with its content and time of change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const std::string &dir) {
    // The time is kept beside the content because a file rewritten with the same bytes would
    // otherwise pass as untouched.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const std::string &f : testsupport::ListFiles(dir))
        files[f] = {ReadFile(dir + "/" + f), fs::last_write_time(dir + "/" + f)};
    return files;
}

// Every page of the site in one text.
std::string AllPages(const std::string &site) {
    // Takes in every file that ListFiles gives, so a private name left in an index is found as
    // well as one on a page.
    std::string all;
    for (const std::string &f : testsupport::ListFiles(site)) all += ReadFile(site + "/" + f);
    return all;
}

// The road of the README: --init with the two addresses, then the conversion.
TEST(Init, TheStarterFolderConvertsToAPrivateSite) {
    testsupport::ScratchDir dir;
    // Both addresses are needed: with a placeholder left in EMAIL or HOME the conversion below
    // would end with 3 or 4.
    Outcome o = RunInit(Batch(), "--init tree --set EMAIL=me@example.org "
                                 "--set HOME=https://example.org/");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("kinloom.cfg: written\n"), std::string::npos) << o.out;
    std::vector<std::string> cfg = testsupport::ReadLines("tree/kinloom.cfg");
    for (const char *line : {"PRIVACY=Y", "FACTS=Y", "NOTES=Y", "SOURCES=Y", "PHOTOS=Y",
                             "DROPLINKS=Y", "EMAIL=me@example.org", "HOME=https://example.org/",
                             "SUBDIRS=N", "UCSURNAME=N", "BGPIC=sand1.jpg", "SLIVING=Living"}) {
        SCOPED_TRACE(line);
        // Whole lines are compared, so another value counts 0 and a repeated line counts 2.
        EXPECT_EQ(std::count(cfg.begin(), cfg.end(), line), 1);
    }
    EXPECT_EQ(cfg.size(), nSettings) << "every setting, once";

    fs::copy_file(testsupport::SourceDir() + "/testdata/privacy/living_tree.ged",
                  "tree/living_tree.ged");
    // No --set is given here, so the privacy checked below comes from the kinloom.cfg that --init
    // wrote.
    o = RunInit(Batch(), "-C tree --quiet living_tree.ged");
    ASSERT_EQ(o.status, 0) << o.err;
    std::string pages = AllPages("tree/html");
    // This must be found, or the checks for absent words would pass on an empty site too.
    EXPECT_NE(pages.find("Living Thornbury"), std::string::npos);
    for (const char *hidden : {"Emily", "1990", "Scarborough", "violin", "1960"}) {
        SCOPED_TRACE(hidden);
        EXPECT_EQ(pages.find(hidden), std::string::npos) << "the living are kept private";
    }

    // Again: nothing changes, whatever --set says.
    auto before = Snapshot("tree");
    o = RunInit(Batch(), "--init tree --set EMAIL=other@example.org");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "help.htm: already there, kept\nmeta.htm: already there, kept\n"
                     "sand1.jpg: already there, kept\nkinloom.cfg: already there, kept\n");
    EXPECT_NE(o.err.find("--set is not written into a kinloom.cfg that is there"),
              std::string::npos)
        << o.err;
    EXPECT_TRUE(Snapshot("tree") == before) << "--init again changes no file";
}

TEST(Init, KeepsTheFolderOwnKinloomCfgByteForByte) {
    testsupport::ScratchDir dir;
    const std::string mine = "NOTES=N\nEMAIL=me@example.org\nnot a setting\n";
    struct Case {
        const char *what;
        std::function<void()> plant;
        bool link;
    } cases[] = {
        {"a file", [&] { WriteFile("here/kinloom.cfg", mine); }, false},
        {"a link", [] { fs::create_symlink("/nonexistent/kinloom.cfg", "here/kinloom.cfg"); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty folder; the file of the first would otherwise stop
        // create_symlink in the second.
        fs::remove_all("here");
        fs::create_directories("here");
        c.plant();
        Outcome o = RunInit(Batch(), "-C here --init --set PRIVACY=N");
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out.find("kinloom.cfg: already there, kept\n"), std::string::npos) << o.out;
        if (c.link)
            EXPECT_TRUE(fs::is_symlink("here/kinloom.cfg")) << "a link is not written through";
        else
            EXPECT_EQ(ReadFile("here/kinloom.cfg"), mine);
        // rfind from position 0 tests the beginning only: "kinloom.cfg" lacks the last dot and
        // passes, "kinloom.cfg.x" would fail.
        for (const auto &e : fs::directory_iterator("here"))
            EXPECT_EQ(e.path().filename().string().rfind("kinloom.cfg.", 0), std::string::npos)
                << "no temporary file stays: " << e.path();
    }
}

} // namespace
