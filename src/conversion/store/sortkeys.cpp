// The name sort's key file "indv.key": slot r holds the sort key of the record at
// record number r, so the sort compares keys without reading and decoding a record
// each time, and exchanges slots along with the records. A slot is the key's first
// kSortKeyKept bytes, zero-padded, then one byte that says the key was longer.
#include <cstring>

#include "conversion/store/store_internal.h"

static constexpr size_t kSortKeySlot = kSortKeyKept + 1;

static int64_t SlotOffset(int32_t recnum) {
    return ((int64_t)recnum - 1) * (int64_t)kSortKeySlot;
}

void WriteSortKey(int32_t recnum, const char *key) {
    if (recnum < 1) return;
    uint8_t b[kSortKeySlot] = {};
    size_t n = strlen(key ? key : "");
    memcpy(b, key ? key : "", n < kSortKeyKept ? n : kSortKeyKept);
    b[kSortKeyKept] = n > kSortKeyKept ? 1 : 0;
    WriteWorkFile(WF_SORTKEY, SlotOffset(recnum), b, sizeof b);
}

void ReadSortKey(int32_t recnum, char (&key)[kSortKeyKept + 1], bool *pfCut) {
    uint8_t b[kSortKeySlot];
    if (recnum < 1 || !ReadWorkFile(WF_SORTKEY, SlotOffset(recnum), b, sizeof b))
        memset(b, 0, sizeof b);
    *pfCut = b[kSortKeyKept] != 0;
    memcpy(key, b, kSortKeyKept);
    key[kSortKeyKept] = '\0';
}

void SwapSortKeys(int32_t i, int32_t j) {
    uint8_t a[kSortKeySlot], b[kSortKeySlot];
    if (i < 1 || j < 1) return;
    if (!ReadWorkFile(WF_SORTKEY, SlotOffset(i), a, sizeof a)) memset(a, 0, sizeof a);
    if (!ReadWorkFile(WF_SORTKEY, SlotOffset(j), b, sizeof b)) memset(b, 0, sizeof b);
    WriteWorkFile(WF_SORTKEY, SlotOffset(i), b, sizeof b);
    WriteWorkFile(WF_SORTKEY, SlotOffset(j), a, sizeof a);
}
