// The modern place page and places index, written from their models
// (place_pages.cpp): the place's name and whole name, the places it lies in, its
// coordinates and map, the places in it with their counts, and its events in
// date order; the index with its map, and with its letters when it is large.
#include <string>

#include "conversion/site/modern/modern.h"
#include "conversion/site/places.h"

namespace {

const char strDegree[] = "\xC2\xB0"; // the degree sign in UTF-8

// The map of a page: its box, the places it shows as data for map.js (the
// whole name, its page's address from here, latitude and longitude), and the
// library and script that draw it. Without a network the box shows no tiles,
// and the coordinates stand as text beside it.
struct MapWriter {
    FILE *fp;
    const ModernPage &page;
    bool fFirst = true;
    void Open(const std::string &label) {
        fprintf(
            fp,
            "<div class=\"place-map\" id=\"place-map\" role=\"region\" aria-label=\"%s\"></div>\n",
            HtmlUtf8(label).c_str());
        fputs("<script type=\"application/json\" id=\"map-places\">[", fp);
    }
    void Add(const std::string &name, PageRef to, const std::string &lat, const std::string &lon) {
        fprintf(fp, "%s{\"name\":%s,", fFirst ? "" : ",\n", ScriptString(name.c_str()).c_str());
        if (to.fPage())
            fprintf(fp, "\"href\":%s,", ScriptString(strHref(page.ref, to).c_str()).c_str());
        fprintf(fp, "\"lat\":%s,\"lon\":%s}", lat.c_str(), lon.c_str());
        fFirst = false;
    }
    void Close() {
        fputs("]</script>\n", fp);
        fprintf(fp,
                "<link rel=\"stylesheet\" href=\"%s\">\n<script src=\"%s\"></script>\n"
                "<script src=\"%s\"></script>\n",
                ModernLink(page, PageOf(kPageLeafletStyle)).c_str(),
                ModernLink(page, PageOf(kPageLeafletScript)).c_str(),
                ModernLink(page, PageOf(kPageMapScript)).c_str());
    }
};

void WriteLetters(FILE *fp, const ModernPage &page, const PlacesIndexContent &c) {
    if (c.letters.empty()) return;
    fputs("<ul class=\"letters\">\n", fp);
    for (int l : c.letters) {
        if (l == c.letter)
            fprintf(fp, "<li><a aria-current=\"page\">%s</a></li>\n", PlaceLetterName(l).c_str());
        else
            fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n",
                    ModernLink(page, PageOf(kPagePlacesLetter, l)).c_str(),
                    PlaceLetterName(l).c_str());
    }
    fputs("</ul>\n", fp);
}

} // namespace

int16_t WriteModernPlacePage(const PlaceContent &c) {
    ModernPage page;
    page.title = IsolatedText(c.fullName);
    page.description = page.title;
    FILE *fp = OpenModernPage(PageOf(kPagePlace, c.number), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlName(c.name).c_str());
    if (!c.above.empty()) {
        fputs("<p class=\"place-above\">In ", fp);
        for (size_t k = 0; k < c.above.size(); ++k)
            fprintf(fp, "%s<a href=\"%s\">%s</a>", k ? ", " : "",
                    ModernLink(page, c.above[k].page).c_str(), HtmlName(c.above[k].name).c_str());
        fputs("</p>\n", fp);
    }
    if (!c.latitude.empty()) {
        fprintf(fp, "<p class=\"coordinates\">%s, %s</p>\n",
                CoordinateText(c.latitude, true, strDegree).c_str(),
                CoordinateText(c.longitude, false, strDegree).c_str());
        if (c.fMap) {
            MapWriter map{fp, page};
            map.Open("Map of " + IsolatedText(c.fullName));
            map.Add(c.fullName, kNoPage, c.latitude, c.longitude);
            map.Close();
        }
    }
    bool fBelow = false;
    c.forEachBelow([&](const PlaceLink &b) {
        if (!fBelow)
            fprintf(fp, "<h2>Places in %s</h2>\n<ul class=\"places\">\n", HtmlName(c.name).c_str());
        fBelow = true;
        fprintf(fp, "<li><a href=\"%s\">%s</a> (%ld)</li>\n", ModernLink(page, b.page).c_str(),
                HtmlName(b.name).c_str(), b.count);
    });
    if (fBelow) fputs("</ul>\n", fp);
    bool fEvents = false;
    c.forEachEvent([&](const PlaceEvent &e) {
        if (!fEvents) fputs("<h2>Events</h2>\n<ul class=\"place-events\">\n", fp);
        fEvents = true;
        fprintf(fp, "<li>%s", HtmlUtf8(e.label).c_str());
        if (!e.date.empty()) fprintf(fp, " %s", HtmlUtf8(DateInWords(e.date.c_str())).c_str());
        fprintf(fp, ": <a href=\"%s\">%s</a></li>\n", ModernLink(page, e.page).c_str(),
                HtmlName(ShownNameOr(e.who)).c_str());
    });
    if (fEvents) fputs("</ul>\n", fp);
    return CloseModernPage(fp, page);
}

int16_t WriteModernPlacesIndex(const PlacesIndexContent &c) {
    ModernPage page;
    page.title = c.letter ? "Places: " + PlaceLetterName(c.letter) : "Places";
    page.description = "Every place of the tree, " + std::to_string(c.places) + " in all";
    if (c.letter) page.description = "The places of the tree under " + PlaceLetterName(c.letter);
    PageRef self = c.letter ? PageOf(kPagePlacesLetter, c.letter) : PageOf(kPagePlaces);
    FILE *fp = OpenModernPage(self, page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(page.title).c_str());
    WriteLetters(fp, page, c);
    if (!c.letter && c.fMap) {
        MapWriter map{fp, page};
        map.Open("Map of the places");
        c.forEachMapped(
            [&](const MappedPlace &p) { map.Add(p.fullName, p.page, p.latitude, p.longitude); });
        map.Close();
    }
    if (c.letter || c.letters.empty()) {
        fputs("<ul class=\"places\">\n", fp);
        c.forEachTop([&](const PlaceLink &p) {
            fprintf(fp, "<li><a href=\"%s\">%s</a> (%ld)</li>\n", ModernLink(page, p.page).c_str(),
                    HtmlName(p.name).c_str(), p.count);
        });
        fputs("</ul>\n", fp);
    }
    return CloseModernPage(fp, page);
}
