// The entry pages of the site: the individual records are sorted on disk by
// name, then the surnames page lists every surname once as a link into the
// numbered names pages, which list every named individual under an anchor per
// surname. The run calls BuildSurnamesPage after the pedigree charts.
#include <cstring>

#include "conversion/site/site.h"

// A names page is closed at the next change of surname once it holds more
// than this many records, so no surname is split over two pages.
static constexpr int32_t kNamesPerPage = 1000;

// ---------------------------------------------------------------- name texts

const char *sortname(const char *s) {
    static char strKey[300];
    if (!s || !*s) return TextCopy(strKey, " ");
    NameParts parts;
    SplitName(s, &parts);
    TextCopy(strKey, NormalizeSpecialAnsiChars(strSurname(s)));
    TextAppend(strKey, ", ");
    TextAppend(strKey, NormalizeSpecialAnsiChars(uppercase(rtrim(parts.given))));
    return strKey;
}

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

// ---------------------------------------------------------------- the sort on disk

// The pivot key of the partition step that is running.
static char tempindvname[300];

void swapindvrec(int32_t i, int32_t j) {
    static individual recFirst, recSecond;
    readindvdat(i, &recFirst);
    readindvdat(j, &recSecond);
    WriteIndividualRecord(recFirst.indvno, j, &recFirst);
    WriteIndividualRecord(recSecond.indvno, i, &recSecond);
}

// Byte-wise, unsigned: strcmp compares as unsigned char.
static bool KeyLess(const char *a, const char *b) {
    return strcmp(a, b) < 0;
}

void QsortIndividuals(int32_t l, int32_t r) {
    static long lSteps = 0;
    // Recurse into the smaller range, loop over the larger: the depth stays
    // logarithmic, and the two ranges never overlap, so the order is the same.
    while (l < r) {
        TextCopy(tempindvname, sortname(indvdatname(l + (r - l) / 2)));
        if (++lSteps % 256 == 0) ReportProgress("Sorting names", lSteps);
        int32_t i = l, j = r;
        do {
            while (i < r && KeyLess(sortname(indvdatname(i)), tempindvname)) ++i;
            while (j > l && KeyLess(tempindvname, sortname(indvdatname(j)))) --j;
            if (i <= j) {
                swapindvrec(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j) QsortIndividuals(l, j);
            l = i;
        } else {
            if (i < r) QsortIndividuals(i, r);
            r = j;
        }
    }
}

// ---------------------------------------------------------------- names pages

static std::string NamesFilename(int16_t n) {
    char name[40];
    TextFormat(name, sizeof name, "names%d.%s", (int)n, extension);
    return name;
}

int16_t BuildNamesPages(int16_t n, int32_t low, int32_t high) {
    Log(">BuildNamesPages");
    std::string strPath = pathname("", NamesFilename(n).c_str());
    FILE *fp = CreatePageFile(strPath.c_str());
    if (!fp) {
        Log("Unable to create new NAMES file.");
        return RC_OUTPUT_NOT_CREATED;
    }
    BeginPage(fp, "Names Index Page");
    fprintf(fp, "<CENTER><H1>%s</H1></CENTER>", sallnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    char surnamehold[100] = "";
    for (int32_t h = low; h <= high; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        bool fIndividualPage = false;
        std::string link = strLandingLink(i, "fam", "ind", &fIndividualPage);
        // Pedigree charts, photo pages and gendex.txt link every individual,
        // named or not, so the individual page is written for the unnamed too.
        if (fIndividualPage) BuildIndividualPage(i);
        if (!*indvname(i)) continue;
        const char *surname = strSurname(indvname(i));
        if (strcmp(surname, surnamehold) != 0) {
            TextCopy(surnamehold, surname);
            fprintf(fp, "<A NAME=\"%s\"></a>\n", HtmlText(surnamehold).c_str());
        }
        fprintf(fp, "<A HREF=\"%s\">%s</A>", link.c_str(),
                HtmlText(namesname(indvname(i))).c_str());
        const char *birth = indvbirthdate(i);
        const char *death = indvdeathdate(i);
        if (*birth || *death)
            fprintf(fp, " (%s-%s)<BR>\n", HtmlText(birth).c_str(), HtmlText(death).c_str());
        else
            fputs("<BR>\n", fp);
    }
    fputs("<HR NOSHADE SIZE=2>", fp);
    int16_t rc = EndPage(fp, strPath.c_str(), 'Y', "");
    if (rc != RC_OK) return rc;
    Log("<BuildNamesPages");
    return RC_OK;
}

// ---------------------------------------------------------------- the surnames page

int16_t BuildSurnamesPage() {
    Log(">BuildSurnamesPages");
    Log(">QsortIndividuals");
    QsortIndividuals(1, lIndividualCount);
    Log("<QsortIndividuals");

    std::string strPath = pathname("", (std::string("surnames.") + extension).c_str());
    FILE *fp = CreatePageFile(strPath.c_str());
    if (!fp) {
        Log("Unable to create new SURNAMES file.");
        return RC_OUTPUT_NOT_CREATED;
    }
    BeginPage(fp, "Surnames Index Page");
    fprintf(fp, "<CENTER><H1>%s</H1>\n", sallsurnames);
    fputs("<HR NOSHADE SIZE=2>\n", fp);
    fprintf(fp, "%s %ld %s %ld %s<BR>\n", stotals1, (long)lIndividualCount, stotals2,
            (long)lFamilyCount, stotals3);

    int16_t n = 1;
    int32_t low = 1, high = 0, count = 0;
    char surnamehold[100] = "", currsurname[100];
    std::string strNamesFile = NamesFilename(n);
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        TextCopy(currsurname, strSurname(indvname(i)));
        if (currsurname[0] != surnamehold[0]) fputs("<br>\n", fp);
        if (strcmp(currsurname, surnamehold) != 0) {
            TextCopy(surnamehold, currsurname);
            if (count > kNamesPerPage) {
                BuildNamesPages(n, low, high);
                low = h;
                ++n;
                count = 0;
                strNamesFile = NamesFilename(n);
            }
            std::string shown = HtmlText(surnamehold);
            fprintf(fp, "<A HREF=\"%s#%s\">%s</a>&nbsp;&nbsp;\n", strNamesFile.c_str(),
                    shown.c_str(), shown.c_str());
        }
        high = h;
        ++count;
        if (h % 1000 == 0) ReportProgress("Surnames page", h);
    }
    if (count > 0) BuildNamesPages(n, low, high);

    fputs("</CENTER><HR NOSHADE SIZE=2>", fp);
    int16_t rc = EndPage(fp, strPath.c_str(), 'N', "");
    if (rc != RC_OK) return rc;
    Log("<BuildSurnamesPages");
    return RC_OK;
}
