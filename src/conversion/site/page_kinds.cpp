// The table of the site's kinds of file; their names and links are built in naming.cpp.
#include <cstdio>

#include "conversion/site/site.h"
#include "conversion/site/shown.h"

namespace {

// The rows as the table lists them, their slots of page marks then counted in
// order: a kind of marked pages takes the next free slots.
constexpr std::array<PageKind, kPageKindCount>
WithMarkSlots(std::array<PageKind, kPageKindCount> rows) {
    int16_t next = 0;
    for (PageKind &row : rows) {
        row.markSlot = row.folderMarkSlot = row.bucketMarkSlot = -1;
        if (row.marks != kMarked) continue;
        row.markSlot = next++;
        if (row.folder) row.folderMarkSlot = next++;
        if (row.naming == kNamedByNumber) row.bucketMarkSlot = next++;
    }
    return rows;
}

} // namespace

#define KINLOOM_PAGE_KIND_ROW(id, prefix, naming, folder, log, option, rule, marks)                \
    PageKind{id, prefix, naming, folder, log, option, rule, marks, -1, -1, -1},
constexpr std::array<PageKind, kPageKindCount> aPageKinds =
    WithMarkSlots({KINLOOM_PAGE_KINDS(KINLOOM_PAGE_KIND_ROW)});
#undef KINLOOM_PAGE_KIND_ROW

// Every row in its place, and every mark slot used once and within kPageMarkSlots.
static constexpr bool KindsInPlace() {
    bool used[kPageMarkSlots] = {};
    auto take = [&used](int16_t slot) {
        if (slot < 0 || slot >= kPageMarkSlots || used[slot]) return false;
        used[slot] = true;
        return true;
    };
    for (int k = 0; k < kPageKindCount; ++k) {
        const PageKind &row = aPageKinds[k];
        if (row.id != k) return false;
        if (row.marks != kMarked) continue; // never listed
        if (!take(row.markSlot)) return false;
        if (row.folder ? !take(row.folderMarkSlot) : row.folderMarkSlot != -1) return false;
        bool fBuckets = row.naming == kNamedByNumber;
        if (fBuckets ? !take(row.bucketMarkSlot) : row.bucketMarkSlot != -1) return false;
    }
    for (bool slot : used)
        if (!slot) return false;
    return true;
}
static_assert(KindsInPlace(), "a row out of place, or a mark slot unused or twice");
