// The conversion run: CreateKinloom logs its settings, takes the folder's run lock,
// creates the work files and the "html" tree, refuses the placeholder addresses,
// then calls the stages in their fixed order. Called by the dialog and kinloom-batch.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/kinloom.h"
#include "conversion/site/frame_parts.h"
#include "conversion/site/frames.h"
#include "conversion/store/store.h"

ProgressFn pfnProgress;

// Set while this process owns the work files of a run, so that a signal
// handler may delete them; never set while another run holds the folder.
static volatile sig_atomic_t fOwnsWorkFiles = 0;

// Kept in the folder between runs and never deleted: deleting a lock file lets two
// runs lock two different files of the same name.
static const char strLockFile[] = "kinloom.lck";

// The stages after the placeholder checks, in run order; a new stage is one more
// row here. A stage with an option runs only while that option is 'Y', one with
// a needed text only while that text is not empty. The runner writes each
// stage's trace, ">name" before it and "<name" after it when it returned 0 (the
// validation writes its end line whatever it finds: it runs to its end); a stage
// without a name writes none. Consecutive rows of one group (which have no
// option) are traced together as well, ">group" before the first and "<group"
// after the last.
// The stages before the name sort walk the individual records in the GEDCOM
// file's order; the sort leaves them in name order on disk (name_sort.cpp),
// which is the order of the names pages, gendex.txt and the search index.
// Lookups by number are not affected by the sort.
namespace {
struct RunStep {
    const char *name; // its trace in kinloom.log; nullptr: none
    int16_t (*stage)();
    const char *option; // runs only while 'Y'; nullptr: always
    const char *needs; // runs only while this text is not empty; nullptr: always
    const char *group; // traced with its neighbours of the same group; nullptr: alone
    bool fEndsWhatever; // its end line is written whatever it returns
};
} // namespace
#define KINLOOM_RUN_STEP(name, stage, option, needs, group, endsWhatever)                          \
    {name, stage, option, needs, group, endsWhatever},
static const RunStep aRunSteps[] = {KINLOOM_STAGES(KINLOOM_RUN_STEP)};
#undef KINLOOM_RUN_STEP
constexpr size_t kRunSteps = sizeof aRunSteps / sizeof aRunSteps[0];

static void LogSettings() {
    Log(strEquals);
    LogFormat("version=%s", strVersion);
    LogFormat("gedfile=%s", gedfile);
    LogFormat("notes=%c", notes);
    LogFormat("ucsurname=%c", ucsurname);
    LogFormat("soundex=%c", soundex);
    LogFormat("sources=%c", sources);
    LogFormat("pedigreelist=%s", pedigreelist);
    LogFormat("pedigreeall=%c", pedigreeall);
    LogFormat("background=%c", background);
    LogFormat("extension=%s", extension);
    // Then the rows that say how they are logged, in the file's order.
    bool fAboveLogged = false;
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        bool fLog = false;
        switch (row.log) {
        case kLoggedWhenOn:
            fLog = row.option && *row.option == 'Y';
            break;
        case kLoggedWhenSet:
            fLog = row.text && row.text[0];
            break;
        case kLoggedWithAbove:
            fLog = fAboveLogged;
            break;
        default:
            break;
        }
        fAboveLogged = fLog;
        if (!fLog) continue;
        char name[32];
        size_t n = 0;
        for (; row.key[n] && n + 1 < sizeof name; ++n)
            name[n] = (char)tolower((unsigned char)row.key[n]);
        name[n] = '\0';
        if (row.option)
            LogFormat("%s=%c", name, *row.option);
        else
            LogFormat("%s=%s", name, row.text);
    }
    Log(strEquals);
}

