// Pieces of the page builders that only their own file uses, declared here for
// their tests: the frame's parts, the index and sort forms of a name, the record
// exchange of the name sort, the year the privacy rule counts from.
#pragma once

#include "conversion/site/frame_parts.h"
#include "conversion/site/shown.h"

// ---------------------------------------------------------------- the search index
// (outputs/search_index.cpp) html/search/index.js and the shards it lists, from
// the individuals in name order. Returns 0, or 6 when a file cannot be written.
int16_t WriteSearchIndex();

// ---------------------------------------------------------------- the sitemap
// (outputs/sitemap.cpp) Addresses per sitemap file: the protocol's 50,000, fewer for a test of the
// split.
constexpr long kSitemapAddressesMax = 50000;
void SetSitemapAddresses(long n);

// ---------------------------------------------------------------- the name sort (name_sort.cpp)
void swapindvrec(int32_t i, int32_t j);
// The sort key "SURNAME, GIVEN" in plain letters; " " for an empty name.
const char *sortname(const char *s);

// ---------------------------------------------------------------- living people (living.cpp)
// This year: from SOURCE_DATE_EPOCH when it is set, else from the clock.
int ThisYear();
// (living_bounds.cpp) Lowers each person's `bornby` by their family's years, in
// passes over the families; answers the passes made.
int TightenBirthBounds();
// The latest year the person can have been born in as their record tells it
// (their own birth year, when they have one that is not open at its end), 0 unknown.
int BirthBound(const individual &r);
