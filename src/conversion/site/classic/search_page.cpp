// The search page of a classic site: a small HTML5 frame of its own (lang,
// landmarks, a phone's width) in the classic pages' character set, kept as the
// first search page was written, with its texts in English.
#include "conversion/site/content/content.h"

// Writes the search page as fixed HTML with a few values filled in: the links home and to the
// surnames, the date and version in the footer, and the scripts. Unlike the other classic writers
// it prints its own doctype, head and body end, so it gives OpenPage no title and calls ClosePage
// without a PageRef. The form and the empty result list are only a shell, and a noscript text
// leads readers without JavaScript to the surnames page.
int16_t WriteClassicSearchPage(const SearchContent &c) {
    const PageRef self = PageOf(kPageSearch);
    FILE *fp = OpenPage(kPageSearch, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    // Escaped once here, because both the navigation and the noscript text link to it.
    const std::string surnames = HtmlText(strHref(self, c.surnames).c_str());
    fputs("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
          "<meta charset=\"windows-1252\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>Search</title>\n",
          fp);
    // With SITEURL the page names its own address, as modern pages do.
    if (siteurl[0])
        fprintf(fp, "<link rel=\"canonical\" href=\"%s\">\n",
                HtmlText(strSiteAddress(strPagePath(self)).c_str()).c_str());
    fputs("<style>body{font-family:sans-serif;margin:1em auto;max-width:40em;padding:0 1em}"
          "input{font-size:1.1em;max-width:100%}nav a{margin-right:1em}</style>\n"
          "</head>\n<body>\n",
          fp);
    fprintf(fp, "<nav aria-label=\"Site\"><a href=\"%s\">%s</a> <a href=\"%s\">%s</a></nav>\n",
            HtmlText(home).c_str(), shome, surnames.c_str(), ssurnames);
    fputs("<main>\n<h1>Search</h1>\n"
          "<form role=\"search\" action=\"#\" id=\"search-form\">\n"
          "<label for=\"search-box\">Name or year</label>\n"
          "<input type=\"search\" id=\"search-box\" name=\"q\" autocomplete=\"off\" "
          "spellcheck=\"false\">\n"
          "</form>\n"
          "<p>Type the start of any words of a name, in any order (john smi, van buren); a year "
          "finds the people born or died within five years of it (1850); a surname after ~ "
          "finds the surnames that sound alike (~meier).</p>\n"
          "<p id=\"search-status\" role=\"status\" aria-live=\"polite\"></p>\n"
          "<ol id=\"search-results\"></ol>\n",
          fp);
    fprintf(fp,
            "<noscript><p>This search needs JavaScript, which is off in this browser. Every "
            "person is listed on the <a href=\"%s\">surnames page</a> and the names "
            "pages it leads to.</p></noscript>\n</main>\n",
            surnames.c_str());
    fputs("<footer><p>This page was created on ", fp);
    WriteCreditDate(fp);
    fprintf(fp, " by <a href=\"%s\">%s</a></p></footer>\n", kinloom, strVersion);
    // Plain script tags run in document order, so this script runs before the index files below,
    // and the form and result list above it are already parsed.
    fprintf(fp, "<script src=\"%s\"></script>\n",
            HtmlText(strHref(self, c.script).c_str()).c_str());
    // These are file names and not PageRefs, so they are only escaped and do not go through
    // strHref.
    for (const std::string &file : c.index)
        fprintf(fp, "<script src=\"%s\"></script>\n", HtmlText(file.c_str()).c_str());
    fputs("</body>\n</html>\n", fp);
    return ClosePage(fp);
}