int16_t OpenKinloomFiles() {
    Log(">OpenKinloomFiles");
    fOwnsWorkFiles = 1;
    ResetRecordStore();
    ClearWorkFileFailure();
    if (CreateWorkFiles() != RC_OK) return RC_WORK_FILE_FAILED;
    MakeFolder("html");
    // With `subdirs` every kind of page that has a folder gets it, written to or not.
    if (subdirs == 'Y')
        for (const PageKind &kind : aPageKinds)
            if (fFolderMade(kind)) MakeSiteFolder(pathname("", kind.folder));
    if (BeginSiteRecord() != RC_OK) return RC_WORK_FILE_FAILED;
    Log("<OpenKinloomFiles");
    return RC_OK;
}

// Deletes only the files this run created: a name that could not be created
// (a folder of that name, say) is left alone.
void CloseKinloomFiles() {
    Log(">CloseKinloomFiles");
    CloseWorkFiles();
    AbandonSiteRecord();
    fOwnsWorkFiles = 0;
    Log("<CloseKinloomFiles");
}

// Only unlink: safe inside a signal handler. A name that was not created by this
// run (a folder of that name) is not deleted by unlink either.
void DeleteWorkFilesNow() {
    if (!fOwnsWorkFiles) return;
    DeletePartialFileNow();
    DeleteSearchStagingNow();
    DeleteSortRunsNow();
    UnlinkWorkFilesNow();
    DeleteSiteRecordFilesNow();
}

// The descriptor holding the folder's run lock while this process holds it.
static int iRunLock = -1;
static int iRunLockError; // errno when the lock file could not be opened

int16_t TakeRunLock() {
    if (iRunLock >= 0) return RC_OK;
    int fd = OpenOutputDescriptor(strLockFile, O_RDWR);
    if (fd < 0) {
        iRunLockError = errno;
        return RC_WORK_FILE_FAILED;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        iRunLockError = errno;
        close(fd);
        return errno == EWOULDBLOCK ? RC_RUN_LOCKED : RC_WORK_FILE_FAILED;
    }
    iRunLock = fd;
    return RC_OK;
}

void ReleaseRunLock() {
    if (iRunLock >= 0) close(iRunLock); // releases the lock
    iRunLock = -1;
}

// A folder without a lock file has no run (a run makes it first), and is not
// given one here.
void DeleteLogUnlessRunning() {
    if (access(strLockFile, F_OK) != 0 || iRunLock >= 0) {
        DeleteLog();
    } else if (TakeRunLock() == RC_OK) {
        DeleteLog();
        ReleaseRunLock();
    }
}

// A stage during which a work file failed ends the run, whatever it returned:
// its output rests on records that may not be there.
static int16_t EndOfStage(int16_t rc) {
    // The stage's pages are all written before the next stage starts.
    int16_t written = WaitForSiteWrites();
    if (rc == RC_OK) rc = written;
    const char *failed = WorkFileFailure();
    if (failed) {
        LogError("Unable to write work file %s.", failed);
        return RC_WORK_FILE_FAILED;
    }
    // A log that lost a line is no trace of the run; the message says why.
    if (rc == RC_OK && LogWriteError()) return RC_WORK_FILE_FAILED;
    return rc;
}

// An emptied GEDCOM file (a failed download, a save that went wrong) would give
// a site of no people, and the stale sweep would then delete the published one:
// the run ends as for a file that cannot be read, before "html" is touched.
int16_t RefuseTreeWithoutPeople() {
    if (lIndividualCount > 0) return RC_OK;
    return RefuseGedcomFile("holds no people");
}

// A background picture that the pages can find beside them: a bare file name,
// neither hidden nor a web address, so that the copy stays inside "html".
static bool IsPlainFileName(const char *name) {
    if (!name[0] || name[0] == '.') return false;
    return strpbrk(name, "/\\:") == nullptr;
}

