// The coordinates of places (PLACES=Y): a PLAC of an individual or family with a
// MAP that holds both LATI and LONG gives its place's coordinates, as written;
// the place pages read them (site/place_gather.cpp), check them and show a map.
// They are written to a work file as they are met, so that nothing per place is
// held in memory. Coordinates say where a place is, nothing of the person: a
// place gets a page only from the events the site shows.
#include <cstdio>
#include <cstring>

#include "conversion/reader/reader_internal.h"

namespace reader {

namespace {

// Its row of the store's table of work files; the gathering reads it by name.
const char strMapsFile[] = "plcmap.srt";
FILE *fpMaps = nullptr;
bool fMapsFailed = false;

// The tag of the line is `tag` (three or four letters).
bool TagIs(const char *tag) {
    size_t n = strlen(tag);
    return strncmp(rd.strTag, tag, n) == 0 && (rd.strTag[n] == '\0' || rd.strTag[n] == ' ');
}

// A field of the line: no tab or line end of its own.
void PutField(const char *s) {
    for (const char *p = s; *p; ++p)
        putc(*p == '\t' || *p == '\n' || *p == '\r' ? ' ' : *p, fpMaps);
}

// The PLAC being read ends: its coordinates, when it had both.
void EndPlace() {
    if (fpMaps && rd.strMapPlace[0] && rd.strLatitude[0] && rd.strLongitude[0]) {
        PutField(rd.strMapPlace);
        putc('\t', fpMaps);
        PutField(rd.strLatitude);
        putc('\t', fpMaps);
        PutField(rd.strLongitude);
        if (putc('\n', fpMaps) == EOF) fMapsFailed = true;
    }
    rd.iMapPlaceLevel = -1;
    rd.fInMap = false;
}

} // namespace

bool OpenPlaceMaps() {
    ClosePlaceMaps();
    rd.iMapPlaceLevel = -1;
    fMapsFailed = false;
    fpMaps = OpenOutputFile(strMapsFile);
    if (!fpMaps) LogError("Unable to write work file %s.", strMapsFile);
    return fpMaps != nullptr;
}

void PlaceMapLine() {
    if (rd.iMapPlaceLevel >= 0 && rd.iLevel <= rd.iMapPlaceLevel) EndPlace();
    if (rd.iLevel < 1 || (rd.cCurrentSection != 'I' && rd.cCurrentSection != 'F')) return;
    if (rd.iTagType == TAG_PLAC) {
        // Cut to the field the place is stored in, so that it names the same place.
        TextCopy(rd.strMapPlace, Value());
        rd.strLatitude[0] = rd.strLongitude[0] = '\0';
        rd.iMapPlaceLevel = rd.iLevel;
        rd.fInMap = false;
        return;
    }
    if (rd.iMapPlaceLevel < 0) return;
    if (rd.iLevel == rd.iMapPlaceLevel + 1) {
        rd.fInMap = TagIs("MAP");
    } else if (rd.fInMap && rd.iLevel == rd.iMapPlaceLevel + 2) {
        if (TagIs("LATI")) TextCopy(rd.strLatitude, Value());
        if (TagIs("LONG")) TextCopy(rd.strLongitude, Value());
    }
}

bool ClosePlaceMaps() {
    if (!fpMaps) return true;
    if (rd.iMapPlaceLevel >= 0) EndPlace(); // a file that ends inside a place
    bool ok = !fMapsFailed && !ferror(fpMaps);
    if (fclose(fpMaps) != 0) ok = false;
    fpMaps = nullptr;
    if (!ok) LogError("Unable to write work file %s.", strMapsFile);
    return ok;
}

} // namespace reader
