// The fields the reader derives from GEDCOM text and the privacy stage judges by:
// the year of a date (`birthyear`, `marriedyear`), whether a date is open at its
// end (AFT, FROM without TO) and whether a RESN value
// restricts its record (`fresn`).
#include <cctype>
#include <cstring>
#include <strings.h>

#include "conversion/store/store.h"

int16_t DateYear(const char *date) {
    int16_t year = 0;
    const char *p = date ? date : "";
    while (*p) {
        if (!isdigit((unsigned char)*p)) {
            ++p;
            continue;
        }
        const char *start = p;
        while (isdigit((unsigned char)*p)) ++p;
        if (p - start == 4)
            year = (int16_t)((start[0] - '0') * 1000 + (start[1] - '0') * 100 +
                             (start[2] - '0') * 10 + (start[3] - '0'));
    }
    return year;
}

// Whether the words of `date` (case aside) hold `word` as a word of its own.
static bool HasWord(const char *date, const char *word) {
    size_t n = strlen(word);
    for (const char *p = date; *p;) {
        while (*p && !isalpha((unsigned char)*p)) ++p;
        const char *start = p;
        while (isalpha((unsigned char)*p)) ++p;
        if ((size_t)(p - start) == n && strncasecmp(start, word, n) == 0) return true;
    }
    return false;
}

bool fOpenEndedDate(const char *date) {
    const char *p = date ? date : "";
    while (*p == ' ') ++p;
    if (strncasecmp(p, "AFT", 3) == 0 && !isalpha((unsigned char)p[3])) return true;
    if (HasWord(p, "FROM") && !HasWord(p, "TO")) return true;
    return HasWord(p, "BET") && !HasWord(p, "AND");
}

bool fRestrictingResn(const char *value) {
    const char *p = value ? value : "";
    while (*p) {
        while (*p && !isalpha((unsigned char)*p)) ++p;
        const char *start = p;
        while (isalpha((unsigned char)*p)) ++p;
        size_t n = (size_t)(p - start);
        if ((n == 12 && strncasecmp(start, "confidential", n) == 0) ||
            (n == 7 && strncasecmp(start, "privacy", n) == 0))
            return true;
    }
    return false;
}
