// GatherPlaces (PLACES=Y): every place of an event the site shows, read through
// the view of what may be shown, and the number of its page. Nothing per place
// or per person is held in memory: the events go to the work file plcev.srt,
// sorted on disk by place into plcev.txt; one walk of it makes each place (with
// the places it lies in) and its count, sorted into plc.txt; the numbers are
// offered from the keys and given in the order of those offers (a number taken
// goes to the next free one), and the places below each place are sorted into
// plcsub.txt for the pages (place_pages.cpp).
#include <cstdio>
#include <cstring>
#include <string>

#include "conversion/site/place_files.h"
#include "conversion/site/shown.h"

namespace {

constexpr size_t kPlaceSortMemory = 512 * 1024;

// A field of a work file's line: no tab or line end of its own.
std::string Field(const std::string &s) {
    std::string out = s;
    for (char &c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

struct EventWriter {
    FILE *fp = nullptr;
    long seq = 0;
    void Add(const char *place, const char *label, const char *date, const std::string &who,
             PageRef page) {
        std::vector<std::string> parts = PlaceParts(place);
        if (parts.empty() || !page.fPage()) return;
        std::string shown;
        for (size_t k = 0; k < parts.size(); ++k) shown += (k ? "\x1f" : "") + Field(parts[k]);
        fprintf(fp, "%s\t%s\t%010ld\t%s\t%s\t%s\t%s\t%d\t%ld\n", PlaceKey(parts).c_str(),
                PlaceDateKey(date).c_str(), ++seq, shown.c_str(), Field(label).c_str(),
                Field(date ? date : "").c_str(), Field(who).c_str(), (int)page.kind, (long)page.n);
    }
};

void GatherPerson(EventWriter &w, int32_t i) {
    ShownPerson s = ShowPerson(i);
    if (s.fPrivate || s.r.indvno == 0) return;
    PageRef page = LandingPage(s.r);
    std::string who = format_name(s.r.name);
    w.Add(s.r.birthplace, sborn, s.r.birthdate, who, page);
    w.Add(s.r.deathplace, sdied, s.r.deathdate, who, page);
    if (!s.fFacts) return;
    for (int32_t line = 1;; ++line) {
        const fact *f = indvfact(i, line);
        if (!f) break;
        const FactKind *kind = FactKindOf(f->kind);
        if (!kind) continue;
        const char *label = strcmp(kind->tag, "EVEN") == 0 && f->type[0] ? f->type : kind->label;
        w.Add(f->place, label, f->date, who, page);
    }
}

void GatherFamily(EventWriter &w, int32_t f) {
    ShownFamily s = ShowFamily(f);
    if (s.fPrivate || s.r.famno == 0) return;
    std::string who = strFamilyPageTitle(s.r.husb, s.r.wife);
    PageRef page = PageOf(kPageFamily, f);
    w.Add(s.r.marriedplace, smarried, s.r.marrieddate, who, page);
    if (!s.fFacts) return;
    for (int32_t line = 1;; ++line) {
        const fact *x = famfact(f, line);
        if (!x) break;
        const FactKind *kind = FactKindOf(x->kind);
        if (!kind) continue;
        const char *label = strcmp(kind->tag, "EVEN") == 0 && x->type[0] ? x->type : kind->label;
        w.Add(x->place, label, x->date, who, page);
    }
}

bool Sort(const char *in, const char *out) {
    return SortLinesOnDisk(in, out, kPlaceSortMemory);
}

// An event's line: "key TAB date key TAB its number TAB the parts as written
// TAB label TAB date TAB who TAB page kind TAB page number", so that a place's
// events follow their dates, then the order they were met in.

// The places of the sorted events, each with the places it lies in, counted:
// "key TAB count TAB name TAB whole name", in the order each place is left.
bool WritePlaces() {
    FILE *in = OpenInputFile(strPlaceEvents);
    FILE *out = OpenOutputFile(strPlacesIn);
    bool ok = in && out;
    struct Open {
        std::string key, name, whole;
        long count;
    };
    std::vector<Open> open; // at most kMaxPlaceParts: the place and those it lies in
    auto close = [&](size_t keep) {
        while (open.size() > keep) {
            const Open &o = open.back();
            fprintf(out, "%s\t%ld\t%s\t%s\n", o.key.c_str(), o.count, o.name.c_str(),
                    o.whole.c_str());
            open.pop_back();
        }
    };
    std::vector<std::string> f;
    while (ok && ReadPlaceLine(in, &f)) {
        if (f.size() < 4) continue;
        std::vector<std::string> keys = SplitKey(f[0]), names = SplitKey(f[3]);
        if (keys.size() != names.size()) continue;
        size_t same = 0;
        std::string key;
        while (same < open.size() && same < keys.size()) {
            std::string k = same ? key + kPlaceKeyJoin + keys[same] : keys[same];
            if (open[same].key != k) break;
            key = k;
            ++same;
        }
        close(same);
        for (size_t d = same; d < keys.size(); ++d) {
            key = d ? key + kPlaceKeyJoin + keys[d] : keys[d];
            std::string whole = names[d];
            for (size_t k = d; k-- > 0;) whole += ", " + names[k];
            open.push_back({key, names[d], whole, 0});
        }
        for (Open &o : open) ++o.count;
    }
    if (ok) close(0);
    if (in) {
        ok = ok && !ferror(in);
        fclose(in);
    }
    if (out) {
        ok = ok && !ferror(out);
        if (fclose(out) != 0) ok = false;
    }
    return ok && Sort(strPlacesIn, strPlacesBelow);
}

// The numbers: each place offered the number of its key, in the order of the
// offers (then of the keys) given it or the next one not given yet.
bool NumberPlaces() {
    FILE *in = OpenInputFile(strPlacesBelow);
    FILE *out = OpenOutputFile(strPlacesIn);
    bool ok = in && out;
    std::vector<std::string> f;
    while (ok && ReadPlaceLine(in, &f))
        fprintf(out, "%06ld\t%s\n", (long)PlaceNumberOf(f[0]), f[0].c_str());
    if (in) fclose(in);
    if (out && fclose(out) != 0) ok = false;
    ok = ok && Sort(strPlacesIn, strPlaceNumbers);
    in = ok ? OpenInputFile(strPlaceNumbers) : nullptr;
    out = ok ? OpenOutputFile(strPlacesIn) : nullptr;
    ok = in && out;
    long last = 0;
    while (ok && ReadPlaceLine(in, &f)) {
        if (f.size() < 2) continue;
        long n = atol(f[0].c_str());
        if (n <= last) n = last + 1;
        last = n;
        fprintf(out, "%s\t%ld\n", f[1].c_str(), n);
    }
    if (in) fclose(in);
    if (out && fclose(out) != 0) ok = false;
    return ok && Sort(strPlacesIn, strPlaceNumbers);
}

// The coordinates the reader met (plcmap.srt: "place TAB LATI TAB LONG"), those
// that read as coordinates by the key of their place and the order they were
// met in, into plcmap.txt: "key TAB its number TAB latitude TAB longitude".
bool MapPlaces(long *pMapped, long *pRefused) {
    FILE *in = OpenInputFile(strPlaceMapsIn);
    FILE *out = OpenOutputFile(strPlacesIn);
    bool ok = in && out;
    std::vector<std::string> f;
    long seq = 0;
    while (ok && ReadPlaceLine(in, &f)) {
        if (f.size() != 3) continue;
        std::string key = PlaceKey(PlaceParts(f[0].c_str())), lat, lon;
        if (key.empty()) continue;
        if (!PlaceCoordinate(f[1].c_str(), true, &lat) ||
            !PlaceCoordinate(f[2].c_str(), false, &lon)) {
            ++*pRefused;
            continue;
        }
        fprintf(out, "%s\t%010ld\t%s\t%s\n", key.c_str(), ++seq, lat.c_str(), lon.c_str());
    }
    *pMapped = seq;
    if (in) fclose(in);
    if (out && fclose(out) != 0) ok = false;
    return ok && Sort(strPlacesIn, strPlaceMaps);
}

// plc.txt: "key TAB number TAB count TAB name TAB whole name TAB latitude TAB
// longitude" (the first coordinates met of the place, else empty), by key; and
// the places below each: "key of the place above TAB number TAB count TAB name"
// in plcsub.txt.
bool JoinPlaces(long *pWithMap) {
    FILE *places = OpenInputFile(strPlacesBelow);
    FILE *numbers = OpenInputFile(strPlaceNumbers);
    FILE *maps = OpenInputFile(strPlaceMaps);
    FILE *out = OpenOutputFile(strPlaces);
    FILE *below = OpenOutputFile(strPlacesIn);
    bool ok = places && numbers && maps && out && below;
    std::vector<std::string> p, n, m;
    bool fMap = ok && ReadPlaceLine(maps, &m);
    while (ok && ReadPlaceLine(places, &p)) {
        if (!ReadPlaceLine(numbers, &n) || n[0] != p[0] || p.size() < 4) {
            ok = false;
            break;
        }
        // Coordinates of places no event shown lies at are passed over.
        while (fMap && (m.size() < 4 || m[0] < p[0])) fMap = ReadPlaceLine(maps, &m);
        std::string lat, lon;
        if (fMap && m[0] == p[0]) {
            lat = m[2];
            lon = m[3];
            ++*pWithMap;
            while (fMap && m.size() >= 4 && m[0] == p[0]) fMap = ReadPlaceLine(maps, &m);
        }
        fprintf(out, "%s\t%s\t%s\t%s\t%s\t%s\t%s\n", p[0].c_str(), n[1].c_str(), p[1].c_str(),
                p[2].c_str(), p[3].c_str(), lat.c_str(), lon.c_str());
        size_t join = p[0].rfind(kPlaceKeyJoin);
        if (join != std::string::npos)
            fprintf(below, "%s\t%s\t%s\t%s\t%s\n", p[0].substr(0, join).c_str(),
                    p[0].substr(join + 1).c_str(), n[1].c_str(), p[1].c_str(), p[2].c_str());
    }
    for (FILE *fp : {places, numbers, maps})
        if (fp) fclose(fp);
    for (FILE *fp : {out, below})
        if (fp && fclose(fp) != 0) ok = false;
    return ok && Sort(strPlacesIn, strPlacesBelow);
}

} // namespace

int16_t GatherPlaces() {
    ResetPlaceLookup();
    FILE *fp = OpenOutputFile(strPlaceEventsIn);
    if (!fp) return PlaceWorkFileFailed(strPlaceEventsIn);
    EventWriter w{fp};
    // Records by their place in the store, each read by its own number.
    for (int32_t h = 1; h <= lIndividualCount; ++h)
        if (int32_t i = readindvrec(h)) GatherPerson(w, i);
    for (int32_t h = 1; h <= lFamilyCount; ++h)
        if (int32_t f = readfamrec(h)) GatherFamily(w, f);
    bool ok = !ferror(fp);
    if (fclose(fp) != 0) ok = false;
    if (!ok || !Sort(strPlaceEventsIn, strPlaceEvents)) return PlaceWorkFileFailed(strPlaceEvents);
    long mapped = 0, refused = 0, withMap = 0;
    if (!WritePlaces() || !NumberPlaces() || !MapPlaces(&mapped, &refused) || !JoinPlaces(&withMap))
        return PlaceWorkFileFailed(strPlaces);
    LogFormat("Places: %ld events at places shown", w.seq);
    if (mapped || refused)
        LogFormat("Places: %ld with coordinates; %ld coordinates read, %ld of them refused (not "
                  "N/S or E/W and a number, or past 90 or 180 degrees)",
                  withMap, mapped + refused, refused);
    return RC_OK;
}
