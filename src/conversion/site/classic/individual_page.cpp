// The individual page: the page of a person who belongs to no family group, so
// that every link to the person has a target, with the links to the person's
// note and photo pages. Written once, by the names pages, for every individual
// whose landing page is their own page, named or not.
#include <string>

#include "conversion/site/site.h"

int16_t BuildIndividualPage(int32_t i) {
    Log(">BuildIndividualPage");
    ClearFootnotes();
    std::string name = HtmlText(format_name(indvname(i)));
    FILE *fp = OpenPage(kPageIndividual, i, name.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<PRE>\n", fp);

    // Footnotes are numbered name, birth, death, then the facts (`facts` 'Y').
    const CitedPages pages = PersonCitedPages(i);
    std::string iname = name;
    if (sources == 'Y' && indvnsourceno(i) != 0)
        iname += strFootnoteMark(indvnsourceno(i), true, false, pages.name.c_str());
    if (soundex == 'Y' && !fShownPrivately(i))
        iname += " " + HtmlText(Soundex(strSurname(indvname(i))));
    std::string bsource, dsource;
    if (sources == 'Y' && indvbsourceno(i) != 0)
        bsource = strFootnoteMark(indvbsourceno(i), true, true, pages.birth.c_str());
    if (sources == 'Y' && indvdsourceno(i) != 0)
        dsource = strFootnoteMark(indvdsourceno(i), true, true, pages.death.c_str());
    const std::string factLines = PersonFactLines(i, true);

    fputs("<HR NOSHADE SIZE=3>", fp);
    fprintf(fp, "<B>%s: %s</B>\n", PadLeft(sname, 7).c_str(), iname.c_str());
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteDateAndPlace(fp, sborn, indvbirthdate(i), sat, indvbirthplace(i), bsource.c_str());
    WriteDateAndPlace(fp, sdied, indvdeathdate(i), sat, indvdeathplace(i), dsource.c_str());
    fputs(factLines.c_str(), fp);
    // A person without a family group page is reached only here: the note and
    // photo pages are linked as a family group page links them.
    fputs((strNoteLink(i) + strPhotoLine(i)).c_str(), fp);
    fputs("\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    WriteSourceList(fp);
    fputs("</PRE>\n", fp);
    int16_t rc = ClosePage(fp, 'Y', "../");
    if (rc != RC_OK) return rc;
    Log("<BuildIndividualPage");
    return RC_OK;
}
