// The message for each result code of a run: one table, shown by the main dialog
// in its message box and printed by kinloom-batch.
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
};
static const char strUndefinedError[] = "Undefined Kinloom Error. See kinloom.log file.";

const char *ResultMessage(int16_t rc) {
    for (const ResultRow &row : aResultMessages)
        if (row.rc == rc) return row.text;
    return strUndefinedError;
}
