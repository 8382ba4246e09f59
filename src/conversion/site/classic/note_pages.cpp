// The classic note page: the header line naming and linking the note's owner,
// then the note's text, a break between two runs of lines, written from the
// page's content model (content/notes.cpp).
#include <string>

#include "conversion/site/content/content.h"

int16_t WriteClassicNotePage(const NoteContent &c) {
    std::string shown = HtmlText(c.owner.c_str());
    FILE *fp = OpenPage(c.kind, c.noteno, ("Notes for " + shown).c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    const PageRef self = PageOf(c.kind, c.noteno);
    std::string link = strHref(self, c.ownerPage);
    fprintf(fp, "<CENTER><B>%s <A HREF=\"%s\">%s</A></B></CENTER>\n", snotesfor,
            HtmlText(link.c_str()).c_str(), shown.c_str());
    fputs("<HR NOSHADE SIZE=3>\n", fp);
    // Text that runs on is escaped as one piece, so a reference split over two
    // lines stays whole.
    for (size_t k = 0; k < c.runs.size(); ++k) {
        if (k > 0) fputs("<BR>\n", fp);
        fputs(HtmlText(c.runs[k].c_str()).c_str(), fp);
    }
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
