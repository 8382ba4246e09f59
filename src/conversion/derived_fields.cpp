// The fields the reader derives from GEDCOM text and the privacy stage judges by:
// the year of a date (`birthyear`, `marriedyear`) and whether a RESN value
// restricts its record (`fresn`).
#include <cctype>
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
