// Fuzz target: the pedigree list reader and fInPedigreeList. The first byte
// chooses the size of the number table (0 to 63), the next whether `pedigreeall`
// is on, the rest is the list text; the table is exactly that large, and
// fInPedigreeList must agree with the numbers the reader gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "conversion/site/site.h"

static void Fail(const char *what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    int16_t max = (int16_t)(data[0] & 63);
    bool all = data[1] & 1;
    std::string list(reinterpret_cast<const char *>(data) + 2, size - 2);
    list = list.c_str(); // the text ends at its first zero byte

    std::unique_ptr<int32_t[]> out(new int32_t[max > 0 ? max : 1]);
    int16_t n = ReadPedigreeList(list.c_str(), out.get(), max);
    if (n < 0 || n > max) Fail("ReadPedigreeList went past its table");
    for (int16_t k = 0; k < n; ++k)
        if (out[k] <= 0) Fail("ReadPedigreeList gave a number that is not above 0");

    // The setting holds at most 99 characters; fInPedigreeList reads at most 50.
    ResetKinloomState();
    TextCopy(pedigreelist, list.c_str());
    pedigreeall = all ? 'Y' : 'N';
    int32_t numbers[50];
    int16_t count = ReadPedigreeList(pedigreelist, numbers, 50);
    for (int16_t k = 0; k < count; ++k)
        if (fInPedigreeList(numbers[k]) != 1) Fail("a listed number has no chart");
    for (int32_t probe : {0, -1, 1, 7, INT32_MAX, INT32_MIN}) {
        bool listed = all;
        for (int16_t k = 0; k < count; ++k) listed = listed || numbers[k] == probe;
        if (fInPedigreeList(probe) != (listed ? 1 : 0))
            Fail("fInPedigreeList disagrees with the list");
    }
    return 0;
}
