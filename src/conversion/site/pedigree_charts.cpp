// Pedigree chart pages: every known ancestor of one individual as a text tree
// on its side, fathers above and mothers below, each name a link to the page
// that shows that ancestor. The run calls BuildPedigreeCharts after the photo
// pages; the family group pages link a chart when fInPedigreeList says so.
#include "conversion/site/site.h"

int32_t lPedigreeDepth = 0;

// Beyond this many active calls the drawing names every individual it visits;
// beyond the second it climbs no further (someone is their own ancestor).
static constexpr int32_t kLoopLogDepth = 130;
static constexpr int32_t kMaxPedigreeDepth = 150;

// The pedigree list holds at most 99 characters, so at most 50 numbers.
static constexpr int16_t kMaxListed = 50;

// An ancestor reached along several lines of descent is drawn once per line,
// so where cousins marry the chart doubles with each such generation. Past
// this many lines a chart climbs no further, so that no tree can make the run
// write without end; real trees stay far below it.
static constexpr long kMaxPedigreeLines = 100000;
static long lPedigreeLines = 0;
static bool fPedigreeCut = false;

// Whether the drawing may still climb to the parents of an individual.
static bool MayClimb(int16_t erc) {
    if (erc != RC_OK) return false;
    if (lPedigreeLines < kMaxPedigreeLines) return true;
    fPedigreeCut = true;
    return false;
}

// "%s<b><A HREF=\"%s\">%s</A> %s</b>\n": prefix, landing link, name, life dates.
static void WritePedigreeLine(FILE *fp, int32_t i, const std::string &at) {
    std::string link = strLandingLink(i, "../fam", "../ind");
    std::string name = HtmlText(format_name(indvname(i)));
    std::string dates;
    const char *birth = indvbirthdate(i);
    const char *death = indvdeathdate(i);
    if (*birth || *death) dates = " (" + HtmlText(birth) + "-" + HtmlText(death) + ")";
    fprintf(fp, "%s<b><A HREF=\"%s\">%s</A> %s</b>\n", at.c_str(), link.c_str(), name.c_str(),
            dates.c_str());
    ++lPedigreeLines;
}

int16_t RecursePedigree(FILE *fp, int32_t i, const std::string &above, const std::string &at,
                        const std::string &below) {
    int16_t erc = RC_OK;
    ++lPedigreeDepth;
    if (lPedigreeDepth > kLoopLogDepth) {
        if (lPedigreeDepth == kLoopLogDepth + 1) Log("Possible ancestry loop involving:");
        Log(format_name(indvname(i)));
        if (lPedigreeDepth > kMaxPedigreeDepth) {
            Log("Pedigree chart exceeded depth of 150. Someone is likely their own ancestor.");
            erc = RC_PEDIGREE_TOO_DEEP;
        }
    }
    if (i > 0) {
        int32_t famc = indvfamc(i, 0);
        if (famc > 0) {
            if (MayClimb(erc))
                erc =
                    RecursePedigree(fp, famhusb(famc), above + "   ", above + "+--", above + "|  ");
            WritePedigreeLine(fp, i, at);
            if (MayClimb(erc))
                erc =
                    RecursePedigree(fp, famwife(famc), below + "|  ", below + "+--", below + "   ");
        } else {
            WritePedigreeLine(fp, i, at);
        }
    }
    --lPedigreeDepth;
    return erc;
}

int16_t PedigreeChart(int32_t lIndvID) {
    Log(">PedigreeChart");
    const char *path = pathname("ped", strGenFilename("ped", lIndvID));
    std::string strPath = path;
    FILE *fp = CreatePageFile(strPath.c_str());
    if (!fp) {
        Log("Unable to create new PED file.");
        return RC_OUTPUT_NOT_CREATED;
    }
    std::string title = std::string(spedigreefor) + " " + HtmlText(format_name(indvname(lIndvID)));
    BeginPage(fp, title.c_str());
    fputs("<HR NOSHADE SIZE=3>", fp);
    fputs("<pre>\n", fp);
    lPedigreeDepth = 0;
    lPedigreeLines = 0;
    fPedigreeCut = false;
    int16_t erc = RecursePedigree(fp, lIndvID, "", "", "");
    if (fPedigreeCut)
        LogFormat("Pedigree chart of %s cut at %ld lines.", format_name(indvname(lIndvID)),
                  lPedigreeLines);
    fputs("</pre>\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    int16_t wrc = EndPage(fp, strPath.c_str(), 'Y', "../");
    if (wrc != RC_OK) return wrc;
    Log("<PedigreeChart");
    return erc;
}

int16_t BuildPedigreeCharts() {
    Log(">BuildPedigreeCharts");
    long lCharts = 0;
    if (pedigreeall == 'Y') {
        for (int32_t h = 1; h <= lIndividualCount; ++h) {
            int32_t i = readindvrec(h);
            if (i == 0) continue;
            int16_t rc = PedigreeChart(i);
            if (rc != RC_OK) return rc;
            if (++lCharts % 100 == 0) ReportProgress("Pedigree charts", lCharts);
        }
    } else if (pedigreelist[0]) {
        int32_t aListed[kMaxListed];
        int16_t nListed = ReadPedigreeList(pedigreelist, aListed, kMaxListed);
        // A chart that fails does not stop the others: the list is the user's
        // choice of charts, and each is written as well as it can be.
        for (int16_t k = 0; k < nListed; ++k) {
            PedigreeChart(aListed[k]);
            ReportProgress("Pedigree charts", ++lCharts);
        }
    }
    Log("<BuildPedigreeCharts");
    return RC_OK;
}
