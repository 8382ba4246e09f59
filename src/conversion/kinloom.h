// The conversion module's chief header: the result codes, the run and its stages.
// The dialog and the batch command call `CreateKinloom`; the stages meet each
// other only through the record store (store/store.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/common.h"
#include "conversion/stages.h"

// ---------------------------------------------------------------- result codes
enum : int16_t {
    RC_OK = 0,
    RC_GEDCOM_NOT_OPENED = 1,
    RC_LONG_TAGS = 2,
    RC_EMAIL_PLACEHOLDER = 3,
    RC_HOME_PLACEHOLDER = 4,
    RC_INVALID_GEDCOM = 5,
    RC_OUTPUT_NOT_CREATED = 6,
    RC_ANCESTRY_LOOP = 7, // someone is their own ancestor; every page was still written
    RC_OUT_OF_MEMORY = 7, // memory ran out; reported with the general message, as 7 is
    RC_WORK_FILE_FAILED = 8,
    RC_RUN_LOCKED = 9,
    RC_SETTING_REFUSED = 10, // a setting the run cannot use; the log names it
};
// The message the dialog and the batch command show for a result code
// (code 0 gives "           Finished", with its eleven blanks). After a
// validation that found broken links, code 5 also gives their number.
const char *ResultMessage(int16_t rc);
// One row per result code a run ends with, in the order of the codes: its code,
// its name, the message ResultMessage gives (nullptr: the general message), and
// what kinloom-batch --help and its manual page say of when it comes.
struct ResultRow {
    int16_t rc;
    const char *name;
    const char *message;
    const char *explanation;
};
extern const ResultRow aResults[];
extern const size_t nResults;
// The message of the run that just ended with `rc`: ResultMessage(rc) followed by
// the line of the error that ended it (FirstLogError), so the cause is named
// also when the log cannot be written. When it cannot, the message says so
// instead of pointing at the log; a GEDCOM file that is there but cannot be
// opened is named with its reason instead of "Verify filename".
const char *RunMessage(int16_t rc);
// A GEDCOM file that was read but holds no tree to publish (no people, not a
// GEDCOM file): logs "FILE why." and answers 1, whose run message is then that
// line alone, not "Error opening GEDCOM file." above it. Each run starts without.
int16_t RefuseGedcomFile(const char *why);
void ForgetRefusedGedcomFile();
// The files the last finished run wrote, left unchanged and deleted in the site:
// "N files written, N unchanged, N deleted." (the log's last count line).
const char *strSiteSummary();
// The files of the user's that stood where the last run would have written (it
// ended with 6 for them, having built the rest).
long SiteFilesRefused();
// The entry page of the site the last run built, below the working folder:
// "html/surnames.htm", or on a modern site its home page "html/index.html".
std::string SiteEntryPath();

// ---------------------------------------------------------------- the run (run.cpp)
int16_t CreateKinloom();
// SITEURL, before any page: 0 when empty or an http or https address, else 10
// with a log line naming the setting (site_address.cpp).
int16_t CheckSiteAddress();
bool fSiteAddress(const char *address);
// HOME, EMAIL and SITEURL, before any page (site_address.cpp): 0, or 10 with a
// log line naming the setting. fLinkableAddress: an http or https address or a
// relative one (HOME); fMailAddress: name@domain and nothing more (EMAIL).
int16_t CheckAddressSettings();
bool fLinkableAddress(const char *address);
bool fMailAddress(const char *address);
// Every setting's value, before any page (setting_values.cpp): 0, or 10 with a
// log line naming the setting when one holds a control character or LANGUAGE is
// no language tag.
int16_t CheckSettingValues();
// The folder's run lock "kinloom.lck": 0 once this process holds it (also when it
// already did), 9 while another run holds it, 8 when the file cannot be opened.
// CreateKinloom takes it itself; kinloom-batch takes it first so that a refused
// run never touches the running one's log.
int16_t TakeRunLock();
void ReleaseRunLock();
// Deletes kinloom.log unless another process's run holds the folder (the dialog's start).
void DeleteLogUnlessRunning();
int16_t OpenKinloomFiles(); // 0, or 8 when a work file cannot be created
void CloseKinloomFiles();
// Deletes the work files of the run this process is in, if any; async-signal-safe,
// for a program that is being ended in the middle of a run.
void DeleteWorkFilesNow();
// Path separator used for the output directories and page paths.
constexpr char kPathSeparator = '/';
// Puts the whole program state back to its start: settings, the store's records,
// caches and counters, the reader's and the page builders' tables, the log's errors,
// the run lock. It calls each module's own reset.
void ResetKinloomState();

