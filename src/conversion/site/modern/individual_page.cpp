// The modern individual page: a heading with the person's name and life years,
// the events as rows, the note and photo links, and the sources, written from
// the page's content model (content/individual.cpp).
#include <string>

#include "conversion/site/modern/modern.h"

int16_t WriteModernIndividualPage(const PersonContent &p) {
    ModernPage page;
    page.title = ModernPersonTitle(p);
    page.description = page.title;
    page.structuredData = p.structuredData;
    FILE *fp = OpenModernPage(PageOf(kPageIndividual, p.person), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    std::string h1 = HtmlName(ShownNameOr(p.name)) + ModernMarks(p.nameMarks);
    if (p.fSoundex) h1 += " <span class=\"soundex\">" + HtmlUtf8(p.soundex) + "</span>";
    fprintf(fp, "<h1>%s</h1>\n", h1.c_str());
    std::vector<const EventRow *> rows = {&p.birth, &p.death};
    for (const EventRow &r : p.facts) rows.push_back(&r);
    WriteModernEvents(fp, rows, page.ref);
    std::vector<std::string> items;
    // The charts are linked from here too: for someone of no family this page is
    // the only one that leads to them.
    if (p.fPedigree)
        items.push_back("<a href=\"" + ModernLink(page, PageOf(kPagePedigree, p.person)) + "\">" +
                        HtmlUtf8(ModernLabel(spedigree)) + "</a>");
    if (p.fDescendants)
        items.push_back("<a href=\"" + ModernLink(page, PageOf(kPageDescendants, p.person)) +
                        "\">" + HtmlUtf8(sdescendants) + "</a>");
    if (p.noteno && p.shortNote.empty())
        items.push_back("<a href=\"" + ModernLink(page, PageOf(kPageIndividualNotes, p.noteno)) +
                        "\">" + HtmlUtf8(ModernLabel(snotes)) + "</a>");
    if (!p.photos.empty()) {
        std::string list;
        for (const PersonContent::Photo &ph : p.photos)
            list += " <a href=\"" + ModernLink(page, PageOf(kPagePhoto, ph.photo)) + "\">" +
                    std::to_string(ph.slot) + "</a>";
        items.push_back(HtmlUtf8(ModernLabel(sphotos)) + ":" + list);
    }
    if (!p.shortNote.empty()) fputs(ModernNote(p.shortNote).c_str(), fp);
    WriteModernList(fp, "links", items);
    WriteModernSourceList(fp, page, p.citations);
    return CloseModernPage(fp, page);
}
