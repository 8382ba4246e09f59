// The work files of the place pages, and the lookup of a place's page in plc.txt.
#include "conversion/site/place_files.h"

#include <cstdlib>
#include <cstring>

const char strPlaceEvents[] = "plcev.txt", strPlaceEventsIn[] = "plcev.srt",
           strPlaces[] = "plc.txt", strPlacesIn[] = "plc.srt", strPlaceNumbers[] = "plcnum.txt",
           strPlacesBelow[] = "plcsub.txt", strPlaceMaps[] = "plcmap.txt",
           strPlaceMapsIn[] = "plcmap.srt";

bool ReadPlaceLine(FILE *fp, std::vector<std::string> *fields) {
    fields->assign(1, std::string());
    int c;
    while ((c = getc(fp)) != EOF && c != '\n') {
        if (c == '\t')
            fields->emplace_back();
        else
            fields->back() += (char)c;
    }
    return c != EOF || fields->size() > 1 || !fields->back().empty();
}

std::vector<std::string> SplitKey(const std::string &key) {
    std::vector<std::string> parts(1);
    for (char c : key) {
        if (c == kPlaceKeyJoin)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int16_t PlaceWorkFileFailed(const char *name) {
    LogError("Unable to write work file %s.", name);
    return RC_WORK_FILE_FAILED;
}

namespace {

// The line of plc.txt at or after byte `at`: its start, or -1 past the end.
long LineAfter(FILE *fp, long at, std::vector<std::string> *fields) {
    if (fseek(fp, at, SEEK_SET) != 0) return -1;
    if (at > 0) {
        fseek(fp, at - 1, SEEK_SET);
        for (int c; (c = getc(fp)) != EOF && c != '\n';) {
        }
    }
    long start = ftell(fp);
    if (!ReadPlaceLine(fp, fields) || fields->size() < 2) return -1;
    return start;
}

// The answers of the last look-ups, by a hash of their key: a fixed number of
// slots, whatever the number of places, since a tree's events crowd at a few.
constexpr size_t kLookupSlots = 1024;
struct Answer {
    std::string key;
    PageRef page;
};
std::vector<Answer> answers;
FILE *fpLookup = nullptr; // plc.txt, open from the first look-up to the pages

} // namespace

void ResetPlaceLookup() {
    answers.clear();
    if (fpLookup) fclose(fpLookup);
    fpLookup = nullptr;
}

// A binary search of plc.txt by key: a few reads per look-up, the answers kept
// in a fixed number of slots (the pages ask for the same places again and again).
PageRef PlacePage(const char *place) {
    if (places != 'Y') return kNoPage;
    std::string key = PlaceKey(PlaceParts(place));
    if (key.empty()) return kNoPage;
    if (answers.empty()) answers.resize(kLookupSlots);
    Answer &slot = answers[(size_t)PlaceNumberOf(key) % kLookupSlots];
    if (slot.key == key) return slot.page;
    if (!fpLookup) fpLookup = OpenInputFile(strPlaces);
    FILE *fp = fpLookup;
    if (!fp) return kNoPage;
    fseek(fp, 0, SEEK_END);
    long lo = 0, hi = ftell(fp);
    PageRef found = kNoPage;
    std::vector<std::string> f;
    // Every line before lo is below the key, every line from hi on above it.
    while (lo < hi) {
        long mid = lo + (hi - lo) / 2;
        long start = LineAfter(fp, mid, &f);
        if (start < 0 || start >= hi) {
            hi = mid;
            continue;
        }
        int cmp = f[0].compare(key);
        if (cmp == 0) {
            found = PageOf(kPagePlace, (int32_t)atol(f[1].c_str()));
            break;
        }
        if (cmp < 0)
            lo = ftell(fp);
        else
            hi = mid;
    }
    slot = {key, found};
    return found;
}
