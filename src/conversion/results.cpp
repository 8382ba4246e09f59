// The message for each result code of a run: one table, shown by the main dialog
// in its message box and printed by kinloom-batch.
#include <cstring>
#include <string>

#include "conversion/kinloom.h"

namespace {
struct ResultRow {
    int16_t rc;
    const char *text;
};
} // namespace

static const ResultRow aResultMessages[] = {
    {RC_OK, "           Finished"},
    {RC_GEDCOM_NOT_OPENED, "Error opening GEDCOM file.\nVerify filename, and path are correct."},
    {RC_LONG_TAGS, "Gedcom has non-abbreviated tags."},
    {RC_EMAIL_PLACEHOLDER, "You forgot to fill in your E-mail address"},
    {RC_HOME_PLACEHOLDER, "You forgot to fill in your homepage address"},
    {RC_INVALID_GEDCOM, "Your gedcom file is invalid! See kinloom.log file."},
    {RC_OUTPUT_NOT_CREATED, "Error opening file for write! See kinloom.log file."},
    {RC_WORK_FILE_FAILED, "Error writing work files! See kinloom.log file."},
    {RC_RUN_LOCKED, "Another conversion is running in this folder."},
    {RC_SETTING_REFUSED, "A setting cannot be used on the pages. See kinloom.log file."},
};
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
    for (const ResultRow &row : aResultMessages) {
        if (row.rc != rc) continue;
        long broken = BrokenLinkCount();
        if (rc != RC_INVALID_GEDCOM || broken <= 0) return row.text;
        static char strMessage[256];
        if (broken == 1)
            TextFormat(strMessage, sizeof strMessage, strOneBrokenLinkFormat, row.text);
        else
            TextFormat(strMessage, sizeof strMessage, strBrokenLinksFormat, row.text, broken);
        return strMessage;
    }
    return strUndefinedError;
}

static const char strSeeLog[] = " See kinloom.log file.";
static const char strGedcomError[] = "Error opening GEDCOM file.";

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
    if (rc == RC_GEDCOM_NOT_OPENED && *cause) message = strGedcomError;
    size_t n = strlen(strSeeLog);
    if (logError && message.size() >= n && message.compare(message.size() - n, n, strSeeLog) == 0)
        message.erase(message.size() - n);
    if (*cause) message += std::string("\n") + cause;
    if (logError)
        message +=
            std::string("\n") + strLogFile + " cannot be written: " + strFileError(logError) + ".";
    return message.c_str();
}
