// The table of the site's kinds of file; their names and links are built in naming.cpp.
#include <cstdio>

#include "conversion/site/site.h"
#include "conversion/site/shown.h"

// clang-format off
constexpr PageKind aPageKinds[kPageKindCount] = {
    // id                   prefix      naming          folder  log         option   slots
    {kPageFamily,          "fam",      kNamedByNumber, "fam",  "FAM",      nullptr, 0, 9, 17},
    {kPageIndividual,      "ind",      kNamedByNumber, "ind",  "IND",      nullptr, 1, 10, 18},
    {kPageIndividualNotes, "nti",      kNamedByNumber, "nti",  "NTI",      &notes,  2, 11, 19},
    {kPageFamilyNotes,     "ntf",      kNamedByNumber, "ntf",  "NTF",      &notes,  3, 12, 20},
    {kPagePedigree,        "ped",      kNamedByNumber, "ped",  "PED",      nullptr, 4, 13, 21},
    {kPagePhoto,           "pho",      kNamedByNumber, "pho",  "PHO",      &photos, 5, 14, 22},
    {kPageNames,           "names",    kNamedByCount,  nullptr, "NAMES",   nullptr, 6, -1, -1},
    {kPageSurnames,        "surnames", kNamedOnce,     nullptr, "SURNAMES", nullptr, 7, -1, -1},
    {kPageGendex,          "gendex.txt", kNamedExactly, nullptr, "GENDEX", nullptr, 8, -1, -1},
    {kPageSearch,          "search",   kNamedOnce,     nullptr, "SEARCH",  &searchpage, -1, -1, -1},
    {kPageSearchScript,    "search.js", kNamedExactly, nullptr, "SCRIPT",  &searchpage, -1, -1, -1},
    {kPageSitemap,         "sitemap.xml", kNamedExactly, nullptr, "SITEMAP", nullptr, -1, -1, -1},
    {kPageRobots,          "robots.txt", kNamedExactly, nullptr, "ROBOTS", nullptr, -1, -1, -1},
    {kPageDescendants,     "des",      kNamedByNumber, "des",  "DES",      &descendants, 15, 16, 23},
    {kPageHome,            "index.html", kNamedExactly, nullptr, "HOME",   &modern, -1, -1, -1},
    {kPageHomeBeside,      "home",     kNamedOnce,     nullptr, "HOME",    &modern, -1, -1, -1},
    {kPageStylesheet,      "kinloom.css", kNamedExactly, nullptr, "CSS",   &modern, -1, -1, -1},
    {kPagePlace,           "plc",      kNamedByNumber, "plc",  "PLC",      &places, 24, 25, 26},
    {kPagePlaces,          "places",   kNamedOnce,     nullptr, "PLACES",  &places, 27, -1, -1},
    {kPageSource,          "src",      kNamedByNumber, "src",  "SRC",      &sourcepages, 28, 29, 30},
    {kPageSources,         "sources",  kNamedOnce,     nullptr, "SOURCES", &sourcepages, 31, -1, -1},
    {kPageRepository,      "rep",      kNamedByNumber, "rep",  "REP",      &sourcepages, 32, 33, 34},
};
// clang-format on

// Every row in its place, and every mark slot used once and within the store's.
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
        if (row.markSlot == -1 && row.folderMarkSlot == -1) continue; // never swept
        if (!take(row.markSlot)) return false;
        if (row.folder ? !take(row.folderMarkSlot) : row.folderMarkSlot != -1) return false;
        bool fBuckets = row.naming == kNamedByNumber;
        if (fBuckets ? !take(row.bucketMarkSlot) : row.bucketMarkSlot != -1) return false;
    }
    return true;
}
static_assert(KindsInPlace(), "a row out of place, or a mark slot twice or beyond kPageMarkSlots");
