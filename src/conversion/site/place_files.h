// The work files of the place pages (place_gather.cpp, place_pages.cpp): their
// names, as the store's table of work files has them, and the reading of
// their lines.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "conversion/site/places.h"
#include "conversion/site/site_internal.h"

extern const char strPlaceEvents[], strPlaceEventsIn[], strPlaces[], strPlacesIn[],
    strPlaceNumbers[], strPlacesBelow[], strPlaceMaps[], strPlaceMapsIn[];

// The next line of a work file, split at its tabs; false at its end.
bool ReadPlaceLine(FILE *fp, std::vector<std::string> *fields);
// A key's (or a shown name's) parts.
std::vector<std::string> SplitKey(const std::string &key);
// Logs that a place work file failed and answers 8.
int16_t PlaceWorkFileFailed(const char *name);
// Forgets the look-ups of PlacePage and closes the file they read (a new run,
// new places; or the pages that look places up are written).
void ResetPlaceLookup();
