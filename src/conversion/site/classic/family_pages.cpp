// The family group pages: one page per family record, showing the couple with
// their births, marriage and deaths, links to parents and other marriages, the
// children, links to note, pedigree and photo pages, and the footnoted sources.
// The first page stage of a run; the other pages link into these.
#include <string>

#include "conversion/site/site.h"

namespace {

enum Role { kHusband, kWife, kChild };

// The text of one person section, composed before its lines are written.
// Fields grow as needed, so no name or link is ever cut.
struct PersonFields {
    std::string iname, nsource;
    std::string bdate, bplace, bsource;
    std::string mdate, mplace, msource;
    std::string ddate, dplace, dsource;
    std::string father, mother, spouses;
    std::string note, pedigree, photoline;
    // With `facts` 'Y': the lines of the person's facts, and in the husband's
    // section those of the page's family, composed in the order shown.
    std::string facts, familyfacts;
};

// "<A HREF=\"href\">text</a>": the lower-case close used by every link on the
// page except the child's name.
std::string Link(const char *href, const std::string &text) {
    return "<A HREF=\"" + HtmlText(href) + "\">" + text + "</a>";
}

std::string ShownName(int32_t person) {
    return HtmlText(format_name(ShownNameOf(person)));
}

// The facts' marks: the husband's begin with a blank, the wife's and the
// children's do not; every one ends with a blank.
std::string FactMark(int32_t source, Role role, const std::string &page) {
    return strFootnoteMark(source, role == kHusband, true, page.c_str());
}

void FillName(PersonFields &p, const ShownPerson &shown, Role role, const CitedPages &pages) {
    const individual &r = shown.r;
    if (sources == 'Y' && r.nsourceno != 0)
        p.nsource = strFootnoteMark(r.nsourceno, true, false, pages.name.c_str());
    std::string name = HtmlText(format_name(r.name));
    if (role == kChild) {
        int32_t own = r.fams[0];
        if (own != 0)
            p.iname =
                "<A HREF=\"" + HtmlText(strPageName(kPageFamily, own)) + "\">" + name + "</A>";
        else
            p.iname = name;
        p.iname += p.nsource;
        return;
    }
    p.iname = "<B>" + name + "</B>" + p.nsource;
    if (shown.fSoundex) p.iname += " " + HtmlText(Soundex(strSurname(r.name)));
}

// The marriage line: the page's own family for the husband, the first own
// family for a child; the wife has none.
void FillMarriage(PersonFields &p, const individual &person, Role role, int32_t F) {
    int32_t fam = 0;
    if (role == kHusband)
        fam = F;
    else if (role == kChild && person.fams[0] > 0)
        fam = person.fams[0];
    if (fam == 0) return;
    const ShownFamily shown = ShowFamily(fam);
    p.mdate = shown.r.marrieddate;
    p.mplace = shown.r.marriedplace;
    if (sources == 'Y' && shown.r.msourceno != 0)
        p.msource = FactMark(shown.r.msourceno, role, FamilyCitedPages(fam).marriage);
}

void FillParents(PersonFields &p, int32_t person) {
    int32_t parents = indvfamc(person, 0);
    if (parents == 0) return;
    const char *page = strPageName(kPageFamily, parents);
    if (famhusb(parents) != 0) p.father = Link(page, ShownName(famhusb(parents)));
    if (famwife(parents) != 0) p.mother = Link(page, ShownName(famwife(parents)));
}

// Links to the person's other families, each under the partner's name.
void FillSpouses(PersonFields &p, int32_t person, Role role, int32_t F) {
    for (int16_t k = 0; k < kSlots; ++k) {
        int32_t fam = indvfams(person, k);
        if (fam == F) continue;
        if (role == kChild ? fam <= 0 : fam == 0) continue;
        int32_t partner;
        if (role == kHusband)
            partner = famwife(fam);
        else if (role == kWife)
            partner = famhusb(fam);
        else
            partner = famhusb(fam) == person ? famwife(fam) : famhusb(fam);
        std::string shown = partner != 0 ? ShownName(partner) : std::string("?");
        p.spouses += Link(strPageName(kPageFamily, fam), shown) + "  ";
    }
}

void FillLinks(PersonFields &p, const ShownPerson &shown, int32_t person) {
    p.note = strNoteLink(shown);
    if (fInPedigreeList(person) == 1)
        p.pedigree = Link(strPageLink(kPagePedigree, person, kPageFamily), spedigree) + "  ";
    if (HasDescendantChart(person))
        p.pedigree += Link(strPageLink(kPageDescendants, person, kPageFamily), sdescendants) + "  ";
    p.photoline = strPhotoLine(shown);
}

// Fills the fields in the order that numbers the page's footnotes: name,
// birth, marriage, death.
PersonFields FillPerson(int32_t person, Role role, int32_t F) {
    PersonFields p;
    if (person <= 0) {
        if (role == kHusband) p.familyfacts = FamilyFactLines(F, true);
        return p;
    }
    const ShownPerson shown = ShowPerson(person);
    const individual &r = shown.r;
    const CitedPages pages = PersonCitedPages(person);
    FillName(p, shown, role, pages);
    p.bdate = r.birthdate;
    p.bplace = r.birthplace;
    if (sources == 'Y' && r.bsourceno != 0) p.bsource = FactMark(r.bsourceno, role, pages.birth);
    FillMarriage(p, r, role, F);
    if (role == kHusband) p.familyfacts = FamilyFactLines(F, true);
    p.ddate = r.deathdate;
    p.dplace = r.deathplace;
    if (sources == 'Y' && r.dsourceno != 0) p.dsource = FactMark(r.dsourceno, role, pages.death);
    p.facts = PersonFactLines(person, role == kHusband);
    if (role != kChild) FillParents(p, person);
    FillSpouses(p, person, role, F);
    FillLinks(p, shown, person);
    return p;
}

void WriteLabelled(FILE *fp, const char *label, size_t width, const char *colon,
                   const std::string &value) {
    fprintf(fp, "%s%s%s\n", PadLeft(label, width).c_str(), colon, value.c_str());
}

void WriteFacts(FILE *fp, const PersonFields &p, bool fMarriage) {
    WriteDateAndPlace(fp, sborn, p.bdate.c_str(), sat, p.bplace.c_str(), p.bsource.c_str());
    if (fMarriage)
        WriteDateAndPlace(fp, smarried, p.mdate.c_str(), sat, p.mplace.c_str(), p.msource.c_str());
    fputs(p.familyfacts.c_str(), fp);
    WriteDateAndPlace(fp, sdied, p.ddate.c_str(), sat, p.dplace.c_str(), p.dsource.c_str());
    fputs(p.facts.c_str(), fp);
}

void WriteLinkLines(FILE *fp, const PersonFields &p) {
    fputs((p.pedigree + p.note).c_str(), fp);
    fputs(p.photoline.c_str(), fp);
}

void WriteSpouse(FILE *fp, const char *label, const PersonFields &p, bool fMarriage) {
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteLabelled(fp, label, 7, ": ", p.iname);
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteFacts(fp, p, fMarriage);
    WriteLabelled(fp, sfather, 7, ":", p.father);
    WriteLabelled(fp, smother, 7, ":", p.mother);
    WriteLabelled(fp, sospouses, 21, ": ", p.spouses);
    WriteLinkLines(fp, p);
}

void WriteChildren(FILE *fp, int32_t F) {
    if (famchild(F, 0) != 0) fprintf(fp, "<B>%s</B>\n", schildren);
    for (int16_t k = 0; k < kSlots; ++k) {
        int32_t child = famchild(F, k);
        if (child <= 0) continue;
        PersonFields p = FillPerson(child, kChild, F);
        fputs("<HR NOSHADE SIZE=1>", fp);
        WriteLabelled(fp, sname, 7, ": ", p.iname);
        WriteFacts(fp, p, true);
        WriteLabelled(fp, sspouses, 7, ": ", p.spouses);
        WriteLinkLines(fp, p);
    }
    fputs("<HR NOSHADE SIZE=1>", fp);
}

int16_t WriteFamilyPage(int32_t F) {
    ClearFootnotes();
    std::string title = HtmlText(strFamilyPageTitle(famhusb(F), famwife(F)));
    FILE *fp = OpenPage(kPageFamily, F, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    WriteFamilyStructuredData(fp, F);
    fputs("<PRE>\n", fp);
    WriteSpouse(fp, shusband, FillPerson(famhusb(F), kHusband, F), true);
    WriteSpouse(fp, swife, FillPerson(famwife(F), kWife, F), false);
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteChildren(fp, F);
    WriteSourceList(fp);
    int32_t noteno = ShowFamily(F).r.noteno;
    if (notes == 'Y' && fNoteShown(kFamilyNotes, noteno))
        fprintf(fp, "<A HREF=\"%s\">%s</a>\n",
                HtmlText(strPageLink(kPageFamilyNotes, noteno, kPageFamily)).c_str(), sfnotes);
    fputs("</PRE>\n", fp);
    return ClosePage(fp, 'Y', "../");
}

} // namespace

std::string strNoteLink(const ShownPerson &shown) {
    int32_t noteno = shown.r.noteno;
    if (notes != 'Y' || !fNoteShown(kIndividualNotes, noteno)) return "";
    return Link(strPageLink(kPageIndividualNotes, noteno, kPageFamily), snotes) + "  ";
}

std::string strPhotoLine(const ShownPerson &shown) {
    if (photos != 'Y') return "";
    std::string line;
    for (int16_t k = 0; k < kSlots; ++k) {
        int32_t photo = shown.r.photo[k];
        if (photo == 0 || !fPhotoShown(photo)) continue;
        line += " <a href=\"" + HtmlText(strPageLink(kPagePhoto, photo, kPageFamily)) + "\">" +
                std::to_string(k + 1) + "</a>";
    }
    return line.empty() ? line : std::string(sphotos) + ":" + line + "\n";
}

int16_t BuildFamilyGroupRecords() {
    Log(">BuildFamilyGroupRecords");
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        int32_t F = readfamrec(h);
        if (F == 0) continue; // no family record at this position
        int16_t rc = WriteFamilyPage(F);
        if (rc != RC_OK) return rc;
        if (h % 100 == 0) ReportProgress("Family pages", h, lFamilyCount);
    }
    ReportProgress("Family pages", lFamilyCount, lFamilyCount);
    Log("<BuildFamilyGroupRecords");
    return RC_OK;
}
