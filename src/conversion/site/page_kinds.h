// The kinds of file the site holds, one row each in aPageKinds: how its files are
// named, the folder it has below "html" with `subdirs` 'Y', its marks of written
// pages, the option that switches it on. Page naming, the run's folders, the
// stale-page sweep and every builder read the kinds from here: a new kind of page
// is one more row (and its builder and stage).
#pragma once

#include <array>
#include <cstdint>

// The kinds, one row each: id, prefix, naming, folder (nullptr: none), log name,
// option (nullptr: always), whether the run makes its folder with `subdirs` 'Y'
// whatever its option (kFolderAlways: the kinds of the first sites, as they always
// did) and whether its pages are marked as the run writes them (kMarked: the
// sitemap lists them). A new kind is one more row above the last line.
// clang-format off
#define KINLOOM_PAGE_KINDS(ROW) \
    ROW(kPageFamily,          "fam",         kNamedByNumber, "fam",   "FAM",      nullptr,      kFolderAlways, kMarked) \
    ROW(kPageIndividual,      "ind",         kNamedByNumber, "ind",   "IND",      nullptr,      kFolderAlways, kMarked) \
    ROW(kPageIndividualNotes, "nti",         kNamedByNumber, "nti",   "NTI",      &notes,       kFolderAlways, kMarked) \
    ROW(kPageFamilyNotes,     "ntf",         kNamedByNumber, "ntf",   "NTF",      &notes,       kFolderAlways, kMarked) \
    ROW(kPagePedigree,        "ped",         kNamedByNumber, "ped",   "PED",      nullptr,      kFolderAlways, kMarked) \
    ROW(kPagePhoto,           "pho",         kNamedByNumber, "pho",   "PHO",      &photos,      kFolderAlways, kMarked) \
    ROW(kPageNames,           "names",       kNamedByCount,  nullptr, "NAMES",    nullptr,      kFolderOfOption, kMarked) \
    ROW(kPageSurnames,        "surnames",    kNamedOnce,     nullptr, "SURNAMES", nullptr,      kFolderOfOption, kMarked) \
    ROW(kPageGendex,          "gendex.txt",  kNamedExactly,  nullptr, "GENDEX",   nullptr,      kFolderOfOption, kMarked) \
    ROW(kPageSearch,          "search",      kNamedOnce,     nullptr, "SEARCH",   &searchpage,  kFolderOfOption, kUnmarked) \
    ROW(kPageSearchScript,    "search.js",   kNamedExactly,  nullptr, "SCRIPT",   &searchpage,  kFolderOfOption, kUnmarked) \
    ROW(kPageSitemap,         "sitemap.xml", kNamedExactly,  nullptr, "SITEMAP",  nullptr,      kFolderOfOption, kUnmarked) \
    ROW(kPageRobots,          "robots.txt",  kNamedExactly,  nullptr, "ROBOTS",   nullptr,      kFolderOfOption, kUnmarked) \
    ROW(kPageDescendants,     "des",         kNamedByNumber, "des",   "DES",      &descendants, kFolderOfOption, kMarked) \
    ROW(kPageHome,            "index.html",  kNamedExactly,  nullptr, "HOME",     &modern,      kFolderOfOption, kUnmarked) /* a modern site's home page */ \
    ROW(kPageHomeBeside,      "home",        kNamedOnce,     nullptr, "HOME",     &modern,      kFolderOfOption, kUnmarked) /* its name beside a user's own index.html */ \
    ROW(kPageStylesheet,      "kinloom.css", kNamedExactly,  nullptr, "CSS",      &modern,      kFolderOfOption, kUnmarked) \
    ROW(kPagePlace,           "plc",         kNamedByNumber, "plc",   "PLC",      &places,      kFolderOfOption, kMarked) /* numbered from its name (place_names.cpp) */ \
    ROW(kPagePlaces,          "places",      kNamedOnce,     nullptr, "PLACES",   &places,      kFolderOfOption, kMarked) \
    ROW(kPageSource,          "src",         kNamedByNumber, "src",   "SRC",      &sourcepages, kFolderOfOption, kMarked) \
    ROW(kPageSources,         "sources",     kNamedOnce,     nullptr, "SOURCES",  &sourcepages, kFolderOfOption, kMarked) \
    ROW(kPageRepository,      "rep",         kNamedByNumber, "rep",   "REP",      &sourcepages, kFolderOfOption, kMarked) \
    ROW(kPagePlacesLetter,    "places",      kNamedByCount,  nullptr, "PLACES",   &places,      kFolderOfOption, kMarked) /* a large places index's letters: 1 (A) to 27 (the rest) */ \
    ROW(kPageMapScript,       "map.js",      kNamedExactly,  nullptr, "SCRIPT",   &places,      kFolderOfOption, kUnmarked) /* puts a page's places on its map */ \
    ROW(kPageLeafletScript,   "leaflet/leaflet.js", kNamedExactly, nullptr, "SCRIPT", &places, kFolderOfOption, kUnmarked) /* the map library (Debian's libjs-leaflet) */ \
    ROW(kPageLeafletStyle,    "leaflet/leaflet.css", kNamedExactly, nullptr, "CSS", &places,   kFolderOfOption, kUnmarked) /* its stylesheet */ \
    ROW(kPageFavicon,         "favicon.ico", kNamedExactly,  nullptr, "ICON",     &modern,      kFolderOfOption, kUnmarked) /* the site's icon, the program's unless the user gives one */ \
    /* the end of the rows: a new row goes above this line */
