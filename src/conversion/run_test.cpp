// The conversion run: its log lines in order, the placeholder checks, the work
// files and directories it creates and removes, work-file failures, the run lock.
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "conversion/store/store.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace {

using Lines = std::vector<std::string>;

// Two people and one family that point at each other both ways: each FAMS leads to F1, and F1
// names both back as HUSB and WIFE. No pointer dangles, so validation passes and a run on this
// text can reach RC_OK.
const char kSmallGedcom[] = "0 HEAD\n"
                            "1 CHAR ANSI\n"
                            "0 @I1@ INDI\n"
                            "1 NAME Anna /Berg/\n"
                            "1 FAMS @F1@\n"
                            "0 @I2@ INDI\n"
                            "1 NAME Olof /Berg/\n"
                            "1 FAMS @F1@\n"
                            "0 @F1@ FAM\n"
                            "1 HUSB @I2@\n"
                            "1 WIFE @I1@\n"
                            "0 TRLR\n";

// Holds the 15 lines, indexes 0 to 14, that a run logs before its first stage, so log[15] is the
// first line after them. The rows of aSettings add nothing here under the fixture's settings. A
// row that starts to be logged under them, or a changed default, makes every exact comparison
// built on this block fail.
Lines SettingsBlock(const char *ged) {
    return {">CreateKinloom",
            strEquals,
            "version=Kinloom Version 2.20",
            std::string("gedfile=") + ged,
            "notes=Y",
            "ucsurname=N",
            "soundex=Y",
            "sources=Y",
            "pedigreelist=",
            "pedigreeall=N",
            "background=G",
            "extension=htm",
            strEquals,
            ">OpenKinloomFiles",
            "<OpenKinloomFiles"};
}

