// The message for each result code of a run: one table, shown by the main dialog
// in its message box and printed by kinloom-batch.
#include <cstring>
#include <string>

#include "conversion/kinloom.h"

// The one table of results: the dialog's message and what --help says of it.
// clang-format off
const ResultRow aResults[] = {
    {RC_OK, "RC_OK", "           Finished",
     "The site was built."},
    {RC_GEDCOM_NOT_OPENED, "RC_GEDCOM_NOT_OPENED", "Error opening GEDCOM file.\nVerify filename, and path are correct.",
     "The GEDCOM file cannot be opened for reading."},
    {RC_LONG_TAGS, "RC_LONG_TAGS", "Gedcom has non-abbreviated tags.",
     "The GEDCOM file uses long tag names (FAMILY_SPOUSE, FAMILY_CHILD)."},
    {RC_EMAIL_PLACEHOLDER, "RC_EMAIL_PLACEHOLDER", "You forgot to fill in your E-mail address",
     "EMAIL still holds the placeholder address."},
    {RC_HOME_PLACEHOLDER, "RC_HOME_PLACEHOLDER", "You forgot to fill in your homepage address",
     "HOME still holds the placeholder address."},
    {RC_INVALID_GEDCOM, "RC_INVALID_GEDCOM", "Your gedcom file is invalid! See kinloom.log file.",
     "A family names an individual, or an individual a family, that has\n"
     "        no record; kinloom.log lists each such link. With --set\n"
     "        DROPLINKS=Y the site is built without them."},
    {RC_OUTPUT_NOT_CREATED, "RC_OUTPUT_NOT_CREATED", "Error opening file for write! See kinloom.log file.",
     "A page or \"gendex.txt\" cannot be created or written; or a file\n"
     "        of the user's stands where Kinloom would write one, and stays\n"
     "        (the rest of the site is built, and kinloom.log names it)."},
    // 7 is shown with the general message, as the first version showed it; the
    // run's own message says which of the two it was.
    {RC_ANCESTRY_LOOP, "RC_ANCESTRY_LOOP", nullptr,
     "Someone is their own ancestor (an ancestry loop): every page was\n"
     "        written, each chart marks the repeat, and kinloom.log names\n"
     "        the people of the loop. Or memory ran out (\"Out of memory.\")."},
    {RC_WORK_FILE_FAILED, "RC_WORK_FILE_FAILED", "Error writing work files! See kinloom.log file.",
     "A work file, kinloom.lck or kinloom.log cannot be created, or a\n"
     "        work file or the log cannot be written (a full disk)."},
    {RC_RUN_LOCKED, "RC_RUN_LOCKED", "Another conversion is running in this folder.",
     "Another conversion holds the run lock of this folder."},
    {RC_SETTING_REFUSED, "RC_SETTING_REFUSED", "A setting cannot be used on the pages. See kinloom.log file.",
     "A setting the pages cannot use (kinloom.log names it): a value with a\n"
     "        control character (also refused by --set and --init), a LANGUAGE\n"
     "        that is no language tag, an EXTENSION that is no ending of pages, or\n"
     "        a HOME, EMAIL or SITEURL that is no address of its kind."},
};
// clang-format on
const size_t nResults = sizeof aResults / sizeof aResults[0];

static const char strUndefinedError[] = "Undefined Kinloom Error. See kinloom.log file.";

// Result 5 after a validation also says how many broken links the log lists and
// how the site is built without them.
static const char strBrokenLinksFormat[] =
    "%s\n%ld broken links are listed in kinloom.log.\n"
    "With Drop Broken Links (DROPLINKS=Y) the site is built without them.";
static const char strOneBrokenLinkFormat[] =
    "%s\n1 broken link is listed in kinloom.log.\n"
    "With Drop Broken Links (DROPLINKS=Y) the site is built without it.";