// A copy made here, or one an earlier run made, is the site's own; a picture of
// the user's of that name stays theirs.
static void CopyPictureInto(int dirfd, const char *folder) {
    std::string path = std::string(folder) + "/" + bgpic;
    struct stat st;
    if (StatSiteFile(path.c_str(), &st) == 0) { // an earlier run's copy, or the user's
        ClaimSiteFile(path.c_str());
        return;
    }
    if (stat(bgpic, &st) != 0) return;
    NoteSiteFileComing(path.c_str(), SiteFileHash(bgpic), (long long)st.st_size, true);
    if (CopyNewFile(bgpic, dirfd, bgpic) == CF_FAILED)
        LogFormat("Unable to copy the background picture %s into %s: %s.", bgpic, folder,
                  strFileError(errno));
    else
        ClaimSiteFile(path.c_str());
}

// Every page names the background picture relative to its own folder, so the
// picture of the working folder is copied into "html" and, with `subdirs`, into
// each page folder, wherever it is missing; a file of that name that is there
// (or a link) is left as it is. A page folder that is a link is not written into.
// A stage of its own after the reader: a file that is no family tree leaves
// "html" as it was.
static bool fBackgroundMissing; // BGPIC names a file that is nowhere: no modern page names it

bool fBackgroundPictureShown() {
    return background == 'G' && !fBackgroundMissing;
}

