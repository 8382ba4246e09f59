// The marks of the pages a run wrote, for the removal of stale pages at its end:
// bit (number % 8) of byte (number / 8) x kPageMarkSlots + slot of "pages.dat".
// A site of millions of pages needs no memory for them, and the numbers of one
// kind, which mostly run from 1 upwards, fill the file densely.
#include "conversion/site/page_kinds.h"
#include "conversion/store/store_internal.h"

static int64_t MarkOffset(int16_t slot, int32_t no) {
    return ((int64_t)no >> 3) * kPageMarkSlots + slot;
}

void MarkWrittenPage(int16_t slot, int32_t no) {
    if (slot < 0 || slot >= kPageMarkSlots || no < 0 || fppages < 0) return;
    uint8_t b = 0;
    switch (CachedRead(WF_PAGES, MarkOffset(slot, no), &b, 1)) {
    case kCachedRead:
        break;
    case kCachedEnd:
        b = 0;
        break;
    default: // the other marks of the byte are not known: the run ends with 8
        NoteWorkFileFailure(WF_PAGES);
        return;
    }
    b = (uint8_t)(b | 1u << (no & 7));
    WriteWorkFile(WF_PAGES, MarkOffset(slot, no), &b, 1);
}

int16_t PageWritten(int16_t slot, int32_t no) {
    if (slot < 0 || slot >= kPageMarkSlots || no < 0 || fppages < 0) return -1;
    uint8_t b = 0;
    switch (CachedRead(WF_PAGES, MarkOffset(slot, no), &b, 1)) {
    case kCachedRead:
        return (b >> (no & 7)) & 1;
    case kCachedEnd:
        return 0; // beyond the last mark
    default:
        NoteWorkFileFailure(WF_PAGES);
        return -1;
    }
}

int32_t PageMarkLimit() {
    if (fppages < 0) return 0;
    int64_t limit = (CachedFileSize(WF_PAGES) / kPageMarkSlots + 1) * 8;
    return limit > INT32_MAX ? INT32_MAX : (int32_t)limit;
}
