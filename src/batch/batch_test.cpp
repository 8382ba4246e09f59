// kinloom-batch from outside: its usage errors, --help and --version, the result
// message and exit status of a run, the settings it takes, and the files it leaves.
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "conversion/store/store.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the built program in the scratch folder; its output goes beside "work/".
Outcome Batch(const std::string &args) {
    std::string cmd = "'" + testsupport::BinDir() + "/kinloom-batch' " + args +
                      " >batch.out 2>batch.err </dev/null";
    Outcome o;
    o.status = testsupport::RunCommand(cmd);
    o.out = ReadFile("batch.out");
    o.err = ReadFile("batch.err");
    return o;
}

const char kAddresses[] = "--set EMAIL=anna@example.org --set HOME=http://example.org/ ";

TEST(Batch, UsageErrorsExit64WithOneLineAndTouchNothing) {
    struct Case {
        const char *args;
        const char *why;
    } cases[] = {
        {"--bogus", "an unknown option"},
        {"-x", "an unknown short option"},
        {"--set", "--set without its value"},
        {"--set NOTES", "--set without ="},
        {"--set BOGUS=1", "--set with an unknown key"},
        {"--set notes=Y", "keys are case-sensitive"},
        {"'--set= NOTES=Y'", "a blank before the key"},
        {"a.ged b.ged", "two GEDCOM files"},
        {"-C", "-C without its folder"},
        {"-C no/such/folder", "a folder that cannot be entered"},
    };
    testsupport::ScratchDir dir;
    WriteFile("work/kinloom.log", "old log\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Outcome o = Batch(std::string("-C work ") + c.args);
        EXPECT_EQ(o.status, 64);
        EXPECT_EQ(o.out, "");
        ASSERT_FALSE(o.err.empty());
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
        EXPECT_EQ(o.err.rfind("kinloom-batch: ", 0), 0u) << o.err;
        EXPECT_EQ(ReadFile("work/kinloom.log"), "old log\n"); // nothing was run
    }
    Outcome o = Batch("-C work --set BOGUS=1");
    EXPECT_NE(o.err.find("BOGUS=1"), std::string::npos) << o.err;
}

TEST(Batch, VersionAndHelp) {
    testsupport::ScratchDir dir;
    Outcome v = Batch("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "Kinloom Version 2.20\n");
    EXPECT_EQ(v.err, "");

    Outcome h = Batch("--help");
    EXPECT_EQ(h.status, 0);
    for (const char *section :
         {"NAME\n", "SYNOPSIS\n", "DESCRIPTION\n", "OPTIONS\n", "FILES\n", "EXIT STATUS\n"})
        EXPECT_NE(h.out.find(section), std::string::npos) << section;
    // Every exit status with its message, as the dialog shows it.
    for (const char *line :
         {"    0   Finished\n", "    1   Error opening GEDCOM file. Verify filename",
          "    3   You forgot to fill in your E-mail address\n",
          "    7   Undefined Kinloom Error. See kinloom.log file.\n",
          "    8   Error writing work files! See kinloom.log file.\n",
          "    9   Another conversion is running in this folder.\n",
          "    10  A setting cannot be used on the pages. See kinloom.log file.\n",
          "    64  Usage error"})
        EXPECT_NE(h.out.find(line), std::string::npos) << line;
    for (const std::string &l : testsupport::ReadLines("batch.out")) EXPECT_LE(l.size(), 79u) << l;
    EXPECT_FALSE(FileExists("kinloom.log"));

    // README.md shows the same text.
    std::string readme = ReadFile(testsupport::SourceDir() + "/README.md");
    EXPECT_NE(readme.find(h.out), std::string::npos) << "README.md differs from --help";
}

TEST(Batch, MissingGedcomGivesStatus1AndTheMessageOnStandardError) {
    testsupport::ScratchDir dir;
    WriteFile("work/kinloom.log", "an older run\n");
    Outcome o = Batch(std::string("-C work ") + kAddresses + "nothere.ged");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "Error opening GEDCOM file.\nVerify filename, and path are correct.\n");
    std::vector<std::string> log = testsupport::ReadLines("work/kinloom.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), ">CreateKinloom"); // the old log was deleted first
    EXPECT_EQ(log.back(), "<CreateKinloom 1");
    EXPECT_FALSE(FileExists("work/kinloom.cfg"));
    EXPECT_FALSE(FileExists("work/indv.dat"));
}

// The message says how to give the address from the command line; the run
// writes no kinloom.cfg for it.
TEST(Batch, PlaceholdersOfTheDefaultsAreRefusedWithTheFix) {
    testsupport::ScratchDir dir;
    Outcome o = Batch("");
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "You forgot to fill in your E-mail address\n"
                     "Give yours with --set EMAIL=you@example.org, or as the line EMAIL= of "
                     "kinloom.cfg (kinloom-batch --init DIR --set EMAIL=... writes a new "
                     "folder's).\n");
    o = Batch("--set EMAIL=anna@example.org");
    EXPECT_EQ(o.status, 4);
    EXPECT_EQ(o.err, "You forgot to fill in your homepage address\n"
                     "Give yours with --set HOME=https://..., or as the line HOME= of kinloom.cfg "
                     "(kinloom-batch --init DIR --set HOME=... writes a new folder's).\n");
    EXPECT_FALSE(FileExists("kinloom.cfg"));
}

