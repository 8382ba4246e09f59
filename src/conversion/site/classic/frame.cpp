// The classic page frame: the head with the fragment files, the BODY tag with
// the colours or the background picture, the aligned date-and-place line, the
// navigation line with the credit line.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "conversion/site/site_internal.h"

int16_t ClosePage(FILE *fp, char s, const char *linkpath) {
    WriteLinksLine(fp, s, linkpath);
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
                             const char *src, size_t dateWidth) {
    std::string shownDate = HtmlText(date);
    std::string shownPlace = HtmlText(place);
    // A date as wide as its column, or wider, keeps one blank before the "at".
    std::string column = PadRight(shownDate.c_str(), dateWidth);
    if (ShownLength(shownDate.c_str()) >= dateWidth) column += ' ';
    return PadLeft(desc, 7) + ": " + column + (at ? at : "") + ": " + shownPlace + " " +
           (src ? src : "") + " \n";
}

void WriteDateAndPlace(FILE *fp, const char *desc, const char *date, const char *at,
                       const char *place, const char *src) {
    fputs(DateAndPlaceLine(desc, date, at, place, src).c_str(), fp);
}

void WriteLinksLine(FILE *fp, char s, const char *path) {
    fprintf(fp, "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"%s\">%s</A>", HtmlText(home).c_str(),
            shome);
    if (email[0])
        fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"mailto:%s\">%s</A>", HtmlText(email).c_str(), semail);
    if (s == 'Y') {
        std::string ext = HtmlText(extension);
        if (subdirs == 'Y')
            fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"%ssurnames.%s\">%s</A>", path ? path : "",
                    ext.c_str(), ssurnames);
        else
            fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"surnames.%s\">%s</A>", ext.c_str(), ssurnames);
    }
    if (searchpage == 'Y')
        fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"%ssearch.%s\">SEARCH</A>",
                subdirs == 'Y' && path ? path : "", HtmlText(extension).c_str());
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
