// The classic place page and places index, written from their models
// (place_pages.cpp): the place's whole name, the places it lies in, the places
// in it with their counts, and its events, each a line.
#include <string>

#include "conversion/site/places.h"

int16_t WriteClassicPlacePage(const PlaceContent &c) {
    const PageRef self = PageOf(kPagePlace, c.number);
    std::string whole = HtmlText(c.fullName.c_str());
    FILE *fp = OpenPage(kPagePlace, c.number, whole.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<HR NOSHADE SIZE=3><CENTER><B>%s</B></CENTER>\n<HR NOSHADE SIZE=3>\n",
            whole.c_str());
    if (!c.above.empty()) {
        fputs("In", fp);
        for (size_t k = 0; k < c.above.size(); ++k)
            fprintf(fp, "%s <A HREF=\"%s\">%s</A>", k ? "," : "",
                    HtmlText(strHref(self, c.above[k].page).c_str()).c_str(),
                    HtmlText(c.above[k].name.c_str()).c_str());
        fputs("<BR>\n", fp);
    }
    bool fBelow = false;
    c.forEachBelow([&](const PlaceLink &b) {
        if (!fBelow) fprintf(fp, "<P><B>Places in %s</B><BR>\n", HtmlText(c.name.c_str()).c_str());
        fBelow = true;
        fprintf(fp, "<A HREF=\"%s\">%s</A> (%ld)<BR>\n",
                HtmlText(strHref(self, b.page).c_str()).c_str(), HtmlText(b.name.c_str()).c_str(),
                b.count);
    });
    bool fEvents = false;
    c.forEachEvent([&](const PlaceEvent &e) {
        if (!fEvents) fputs("<P><B>Events</B><BR>\n", fp);
        fEvents = true;
        fprintf(fp, "%s", HtmlText(e.label.c_str()).c_str());
        if (!e.date.empty()) fprintf(fp, " %s", HtmlText(e.date.c_str()).c_str());
        fprintf(fp, " <A HREF=\"%s\">%s</A><BR>\n", HtmlText(strHref(self, e.page).c_str()).c_str(),
                HtmlText(e.who.c_str()).c_str());
    });
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}

int16_t WriteClassicPlacesIndex(const PlacesIndexContent &c) {
    const PageRef self = PageOf(kPagePlaces);
    FILE *fp = OpenPage(kPagePlaces, 0, "Places Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<CENTER><H1>Places</H1></CENTER><HR NOSHADE SIZE=2>\n", fp);
    c.forEachTop([&](const PlaceLink &p) {
        fprintf(fp, "<A HREF=\"%s\">%s</A> (%ld)<BR>\n",
                HtmlText(strHref(self, p.page).c_str()).c_str(), HtmlText(p.name.c_str()).c_str(),
                p.count);
    });
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