// kinloom.cfg first, then each --set in order, then GEDFILE; the file itself is kept.
TEST(Batch, SettingsComeFromTheFileThenSetThenGedfile) {
    testsupport::ScratchDir dir;
    const std::string cfg = "EMAIL=anna@example.org\r\nHOME=http://example.org/\r\n"
                            "GEDFILE=fromcfg.ged\r\nNOTES=N\r\nEXTENSION=html\r\n";
    WriteFile("work/kinloom.cfg", cfg);
    Outcome o = Batch("-C work --set NOTES=Yes --set EXTENSION=htm --set EXTENSION=shtml");
    EXPECT_EQ(o.status, 1);
    std::string log = ReadFile("work/kinloom.log");
    EXPECT_NE(log.find("gedfile=fromcfg.ged\n"), std::string::npos) << log;
    EXPECT_NE(log.find("notes=Y\n"), std::string::npos);
    EXPECT_NE(log.find("extension=shtml\n"), std::string::npos);

    o = Batch("-C work --set GEDFILE=fromset.ged fromarg.ged");
    EXPECT_EQ(o.status, 1);
    log = ReadFile("work/kinloom.log");
    EXPECT_NE(log.find("gedfile=fromarg.ged\n"), std::string::npos) << log;
    EXPECT_NE(log.find("notes=N\n"), std::string::npos);
    EXPECT_EQ(ReadFile("work/kinloom.cfg"), cfg);
}

TEST(Batch, FinishedRunPrintsOnStandardOutput) {
    testsupport::ScratchDir dir;
    WriteFile("work/small.ged", "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n");
    Outcome o = Batch(std::string("-C work ") + kAddresses + "small.ged");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "Finished\n4 files written, 0 unchanged, 0 deleted.\n"
                     "The site's entry page is html/surnames.htm.\n");
    EXPECT_EQ(o.err, ""); // standard error is no terminal here: no progress line
    EXPECT_FALSE(FileExists("work/kinloom.cfg"));
    EXPECT_TRUE(FileExists("work/html"));
    // A modern site is entered by its home page; beside a user's own index.html, home.htm.
    o = Batch(std::string("-C work --set MODERN=Y ") + kAddresses + "small.ged");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\nThe site's entry page is html/index.html.\n"), std::string::npos)
        << o.out;
    EXPECT_TRUE(FileExists("work/html/index.html"));
    WriteFile("work/html/index.html", "<p>my own</p>");
    o = Batch(std::string("-C work --set MODERN=Y ") + kAddresses + "small.ged");
    EXPECT_NE(o.out.find("\nThe site's entry page is html/home.htm.\n"), std::string::npos)
        << o.out;
}

// With --quiet nothing but the result message, not even the count of the files;
// the log is the same either way, but that the second run finds its four files
// written.
TEST(Batch, QuietRunWritesTheSameLog) {
    testsupport::ScratchDir dir;
    WriteFile("work/small.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n");
    Outcome loud = Batch(std::string("-C work ") + kAddresses + "small.ged");
    std::string log = ReadFile("work/kinloom.log");
    const std::string first = "Files written=4, unchanged=0, deleted=0\n";
    size_t counts = log.find(first);
    ASSERT_NE(counts, std::string::npos) << log;
    log.replace(counts, first.size(), "Files written=0, unchanged=4, deleted=0\n");
    Outcome quiet = Batch(std::string("-C work --quiet ") + kAddresses + "small.ged");
    EXPECT_EQ(quiet.status, loud.status);
    EXPECT_EQ(loud.out, "Finished\n4 files written, 0 unchanged, 0 deleted.\n"
                        "The site's entry page is html/surnames.htm.\n");
    EXPECT_EQ(quiet.out, "Finished\n");
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(ReadFile("work/kinloom.log"), log);
}

