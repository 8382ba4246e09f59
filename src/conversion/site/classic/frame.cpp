// The classic page frame: the head with the fragment files, the BODY tag with
// the colours or the background picture, the aligned date-and-place line, the
// navigation line with the credit line.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "conversion/site/frame_parts.h"

int16_t ClosePage(FILE *fp, PageRef self) {
    WriteLinksLine(fp, self);
    fputs("</BODY>\n</HTML>\n", fp);
    return ClosePage(fp);
}

// Settings that stand in attributes (the picture, the addresses, the extension)
// are escaped there: a quote in one must not end its attribute.
void WriteHeaderInfo(FILE *fp) {
    if (CopyFragment(fp, kMeta)) fputs("\n", fp);
    fputs("</HEAD>\n", fp);
    if (background == 'G')
        fprintf(fp, "<BODY BACKGROUND=\"%s\" TEXT=\"#%s\" LINK=\"#%s\" VLINK=\"#%s\">\n",
                HtmlText(bgpic).c_str(), textc, linkc, vlinkc);
    else
        fprintf(fp, "<BODY BGCOLOR=\"#%s\" TEXT=\"#%s\" LINK=\"#%s\" VLINK=\"#%s\">\n", bgcolor,
                textc, linkc, vlinkc);
    if (CopyFragment(fp, kHeader)) fputs("<BR>\n", fp);
}

void BeginPage(FILE *fp, const char *title) {
    fputs("<HTML>\n<HEAD>\n", fp);
    fprintf(fp, "<TITLE>%s</TITLE>\n", title ? title : "");
    WriteHeaderInfo(fp);
}

std::string PadLeft(const char *text, size_t width) {
    std::string out;
    size_t shown = ShownLength(text);
    if (shown < width) out.assign(width - shown, ' ');
    out += text ? text : "";
    return out;
}

std::string PadRight(const char *text, size_t width) {
    std::string out = text ? text : "";
    size_t shown = ShownLength(text);
    if (shown < width) out.append(width - shown, ' ');
    return out;
}

std::string DateAndPlaceLine(const char *desc, const char *date, const char *at, const char *place,
                             const char *src, size_t dateWidth, const std::string &placeHref,
                             const std::string &details) {
    std::string shownDate = HtmlText(date);
    std::string shownPlace = HtmlText(place);
    if (!placeHref.empty() && !shownPlace.empty())
        shownPlace = "<A HREF=\"" + HtmlText(placeHref.c_str()) + "\">" + shownPlace + "</A>";
    if (!details.empty())
        shownPlace += (shownPlace.empty() ? "(" : " (") + HtmlText(details.c_str()) + ")";
    // A date as wide as its column, or wider, keeps one blank before the "at".
    std::string column = PadRight(shownDate.c_str(), dateWidth);
    if (ShownLength(shownDate.c_str()) >= dateWidth) column += ' ';
    return PadLeft(desc, 7) + ": " + column + (at ? at : "") + ": " + shownPlace + " " +
           (src ? src : "") + " \n";
}

void WriteDateAndPlace(FILE *fp, const char *desc, const char *date, const char *at,
                       const char *place, const char *src, const std::string &placeHref,
                       const std::string &details) {
    fputs(DateAndPlaceLine(desc, date, at, place, src, 17, placeHref, details).c_str(), fp);
}

// The entries of the navigation table that the classic frame shows, in one
// line; the page itself is not linked (the surnames page has no surnames link).
void WriteLinksLine(FILE *fp, PageRef self) {
    fputs("<CENTER><FONT SIZE=+2>", fp);
    bool fFirst = true;
    for (size_t k = 0; k < nNavEntries; ++k) {
        const NavEntry &e = aNavEntries[k];
        if (!fNavShown(e) || (e.page && e.page() == self)) continue;
        std::string href = e.page ? strHref(self, e.page()) : e.address();
        fprintf(fp, "%s<A HREF=\"%s\">%s</A>", fFirst ? "|&nbsp;" : "&nbsp;|&nbsp;",
                HtmlText(href.c_str()).c_str(), e.label);
        fFirst = false;
    }
    fputs("&nbsp;|</FONT></CENTER><BR>\n", fp);
    if (CopyFragment(fp, kFooter)) fputs("<BR>\n", fp);
    fputs("<CENTER><FONT SIZE=-1>This page was created on ", fp);
    WriteCreditDate(fp);
    if (kinloom[0])
        fprintf(fp, " by <A HREF=\"%s\">%s</A></FONT></CENTER>\n", HtmlText(kinloom).c_str(),
                strVersion);
    else
        fprintf(fp, " by %s</FONT></CENTER>\n", strVersion);
}
