// The classic family group page: one preformatted block with the couple's
// aligned born, married and died lines, links to parents and other marriages,
// the children, links to note, pedigree and photo pages, and the footnoted
// sources, written from the page's content model (content/family.cpp).
#include <string>

#include "conversion/site/content/content.h"

namespace {

// "<A HREF=\"href\">text</a>": the lower-case close used by every link on the
// page except the child's name.
std::string Link(const std::string &href, const std::string &text) {
    return "<A HREF=\"" + HtmlText(href.c_str()) + "\">" + text + "</a>";
}

// The page being written, from which its links go.
PageRef self;

std::string Href(PageKindId kind, int32_t n) {
    return strHref(self, PageOf(kind, n));
}

// The marks of a birth, marriage or death: the husband's begin with a blank, the
// wife's and the children's do not; every one ends with a blank.
std::string EventMark(const EventRow &row, Role role) {
    return ClassicMarks(row.marks, role == kHusband, true);
}

std::string NameLine(const PersonContent &p, Role role) {
    if (!p.person) return "";
    std::string mark = ClassicMarks(p.nameMarks, true, false);
    std::string shown = HtmlText(p.name.c_str());
    if (role == kChild) {
        if (p.ownFamily != 0)
            return "<A HREF=\"" + HtmlText(Href(kPageFamily, p.ownFamily).c_str()) + "\">" + shown +
                   "</A>" + mark;
        return shown + mark;
    }
    std::string line = "<B>" + shown + "</B>" + mark;
    if (p.fSoundex) line += " " + HtmlText(p.soundex.c_str());
    return line;
}

std::string Spouses(const PersonContent &p) {
    std::string out;
    for (const PersonContent::Spouse &s : p.spouses)
        out += Link(Href(kPageFamily, s.family),
                    s.partner != 0 ? HtmlText(s.partnerName.c_str()) : std::string("?")) +
               "  ";
    return out;
}

// "PHOTOS: 1 2", each number linking its photo page, and a line end; "" for none.
std::string PhotoLinks(const std::vector<PersonContent::Photo> &photos) {
    std::string photoline;
    for (const PersonContent::Photo &ph : photos)
        photoline += " <a href=\"" + HtmlText(Href(kPagePhoto, ph.photo).c_str()) + "\">" +
                     std::to_string(ph.slot) + "</a>";
    return photoline.empty() ? "" : std::string(sphotos) + ":" + photoline + "\n";
}

std::string LinkLines(const PersonContent &p) {
    if (!p.person) return "";
    std::string out;
    if (p.fPedigree) out += Link(Href(kPagePedigree, p.person), spedigree) + "  ";
    if (p.fDescendants) out += Link(Href(kPageDescendants, p.person), sdescendants) + "  ";
    if (p.noteno) out += Link(Href(kPageIndividualNotes, p.noteno), snotes) + "  ";
    return out + PhotoLinks(p.photos);
}

// The colon is a parameter because Father and Mother take ":" and the other labels ": ". PadLeft
// leaves a label wider than the column uncut.
void WriteLabelled(FILE *fp, const char *label, size_t width, const char *colon,
                   const std::string &value) {
    fprintf(fp, "%s%s%s\n", PadLeft(label, width).c_str(), colon, value.c_str());
}

void WriteEvent(FILE *fp, const EventRow &row, Role role) {
    WriteDateAndPlace(fp, row.label.c_str(), row.date.c_str(), sat, row.place.c_str(),
                      EventMark(row, role).c_str(), strHref(self, row.placePage),
                      JoinedDetails(row));
}

void WriteFacts(FILE *fp, const PersonContent &p, Role role) {
    WriteEvent(fp, p.birth, role);
    if (role != kWife) WriteEvent(fp, p.marriage, role);
    fputs(ClassicFactLines(p.familyFacts, true, self).c_str(), fp);
    WriteEvent(fp, p.death, role);
    fputs(ClassicFactLines(p.facts, role == kHusband, self).c_str(), fp);
}

void WriteSpouse(FILE *fp, const char *label, const PersonContent &p, Role role) {
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteLabelled(fp, label, 7, ": ", NameLine(p, role));
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteFacts(fp, p, role);
    std::string page = p.parents ? Href(kPageFamily, p.parents) : "";
    WriteLabelled(fp, sfather, 7, ":",
                  p.parents && p.father != 0 ? Link(page, HtmlText(p.fatherName.c_str())) : "");
    WriteLabelled(fp, smother, 7, ":",
                  p.parents && p.mother != 0 ? Link(page, HtmlText(p.motherName.c_str())) : "");
    WriteLabelled(fp, sospouses, 21, ": ", Spouses(p));
    fputs(LinkLines(p).c_str(), fp);
}

void WriteChildren(FILE *fp, const FamilyContent &c) {
    if (c.fChildrenHeading) fprintf(fp, "<B>%s</B>\n", schildren);
    c.forEachChild([fp](const PersonContent &p) {
        fputs("<HR NOSHADE SIZE=1>", fp);
        WriteLabelled(fp, sname, 7, ": ", NameLine(p, kChild));
        WriteFacts(fp, p, kChild);
        WriteLabelled(fp, sspouses, 7, ": ", Spouses(p));
        fputs(LinkLines(p).c_str(), fp);
        return int16_t(RC_OK);
    });
    fputs("<HR NOSHADE SIZE=1>", fp);
}

} // namespace

int16_t WriteClassicFamilyPage(const FamilyContent &c) {
    int32_t F = c.family;
    std::string title = HtmlText(c.title.c_str());
    self = PageOf(kPageFamily, F);
    FILE *fp = OpenPage(kPageFamily, F, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs(c.structuredData.c_str(), fp);
    fputs("<PRE>\n", fp);
    WriteSpouse(fp, shusband, c.husband, kHusband);
    WriteSpouse(fp, swife, c.wife, kWife);
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteChildren(fp, c);
    // Sources and pictures of the family as a whole, after those of its people.
    if (!c.marks.empty()) WriteLabelled(fp, sfamily, 7, ":", ClassicMarks(c.marks, true, false));
    fputs(PhotoLinks(c.photos).c_str(), fp);
    WriteSourceList(fp, c.citations(), self);
    if (c.noteno)
        fprintf(fp, "<A HREF=\"%s\">%s</a>\n",
                HtmlText(Href(kPageFamilyNotes, c.noteno).c_str()).c_str(), sfnotes);
    fputs("</PRE>\n", fp);
    return ClosePage(fp, self);
}