int16_t CopyBackgroundPicture() {
    fBackgroundMissing = false;
    if (background != 'G' || !IsPlainFileName(bgpic)) return RC_OK;
    struct stat st;
    if (stat(bgpic, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Neither here nor in the site already: every modern page would ask for a
        // file that is not there, so they take the background colour instead (the
        // classic pages keep naming it, as the first version's did: their users put
        // the picture on the server themselves).
        std::string inSite = std::string("html/") + bgpic;
        if (modern == 'Y' && StatSiteFile(inSite.c_str(), &st) != 0) {
            fBackgroundMissing = true;
            LogFormat("The background picture %s is neither in the working folder nor in html: "
                      "the pages have the background colour %s instead.",
                      bgpic, bgcolor);
        }
        return RC_OK;
    }
    int html = OpenSiteFolder();
    if (html < 0) return RC_OK;
    CopyPictureInto(html, "html");
    if (subdirs == 'Y') {
        for (const PageKind &kind : aPageKinds) {
            if (!fFolderMade(kind)) continue;
            int fd = OpenFolderAt(html, kind.folder);
            if (fd < 0) continue;
            CopyPictureInto(fd, pathname("", kind.folder));
            close(fd);
        }
    }
    close(html);
    return RC_OK;
}

// The threads that write the site's files, from JOBS.
static int SiteWriterCount() {
    int writers = JobCount();
    if (writers >= 0) return writers;
    LogFormat("JOBS=%s is no number from 1 to %d; the number of processors is used.", jobs,
              kMaxFileWriters);
    jobs[0] = '\0';
    return JobCount();
}

static bool fStepRuns(const RunStep &step) {
    return (!step.option || *step.option == 'Y') && (!step.needs || step.needs[0]);
}

static bool fSameGroup(size_t k, size_t j) {
    return j < kRunSteps && aRunSteps[k].group && aRunSteps[j].group &&
           strcmp(aRunSteps[k].group, aRunSteps[j].group) == 0;
}

static void LogTrace(char mark, const char *name) {
    if (name) LogFormat("%c%s", mark, name);
}

// Row k with its trace. In the run (`fRun`) only while its option or text asks
// for it, and a work file that failed during it ends the run (EndOfStage).
static int16_t RunStepAt(size_t k, bool fRun) {
    const RunStep &step = aRunSteps[k];
    if (fRun && !fStepRuns(step)) return RC_OK;
    if (!(k > 0 && fSameGroup(k, k - 1))) LogTrace('>', step.group);
    LogTrace('>', step.name);
    int16_t rc = step.stage();
    if (rc == RC_OK || step.fEndsWhatever) LogTrace('<', step.name);
    if (rc == RC_OK && !fSameGroup(k, k + 1)) LogTrace('<', step.group);
    return fRun ? EndOfStage(rc) : rc;
}

int16_t RunStage(int16_t (*stage)()) {
    for (size_t k = 0; k < kRunSteps; ++k) {
        if (aRunSteps[k].stage != stage) continue;
        while (k > 0 && fSameGroup(k, k - 1)) --k; // the whole group, from its first row
        int16_t rc = RunStepAt(k, false);
        while (rc == RC_OK && fSameGroup(k, k + 1)) rc = RunStepAt(++k, false);
        return rc;
    }
    return stage();
}

static int16_t RunStages() {
    if (strcmp(email, strPlaceholderEmail) == 0) return RC_EMAIL_PLACEHOLDER;
    if (strcmp(home, strPlaceholderHome) == 0) return RC_HOME_PLACEHOLDER;
    int16_t rc = CheckSettingValues();
    if (rc == RC_OK) rc = CheckAddressSettings();
    if (rc != RC_OK) return rc;
    for (size_t k = 0; k < kRunSteps; ++k)
        if (rc = RunStepAt(k, true); rc != RC_OK) return rc;
    // Marks that may be missing (a work file failed) could name a file of this
    // run stale: then the run has failed, and nothing is deleted.
    if (WorkFileFailure()) return RC_WORK_FILE_FAILED;
    rc = FinishSiteRecord();
    if (rc != RC_OK) return rc;
    // The site was built around the files of the user's that stand where Kinloom
    // would write: the log names each.
    if (SiteFilesRefused() > 0) return RC_OUTPUT_NOT_CREATED;
    // Someone their own ancestor is a fault in the data that scripts must see,
    // though the site was built whole around it.
    if (AncestryLoopPerson()[0]) {
        LogFormat("Someone is their own ancestor: %s. Every page was written.",
                  AncestryLoopPerson());
        return RC_ANCESTRY_LOOP;
    }
    return RC_OK;
}

// The run from its work files on. Memory that runs out anywhere in it ends the
// run like any other error: the pages being written are closed and the work files
// deleted by the caller.
static int16_t RunWithWorkFiles() {
    int16_t rc;
    try {
        ChooseFrame(); // once: every page of the run is of the one frame
        // The folders an earlier run of this process made may be gone since (the
        // dialog runs again after the user emptied html): each run makes its own.
        ForgetMadeFolders();
        ForgetPageChanges(); // what this run changes, for its home page
        LogSettings();
        ForgetFragments();
        lMissingPhotoFiles = lRefusedPhotoFiles = lUncopiedPhotoFiles = 0;
        rc = OpenKinloomFiles();
        if (rc == RC_OK) {
            StartSiteWriters(SiteWriterCount());
            rc = RunStages();
        }
    } catch (const std::bad_alloc &) {
        AbandonOpenPages();
        LogError("Out of memory.");
        rc = RC_OUT_OF_MEMORY;
    }
    CloseKinloomFiles();
    return rc;
}

int16_t CreateKinloom() {
    ClearLogErrors();
    ForgetRefusedGedcomFile();
    // A folder another run holds is left alone, its log too.
    bool fOwnLock = iRunLock < 0;
    int16_t rc = TakeRunLock();
    if (rc == RC_RUN_LOCKED) return rc;
    OpenRunLog();
    Log(">CreateKinloom");
    if (rc != RC_OK)
        LogError("Unable to create work file %s: %s.", strLockFile, strFileError(iRunLockError));
    else
        rc = RunWithWorkFiles();
    if (fOwnLock) ReleaseRunLock();
    LogFormat("<CreateKinloom %d", rc);
    CloseRunLog();
    if (rc == RC_OK && LogWriteError()) rc = RC_WORK_FILE_FAILED;
    return rc;
}

void ResetKinloomState() {
    ResetSettings();
    ResetRecordStore();
    ClearWorkFileFailure();
    InjectWorkFileFailure(0);
    ResetReader();
    ResetSite();
    ClearLogErrors();
    ReleaseRunLock();
    pfnProgress = nullptr;
    fBackgroundMissing = false; // a run's finding, not the next one's
}
