// The classic place page and places index, written from their models
// (place_pages.cpp): the place's whole name, the places it lies in, the places
// in it with their counts, and its events, each a line.
#include <string>

#include "conversion/site/places.h"

// Turns a place's model, or the index's model, into a classic HTML page through one FILE, which
// OpenPage gives and ClosePage takes back. Each writer first makes the PageRef of its own page,
// because strHref works out every link from that page to its target. Names, labels, dates and link
// addresses pass through HtmlText on the way out. The long lists arrive by callback, one entry at
// a time, and each entry becomes a line as it comes.
int16_t WriteClassicPlacePage(const PlaceContent &c) {
    const PageRef self = PageOf(kPagePlace, c.number);
    std::string whole = HtmlText(c.fullName.c_str());
    FILE *fp = OpenPage(kPagePlace, c.number, whole.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<HR NOSHADE SIZE=3><CENTER><B>%s</B></CENTER>\n<HR NOSHADE SIZE=3>\n",
            whole.c_str());
    if (!c.above.empty()) {
        fputs("In", fp);
        // The comma goes in front of every name but the first, so two places above read "In Leeds,
        // England".
        for (size_t k = 0; k < c.above.size(); ++k)
            fprintf(fp, "%s <A HREF=\"%s\">%s</A>", k ? "," : "",
                    HtmlText(strHref(self, c.above[k].page).c_str()).c_str(),
                    HtmlText(c.above[k].name.c_str()).c_str());
        fputs("<BR>\n", fp);
    }
    if (!c.latitude.empty())
        fprintf(fp, "Coordinates: %s, %s<BR>\n", CoordinateText(c.latitude, true, "&deg;").c_str(),
                CoordinateText(c.longitude, false, "&deg;").c_str());
    // The heading is written by the first entry, so a place with nothing in it gets none. The flag
    // stands outside the lambda and is captured by reference, to last from one call to the next.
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
        // The date brings its own leading space, so an undated event keeps a single space between
        // label and name.
        if (!e.date.empty()) fprintf(fp, " %s", HtmlText(e.date.c_str()).c_str());
        fprintf(fp, " <A HREF=\"%s\">%s</A><BR>\n", HtmlText(strHref(self, e.page).c_str()).c_str(),
                HtmlText(e.who.c_str()).c_str());
    });
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}

int16_t WriteClassicPlacesIndex(const PlacesIndexContent &c) {
    const PageRef self = c.letter ? PageOf(kPagePlacesLetter, c.letter) : PageOf(kPagePlaces);
    const std::string heading = c.letter ? "Places: " + PlaceLetterName(c.letter) : "Places";
    // The joined title is a temporary that lives to the end of this statement, long enough for the
    // call to read it.
    FILE *fp = OpenPage(self.kind, self.n,
                        c.letter ? ("Places Index Page " + PlaceLetterName(c.letter)).c_str()
                                 : "Places Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<CENTER><H1>%s</H1></CENTER><HR NOSHADE SIZE=2>\n", heading.c_str());
    if (!c.letters.empty()) {
        fputs("<CENTER>", fp);
        for (size_t k = 0; k < c.letters.size(); ++k) {
            int l = c.letters[k];
            fputs(k ? " " : "", fp);
            // The page's own letter is bold text and not a link. On the main index c.letter is 0,
            // so any nonzero letter is linked.
            if (l == c.letter)
                fprintf(fp, "<B>%s</B>", PlaceLetterName(l).c_str());
            else
                fprintf(fp, "<A HREF=\"%s\">%s</A>",
                        HtmlText(strHref(self, PageOf(kPagePlacesLetter, l)).c_str()).c_str(),
                        PlaceLetterName(l).c_str());
        }
        fputs("</CENTER><HR NOSHADE SIZE=1>\n", fp);
    }
    // A letter's page lists its places. The main index does so only when there are no letters;
    // otherwise it ends with the row of letters.
    if (c.letter || c.letters.empty())
        c.forEachTop([&](const PlaceLink &p) {
            fprintf(fp, "<A HREF=\"%s\">%s</A> (%ld)<BR>\n",
                    HtmlText(strHref(self, p.page).c_str()).c_str(),
                    HtmlText(p.name.c_str()).c_str(), p.count);
        });
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
