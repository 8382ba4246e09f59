// The search page of a modern site, in the modern frame: its heading, the box
// (filled from the address's ?q=, which the search box of every other page
// sends), the hint, the status line and the list the script fills, and for a
// browser without JavaScript the way to the surnames. Every text is a label.
#include "conversion/site/modern/modern.h"

int16_t WriteModernSearchPage(const SearchContent &c) {
    ModernPage page;
    page.title = ModernLabel(ssearch);
    page.description = ssearchhelp;
    FILE *fp = OpenModernPage(PageOf(kPageSearch), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(page.title).c_str());
    fprintf(fp,
            "<form role=\"search\" action=\"#\" id=\"search-form\">\n"
            "<label for=\"search-box\">%s</label>\n"
            "<input type=\"search\" id=\"search-box\" name=\"q\" autocomplete=\"off\" "
            "spellcheck=\"false\">\n</form>\n",
            HtmlUtf8(ssearchbox).c_str());
    if (ssearchhelp[0]) fprintf(fp, "<p>%s</p>\n", HtmlUtf8(ssearchhelp).c_str());
    fputs("<p id=\"search-status\" role=\"status\" aria-live=\"polite\"></p>\n"
          "<ol id=\"search-results\"></ol>\n",
          fp);
    fprintf(fp, "<noscript><p>%s <a href=\"%s\">%s</a>.</p></noscript>\n",
            HtmlUtf8(snoscript).c_str(), ModernLink(page, c.surnames).c_str(),
            HtmlUtf8(ModernLabel(ssurnames)).c_str());
    fprintf(fp, "<script src=\"%s\"></script>\n", ModernLink(page, c.script).c_str());
    for (const std::string &file : c.index)
        fprintf(fp, "<script src=\"%s\"></script>\n", HtmlUtf8(file).c_str());
    return CloseModernPage(fp, page);
}
