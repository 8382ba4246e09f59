// The kinds of file the site holds, one row each in aPageKinds: how its files are
// named, the folder it has below "html" with `subdirs` 'Y', its marks of written
// pages, the option that switches it on. Page naming, the run's folders, the
// stale-page sweep and every builder read the kinds from here: a new kind of page
// is one more row (and its builder and stage).
#pragma once

#include <cstdint>

enum PageKindId : int16_t {
    kPageFamily,
    kPageIndividual,
    kPageIndividualNotes,
    kPageFamilyNotes,
    kPagePedigree,
    kPagePhoto,
    kPageNames,
    kPageSurnames,
    kPageGendex,
    kPageSearch,
    kPageSearchScript,
    kPageSitemap,
    kPageRobots,
    kPageDescendants,
    kPageHome, // a modern site's home page
    kPageHomeBeside, // its name beside a user's own index.html
    kPageStylesheet,
    kPagePlace, // a place's page (PLACES=Y), numbered from its name (place_numbers.cpp)
    kPagePlaces, // the places index
    kPageSource, // a source record's page (SOURCEPAGES=Y)
    kPageSources, // the sources index
    kPageRepository, // a repository record's page
    kPageKindCount
};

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
    // Its slots of page marks in "html" and in its own folder (-1 without a
    // folder). A kind without a slot (-1) is never taken for a stale page.
    int16_t markSlot;
    int16_t folderMarkSlot;
    // Its slot in the folders of 1,000 of a modern site (MODERN=Y), -1 for none.
    int16_t bucketMarkSlot;
};

extern const PageKind aPageKinds[kPageKindCount];

// Whether the run makes the kind's folder (with `subdirs` 'Y'): the six kinds of
// the first sites always, as they always did; a kind added since only while its
// option is on, so that a site without it is the same as before.
inline bool fFolderMade(const PageKind &kind) {
    if (!kind.folder) return false;
    return kind.id <= kPagePhoto || !kind.option || *kind.option == 'Y';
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