// The first list is taken by value, so a caller may assign the result back to the variable it
// passed in, as the fam.dat test does.
Lines Concat(Lines a, const Lines &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool IsDir(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns the names rather than a count, so a failed comparison shows which file stayed. A folder
// under a work file's name counts as left too. The lock file is not among these names: it stays
// after a run while this list is expected to be empty.
std::vector<std::string> WorkFilesLeft() {
    std::vector<std::string> left;
    for (const char *f : aWorkFileNames)
        if (testsupport::FileExists(f)) left.push_back(f);
    return left;
}

// The settings made here pass both placeholder checks but name a GEDCOM file that no test creates.
// A test that changes nothing therefore gets as far as the reader and ends with
// RC_GEDCOM_NOT_OPENED; each test changes only what it is about.
class Run : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    void SetUp() override {
        testsupport::UseRunSettings("missing.ged", "http://example.org/", "anna@example.org");
    }
    // Inside the tests this member hides the program's own Log function. It reads the file again
    // on each call, so a test that looks at several lines of one run keeps the result in a
    // variable.
    Lines Log() const { return testsupport::ReadLines(strLogFile); }
};

TEST_F(Run, MissingGedcomLogsExactlyTheRunsLines) {
    EXPECT_EQ(CreateKinloom(), RC_GEDCOM_NOT_OPENED);
    // There is no "<ReadGedcom" because RunStepAt writes a stage's end line only after RC_OK,
    // unless the row asks for it whatever happens. The closing lines still come, since
    // RunWithWorkFiles closes the files on every result. The final 1 is RC_GEDCOM_NOT_OPENED.
    Lines want = Concat(SettingsBlock("missing.ged"), {">ReadGedcom", ">CloseKinloomFiles",
                                                       "<CloseKinloomFiles", "<CreateKinloom 1"});
    EXPECT_EQ(Log(), want);
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
}

// RunStages compares the email before the home page, so with both placeholders in place the
// email's code wins. The near misses differ by strcmp and so get past both checks, which shows as
// the missing GEDCOM file's code.
TEST_F(Run, PlaceholdersAreRefusedEmailFirstAndComparedExactly) {
    struct Case {
        const char *email, *home;
        int16_t rc;
    } cases[] = {
        {strPlaceholderEmail, strPlaceholderHome, RC_EMAIL_PLACEHOLDER},
        {strPlaceholderEmail, "http://example.org/", RC_EMAIL_PLACEHOLDER},
        {"anna@example.org", strPlaceholderHome, RC_HOME_PLACEHOLDER},
        // Not the placeholders: another case, a blank more, a character less.
        {"Your@email.address", strPlaceholderHome, RC_HOME_PLACEHOLDER},
        {"your@email.address ", "http://example.org/", RC_GEDCOM_NOT_OPENED},
        {"anna@example.org", "HTTP://your.home.page/", RC_GEDCOM_NOT_OPENED},
        {"anna@example.org", "http://your.home.page", RC_GEDCOM_NOT_OPENED},
        {"anna@example.org", " http://your.home.page/", RC_GEDCOM_NOT_OPENED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.home);
        // Runs append to one log, and the checks below count lines from the top of the file, so
        // each case needs a log of its own.
        DeleteLog();
        TextCopy(email, c.email);
        TextCopy(home, c.home);
        EXPECT_EQ(CreateKinloom(), c.rc);
        Lines log = Log();
        if (c.rc == RC_GEDCOM_NOT_OPENED) {
            // Stops the test before log[15] is read from a log that is too short.
            ASSERT_GT(log.size(), 15u);
            EXPECT_EQ(log[15], ">ReadGedcom");
        } else {
            // Refused after the work files exist and before the reader runs.
            Lines want =
                Concat(SettingsBlock("missing.ged"), {">CloseKinloomFiles", "<CloseKinloomFiles",
                                                      "<CreateKinloom " + std::to_string(c.rc)});
            EXPECT_EQ(log, want);
        }
        EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
    }
}

// The three cases leave the run at different points: before the first stage, inside the reader,
// and after the last stage. All of them must pass through CloseKinloomFiles.
TEST_F(Run, NoWorkFileRemainsWhateverTheResult) {
    testsupport::WriteFile("small.ged", kSmallGedcom);
    struct Case {
        const char *why;
        const char *ged;
        const char *email;
        int16_t rc;
    } cases[] = {
        {"placeholder", "small.ged", strPlaceholderEmail, RC_EMAIL_PLACEHOLDER},
        {"no GEDCOM file", "missing.ged", "anna@example.org", RC_GEDCOM_NOT_OPENED},
        {"a whole run", "small.ged", "anna@example.org", RC_OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TextCopy(gedfile, c.ged);
        TextCopy(email, c.email);
        EXPECT_EQ(CreateKinloom(), c.rc);
        EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
        // A deleted file can still be held open, so the missing names alone would not show a
        // descriptor that was never closed.
        EXPECT_FALSE(fAnyWorkFileOpen());
    }
}

// The entry lines of the run's stages, in the order they were logged.
Lines StageEntries(const Lines &log) {
    // Log lines outside this list are dropped, so a stage that is not named here can be added to
    // the run without changing what these tests expect.
    const std::string stages[] = {
        ">ReadGedcom",           ">IsValidGedcom",      ">BuildFamilyGroupRecords",
        ">BuildIndividualNotes", ">BuildFamilyNotes",   ">BuildPhotoPages",
        ">BuildPedigreeCharts",  ">BuildSurnamesPages", ">BuildGendexFile"};
    Lines got;
    // The log is the outer loop, so the result keeps the order in which the stages ran, and a
    // stage that ran twice appears twice. With the loops swapped, a wrong order would go
    // unnoticed.
    for (const std::string &l : log)
        for (const std::string &s : stages)
            if (l == s) got.push_back(l);
    return got;
}

// Only a capital 'Y' turns a stage on. In the third case notes is 'y', so both notes stages are
// skipped, while photos is 'Y' and BuildPhotoPages still runs.
TEST_F(Run, StagesRunInTheirOrderAndNotesAndPhotosOnlyWhenOn) {
    testsupport::WriteFile("small.ged", kSmallGedcom);
    TextCopy(gedfile, "small.ged");
    struct Case {
        char notes, photos;
        Lines stages;
    } cases[] = {
        {'Y',
         'Y',
         {">ReadGedcom", ">IsValidGedcom", ">BuildFamilyGroupRecords", ">BuildIndividualNotes",
          ">BuildFamilyNotes", ">BuildPhotoPages", ">BuildPedigreeCharts", ">BuildSurnamesPages",
          ">BuildGendexFile"}},
        {'N',
         ' ',
         {">ReadGedcom", ">IsValidGedcom", ">BuildFamilyGroupRecords", ">BuildPedigreeCharts",
          ">BuildSurnamesPages", ">BuildGendexFile"}},
        {'y',
         'Y',
         {">ReadGedcom", ">IsValidGedcom", ">BuildFamilyGroupRecords", ">BuildPhotoPages",
          ">BuildPedigreeCharts", ">BuildSurnamesPages", ">BuildGendexFile"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("notes=") + c.notes + " photos=" + c.photos);
        // Without this, StageEntries would also collect the stages of the case before.
        DeleteLog();
        notes = c.notes;
        photos = c.photos;
        EXPECT_EQ(CreateKinloom(), RC_OK);
        EXPECT_EQ(StageEntries(Log()), c.stages);
    }
}

// A stage's error ends the run: nothing after it runs, the work files still go.
TEST_F(Run, FirstFailingStageEndsTheRun) {
    // Anna's FAMS names F9, but the file has no such record. The reader accepts that, and the
    // validation after it refuses the file.
    testsupport::WriteFile("dangling.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Berg/\n"
                                           "1 FAMS @F9@\n0 TRLR\n");
    TextCopy(gedfile, "dangling.ged");
    EXPECT_EQ(CreateKinloom(), RC_INVALID_GEDCOM);
    Lines log = Log();
    EXPECT_EQ(StageEntries(log), (Lines{">ReadGedcom", ">IsValidGedcom"}));
    ASSERT_GE(log.size(), 3u);
    // The log must end with ">CloseKinloomFiles", "<CloseKinloomFiles" and "<CreateKinloom 5", so
    // the third line from the end is where closing starts.
    EXPECT_EQ(log[log.size() - 3], ">CloseKinloomFiles");
    EXPECT_EQ(log.back(), "<CreateKinloom 5");
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
    // OpenKinloomFiles makes the folder before any stage runs, and closing the work files does not
    // remove it.
    EXPECT_TRUE(IsDir("html"));
}

TEST_F(Run, TwoRunsAppendToOneLog) {
    EXPECT_EQ(CreateKinloom(), RC_GEDCOM_NOT_OPENED);
    // The first run's line count is also the index at which the second run's lines begin:
    // log[first - 1] closes the one run and log[first] opens the other.
    size_t first = Log().size();
    TextCopy(email, strPlaceholderEmail);
    EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
    Lines log = Log();
    ASSERT_GT(log.size(), first);
    EXPECT_EQ(log[first - 1], "<CreateKinloom 1");
    EXPECT_EQ(log[first], ">CreateKinloom");
    EXPECT_EQ(log.back(), "<CreateKinloom 3");
}

TEST_F(Run, OutputDirectoriesFollowSubdirs) {
    const char *subs[] = {"html/fam", "html/ind", "html/nti", "html/ntf", "html/ped", "html/pho"};
    TextCopy(email, strPlaceholderEmail); // the tree exists before the refusal
    // The run without subfolders has to come first. Runs do not remove these folders, so after a
    // run with 'Y' they would still be there and the check for their absence would fail.
    subdirs = 'N';
    EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
    EXPECT_TRUE(IsDir("html"));
    for (const char *s : subs) EXPECT_FALSE(IsDir(s)) << s;
    subdirs = 'Y';
    EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
    for (const char *s : subs) EXPECT_TRUE(IsDir(s)) << s;
    // A page of an earlier run is never removed by a later one.
    testsupport::WriteFile("html/fam/old.htm", "old");
    EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
    EXPECT_EQ(testsupport::ReadFile("html/fam/old.htm"), "old");
}

TEST_F(Run, WorkFileThatCannotBeCreatedEndsTheRunWith8) {
    // A folder cannot be opened for writing, even by root, so creating the work file fails whoever
    // runs the test.
    ASSERT_EQ(mkdir("fam.dat", 0755), 0);
    EXPECT_EQ(CreateKinloom(), RC_WORK_FILE_FAILED);
    Lines want = Concat(SettingsBlock("missing.ged"), {});
    want.pop_back(); // no "<OpenKinloomFiles" after the error line
    want = Concat(want, {"Unable to create work file fam.dat: a folder is in its place.",
                         ">CloseKinloomFiles", "<CloseKinloomFiles", "<CreateKinloom 8"});
    EXPECT_EQ(Log(), want);
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{"fam.dat"}); // the folder, left alone
    EXPECT_TRUE(IsDir("fam.dat"));
    EXPECT_STREQ(ResultMessage(RC_WORK_FILE_FAILED),
                 "Error writing work files! See kinloom.log file.");
}

// A full disk in the middle of the reader: the reader finishes, then the run ends.
TEST_F(Run, WorkFileFailureDuringAStageEndsTheRunAtTheStagesEnd) {
    testsupport::WriteFile("small.ged", kSmallGedcom);
    TextCopy(gedfile, "small.ged");
    // The reader itself returns RC_OK, so its end line is written first. EndOfStage then finds the
    // recorded failure, logs it and turns the result into RC_WORK_FILE_FAILED, which is why
    // "<ReadGedcom" stands directly before the error line.
    InjectWorkFileFailure(1);
    EXPECT_EQ(CreateKinloom(), RC_WORK_FILE_FAILED);
    Lines log = Log();
    ASSERT_GE(log.size(), 5u);
    size_t end = log.size();
    EXPECT_EQ(log[end - 5], "<ReadGedcom");
    EXPECT_EQ(log[end - 4].rfind("Unable to write work file ", 0), 0u) << log[end - 4];
    EXPECT_EQ(log[end - 3], ">CloseKinloomFiles");
    EXPECT_EQ(log[end - 1], "<CreateKinloom 8");
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
    // The next run starts clean.
    EXPECT_EQ(CreateKinloom(), RC_OK);
}

// A child process takes the folder's lock and waits; the parent's run must refuse.
pid_t HoldLockInChild() {
    // The child writes one byte once it holds the lock, and the parent's read waits for it.
    // Without this the parent's run could start first and take the lock itself.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        // Opened after the fork, so the lock belongs to the child's descriptor alone. Had the
        // parent opened it before, both would share the lock and it would outlive the killed
        // child.
        int fd = open("kinloom.lck", O_RDWR | O_CREAT, 0644);
        // Leaves without running the exit handlers copied from the test process. The pipe's end
        // closes with the child, so the parent reads nothing and returns -1.
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        for (;;) pause();
    }
    // The parent must give up its own writing end, or its read would never see the end of the pipe
    // when the child fails.
    close(ready[1]);
    char c;
    bool ok = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    return ok ? pid : -1;
}

TEST_F(Run, SecondRunInTheFolderEndsWith9AndTheLockIsFreedAfterwards) {
    pid_t holder = HoldLockInChild();
    ASSERT_GT(holder, 0);
    // CreateKinloom returns on a busy lock before it opens the log, so this line must be all that
    // the log holds afterwards.
    testsupport::WriteFile(strLogFile, "the running run's line\n");
    EXPECT_EQ(CreateKinloom(), RC_RUN_LOCKED);
    EXPECT_EQ(Log(), (Lines{"the running run's line"})); // the running run's log, untouched
    EXPECT_STREQ(RunMessage(RC_RUN_LOCKED), "Another conversion is running in this folder.");
    remove(strLogFile);
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
    EXPECT_FALSE(IsDir("html")); // nothing of the run was started
    EXPECT_STREQ(ResultMessage(RC_RUN_LOCKED), "Another conversion is running in this folder.");

    // A killed holder leaves the file behind but not the lock.
    kill(holder, SIGKILL);
    int status;
    // kill only sends the signal. Waiting until the child has ended makes sure its descriptor is
    // closed and the lock released; otherwise the next run could still be refused.
    waitpid(holder, &status, 0);
    EXPECT_TRUE(testsupport::FileExists("kinloom.lck"));
    EXPECT_EQ(CreateKinloom(), RC_GEDCOM_NOT_OPENED);

    // After the run, whatever its result, the lock is free again.
    TextCopy(email, strPlaceholderEmail);
    EXPECT_EQ(CreateKinloom(), RC_EMAIL_PLACEHOLDER);
    // Opened without O_CREAT, so this also needs the lock file to be still there after the run.
    int fd = open("kinloom.lck", O_RDWR);
    ASSERT_GE(fd, 0);
    // A lock through a new descriptor conflicts even with one this same process still holds.
    // Another call of CreateKinloom would not show that, because TakeRunLock succeeds at once
    // while iRunLock is set. LOCK_NB makes a conflict fail instead of hanging the test.
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
}

// A folder where the lock cannot be taken at all is not mistaken for a busy one.
TEST_F(Run, LockFileThatCannotBeOpenedEndsTheRunWith8) {
    ASSERT_EQ(mkdir("kinloom.lck", 0755), 0);
    EXPECT_EQ(CreateKinloom(), RC_WORK_FILE_FAILED);
    // These three lines are the whole log: without the lock, RunWithWorkFiles is not called, so no
    // settings are logged and no work files are opened or closed.
    EXPECT_EQ(Log(), (Lines{">CreateKinloom",
                            "Unable to create work file kinloom.lck: a folder is in its place.",
                            "<CreateKinloom 8"}));
    // RunMessage puts the logged error line below the code's general text. For the busy folder,
    // where nothing was logged, it gives the general text alone.
    EXPECT_STREQ(RunMessage(RC_WORK_FILE_FAILED),
                 "Error writing work files! See kinloom.log file.\n"
                 "Unable to create work file kinloom.lck: a folder is in its place.");
    EXPECT_EQ(WorkFilesLeft(), std::vector<std::string>{});
}

// The codes are written as numbers, so renumbering them fails here. 11 and -1 lie just outside the
// table and get the general text, which code 7 has as well.
TEST(ResultMessages, OneTextPerCodeAndTheGeneralOneOtherwise) {
    struct Case {
        int16_t rc;
        const char *text;
    } cases[] = {
        {0, "           Finished"},
        {1, "Error opening GEDCOM file.\nVerify filename, and path are correct."},
        {2, "Gedcom has non-abbreviated tags."},
        {3, "You forgot to fill in your E-mail address"},
        {4, "You forgot to fill in your homepage address"},
        {5, "Your gedcom file is invalid! See kinloom.log file."},
        {6, "Error opening file for write! See kinloom.log file."},
        {7, "Undefined Kinloom Error. See kinloom.log file."},
        {8, "Error writing work files! See kinloom.log file."},
        {9, "Another conversion is running in this folder."},
        {10, "A setting cannot be used on the pages. See kinloom.log file."},
        {11, "Undefined Kinloom Error. See kinloom.log file."},
        {-1, "Undefined Kinloom Error. See kinloom.log file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rc);
        EXPECT_STREQ(ResultMessage(c.rc), c.text);
    }
}

// The one table of results: every code once, in order, named as the code is,
// with what --help says of it.
TEST(ResultMessages, OneRowPerCodeInOrder) {
    // The last code is 10, so there must be 11 rows. This has to stop the test on a mismatch,
    // since the loop below uses the row number as an index into names, which has 11 entries.
    ASSERT_EQ(nResults, (size_t)RC_SETTING_REFUSED + 1);
    const char *names[] = {"RC_OK",
                           "RC_GEDCOM_NOT_OPENED",
                           "RC_LONG_TAGS",
                           "RC_EMAIL_PLACEHOLDER",
                           "RC_HOME_PLACEHOLDER",
                           "RC_INVALID_GEDCOM",
                           "RC_OUTPUT_NOT_CREATED",
                           "RC_ANCESTRY_LOOP",
                           "RC_WORK_FILE_FAILED",
                           "RC_RUN_LOCKED",
                           "RC_SETTING_REFUSED"};
    for (size_t k = 0; k < nResults; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(aResults[k].rc, (int16_t)k);
        EXPECT_STREQ(aResults[k].name, names[k]);
        // Ends the test on a null explanation, which strlen in the next check could not take.
        ASSERT_NE(aResults[k].explanation, nullptr);
        EXPECT_GT(strlen(aResults[k].explanation), 10u);
    }
}

} // namespace
