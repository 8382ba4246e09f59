// The modern place page and places index, written from their models
// (place_pages.cpp): the place's name and whole name, the places it lies in, the
// places in it with their counts, and its events in date order.
#include <string>

#include "conversion/site/modern/modern.h"
#include "conversion/site/places.h"

int16_t WriteModernPlacePage(const PlaceContent &c) {
    ModernPage page;
    page.title = c.fullName;
    page.description = c.fullName;
    FILE *fp = OpenModernPage(PageOf(kPagePlace, c.number), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(c.name).c_str());
    if (!c.above.empty()) {
        fputs("<p class=\"place-above\">In ", fp);
        for (size_t k = 0; k < c.above.size(); ++k)
            fprintf(fp, "%s<a href=\"%s\">%s</a>", k ? ", " : "",
                    ModernLink(page, c.above[k].page).c_str(), HtmlUtf8(c.above[k].name).c_str());
        fputs("</p>\n", fp);
    }
    bool fBelow = false;
    c.forEachBelow([&](const PlaceLink &b) {
        if (!fBelow)
            fprintf(fp, "<h2>Places in %s</h2>\n<ul class=\"places\">\n", HtmlUtf8(c.name).c_str());
        fBelow = true;
        fprintf(fp, "<li><a href=\"%s\">%s</a> (%ld)</li>\n", ModernLink(page, b.page).c_str(),
                HtmlUtf8(b.name).c_str(), b.count);
    });
    if (fBelow) fputs("</ul>\n", fp);
    bool fEvents = false;
    c.forEachEvent([&](const PlaceEvent &e) {
        if (!fEvents) fputs("<h2>Events</h2>\n<ul class=\"place-events\">\n", fp);
        fEvents = true;
        fprintf(fp, "<li>%s", HtmlUtf8(e.label).c_str());
        if (!e.date.empty()) fprintf(fp, " %s", HtmlUtf8(DateInWords(e.date.c_str())).c_str());
        fprintf(fp, ": <a href=\"%s\">%s</a></li>\n", ModernLink(page, e.page).c_str(),
                HtmlUtf8(e.who).c_str());
    });
    if (fEvents) fputs("</ul>\n", fp);
    return CloseModernPage(fp, page);
}

int16_t WriteModernPlacesIndex(const PlacesIndexContent &c) {
    ModernPage page;
    page.title = "Places";
    page.description = "Every place of the tree, " + std::to_string(c.places) + " in all";
    FILE *fp = OpenModernPage(PageOf(kPagePlaces), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<h1>Places</h1>\n<ul class=\"places\">\n", fp);
    c.forEachTop([&](const PlaceLink &p) {
        fprintf(fp, "<li><a href=\"%s\">%s</a> (%ld)</li>\n", ModernLink(page, p.page).c_str(),
                HtmlUtf8(p.name).c_str(), p.count);
    });
    fputs("</ul>\n", fp);
    return CloseModernPage(fp, page);
}
