// The place pages (PLACES=Y): what the gathering of the places, their builder
// and the two frames' writers share. A place is the list of its parts, read from
// the comma-separated text right to left (the widest first), empty parts left
// out; two places are one when their parts match without regard to case and the
// blanks around them. Its key is those parts in lower case, widest first, joined
// by kPlaceKeyJoin (above the tab that ends a field of a work file, below every
// letter), so that a place sorts just before everything that lies in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "conversion/site/site.h"

constexpr char kPlaceKeyJoin = '\x1f';
// Parts beyond these, on the narrow side, are read as one with the last kept.
constexpr size_t kMaxPlaceParts = 12;

// The parts of a place as written, widest first, each without the blanks around
// it (none for a place of empty parts only).
std::vector<std::string> PlaceParts(const char *place);
// The key of the place made of the first `depth` parts (all when 0).
std::string PlaceKey(const std::vector<std::string> &parts, size_t depth = 0);
// The number a place's page is first offered: from its key alone, 1 to 999999,
// so that a place keeps its page from run to run; GatherPlaces moves a place
// whose number another took first to the next free one.
int32_t PlaceNumberOf(const std::string &key);
// A sortable form of a GEDCOM date: "YYYYMMDD", 0 for what is not given; "9"
// for no year, so that undated events come last.
std::string PlaceDateKey(const char *date);
// The page of the place written `place`, kNoPage when it has none (PLACES off,
// or no event shown there); read from the places GatherPlaces numbered.
PageRef PlacePage(const char *place);

// ---------------------------------------------------------------- the models
struct PlaceLink {
    std::string name; // the place's own part, as written
    PageRef page;
    long count = 0; // the events at it and at the places in it
};
struct PlaceEvent {
    std::string label; // "Born", "Married", a fact's label
    std::string date; // as written in the file
    std::string who; // the person's display name, or the family's "A/B"
    PageRef page; // the person's landing page, or the family's page
};
// A place's page: its name (its own part) and its whole name, the places it lies
// in (the nearest first), then the places in it and the events there, which the
// writer asks for one at a time, each once.
struct PlaceContent {
    int32_t number = 0;
    std::string name, fullName;
    long count = 0;
    std::vector<PlaceLink> above;
    std::function<void(const std::function<void(const PlaceLink &)> &)> forEachBelow;
    std::function<void(const std::function<void(const PlaceEvent &)> &)> forEachEvent;
};
// The places index: every widest place with its count, in the order of their keys.
struct PlacesIndexContent {
    long places = 0; // every place that has a page
    std::function<void(const std::function<void(const PlaceLink &)> &)> forEachTop;
};
int16_t WriteClassicPlacePage(const PlaceContent &c);
int16_t WriteModernPlacePage(const PlaceContent &c);
int16_t WriteClassicPlacesIndex(const PlacesIndexContent &c);
int16_t WriteModernPlacesIndex(const PlacesIndexContent &c);
