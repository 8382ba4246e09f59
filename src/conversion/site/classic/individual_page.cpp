// The individual page: the page of a person who belongs to no family group, so
// that every link to the person has a target, with the links to the person's
// note and photo pages. Written once, by the names pages, for every individual
// whose landing page is their own page, named or not.
#include <string>

#include "conversion/site/site.h"

int16_t BuildIndividualPage(int32_t i) {
    Log(">BuildIndividualPage");
    ClearFootnotes();
    const ShownPerson shown = ShowPerson(i);
    const individual &r = shown.r;
    std::string name = HtmlText(format_name(r.name));
    FILE *fp = OpenPage(kPageIndividual, i, name.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    WriteIndividualStructuredData(fp, i);
    fputs("<PRE>\n", fp);

    // Footnotes are numbered name, birth, death, then the facts (`facts` 'Y').
    const CitedPages pages = PersonCitedPages(i);
    std::string iname = name;
    if (sources == 'Y' && r.nsourceno != 0)
        iname += strFootnoteMark(r.nsourceno, true, false, pages.name.c_str());
    if (shown.fSoundex) iname += " " + HtmlText(Soundex(strSurname(r.name)));
    std::string bsource, dsource;
    if (sources == 'Y' && r.bsourceno != 0)
        bsource = strFootnoteMark(r.bsourceno, true, true, pages.birth.c_str());
    if (sources == 'Y' && r.dsourceno != 0)
        dsource = strFootnoteMark(r.dsourceno, true, true, pages.death.c_str());
    const std::string factLines = PersonFactLines(i, true);

    fputs("<HR NOSHADE SIZE=3>", fp);
    fprintf(fp, "<B>%s: %s</B>\n", PadLeft(sname, 7).c_str(), iname.c_str());
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteDateAndPlace(fp, sborn, r.birthdate, sat, r.birthplace, bsource.c_str());
    WriteDateAndPlace(fp, sdied, r.deathdate, sat, r.deathplace, dsource.c_str());
    fputs(factLines.c_str(), fp);
    // A person without a family group page is reached only here: the note and
    // photo pages are linked as a family group page links them.
    fputs((strNoteLink(shown) + strPhotoLine(shown)).c_str(), fp);
    fputs("\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    WriteSourceList(fp);
    fputs("</PRE>\n", fp);
    int16_t rc = ClosePage(fp, 'Y', "../");
    if (rc != RC_OK) return rc;
    Log("<BuildIndividualPage");
    return RC_OK;
}