// --explain-privacy names each person kept private and why, before the result
// message; those shown are not named, and without PRIVACY no one is.
TEST(Batch, ExplainPrivacyNamesEachPersonKeptPrivateAndWhy) {
    testsupport::ScratchDir dir;
    WriteFile("work/tree.ged", "0 HEAD\n1 CHAR ANSI\n"
                               "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 BIRT\n2 DATE 1990\n"
                               "0 @I2@ INDI\n1 NAME Olaf /Berg/\n1 FAMC @F1@\n"
                               "0 @I3@ INDI\n1 NAME Nils /Dal/\n"
                               "0 @I4@ INDI\n1 NAME Ruth /Berg/\n1 RESN confidential\n"
                               "0 @I5@ INDI\n1 NAME Karl /Berg/\n1 DEAT\n2 DATE 1415\n"
                               "0 @I6@ INDI\n1 NAME Eva /Berg/\n1 FAMC @F2@\n"
                               "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n"
                               "0 @F2@ FAM\n1 HUSB @I5@\n1 CHIL @I6@\n0 TRLR\n");
    setenv("SOURCE_DATE_EPOCH", "952257600", 1); // 5 March 2000
    Outcome o = Batch(std::string("-C work --quiet --explain-privacy --set PRIVACY=Y ") +
                      kAddresses + "tree.ged");
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string year = "2000";
    EXPECT_EQ(
        o.out,
        "Kept private: individual 1, Anna /Berg/: their own dates allow a birth in 1990, "
        "less than 110 years before " +
            year +
            "\n"
            "Kept private: individual 2, Olaf /Berg/: their family's dates allow a birth as "
            "late as " +
            year +
            "\n"
            "Kept private: individual 3, Nils /Dal/: no date of theirs or their family's tells "
            "when they were born\n"
            "Kept private: individual 4, Ruth /Berg/: RESN privacy or confidential\n"
            "Finished\n");
    EXPECT_NE(ReadFile("work/kinloom.log")
                  .find("4 people kept private: 1 by their own dates, 1 by a relative's, 1 without "
                        "any date in the family, 1 by RESN\n"),
              std::string::npos);
    Outcome shown =
        Batch(std::string("-C work --quiet --explain-privacy ") + kAddresses + "tree.ged");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "Finished\n");
}

// On a terminal (a pseudo-terminal made by script(1)) the progress line shows and
// is cleared before the message; --quiet leaves only the message.
TEST(Batch, ProgressLineOnlyOnATerminalAndNotWhenQuiet) {
    KINLOOM_NEED_TOOL(!testsupport::FindOnPath("script").empty(), "script(1)");
    testsupport::ScratchDir dir;
    WriteFile("work/small.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n");
    auto onTerminal = [](const std::string &args) {
        std::string inner = "'" + testsupport::BinDir() + "/kinloom-batch' -C work " + kAddresses +
                            args + " small.ged";
        int status = testsupport::RunCommand("script -qec \"" + inner + "\" /dev/null >tty.out");
        EXPECT_EQ(status, 0);
        return ReadFile("tty.out");
    };
    std::string loud = onTerminal("");
    EXPECT_NE(loud.find("\rReading: "), std::string::npos) << loud;
    EXPECT_NE(loud.find("\rFinished\r\n"), std::string::npos) << loud; // line cleared first
    EXPECT_EQ(onTerminal("--quiet"), "Finished\r\n");
}

} // namespace

namespace {

// A tree big enough that its run lasts well beyond the moment the work files exist.
std::string LargeTree(int people) {
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    for (int i = 1; i <= people; ++i) {
        ged += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person" + std::to_string(i) + " /Name" +
               std::to_string(i % 97) + "/\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Town\n";
        ged += "1 NOTE A note line for this person\n2 CONT and one more\n";
    }
    return ged + "0 TRLR\n";
}

} // namespace

// Ctrl-C or a kill in the middle of a run: the program ends by that signal and
// leaves no work file behind.
TEST(Batch, InterruptedRunLeavesNoWorkFile) {
    testsupport::ScratchDir dir;
    WriteFile("big.ged", LargeTree(60000));
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            std::string prog = testsupport::BinDir() + "/kinloom-batch";
            execl(prog.c_str(), prog.c_str(), "--quiet", "--set", "EMAIL=a@example.org", "--set",
                  "HOME=http://example.org/", "--set", "PEDIGREEALL=Y", "big.ged", (char *)nullptr);
            _exit(127);
        }
        // Wait until the run is under way: its first work file is there.
        bool started = false;
        for (int i = 0; i < 20000 && !started; ++i) {
            started = FileExists("indv.dat");
            if (!started) usleep(500);
        }
        ASSERT_TRUE(started);
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal came";
        EXPECT_EQ(WTERMSIG(status), sig);
        for (const char *f : aWorkFileNames) EXPECT_FALSE(FileExists(f)) << f;
    }
}
