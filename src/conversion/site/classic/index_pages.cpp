// The entry pages of the site: the individual records are sorted on disk by
// name (name_sort.cpp), then the surnames page lists every surname once as a link into the
// numbered names pages, which list every named individual under an anchor per
// surname. The run calls BuildSurnamesPage after the pedigree charts.
#include <cstring>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"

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
    if (parts.fSuffix) {
        TextAppend(strIndexName, ", ");
        TextAppend(strIndexName, ltrim(uppercase(parts.suffix)));
    }
    TextAppend(strIndexName, ", ");
    TextAppend(strIndexName, rtrim(parts.given));
    return strIndexName;
}

// ---------------------------------------------------------------- names pages

static std::string NamesFilename(int16_t n) {
    return strHref(PageOf(kPageSurnames), PageOf(kPageNames, n));
}

int16_t BuildNamesPages(int16_t n, int32_t low, int32_t high) {
    Log(">BuildNamesPages");
    FILE *fp = OpenPage(kPageNames, n, "Names Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<CENTER><H1>%s</H1></CENTER>", sallnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    char surnamehold[100] = "";
    int16_t irc = RC_OK; // an individual page that failed ends the run
    bool fAnchored = false;
    for (int32_t h = low; h <= high && irc == RC_OK; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        PageRef landing = LandingPage(i);
        bool fIndividualPage = landing.kind == kPageIndividual;
        std::string link = strHref(PageOf(kPageNames, n), landing);
        // Pedigree charts, photo pages and gendex.txt link every individual,
        // named or not, so the individual page is written for the unnamed too.
        if (fIndividualPage) irc = BuildIndividualPage(i);
        const ShownPerson shown = ShowPerson(i);
        const individual &r = shown.r;
        if (!*r.name) continue;
        const char *surname = strSurname(r.name);
        if (!fAnchored || strcmp(surname, surnamehold) != 0) {
            fAnchored = true;
            TextCopy(surnamehold, surname);
            fprintf(fp, "<A NAME=\"%s\"></a>\n", HtmlText(surnamehold).c_str());
        }
        fprintf(fp, "<A HREF=\"%s\">%s</A>", HtmlText(link.c_str()).c_str(),
                HtmlText(namesname(r.name)).c_str());
        const char *birth = r.birthdate;
        const char *death = r.deathdate;
        if (*birth || *death)
            fprintf(fp, " (%s-%s)<BR>\n", HtmlText(birth).c_str(), HtmlText(death).c_str());
        else
            fputs("<BR>\n", fp);
    }
    fputs("<HR NOSHADE SIZE=2>", fp);
    int16_t rc = ClosePage(fp, PageOf(kPageNames, n));
    if (rc != RC_OK) return rc;
    if (irc != RC_OK) return irc;
    Log("<BuildNamesPages");
    return RC_OK;
}

// ---------------------------------------------------------------- the surnames page

int16_t SortIndividualsByName() {
    QsortIndividuals(1, lIndividualCount);
    return RC_OK;
}

int16_t BuildSurnamesPage() {
    return Frame().indexes();
}

int16_t BuildClassicIndexes() {
    FILE *fp = OpenPage(kPageSurnames, 0, "Surnames Index Page");
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<CENTER><H1>%s</H1>\n", sallsurnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    fprintf(fp, "%s %ld %s %ld %s<BR>\n", stotals1, (long)lIndividualCount, stotals2,
            (long)lFamilyCount, stotals3);

    int16_t n = 1;
    int32_t low = 1, high = 0, count = 0;
    char surnamehold[100] = "", currsurname[100];
    bool fListed = false;
    std::string strNamesFile = NamesFilename(n);
    // A names page that fails ends the run: the surnames page links into it.
    int16_t nrc = RC_OK;
    for (int32_t h = 1; h <= lIndividualCount && nrc == RC_OK; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        TextCopy(currsurname, strSurname(ShownNameOf(i)));
        // The first surname is listed even when it is empty ("Odin //").
        if (!fListed || currsurname[0] != surnamehold[0]) fputs("<br>\n", fp);
        if (!fListed || strcmp(currsurname, surnamehold) != 0) {
            fListed = true;
            TextCopy(surnamehold, currsurname);
            if (count > kNamesPerPage) {
                nrc = BuildNamesPages(n, low, high);
                if (nrc != RC_OK) break;
                low = h;
                ++n;
                count = 0;
                strNamesFile = NamesFilename(n);
            }
            std::string anchor = HtmlText(surnamehold);
            // People without a surname are listed under the label, not under a blank.
            bool fSurname = strspn(surnamehold, " ") < strlen(surnamehold);
            std::string shown = fSurname ? anchor : std::string(snosurname);
            fprintf(fp, "<A HREF=\"%s#%s\">%s</a>&nbsp;&nbsp;\n",
                    HtmlText(strNamesFile.c_str()).c_str(), anchor.c_str(), shown.c_str());
        }
        high = h;
        ++count;
        if (h % 1000 == 0) ReportProgress("Surnames page", h, lIndividualCount);
    }
    if (nrc == RC_OK && count > 0) nrc = BuildNamesPages(n, low, high);

    fputs("</CENTER><HR NOSHADE SIZE=2>", fp);
    int16_t rc = ClosePage(fp, PageOf(kPageSurnames));
    if (rc != RC_OK) return rc;
    if (nrc != RC_OK) return nrc;
    return RC_OK;
}
