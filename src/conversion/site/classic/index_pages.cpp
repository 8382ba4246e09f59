// The classic index pages, written from the index's model (content/indexes.cpp):
// the surnames page lists every surname once as a link into the numbered names
// pages, which list every named individual under an anchor per surname.
#include <cstring>

#include "conversion/site/site.h"

// A names page is closed at the next change of surname once it holds more
// than this many records, so no surname is split over two pages.
static constexpr int32_t kNamesPerPage = 1000;

// ---------------------------------------------------------------- name texts

const char *namesname(const char *s) {
    static char strIndexName[300];
    if (!s || !*s) return TextCopy(strIndexName, " ");
    NameParts parts;
    SplitName(s, &parts);
    TextCopy(strIndexName, strSurname(s));
    TextAppend(strIndexName, ", ");
    TextAppend(strIndexName, rtrim(parts.given));
    // The suffix after the given names it belongs to: "SMITH, John, JR."
    if (parts.fSuffix && *ltrim(parts.suffix)) {
        TextAppend(strIndexName, ", ");
        TextAppend(strIndexName, ltrim(uppercase(parts.suffix)));
    }
    return strIndexName;
}

// ---------------------------------------------------------------- names pages

static std::string NamesFilename(int16_t n) {
    return strHref(PageOf(kPageSurnames), PageOf(kPageNames, n));
}

// Names page n: the people at positions low to high.
static int16_t WriteNamesPage(const IndexContent &c, int16_t n, int32_t low, int32_t high) {
    Log(">BuildNamesPages");
    const PageRef self = PageOf(kPageNames, n);
    FILE *fp = OpenPage(kPageNames, n, "Names Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<CENTER><H1>%s</H1></CENTER>", sallnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    std::string surnamehold;
    bool fAnchored = false;
    // An individual page that failed ends the run, once this page is closed.
    int16_t irc = c.forEach(low, high, {true, false}, [&](const IndexEntry &e) -> int16_t {
        if (e.name.empty()) return RC_OK;
        std::string surname = strSurname(e.name.c_str());
        if (!fAnchored || surname != surnamehold) {
            fAnchored = true;
            surnamehold = surname;
            fprintf(fp, "<A NAME=\"%s\"></a>\n", HtmlText(surnamehold.c_str()).c_str());
        }
        fprintf(fp, "<A HREF=\"%s\">%s</A>", HtmlText(strHref(self, e.page).c_str()).c_str(),
                HtmlText(namesname(e.name.c_str())).c_str());
        if (!e.birth.empty() || !e.death.empty())
            fprintf(fp, " (%s-%s)<BR>\n", HtmlText(e.birth.c_str()).c_str(),
                    HtmlText(e.death.c_str()).c_str());
        else
            fputs("<BR>\n", fp);
        return RC_OK;
    });
    fputs("<HR NOSHADE SIZE=2>", fp);
    int16_t rc = ClosePage(fp, self);
    if (rc != RC_OK) return rc;
    if (irc != RC_OK) return irc;
    Log("<BuildNamesPages");
    return RC_OK;
}

// ---------------------------------------------------------------- the surnames page

int16_t WriteClassicIndexes(const IndexContent &c) {
    const PageRef self = PageOf(kPageSurnames);
    FILE *fp = OpenPage(kPageSurnames, 0, "Surnames Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<CENTER><H1>%s</H1>\n", sallsurnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    fprintf(fp, "%s %ld %s %ld %s<BR>\n", stotals1, c.individuals, stotals2, c.families, stotals3);

    int16_t n = 1;
    int32_t low = 1, high = 0, count = 0;
    std::string surnamehold;
    bool fListed = false;
    std::string strNamesFile = NamesFilename(n);
    // A names page that fails ends the run: the surnames page links into it.
    int16_t nrc =
        c.forEach(1, (int32_t)c.individuals, {false, true}, [&](const IndexEntry &e) -> int16_t {
            std::string currsurname = strSurname(e.name.c_str());
            // The first surname is listed even when it is empty ("Odin //").
            if (!fListed || currsurname[0] != surnamehold[0]) fputs("<br>\n", fp);
            if (!fListed || currsurname != surnamehold) {
                fListed = true;
                surnamehold = currsurname;
                if (count > kNamesPerPage) {
                    int16_t rc = WriteNamesPage(c, n, low, high);
                    if (rc != RC_OK) return rc;
                    low = e.position;
                    ++n;
                    count = 0;
                    strNamesFile = NamesFilename(n);
                }
                std::string anchor = HtmlText(surnamehold.c_str());
                // People without a surname are listed under the label, not under a blank.
                bool fSurname = surnamehold.find_first_not_of(' ') != std::string::npos;
                std::string shown = fSurname ? anchor : std::string(snosurname);
                fprintf(fp, "<A HREF=\"%s#%s\">%s</a>&nbsp;&nbsp;\n",
                        HtmlText(strNamesFile.c_str()).c_str(), anchor.c_str(), shown.c_str());
            }
            high = e.position;
            ++count;
            return RC_OK;
        });
    if (nrc == RC_OK && count > 0) nrc = WriteNamesPage(c, n, low, high);

    fputs("</CENTER><HR NOSHADE SIZE=2>", fp);
    int16_t rc = ClosePage(fp, self);
    if (rc != RC_OK) return rc;
    if (nrc != RC_OK) return nrc;
    return RC_OK;
}
