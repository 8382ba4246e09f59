// BuildPlacePages (PLACES=Y): a page for each place GatherPlaces found and the
// places index, from its work files: plc.txt walked in key order, each place's
// events read from plcev.txt and the places below it from plcsub.txt beside it
// (the three are in the same order), the places it lies in kept on a stack as
// deep as its parts. The frame's writer renders each model.
#include <cstdlib>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/place_files.h"

namespace {

// A sorted work file read a key at a time: the lines of one key, then the next.
struct KeyedLines {
    FILE *fp = nullptr;
    std::vector<std::string> line;
    bool fHave = false;
    explicit KeyedLines(const char *name) : fp(OpenInputFile(name)) { Next(); }
    ~KeyedLines() {
        if (fp) fclose(fp);
    }
    void Next() { fHave = fp && ReadPlaceLine(fp, &line) && line.size() > 1; }
    // Calls fn with each line of `key`, skipping those of keys before it.
    template <typename Fn> void Each(const std::string &key, Fn fn) {
        while (fHave && line[0] < key) Next();
        while (fHave && line[0] == key) {
            fn(line);
            Next();
        }
    }
};

PageRef PageOfFields(const std::string &kind, const std::string &n) {
    int k = atoi(kind.c_str());
    if (k < 0 || k >= kPageKindCount) return kNoPage;
    return PageOf((PageKindId)k, (int32_t)atol(n.c_str()));
}

// Each line of plc.txt, in key order.
void EachPlace(const std::function<void(const std::vector<std::string> &)> &fn) {
    FILE *fp = OpenInputFile(strPlaces);
    std::vector<std::string> t;
    while (fp && ReadPlaceLine(fp, &t))
        if (t.size() >= 5) fn(t);
    if (fp) fclose(fp);
}

int16_t WritePlace(const PlaceContent &c) {
    return Frame().fModern ? WriteModernPlacePage(c) : WriteClassicPlacePage(c);
}

} // namespace

int16_t BuildPlacePages() {
    ResetPlaceLookup();
    FILE *in = OpenInputFile(strPlaces);
    if (!in) return PlaceWorkFileFailed(strPlaces);
    KeyedLines events(strPlaceEvents), below(strPlacesBelow);
    struct Above {
        std::string key;
        PlaceLink link;
    };
    std::vector<Above> stack;
    std::vector<std::string> f;
    int16_t rc = RC_OK;
    long pages = 0, tops = 0;
    bool fMapsTried = false, fMaps = false, fLetter[kPlaceLetters + 1] = {};
    while (rc == RC_OK && ReadPlaceLine(in, &f)) {
        if (f.size() < 5) continue;
        const std::string &key = f[0];
        while (!stack.empty() && key.rfind(stack.back().key + kPlaceKeyJoin, 0) != 0)
            stack.pop_back();
        PlaceContent c;
        c.number = (int32_t)atol(f[1].c_str());
        c.count = atol(f[2].c_str());
        c.name = f[3];
        c.fullName = f[4];
        if (f.size() >= 7 && !f[5].empty() && !f[6].empty()) {
            c.latitude = f[5];
            c.longitude = f[6];
            // The first place with coordinates brings the map library into a modern site.
            if (!fMapsTried && Frame().fModern) {
                fMapsTried = true;
                rc = PrepareMaps(&fMaps);
                if (rc != RC_OK) break;
            }
            c.fMap = fMaps;
        }
        for (size_t k = stack.size(); k-- > 0;) c.above.push_back(stack[k].link);
        if (stack.empty()) {
            ++tops;
            fLetter[PlaceLetterOf(key)] = true;
        }
        c.forEachBelow = [&](const std::function<void(const PlaceLink &)> &fn) {
            below.Each(key, [&](const std::vector<std::string> &b) {
                if (b.size() < 5) return;
                fn(PlaceLink{b[4], PageOf(kPagePlace, (int32_t)atol(b[2].c_str())),
                             atol(b[3].c_str())});
            });
        };
        c.forEachEvent = [&](const std::function<void(const PlaceEvent &)> &fn) {
            events.Each(key, [&](const std::vector<std::string> &e) {
                if (e.size() < 9) return;
                fn(PlaceEvent{e[4], e[5], e[6], PageOfFields(e[7], e[8])});
            });
        };
        rc = WritePlace(c);
        ++pages;
        stack.push_back({key, PlaceLink{c.name, PageOf(kPagePlace, c.number), c.count}});
        if (pages % 1000 == 0) ReportProgress("Place pages", pages, 0);
    }
    fclose(in);
    if (rc != RC_OK) return rc;
    PlacesIndexContent index;
    index.places = pages;
    if (tops > kPlacesOnOnePage)
        for (int l = 1; l <= kPlaceLetters; ++l)
            if (fLetter[l]) index.letters.push_back(l);
    index.fMap = fMaps;
    index.forEachTop = [&index](const std::function<void(const PlaceLink &)> &fn) {
        EachPlace([&](const std::vector<std::string> &t) {
            if (t[0].find(kPlaceKeyJoin) != std::string::npos) return;
            if (index.letter && PlaceLetterOf(t[0]) != index.letter) return;
            fn(PlaceLink{t[3], PageOf(kPagePlace, (int32_t)atol(t[1].c_str())),
                         atol(t[2].c_str())});
        });
    };
    index.forEachMapped = [](const std::function<void(const MappedPlace &)> &fn) {
        EachPlace([&](const std::vector<std::string> &t) {
            if (t.size() >= 7 && !t[5].empty() && !t[6].empty())
                fn(MappedPlace{t[4], PageOf(kPagePlace, (int32_t)atol(t[1].c_str())), t[5], t[6]});
        });
    };
    // The index page, then (when it is split) the page of each letter.
    for (size_t k = 0; rc == RC_OK && k <= index.letters.size(); ++k) {
        index.letter = k ? index.letters[k - 1] : 0;
        rc = Frame().fModern ? WriteModernPlacesIndex(index) : WriteClassicPlacesIndex(index);
    }
    LogFormat("Place pages: %ld places, %ld of them widest%s", pages, tops,
              index.letters.empty() ? "" : ", listed by letter");
    return rc;
}