const char *ResultMessage(int16_t rc) {
    for (const ResultRow &row : aResults) {
        if (row.rc != rc || !row.message) continue;
        long broken = BrokenLinkCount();
        if (rc != RC_INVALID_GEDCOM || broken <= 0) return row.message;
        static char strMessage[256];
        if (broken == 1)
            TextFormat(strMessage, sizeof strMessage, strOneBrokenLinkFormat, row.message);
        else
            TextFormat(strMessage, sizeof strMessage, strBrokenLinksFormat, row.message, broken);
        return strMessage;
    }
    return strUndefinedError;
}

static const char strSeeLog[] = " See kinloom.log file.";
static const char strGedcomError[] = "Error opening GEDCOM file.";
static bool fGedcomRefused; // the file was read and refused: its reason says it all

int16_t RefuseGedcomFile(const char *why) {
    LogError("%.200s %s.", gedfile, why);
    fGedcomRefused = true;
    return RC_GEDCOM_NOT_OPENED;
}
void ForgetRefusedGedcomFile() {
    fGedcomRefused = false;
}

static const char strLoopFormat[] =
    "Someone is their own ancestor: %s.\n"
    "The site was built; each pedigree chart marks the repeat. See kinloom.log file.";

// The pictures the user still has to put beside the photo pages, and those the
// run would not publish.
static std::string PhotoFileCounts() {
    struct {
        int32_t count;
        const char *what;
    } counts[] = {{lMissingPhotoFiles, "not found"},
                  {lRefusedPhotoFiles, "refused"},
                  {lUncopiedPhotoFiles, "not copied"}};
    std::string out;
    for (const auto &c : counts) {
        // With counts 1, 0 and 3 the result is two lines, "1 photo file not found" and "3 photo
        // files not copied"; with no positive count it stays empty, and RunMessage returns the
        // base text unchanged.
        if (c.count <= 0) continue;
        char line[128];
        TextFormat(line, sizeof line, "\n%ld photo file%s %s: see %s.", (long)c.count,
                   c.count == 1 ? "" : "s", c.what, strLogFile);
        out += line;
    }
    return out;
}

// Records left out because their identifier was defined before.
static std::string RepeatedRecordCount() {
    if (lRepeatedRecords <= 0) return "";
    char line[128];
    if (lRepeatedRecords == 1)
        TextFormat(line, sizeof line,
                   "\n1 record not read: its identifier is defined before it (see %s).",
                   strLogFile);
    else
        TextFormat(line, sizeof line,
                   "\n%ld records not read: their identifiers are defined before them (see %s).",
                   (long)lRepeatedRecords, strLogFile);
    return line;
}

const char *RunMessage(int16_t rc) {
    static std::string message;
    const char *base = ResultMessage(rc);
    const char *cause = FirstLogError();
    int logError = LogWriteError();
    // 7 is also memory that ran out, which logs its own error line.
    if (rc == RC_ANCESTRY_LOOP && !*cause && AncestryLoopPerson()[0]) {
        static char strLoopMessage[256];
        TextFormat(strLoopMessage, sizeof strLoopMessage, strLoopFormat, AncestryLoopPerson());
        base = strLoopMessage;
    }
    if (rc == RC_OK) {
        std::string counts = RepeatedRecordCount() + PhotoFileCounts();
        if (counts.empty()) return base;
        message = base + counts;
        return message.c_str();
    }
    if (!*cause && !logError) return base;
    message = base;
    if (rc == RC_GEDCOM_NOT_OPENED && *cause) message = fGedcomRefused ? "" : strGedcomError;
    size_t n = strlen(strSeeLog);
    if (logError && message.size() >= n && message.compare(message.size() - n, n, strSeeLog) == 0)
        message.erase(message.size() - n);
    if (*cause) message += (message.empty() ? std::string() : std::string("\n")) + cause;
    if (logError)
        message +=
            std::string("\n") + strLogFile + " cannot be written: " + strFileError(logError) + ".";
    return message.c_str();
}
