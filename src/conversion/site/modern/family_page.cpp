// The modern family group page: a heading with the couple's names, a section
// per partner with its events as rows (label, date and place in words, footnote
// marks that link their own entries), the children, and the sources, written
// from the page's content model (content/family.cpp). Only events that exist
// are shown.
#include <string>

#include "conversion/site/content/content.h"
#include "conversion/site/modern/modern.h"

namespace {

// The page being written, from which its links go.
PageRef self;

std::string Href(PageKindId kind, int32_t n) {
    return HtmlUtf8(strHref(self, PageOf(kind, n)));
}

std::string FamilyLink(int32_t fam, const std::string &text) {
    return "<a href=\"" + Href(kPageFamily, fam) + "\">" + text + "</a>";
}

// A person's own events; a child's marriage is of the child's own family. The
// page's family has its events in a section of its own (WriteFamilyEvents).
// "PHOTOS: 1 2" as an item of a links list, each number linking its photo page.
std::vector<std::string> PhotoItems(const std::vector<PersonContent::Photo> &photos) {
    if (photos.empty()) return {};
    std::string list;
    for (const PersonContent::Photo &ph : photos)
        list +=
            " <a href=\"" + Href(kPagePhoto, ph.photo) + "\">" + std::to_string(ph.slot) + "</a>";
    return {HtmlUtf8(ModernLabel(sphotos)) + ":" + list};
}

void WriteEventsOf(FILE *fp, const PersonContent &p, Role role) {
    std::vector<const EventRow *> rows = {&p.birth};
    if (role == kChild) rows.push_back(&p.marriage);
    rows.push_back(&p.death);
    for (const EventRow &r : p.facts) rows.push_back(&r);
    WriteModernEvents(fp, rows, self);
}

// The marriage and the family's other events (the husband's section holds them),
// under a heading that carries the family record's own citations.
void WriteFamilyEvents(FILE *fp, const FamilyContent &c) {
    std::vector<const EventRow *> rows = {&c.husband.marriage};
    for (const EventRow &r : c.husband.familyFacts) rows.push_back(&r);
    bool fAny = !c.marks.empty() || !c.photos.empty(); // its own sources mark its heading
    for (const EventRow *r : rows) fAny = fAny || !r->Empty();
    if (!fAny) return;
    fprintf(fp, "<section>\n<h2>%s%s</h2>\n", HtmlUtf8(sfamily).c_str(),
            ModernMarks(c.marks).c_str());
    WriteModernEvents(fp, rows, self);
    WriteModernList(fp, "links", PhotoItems(c.photos));
    fputs("</section>\n", fp);
}

// Parents, other families, and the note, chart and photo links, as one list.
void WriteLinks(FILE *fp, const PersonContent &p, Role role) {
    std::vector<std::string> items;
    if (p.parents && p.father != 0)
        items.push_back(HtmlUtf8(sfather) + ": " + FamilyLink(p.parents, HtmlName(p.fatherName)));
    if (p.parents && p.mother != 0)
        items.push_back(HtmlUtf8(smother) + ": " + FamilyLink(p.parents, HtmlName(p.motherName)));
    // A family of children only is still the way to their brothers and sisters.
    if (p.parents && p.father == 0 && p.mother == 0)
        items.push_back(HtmlUtf8(sfather) + ": " + FamilyLink(p.parents, "?"));
    if (!p.siblings.empty()) {
        std::string list;
        for (const PersonContent::Sibling &s : p.siblings)
            list += std::string(list.empty() ? " " : ", ") + "<a href=\"" +
                    HtmlUtf8(strHref(self, s.page)) + "\">" + HtmlName(ShownNameOr(s.name)) +
                    "</a>";
        items.push_back(HtmlUtf8(ssiblings) + ":" + list);
    }
    if (!p.spouses.empty()) {
        std::string list;
        for (const PersonContent::Spouse &s : p.spouses) {
            if (!list.empty()) list += ", ";
            list +=
                FamilyLink(s.family, s.partner != 0 ? HtmlName(s.partnerName) : std::string("?"));
        }
        items.push_back(HtmlUtf8(role == kChild ? sspouses : sospouses) + ": " + list);
    }
    if (p.fPedigree)
        items.push_back("<a href=\"" + Href(kPagePedigree, p.person) + "\">" +
                        HtmlUtf8(ModernLabel(spedigree)) + "</a>");
    if (p.fDescendants)
        items.push_back("<a href=\"" + Href(kPageDescendants, p.person) + "\">" +
                        HtmlUtf8(sdescendants) + "</a>");
    if (p.noteno && p.shortNote.empty())
        items.push_back("<a href=\"" + Href(kPageIndividualNotes, p.noteno) + "\">" +
                        HtmlUtf8(ModernLabel(snotes)) + "</a>");
    for (const std::string &item : PhotoItems(p.photos)) items.push_back(item);
    if (!p.shortNote.empty()) fputs(ModernNote(p.shortNote).c_str(), fp);
    WriteModernList(fp, "links", items);
}

std::string Heading(const PersonContent &p, const char *role) {
    std::string h = "<span class=\"role\">" + HtmlUtf8(role) + "</span> ";
    h += HtmlName(ShownNameOr(p.name));
    h += ModernMarks(p.nameMarks);
    if (p.fSoundex) h += " <span class=\"soundex\">" + HtmlUtf8(p.soundex) + "</span>";
    return h;
}

void WritePartner(FILE *fp, const PersonContent &p, const char *role, Role r) {
    if (!p.person) return;
    fprintf(fp, "<section>\n<h2>%s</h2>\n", Heading(p, role).c_str());
    WriteEventsOf(fp, p, r);
    WriteLinks(fp, p, r);
    fputs("</section>\n", fp);
}

void WriteChildren(FILE *fp, const FamilyContent &c) {
    if (!c.fChildren) return;
    fprintf(fp, "<section>\n<h2>%s</h2>\n", HtmlUtf8(ModernLabel(schildren)).c_str());
    c.forEachChild([fp](const PersonContent &p) {
        std::string name = HtmlName(ShownNameOr(p.name));
        if (p.ownFamily > 0) name = FamilyLink(p.ownFamily, name);
        fprintf(fp, "<h3>%s%s</h3>\n", name.c_str(), ModernMarks(p.nameMarks).c_str());
        WriteEventsOf(fp, p, kChild);
        WriteLinks(fp, p, kChild);
        return int16_t(RC_OK);
    });
    fputs("</section>\n", fp);
}

// "Walter Thornbury and Nora Quinn": the partners there are.
std::string Couple(const FamilyContent &c) {
    if (c.husband.person && c.wife.person)
        return IsolatedText(ShownNameOr(c.husband.name)) + " " + sand + " " +
               IsolatedText(ShownNameOr(c.wife.name));
    if (c.husband.person) return IsolatedText(ShownNameOr(c.husband.name));
    if (c.wife.person) return IsolatedText(ShownNameOr(c.wife.name));
    return "?";
}

} // namespace

int16_t WriteModernFamilyPage(const FamilyContent &c) {
    ModernPage page;
    page.title = Couple(c);
    page.description =
        page.title + ": " + sborn + ", " + smarried + ", " + sdied + ", " + ModernLabel(schildren);
    page.structuredData = c.structuredData;
    self = PageOf(kPageFamily, c.family);
    FILE *fp = OpenModernPage(self, page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(page.title).c_str());
    WritePartner(fp, c.husband, shusband, kHusband);
    WritePartner(fp, c.wife, swife, kWife);
    WriteFamilyEvents(fp, c);
    WriteChildren(fp, c);
    WriteModernSourceList(fp, page, c.citations());
    if (!c.shortNote.empty())
        fprintf(fp, "<section>\n<h2>%s</h2>\n%s</section>\n",
                HtmlUtf8(ModernLabel(sfnotes)).c_str(), ModernNote(c.shortNote).c_str());
    else if (c.noteno)
        fprintf(fp, "<p><a href=\"%s\">%s</a></p>\n", Href(kPageFamilyNotes, c.noteno).c_str(),
                HtmlUtf8(ModernLabel(sfnotes)).c_str());
    return CloseModernPage(fp, page);
}
