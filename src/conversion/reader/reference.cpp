// Pointer values of GEDCOM lines: `ValidateReferenceNumber` tells a pointer value
// of SOUR, NOTE and OBJE lines from text. The number an identifier stands for comes
// from the map of record numbers (store/record_numbers.h). Used by the reader.
#include <cstring>

#include "conversion/reader/reader_internal.h"

int16_t ValidateReferenceNumber(const char *strTextline) {
    int16_t first = instr(strTextline, "@", 1);
    int16_t second = instr(strTextline, "@", 2);
    if (second < 0) return 0;
    if (first > 10 || second > 20 || second == first + 1) return 0;
    int16_t thirdBlank = instr(strTextline, " ", 3);
    if (thirdBlank >= 0 && thirdBlank < second) return 0;
    return 1;
}
