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

// An ancestor reached along several lines of descent is drawn in full the
// first time only; later in the chart they get their own line followed by the
// label `srepeated`, and the drawing does not climb past them. So where cousins
// marry a chart grows with the ancestors, not with the lines of descent. Past
// this many lines a chart still climbs no further, as a last guard.
static constexpr long kMaxPedigreeLines = 100000;
static long lPedigreeLines = 0;
static bool fPedigreeCut = false;

namespace {

// What one chart node needs of an individual: the text of their line after the
// prefix, and the parents to climb to. The same ancestors stand in the charts
// of all their descendants, so a fixed table of recent nodes spares most of the
// record reads; an entry is keyed by the individual's number.
struct ChartNode {
    int32_t indvno = 0; // 0: empty entry
    int32_t famc = 0;   // first child family, 0 for none
    int32_t father = 0, mother = 0;
    std::string line; // "<b><A HREF=...>name</A> dates</b>"
};
constexpr size_t kChartNodes = 1024; // a power of two
ChartNode aChartNodes[kChartNodes];
// While BuildPedigreeCharts runs, the table lives from chart to chart; a chart
// drawn on its own starts with an empty table (the records may have changed).
bool fChartNodesKept = false;

void ClearChartNodes() {
    for (ChartNode &n : aChartNodes) n.indvno = 0;
}

const ChartNode &Node(int32_t i) {
    ChartNode &n = aChartNodes[(uint32_t)i & (kChartNodes - 1)];
    if (n.indvno == i) return n;
    n.indvno = i;
    n.famc = indvfamc(i, 0);
    n.father = n.famc > 0 ? famhusb(n.famc) : 0;
    n.mother = n.famc > 0 ? famwife(n.famc) : 0;
    n.line = "<b><A HREF=\"";
    n.line += HtmlText(strLandingLink(i, "../fam", "../ind"));
    n.line += "\">";
    n.line += HtmlText(format_name(indvname(i)));
    n.line += "</A> ";
    const char *birth = indvbirthdate(i);
    const char *death = indvdeathdate(i);
    if (*birth || *death) {
        n.line += " (";
        n.line += HtmlText(birth);
        n.line += "-";
        n.line += HtmlText(death);
        n.line += ")";
    }
    n.line += "</b>";
    return n;
}

// The individuals whose line the chart being drawn already holds: open
// addressing over numbers, emptied for each chart by a new stamp. It grows with
// the chart, which the line cap bounds.
struct DrawnSlot {
    int32_t indvno;
    uint32_t stamp;
};
std::vector<DrawnSlot> aDrawn(1024, DrawnSlot{0, 0});
size_t nDrawn = 0;
uint32_t uDrawnStamp = 1;

size_t DrawnHome(int32_t i) {
    return (size_t)(((uint32_t)i * 0x9E3779B1u) & (uint32_t)(aDrawn.size() - 1));
}

void ForgetDrawn() {
    nDrawn = 0;
    if (++uDrawnStamp == 0) { // after four billion charts: start the stamps again
        for (DrawnSlot &d : aDrawn) d.stamp = 0;
        uDrawnStamp = 1;
    }
}

bool WasDrawn(int32_t i) {
    for (size_t k = DrawnHome(i);; k = (k + 1) & (aDrawn.size() - 1)) {
        if (aDrawn[k].stamp != uDrawnStamp) return false;
        if (aDrawn[k].indvno == i) return true;
    }
}

void NoteDrawn(int32_t i) {
    if (2 * (nDrawn + 1) > aDrawn.size()) {
        std::vector<DrawnSlot> old(aDrawn.size() * 2, DrawnSlot{0, 0});
        old.swap(aDrawn);
        for (const DrawnSlot &d : old)
            if (d.stamp == uDrawnStamp) {
                size_t k = DrawnHome(d.indvno);
                while (aDrawn[k].stamp == uDrawnStamp) k = (k + 1) & (aDrawn.size() - 1);
                aDrawn[k] = d;
            }
    }
    size_t k = DrawnHome(i);
    for (; aDrawn[k].stamp == uDrawnStamp; k = (k + 1) & (aDrawn.size() - 1))
        if (aDrawn[k].indvno == i) return;
    aDrawn[k] = DrawnSlot{i, uDrawnStamp};
    ++nDrawn;
}

// Whether the drawing may still climb to the parents of an individual.
bool MayClimb(int16_t erc) {
    if (erc != RC_OK) return false;
    if (lPedigreeLines < kMaxPedigreeLines) return true;
    fPedigreeCut = true;
    return false;
}

// "%s<b><A HREF=\"%s\">%s</A> %s</b>\n": prefix, landing link, name, life dates;
// a repeated ancestor's line ends in the label `srepeated`.
void WritePedigreeLine(FILE *fp, const ChartNode &n, const std::string &at, bool fRepeated) {
    fputs(at.c_str(), fp);
    fputs(n.line.c_str(), fp);
    if (fRepeated) {
        fputc(' ', fp);
        fputs(srepeated, fp);
    }
    fputc('\n', fp);
    NoteDrawn(n.indvno);
    ++lPedigreeLines;
}

} // namespace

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
        // Decided on arrival: an individual still waiting for their line (an
        // ancestry loop) climbs on as before, to the depth limit.
        bool fRepeated = WasDrawn(i);
        const ChartNode &n = Node(i);
        int32_t famc = n.famc, father = n.father, mother = n.mother;
        if (famc > 0 && !fRepeated) {
            if (MayClimb(erc))
                erc = RecursePedigree(fp, father, above + "   ", above + "+--", above + "|  ");
            // The climb may have put others into the table: look again.
            WritePedigreeLine(fp, Node(i), at, false);
            if (MayClimb(erc))
                erc = RecursePedigree(fp, mother, below + "|  ", below + "+--", below + "   ");
        } else {
            WritePedigreeLine(fp, n, at, fRepeated);
        }
    }
    --lPedigreeDepth;
    return erc;
}

