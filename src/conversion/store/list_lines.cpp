// The entries of a record's lists past its kSlots slots: a family's children
// from the 26th on, an individual's spouse families, child families and photos
// likewise. Each list has a store of its own, lines of its owner one after
// another as the reader met them (a record's lines come together), so that
// entry n of a list is one index read and one line read, and a family of 10,000
// children costs the run no memory.
#include "conversion/store/store_internal.h"

namespace {

constexpr size_t kListLineSize = 8; // the owner's number, the entry

LineStore aListStores[kListFields] = {
    {WF_MOREFAMS, WF_MOREFAMSX, false, 0},
    {WF_MOREFAMC, WF_MOREFAMCX, false, 0},
    {WF_MOREPHOTOS, WF_MOREPHOTOSX, false, 0},
    {WF_MORECHILDREN, WF_MORECHILDRENX, false, 0},
};

bool Known(ListField field) {
    return field >= 0 && field < kListFields;
}

} // namespace

void ResetListStores() {
    for (LineStore &st : aListStores) {
        st.fWritten = false;
        st.lastidxno = 0;
    }
}

void WriteListEntry(ListField field, int32_t owner, int32_t recno, int32_t value) {
    if (!Known(field) || recno < 1) return;
    uint8_t b[kListLineSize];
    Put32(b, owner);
    Put32(b + 4, value);
    WriteStoreLine(aListStores[field], owner, recno, b, sizeof b);
}

int32_t ListEntry(ListField field, int32_t owner, int32_t line) {
    uint8_t b[kListLineSize];
    if (!Known(field) || !ReadStoreLine(aListStores[field], owner, line, b, sizeof b)) return 0;
    return Get32(b) == owner ? Get32(b + 4) : 0;
}

void ReplaceListEntry(ListField field, int32_t owner, int32_t line, int32_t value) {
    if (!Known(field) || line < 1) return;
    int32_t first = ReadIndexSlot(aListStores[field].idx, owner);
    int64_t recno = (int64_t)first + line - 1;
    if (first == 0 || recno > INT32_MAX) return;
    uint8_t b[kListLineSize];
    // Only a line the owner has is rewritten: the next owner's lines stay.
    if (!ReadDataRecord(aListStores[field].dat, (int32_t)recno, b, sizeof b) || Get32(b) != owner)
        return;
    Put32(b + 4, value);
    WriteDataRecord(aListStores[field].dat, (int32_t)recno, b, sizeof b);
}
