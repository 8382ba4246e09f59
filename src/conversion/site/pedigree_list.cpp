// The pedigree list: which individuals get a pedigree chart. The family group
// pages ask fInPedigreeList before they link a chart; the chart builder reads the
// same list with ReadPedigreeList, so both agree on the set of charts.
#include <cstring>

#include "conversion/site/site.h"

// The list text read last and its numbers, kept while the program runs.
static char strPrevPedigreeList[100];
static int32_t lPedigreeListArray[kPedigreeListMax];
static int16_t iPedigreeCount;

// Reads a decimal number as the C library's atol does for sensible input:
// blanks, an optional sign, digits. A value beyond 32 bits reads as 0.
static int32_t ReadNumber(const char *s, const char **rest) {
    while (*s == ' ') ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    int64_t value = 0;
    bool tooBig = false;
    for (; *s >= '0' && *s <= '9'; ++s) {
        if (!tooBig) value = value * 10 + (*s - '0');
        if (value > INT32_MAX) tooBig = true;
    }
    *rest = s;
    if (tooBig) return 0;
    return (int32_t)(negative ? -value : value);
}

int16_t ReadPedigreeList(const char *list, int32_t *out, int16_t max) {
    int16_t count = 0;
    const char *rest = list ? list : "";
    while (count < max) {
        int32_t n = ReadNumber(rest, &rest);
        if (n <= 0) break;
        out[count++] = n;
        const char *comma = strchr(rest, ',');
        if (!comma) break;
        rest = comma + 1;
    }
    return count;
}

int16_t fInPedigreeList(int32_t lIndvID) {
    if (strcmp(pedigreelist, strPrevPedigreeList) != 0) {
        iPedigreeCount = ReadPedigreeList(pedigreelist, lPedigreeListArray, kPedigreeListMax);
        TextCopy(strPrevPedigreeList, pedigreelist);
    }
    int16_t result = pedigreeall == 'Y' ? 1 : 0;
    for (int16_t k = 0; result == 0 && k < iPedigreeCount; ++k)
        if (lPedigreeListArray[k] == lIndvID) result = 1;
    return result;
}

void ResetPedigreeListCache() {
    strPrevPedigreeList[0] = '\0';
    iPedigreeCount = 0;
}
