// The settings: every option, text setting and label text of the program, and
// the one table of rows that drives their defaults and kinloom.cfg (the dialogs bind
// their controls to the variables themselves: src/ui/labels.h, src/ui/maindlg.cpp).
// Read by name everywhere; changed only by the dialogs and GetKinloomConfig.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/common.h"

// At program start the options hold blanks and the texts are empty.
#define KINLOOM_DEFINE_OPTION(key, var, deflt, starter, log, box) char var = ' ';
#define KINLOOM_DEFINE_TEXT(key, var, cap, deflt, rule, log, field) char var[cap + 1];
KINLOOM_SETTINGS(KINLOOM_DEFINE_OPTION, KINLOOM_DEFINE_TEXT)
#undef KINLOOM_DEFINE_OPTION
#undef KINLOOM_DEFINE_TEXT

#define KINLOOM_OPTION_ROW(key, var, deflt, starter, log, box)                                     \
    {#key, nullptr, 1, &var, deflt, starter, kAnyValue, log},
#define KINLOOM_TEXT_ROW(key, var, cap, deflt, rule, log, field)                                   \
    {#key, var, sizeof var, nullptr, deflt, nullptr, rule, log},
const SettingRow aSettings[] = {KINLOOM_SETTINGS(KINLOOM_OPTION_ROW, KINLOOM_TEXT_ROW)};
#undef KINLOOM_OPTION_ROW
#undef KINLOOM_TEXT_ROW
const size_t nSettings = sizeof aSettings / sizeof aSettings[0];

const SettingRow *FindSetting(const char *key) {
    if (!key) return nullptr;
    for (size_t i = 0; i < nSettings; ++i)
        if (strcmp(aSettings[i].key, key) == 0) return &aSettings[i];
    return nullptr;
}

bool IsColourText(const char *value) {
    if (!value || strlen(value) != 6) return false;
    for (const char *p = value; *p; ++p)
        if (!isxdigit((unsigned char)*p)) return false;
    return true;
}

bool fControlFree(const char *value) {
    for (const unsigned char *p = (const unsigned char *)(value ? value : ""); *p; ++p)
        if (*p < 0x20 || *p == 0x7F) return false;
    return true;
}

const SettingRow *SettingWithControl() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        unsigned char c = row.option ? (unsigned char)*row.option : 0;
        if (row.option ? (c && (c < 0x20 || c == 0x7F)) : !fControlFree(row.text)) return &row;
    }
    return nullptr;
}

bool fLanguageTag(const char *value) {
    size_t n = value ? strlen(value) : 0;
    if (n == 0 || n > 35 || !isalpha((unsigned char)value[0])) return false;
    for (const char *p = value; *p; ++p)
        if (!isalnum((unsigned char)*p) && *p != '-') return false;
    return true;
}

// The ending of the site's pages: htm, html, or another of letters and digits a
// server may want (shtml, php), but never that of a file the site holds beside
// them, which a page would then replace (js the search script, css the stylesheet).
static bool fPageExtension(const char *value) {
    static const char *const aOtherFiles[] = {"js",  "css", "txt", "xml",  "json", "jpg", "jpeg",
                                              "png", "gif", "bmp", "webp", "svg",  "pic"};
    if (!*value) return false;
    for (const char *p = value; *p; ++p)
        if (!isalnum((unsigned char)*p)) return false;
    for (const char *other : aOtherFiles)
        if (strcasecmp(value, other) == 0) return false;
    return true;
}

const char *SettingRefusal(const SettingRow *row, const char *value) {
    if (!fControlFree(value)) return "holds a control character (a line break, a tab, ...)";
    if (!row) return nullptr;
    if (row->text && strlen(value) > SettingBound(row)) {
        static char why[64];
        snprintf(why, sizeof why, "is longer than %zu characters", SettingBound(row));
        return why;
    }
    if (row->rule == kLanguageTagValue && !fLanguageTag(value))
        return "is not a language tag (letters, digits and hyphens, at most 35)";
    if (row->rule == kExtensionValue && !fPageExtension(value))
        return "is not an ending of pages (letters and digits, not that of the site's other files)";
    return nullptr;
}

// CHARTDEPTH: a number of generations from 2 to 10, in digits.
static bool IsChartDepthText(const char *value) {
    if (!value || !*value || strlen(value) > 2) return false;
    for (const char *p = value; *p; ++p)
        if (!isdigit((unsigned char)*p)) return false;
    int n = atoi(value);
    return n >= 2 && n <= 10;
}

const char *SettingValueRule(const SettingRow *row) {
    if (row && row->rule == kChartDepthValue) return "a number of generations from 2 to 10";
    return "a colour of six hexadecimal digits";
}

bool SettingValueFits(const SettingRow *row, const char *value) {
    if (!row) return true;
    switch (row->rule) {
    case kColourValue:
        return IsColourText(value);
    case kChartDepthValue:
        return IsChartDepthText(value);
    default:
        return true;
    }
}

void ResetSettings() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (row.option)
            *row.option = ' ';
        else
            row.text[0] = '\0';
    }
}

void AssignDefaultSettings() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (!row.deflt) continue;
        if (row.option)
            *row.option = row.deflt[0];
        else
            TextCopy(row.text, row.capacity, row.deflt);
    }
}

void AssignStarterSettings() {
    AssignDefaultSettings();
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (!row.starter) continue;
        if (row.option)
            *row.option = row.starter[0];
        else
            TextCopy(row.text, row.capacity, row.starter);
    }
}
