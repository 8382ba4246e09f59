// The search page "search.htm" (SEARCH): a box whose words find people by the
// start of their names, a year or a Soundex code, answered by the script
// search.js from the index under search/ (outputs/search_index.cpp). The
// script and the index come from this run; without JavaScript the page says so
// and sends the visitor to the names pages.
#include <cstring>

#include "conversion/site/site_internal.h"

const EmbeddedAsset *FindAsset(const char *name) {
    for (size_t k = 0; k < nEmbeddedAssets; ++k)
        if (strcmp(aEmbeddedAssets[k].name, name) == 0) return &aEmbeddedAssets[k];
    return nullptr;
}

// Writes the asset of a kind named exactly (its prefix) into html.
static int16_t WriteAsset(PageKindId kind) {
    const EmbeddedAsset *asset = FindAsset(aPageKinds[kind].prefix);
    FILE *fp = OpenPage(kind, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    if (asset) fwrite(asset->text, 1, asset->length, fp);
    return ClosePage(fp);
}

// Until the modern frame carries it, the page has a small HTML5 frame of its
// own (a page kind of the modern site: lang, landmarks, a phone's width).
static void WriteSearchPage(FILE *fp) {
    const PageRef self = PageOf(kPageSearch);
    const std::string surnames = HtmlText(strHref(self, PageOf(kPageSurnames)).c_str());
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
    fprintf(fp, "<script src=\"%s\"></script>\n",
            HtmlText(strHref(self, PageOf(kPageSearchScript)).c_str()).c_str());
    fputs("<script src=\"search/index.js\"></script>\n"
          "<script src=\"search/words.js\"></script>\n"
          "</body>\n</html>\n",
          fp);
}

int16_t BuildSearchPage() {
    int16_t rc = WriteAsset(kPageSearchScript);
    if (rc != RC_OK) return rc;
    FILE *fp = OpenPage(kPageSearch, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    WriteSearchPage(fp);
    rc = ClosePage(fp);
    if (rc != RC_OK) return rc;
    rc = WriteSearchIndex();
    if (rc != RC_OK) return rc;
    return RC_OK;
}
