// The classic individual page: the name line, the born and died lines and the
// facts in the aligned layout, the note and photo links, and the footnoted
// sources, written from the page's content model (content/individual.cpp).
#include <string>

#include "conversion/site/content/content.h"

// The note and photo links, as a family group page writes them.
static std::string LinkLines(const PersonContent &p, PageRef self) {
    std::string out;
    if (p.noteno)
        out += "<A HREF=\"" +
               HtmlText(strHref(self, PageOf(kPageIndividualNotes, p.noteno)).c_str()) + "\">" +
               snotes + "</a>  ";
    std::string photoline;
    for (const PersonContent::Photo &ph : p.photos)
        photoline += " <a href=\"" + HtmlText(strHref(self, PageOf(kPagePhoto, ph.photo)).c_str()) +
                     "\">" + std::to_string(ph.slot) + "</a>";
    if (!photoline.empty()) out += std::string(sphotos) + ":" + photoline + "\n";
    return out;
}

int16_t WriteClassicIndividualPage(const PersonContent &p) {
    int32_t i = p.person;
    const PageRef self = PageOf(kPageIndividual, i);
    std::string name = HtmlText(p.name.c_str());
    FILE *fp = OpenPage(kPageIndividual, i, name.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs(p.structuredData.c_str(), fp);
    fputs("<PRE>\n", fp);
    std::string iname = name;
    iname += ClassicMarks(p.nameMarks, true, false);
    if (p.fSoundex) iname += " " + HtmlText(p.soundex.c_str());
    std::string bsource = ClassicMarks(p.birth.marks, true, true);
    std::string dsource = ClassicMarks(p.death.marks, true, true);
    fputs("<HR NOSHADE SIZE=3>", fp);
    fprintf(fp, "<B>%s: %s</B>\n", PadLeft(sname, 7).c_str(), iname.c_str());
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteDateAndPlace(fp, sborn, p.birth.date.c_str(), sat, p.birth.place.c_str(), bsource.c_str(),
                      strHref(self, p.birth.placePage), JoinedDetails(p.birth));
    WriteDateAndPlace(fp, sdied, p.death.date.c_str(), sat, p.death.place.c_str(), dsource.c_str(),
                      strHref(self, p.death.placePage), JoinedDetails(p.death));
    fputs(ClassicFactLines(p.facts, true, self).c_str(), fp);
    // A person without a family group page is reached only here: the note and
    // photo pages are linked as a family group page links them.
    fputs(LinkLines(p, self).c_str(), fp);
    fputs("\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    WriteSourceList(fp, p.citations, self);
    fputs("</PRE>\n", fp);
    return ClosePage(fp, self);
}