int16_t PedigreeChart(int32_t lIndvID) {
    Log(">PedigreeChart");
    std::string title = std::string(spedigreefor) + " " + HtmlText(format_name(indvname(lIndvID)));
    FILE *fp = OpenPage("ped", strGenFilename("ped", lIndvID), "PED", title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    fputs("<pre>\n", fp);
    lPedigreeDepth = 0;
    lPedigreeLines = 0;
    fPedigreeCut = false;
    if (!fChartNodesKept) ClearChartNodes();
    ForgetDrawn();
    int16_t erc = RecursePedigree(fp, lIndvID, "", "", "");
    if (fPedigreeCut)
        LogFormat("Pedigree chart of %s cut at %ld lines.", format_name(indvname(lIndvID)),
                  lPedigreeLines);
    fputs("</pre>\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    int16_t wrc = ClosePage(fp, 'Y', "../");
    if (wrc != RC_OK) return wrc;
    Log("<PedigreeChart");
    return erc;
}

void ResetPedigreeCharts() {
    lPedigreeDepth = 0;
    lPedigreeLines = 0;
    fPedigreeCut = false;
    fChartNodesKept = false;
    ClearChartNodes();
    ForgetDrawn();
}

static int16_t BuildCharts() {
    long lCharts = 0;
    if (pedigreeall == 'Y') {
        for (int32_t h = 1; h <= lIndividualCount; ++h) {
            int32_t i = readindvrec(h);
            if (i == 0) continue;
            int16_t rc = PedigreeChart(i);
            if (rc != RC_OK) return rc;
            if (++lCharts % 100 == 0) ReportProgress("Pedigree charts", lCharts, lIndividualCount);
        }
    } else if (pedigreelist[0]) {
        int32_t aListed[kPedigreeListMax];
        int16_t nListed = ReadPedigreeList(pedigreelist, aListed, kPedigreeListMax);
        // A chart that fails does not stop the others: the list is the user's
        // choice of charts, and each is written as well as it can be. A chart
        // that could not be written still ends the run with 6 once all are done.
        int16_t wrc = RC_OK;
        for (int16_t k = 0; k < nListed; ++k) {
            if (PedigreeChart(aListed[k]) == RC_OUTPUT_NOT_CREATED) wrc = RC_OUTPUT_NOT_CREATED;
            ReportProgress("Pedigree charts", ++lCharts, nListed);
        }
        if (wrc != RC_OK) return wrc;
    }
    return RC_OK;
}

int16_t BuildPedigreeCharts() {
    Log(">BuildPedigreeCharts");
    ClearChartNodes();
    fChartNodesKept = true;
    int16_t rc = BuildCharts();
    fChartNodesKept = false;
    if (rc != RC_OK) return rc;
    Log("<BuildPedigreeCharts");
    return RC_OK;
}
