// The two frames a site is written in, one row each in aFrames: the classic one
// (the first version's pages, byte for byte) and the modern one (MODERN=Y:
// HTML5 in UTF-8, numbered pages in folders of 1,000). The run chooses one with
// ChooseFrame before its first page; from then on every page name, path and
// link (naming.cpp) and every page of a kind goes through Frame(). The choice is
// the only place that reads MODERN.
#pragma once

#include "conversion/site/content/content.h"

struct SiteFrame {
    const char *name; // "classic", "modern": for the log and the tests
    bool fModern; // HTML5 in UTF-8; names folded for the sort; thumbnails
    int digits; // a numbered page's number has this many digits at least
    bool fBuckets; // numbered pages in folders of 1,000 below their kind's, whatever SUBDIRS says
    PageRef (*entry)(); // the page a visitor starts from
    // The writers of the page kinds, each over its kind's model.
    int16_t (*family)(const FamilyContent &);
    int16_t (*individual)(const PersonContent &);
    int16_t (*note)(const NoteContent &);
    int16_t (*photo)(const PhotoContent &);
    int16_t (*descendants)(const DescendantChart &);
    int16_t (*pedigree)(const PedigreeChartContent &);
    // The surnames page and the names pages (with them the individual pages).
    int16_t (*indexes)(const IndexContent &);
    // A source's page and the sources index (SOURCEPAGES=Y).
    int16_t (*source)(const SourceContent &);
    int16_t (*sources)(const SourcesIndexContent &);
    int16_t (*repository)(const RepositoryContent &);
    // The search page (SEARCH=Y).
    int16_t (*search)(const SearchContent &);
};

enum FrameId { kClassicFrame, kModernFrame };
extern const SiteFrame aFrames[2];

// Chooses the frame from MODERN; the run calls it once before its stages.
void ChooseFrame();
const SiteFrame &Frame();