// clang-format on

#define KINLOOM_PAGE_KIND_ID(id, ...) id,
enum PageKindId : int16_t { KINLOOM_PAGE_KINDS(KINLOOM_PAGE_KIND_ID) kPageKindCount };
#undef KINLOOM_PAGE_KIND_ID

enum PageFolderRule : bool { kFolderOfOption, kFolderAlways };
enum PageMarks : bool { kUnmarked, kMarked };

// How the files of a kind are named, `prefix` and the number n.
enum PageNaming : int16_t {
    kNamedByNumber, // prefix + n with five digits at least + "." + extension: fam00012.htm
    kNamedByCount, // prefix + n as it is + "." + extension: names3.htm
    kNamedOnce, // prefix + "." + extension: surnames.htm
    kNamedExactly, // prefix itself: gendex.txt
};

struct PageKind {
    PageKindId id; // the row's own place in aPageKinds
    const char *prefix;
    PageNaming naming;
    const char *folder; // its folder below "html" with `subdirs` 'Y'; nullptr: "html" itself
    const char *logname; // "FAM" of "Unable to create new FAM file."
    const char *option; // the option that must be 'Y' for any page of it; nullptr: always
    PageFolderRule folderRule;
    PageMarks marks;
    // Its slots of page marks (page_marks.cpp) in "html", in its own folder and
    // in the folders of 1,000 of a modern site, counted from the rows (-1: none).
    int16_t markSlot;
    int16_t folderMarkSlot;
    int16_t bucketMarkSlot;
};

extern const std::array<PageKind, kPageKindCount> aPageKinds;

// The slots of page marks all kinds take: one in "html", one in the kind's folder
// if it has one, one in the folders of 1,000 if its pages are numbered.
#define KINLOOM_PAGE_KIND_SLOTS(id, prefix, naming, folder, log, option, rule, marks)              \
    +((marks) ? 1 + ((folder) != nullptr) + ((naming) == kNamedByNumber) : 0)
constexpr int16_t kPageMarkSlots = 0 KINLOOM_PAGE_KINDS(KINLOOM_PAGE_KIND_SLOTS);
#undef KINLOOM_PAGE_KIND_SLOTS

// Whether the run makes the kind's folder (with `subdirs` 'Y'): a kind added
// since the first sites only while its option is on, so that a site without it
// is the same as before.
inline bool fFolderMade(const PageKind &kind) {
    if (!kind.folder) return false;
    return kind.folderRule == kFolderAlways || !kind.option || *kind.option == 'Y';
}

// A page of the site named by what it is: its kind and number (0 for the kinds
// named once), or no page at all (kind kPageKindCount), to which nothing links.
// Where the page lives is the frame's business (strPagePath, strHref).
struct PageRef {
    PageKindId kind = kPageKindCount;
    int32_t n = 0;
    bool fPage() const { return kind != kPageKindCount; }
    bool operator==(const PageRef &o) const { return kind == o.kind && n == o.n; }
};
constexpr PageRef kNoPage{};
constexpr PageRef PageOf(PageKindId kind, int32_t n = 0) {
    return PageRef{kind, n};
}

// The file name of page n of a kind (n is ignored by the kinds named once), as
// the frame in use names it.
const char *strPageName(PageKindId kind, int32_t n);
