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
// A coordinate as GEDCOM writes it under PLAC.MAP, LATI (fLatitude) or LONG:
// "N42.3" / "S33.9" and "E151.2" / "W71.1", or a signed decimal ("42.3",
// "-71.1"), blanks around it allowed. Answers true with `out` the signed decimal
// (no leading or trailing zeros, at most kCoordinateDecimals after the point:
// "-71.1"); false for anything else and for a value past 90 (180) degrees.
constexpr size_t kCoordinateDecimals = 7;
bool PlaceCoordinate(const char *text, bool fLatitude, std::string *out);
// A signed decimal coordinate in words: "42.3° N", "71.1° W" (UTF-8 degree
// sign left to the writer: `degree` is written between).
std::string CoordinateText(const std::string &value, bool fLatitude, const char *degree);
// The page of the place written `place`, kNoPage when it has none (PLACES off,
// or no event shown there); read from the places GatherPlaces numbered.
PageRef PlacePage(const char *place);

// The folder of the installed map library (Debian's libjs-leaflet); tests set another.
extern std::string strLeafletFolder;
// Copies the map library into the site and writes map.js, once a modern site has
// a place with coordinates: *pfMaps true when the pages can draw maps; false,
// with a line in the log, when the library is not installed. 0, or 6 when a
// file cannot be written.
int16_t PrepareMaps(bool *pfMaps);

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
    // Its coordinates as signed decimals ("42.3", "-71.1"); empty when the file
    // gives none. fMap: the site carries the map library, so a map is drawn.
    std::string latitude, longitude;
    bool fMap = false;
    std::vector<PlaceLink> above;
    std::function<void(const std::function<void(const PlaceLink &)> &)> forEachBelow;
    std::function<void(const std::function<void(const PlaceEvent &)> &)> forEachEvent;
};
// A place with coordinates, for the map of the places index.
struct MappedPlace {
    std::string fullName;
    PageRef page;
    std::string latitude, longitude;
};
// Above this many widest places the places index is a page per letter.
constexpr long kPlacesOnOnePage = 200;
// The letters of a large places index: 1 to 26 for A to Z (accents left out), 27
// for the rest.
constexpr int kPlaceLetters = 27;
int PlaceLetterOf(const std::string &key);
std::string PlaceLetterName(int letter); // "A", ..., "Z", "#"
// The places index: every widest place with its count, in the order of their keys.
// With `letters` (more than kPlacesOnOnePage of them) the index page has the
// letter bar and the map, and a page per letter (`letter`, 1 to 27) the letter
// bar and the places of its letter; else the one page lists them all.
struct PlacesIndexContent {
    long places = 0; // every place that has a page
    std::vector<int> letters; // the letters that have a page, in order; empty: one page
    int letter = 0; // the letter of this page; 0: the index page itself
    std::function<void(const std::function<void(const PlaceLink &)> &)> forEachTop;
    // The places with coordinates, for the index page's map (fMap: the map is drawn).
    bool fMap = false;
    std::function<void(const std::function<void(const MappedPlace &)> &)> forEachMapped;
};
int16_t WriteClassicPlacePage(const PlaceContent &c);
int16_t WriteModernPlacePage(const PlaceContent &c);
int16_t WriteClassicPlacesIndex(const PlacesIndexContent &c);
int16_t WriteModernPlacesIndex(const PlacesIndexContent &c);
