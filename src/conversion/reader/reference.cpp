// Reference numbers of GEDCOM lines: `decode_value` takes the number out of a
// cross-reference identifier (@I12@ gives 12), `ValidateReferenceNumber` tells a
// pointer value of SOUR and NOTE lines from text. Used by the reader.
#include <cstring>

#include "conversion/reader/reader_internal.h"

static bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int32_t decode_value(const char *s) {
    int16_t second = instr(s, "@", 2);
    if (second < 0) return 0;
    // The nearest digit before the second "@" ends the run of digits taken.
    int16_t end = second;
    while (end > 0 && !IsDigit(s[end - 1])) --end;
    if (end == 0) return 0;
    int16_t begin = end - 1;
    while (begin > 0 && IsDigit(s[begin - 1])) --begin;
    int32_t value = 0;
    for (int16_t k = begin; k < end; ++k) {
        int digit = s[k] - '0';
        if (value > (INT32_MAX - digit) / 10) {
            // The log line keeps within 255 characters: the text before the line is 31.
            LogFormat("Reference number out of range: %.224s", s);
            return 0;
        }
        value = value * 10 + digit;
    }
    return value;
}

int16_t ValidateReferenceNumber(const char *strTextline) {
    int16_t first = instr(strTextline, "@", 1);
    int16_t second = instr(strTextline, "@", 2);
    if (second < 0) return 0;
    if (first > 10 || second > 20 || second == first + 1) return 0;
    int16_t thirdBlank = instr(strTextline, " ", 3);
    if (thirdBlank >= 0 && thirdBlank < second) return 0;
    return 1;
}