// ---------------------------------------------------------------- stages
// Every stage's function is declared by its row of conversion/stages.h.
// One stage with its trace in kinloom.log, as the run calls it but whatever its
// option (and with the rows of its group: the name sort and the surnames page
// run together); for the tests.
int16_t RunStage(int16_t (*stage)());
// Records of the last reading left unread because an earlier record of their kind
// had their identifier (the log names each); the run's message counts them.
extern int32_t lRepeatedRecords;
void ResetReader(); // reader/reader_reset.cpp
// The broken family links the last validation logged (0 before any).
long BrokenLinkCount();
// Photos of the last run whose picture file was not found, those refused (not a
// picture of its kind, a file of the system, a hidden or private file, an
// address of another scheme) and those whose copy failed (a full disk, a
// file-size limit); the run's message counts them.
extern int32_t lMissingPhotoFiles, lRefusedPhotoFiles, lUncopiedPhotoFiles;
// The first person of this run's pedigree charts found to be their own ancestor
// ("" when none). The charts mark the repeat and the run writes every page;
// then it ends with RC_ANCESTRY_LOOP.
const char *AncestryLoopPerson();
// The modern pages show BGPIC (BACKGROUND=G and the picture is there, or is no
// file of the working folder's to judge: an address, a path); else the colour.
bool fBackgroundPictureShown();
// The page builders' reset (site/site_reset.cpp): pages left open, footnotes,
// pedigree charts and list, fragments.
void ResetSite();

// ---------------------------------------------------------------- thumbnails
// The core reads and writes no picture data: the image layer
// (platform/images/thumbnail.cpp) does, and kinloom and kinloom-batch hand it
// over here at their start. Without it the pictures of modern pages are linked,
// not shown.
struct ThumbnailMade {
    int width = 0, height = 0;
    bool fPng = false; // transparency kept: a PNG; else a JPEG
    std::string bytes; // the thumbnail's file
};
// Reads the picture from `in`; on success `made` holds a thumbnail of at most
// maxSide pixels each way whose file carries the text `stamp`, followed by a
// blank and its size as WIDTHxHEIGHT, in its comment. false with `why` otherwise.
using ThumbnailFn = bool (*)(FILE *in, int maxSide, const char *stamp, ThumbnailMade *made,
                             std::string *why);
extern ThumbnailFn pfnMakeThumbnail;

// ---------------------------------------------------------------- progress
// Called by the stages as they go; the batch command shows it on a terminal and
// the dialog in its caption. `stage` is the stage's name, `done` the records or
// pages done so far, `percent` how far the stage is (0 to 100), -1 when it
// cannot tell.
using ProgressFn = void (*)(const char *stage, long done, int percent);
extern ProgressFn pfnProgress;
// With kinloom-batch --explain-privacy: the privacy stage hands over one line for
// each person it keeps private, naming them and the reason; nullptr asks for none.
using PrivacyReasonFn = void (*)(const char *line);
extern PrivacyReasonFn pfnPrivacyReason;
inline void ReportProgress(const char *stage, long done) {
    if (pfnProgress) pfnProgress(stage, done, -1);
}
// The same, with `of` the whole the stage works through (0: unknown).
inline void ReportProgress(const char *stage, long done, long of) {
    if (!pfnProgress) return;
    int percent = -1;
    if (of > 0) percent = done >= of ? 100 : done <= 0 ? 0 : static_cast<int>(done * 100 / of);
    pfnProgress(stage, done, percent);
}
