// The content of the pedigree chart pages: every known ancestor of one
// individual as a text tree on its side, fathers above and mothers below, each
// line naming the ancestor and their page. The lines are made as the frame's
// writer asks for them (PedigreeChartContent::forEachLine), so a chart of any
// size costs the memory of its way up only. The run calls BuildPedigreeCharts
// after the photo pages; the family group pages link a chart when
// fInPedigreeList says so.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "conversion/site/content/content.h"
#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

int32_t lPedigreeDepth = 0;

// A chart climbs through every generation it finds; only a chart deeper than
// any real pedigree (a made-up or hostile line) is cut here, so that its page
// stays of a size a browser can show.
static constexpr int32_t kMaxPedigreeGenerations = 1000;

// An ancestor reached along several lines of descent is drawn in full the
// first time only; later in the chart they get their own line followed by the
// label `srepeated`, and the drawing does not climb past them. So where cousins
// marry a chart grows with the ancestors, not with the lines of descent. Past
// this many lines a chart still climbs no further, as a last guard.
static constexpr long kMaxPedigreeLines = 100000;
static long lPedigreeLines = 0;
static bool fPedigreeCut = false;

namespace {

// What one chart node needs of an individual: what their line shows, and the
// parents to climb to. The same ancestors stand in the charts
// of all their descendants, so a fixed table of recent nodes spares most of the
// record reads; an entry is keyed by the individual's number.
struct ChartNode {
    int32_t indvno = 0; // 0: empty entry
    int32_t famc = 0; // first child family, 0 for none
    int32_t father = 0, mother = 0;
    std::string name, birth, death; // as shown
    std::string birthplace, deathplace; // in words, as shown
    int16_t born = 0, died = 0; // the years of birth and death
    PageRef page; // their landing page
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
    const ShownPerson shown = ShowPerson(i);
    n.name = format_name(shown.r.name);
    n.birth = shown.r.birthdate;
    n.death = shown.r.deathdate;
    n.birthplace = PlaceInWords(shown.r.birthplace);
    n.deathplace = PlaceInWords(shown.r.deathplace);
    n.born = DateYear(shown.r.birthdate);
    n.died = DateYear(shown.r.deathdate);
    n.page = LandingPage(i);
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

// ---------------------------------------------------------------- the way up
// The individuals from the chart's person up to the one being drawn, each with
// what is left to do for them. Someone can be their own ancestor only by
// standing on this way twice, so this, not the depth, is where a loop shows.
struct Climb {
    int32_t indvno;
    int32_t father, mother;
    size_t baseLength; // of `strBase` for this individual's lines
    char side; // 'R' the chart's person, 'F' a father, 'M' a mother
    char step; // 0: father's side next, 1: own line and mother's side, 2: done
};
std::vector<Climb> aClimb;
// The prefix common to the lines of the individual on top of the way, without
// their own three characters: "   " and "|  " pieces, one per generation.
std::string strBase;
// The way up beyond its first kShortWay steps is also kept in a set, so that
// asking whether someone stands on it stays cheap however deep the line.
constexpr size_t kShortWay = 64;
std::unordered_set<int32_t> setFarWay;

bool OnTheWay(int32_t i) {
    size_t n = std::min(aClimb.size(), kShortWay);
    for (size_t k = 0; k < n; ++k)
        if (aClimb[k].indvno == i) return true;
    return aClimb.size() > kShortWay && setFarWay.count(i) > 0;
}

// ---------------------------------------------------------------- ancestry loops
// The loops found in this run, each as the sorted numbers of its people, so that
// a loop is logged once however many charts climb into it. A run that finds a
// loop still writes every page and ends with RC_ANCESTRY_LOOP.
constexpr size_t kLoopsKept = 256;
std::vector<std::vector<int32_t>> aLoopsFound;
bool fMoreLoops = false;
char strLoopPerson[100] = ""; // the person of the first loop found

// The individuals a chart found standing twice on the way up. Their line where
// they first stand carries an anchor, which the repeat links to; the chart is
// drawn again when a loop turns up after that line was written.
std::vector<int32_t> aLoopAnchors;
bool fLoopInChart = false;

bool IsLoopAnchor(int32_t i) {
    return std::find(aLoopAnchors.begin(), aLoopAnchors.end(), i) != aLoopAnchors.end();
}

// `i` stands on `way` (the chart's person first) already: the loop runs from
// there to the top of the way. Logged once per run however many charts find it.
void LogLoop(int32_t i, const std::vector<int32_t> &way) {
    size_t from = 0;
    while (way[from] != i) ++from;
    std::vector<int32_t> members(way.begin() + (std::ptrdiff_t)from, way.end());
    std::sort(members.begin(), members.end());
    if (std::find(aLoopsFound.begin(), aLoopsFound.end(), members) != aLoopsFound.end()) return;
    if (aLoopsFound.size() >= kLoopsKept) {
        fMoreLoops = true;
        return;
    }
    aLoopsFound.push_back(std::move(members));
    if (!strLoopPerson[0]) TextCopy(strLoopPerson, format_name(ShownNameOf(i)));
    LogFormat("Someone is their own ancestor: %s. The loop runs through:",
              format_name(ShownNameOf(i)));
    for (size_t k = from; k < way.size(); ++k) Log(format_name(ShownNameOf(way[k])));
}

void NoteLoop(int32_t i) {
    fLoopInChart = true;
    if (!IsLoopAnchor(i)) aLoopAnchors.push_back(i);
    std::vector<int32_t> way;
    for (const Climb &c : aClimb) way.push_back(c.indvno);
    LogLoop(i, way);
}

// Whether the drawing may still climb to the parents of an individual.
bool MayClimb() {
    if (lPedigreeLines < kMaxPedigreeLines && lPedigreeDepth < kMaxPedigreeGenerations) return true;
    fPedigreeCut = true;
    return false;
}

// Where the lines of the chart being drawn go: the writer's, as it asks for them.
const std::function<void(const PedigreeLine &)> *pEmit = nullptr;

// One line: the prefix, the person, and for a repeated ancestor the mark that
// they stand higher up (for someone who is their own ancestor, where).
void EmitLine(const ChartNode &n, char side, bool fRepeated, bool fLoop) {
    PedigreeLine line;
    if (side != 'R') line.prefix = strBase + "+--";
    line.person = n.indvno;
    line.name = n.name;
    line.birth = n.birth;
    line.death = n.death;
    line.page = n.page;
    line.fAnchor = !fRepeated && IsLoopAnchor(n.indvno);
    line.fRepeated = fRepeated;
    line.fLoop = fLoop;
    (*pEmit)(line);
    NoteDrawn(n.indvno);
    ++lPedigreeLines;
}

void PushClimb(const ChartNode &n, char side) {
    if (aClimb.size() >= kShortWay) setFarWay.insert(n.indvno);
    aClimb.push_back(Climb{n.indvno, n.father, n.mother, strBase.size(), side, 0});
    lPedigreeDepth = (int32_t)aClimb.size();
}

void PopClimb() {
    if (aClimb.size() > kShortWay) setFarWay.erase(aClimb.back().indvno);
    aClimb.pop_back();
    lPedigreeDepth = (int32_t)aClimb.size();
}

// Arrives at individual i, the father or mother (`side`) of the one on top of
// the way (or the chart's person): writes their line now, or puts them on the
// way when their parents are to be drawn first.
void Arrive(int32_t i, char side) {
    if (i <= 0) return; // a missing parent
    if (OnTheWay(i)) {
        NoteLoop(i);
        EmitLine(Node(i), side, true, true);
        return;
    }
    // Decided on arrival: the climb to the father may draw i's ancestors elsewhere.
    bool fRepeated = WasDrawn(i);
    const ChartNode &n = Node(i);
    if (n.famc > 0 && !fRepeated)
        PushClimb(n, side);
    else
        EmitLine(n, side, fRepeated, false);
}

// The pieces that the lines of a father and of a mother add below the
// individual of `side`: "   " and "|  " or the other way round.
const char *UpperPiece(char side) {
    return side == 'R' ? "" : side == 'M' ? "|  " : "   ";
}
const char *LowerPiece(char side) {
    return side == 'R' ? "" : side == 'M' ? "   " : "|  ";
}

// ---------------------------------------------------------------- the boxes
// Whether the boxes of the chart being drawn found someone their own ancestor.
bool fLoopInBoxes = false;

// The boxes of `generations` generations, in the order PedigreeChartContent
// names. A chart holds at most 2^10 - 1 boxes, so the first box of each person
// is kept in a table of its own: a repeat links there and climbs no further.
void WalkBoxes(int32_t root, int generations,
               const std::function<void(const PedigreeBox &)> &emit) {
    struct Step {
        int32_t slot, person;
        int16_t generation;
    };
    std::vector<Step> todo{Step{1, root, 0}};
    std::unordered_map<int32_t, int32_t> firstSlot;
    std::vector<int32_t> way; // the people from the chart's person to the box's child
    while (!todo.empty()) {
        const Step s = todo.back();
        todo.pop_back();
        const ChartNode n = Node(s.person); // a copy: the next Node may reuse its entry
        way.resize((size_t)s.generation);
        PedigreeBox b;
        b.slot = s.slot;
        b.generation = s.generation;
        b.person = n.indvno;
        b.name = n.name;
        b.birthplace = n.birthplace;
        b.deathplace = n.deathplace;
        b.born = n.born;
        b.died = n.died;
        b.page = n.page;
        auto first = firstSlot.find(n.indvno);
        if (first != firstSlot.end()) {
            b.repeatOf = first->second;
            if (std::find(way.begin(), way.end(), n.indvno) != way.end()) {
                fLoopInBoxes = true;
                LogLoop(n.indvno, way);
            }
        } else {
            firstSlot.emplace(n.indvno, s.slot);
        }
        if (!b.repeatOf && (n.father > 0 || n.mother > 0)) {
            if (s.generation + 1 < generations) {
                // The mother's side goes on the stack first, so the father's comes out first.
                if (n.mother > 0)
                    todo.push_back(Step{2 * s.slot + 1, n.mother, (int16_t)(s.generation + 1)});
                if (n.father > 0)
                    todo.push_back(Step{2 * s.slot, n.father, (int16_t)(s.generation + 1)});
                way.push_back(n.indvno);
            } else if (fInPedigreeList(n.indvno)) {
                b.onward = PageOf(kPagePedigree, n.indvno);
            }
        }
        emit(b);
    }
}

} // namespace

// Fathers first, then the own line, then mothers: the tree on its side. No call
// of its own per generation: the way up is a table, so a line of any depth takes
// no more stack than a chart of one person.
void ClimbPedigree(int32_t lIndvID, const std::function<void(const PedigreeLine &)> &emit) {
    pEmit = &emit;
    aClimb.clear();
    setFarWay.clear();
    strBase.clear();
    lPedigreeDepth = 0;
    Arrive(lIndvID, 'R');
    while (!aClimb.empty()) {
        Climb &top = aClimb.back();
        strBase.resize(top.baseLength);
        char side = top.side;
        if (top.step == 0) {
            top.step = 1;
            int32_t father = top.father;
            if (MayClimb()) {
                strBase += UpperPiece(side);
                Arrive(father, 'F');
            }
        } else if (top.step == 1) {
            top.step = 2;
            int32_t mother = top.mother;
            // The climb may have put others into the table: look again.
            EmitLine(Node(top.indvno), side, false, false);
            if (MayClimb()) {
                strBase += LowerPiece(side);
                Arrive(mother, 'M');
            }
        } else {
            PopClimb();
        }
    }
}

// Logged after the lines, before the page is closed, as the cut belongs to the page.
static void LogChartCut(int32_t lIndvID) {
    if (!fPedigreeCut) return;
    if (lPedigreeLines >= kMaxPedigreeLines)
        LogFormat("Pedigree chart of %s cut at %ld lines.", format_name(ShownNameOf(lIndvID)),
                  lPedigreeLines);
    else
        LogFormat("Pedigree chart of %s cut at %d generations.", format_name(ShownNameOf(lIndvID)),
                  (int)kMaxPedigreeGenerations);
}

// Draws the lines of one chart page for its writer; a drawing that finds someone
// their own ancestor is not the last one, and logs no cut.
static void DrawChart(int32_t lIndvID, bool fLast,
                      const std::function<void(const PedigreeLine &)> &emit) {
    lPedigreeLines = 0;
    fPedigreeCut = false;
    fLoopInChart = false;
    ForgetDrawn();
    ClimbPedigree(lIndvID, emit);
    if (fLast || !fLoopInChart) LogChartCut(lIndvID);
}

int16_t PedigreeChart(int32_t lIndvID) {
    Log(">PedigreeChart");
    if (!fChartNodesKept) ClearChartNodes();
    aLoopAnchors.clear();
    PedigreeChartContent c;
    c.person = lIndvID;
    c.name = format_name(ShownNameOf(lIndvID));
    c.structuredData = IndividualStructuredData(lIndvID);
    bool fLast = false;
    c.forEachLine = [&](const std::function<void(const PedigreeLine &)> &emit) {
        DrawChart(lIndvID, fLast, emit);
    };
    c.generations = (int16_t)ChartDepth();
    fLoopInBoxes = false;
    c.forEachBox = [&](const std::function<void(const PedigreeBox &)> &emit) {
        WalkBoxes(lIndvID, c.generations, emit);
    };
    fLoopInChart = false;
    int16_t wrc = Frame().pedigree(c);
    if (wrc != RC_OK) return wrc;
    if (fLoopInBoxes) {
        Log("<PedigreeChart");
        return RC_ANCESTRY_LOOP;
    }
    bool fLoop = fLoopInChart;
    if (fLoop) {
        // Drawn again with the anchors known from the start, so that a repeat
        // found below its person's line links back up to it as well.
        fLast = true;
        wrc = Frame().pedigree(c);
        if (wrc != RC_OK) return wrc;
    }
    Log("<PedigreeChart");
    return fLoop ? RC_ANCESTRY_LOOP : RC_OK;
}

static void ForgetAncestryLoops();

void ResetPedigreeCharts() {
    lPedigreeDepth = 0;
    lPedigreeLines = 0;
    fPedigreeCut = false;
    fChartNodesKept = false;
    ClearChartNodes();
    ForgetDrawn();
    aClimb.clear();
    setFarWay.clear();
    strBase.clear();
    ForgetAncestryLoops();
}

static void ForgetAncestryLoops() {
    aLoopsFound.clear();
    fMoreLoops = false;
    strLoopPerson[0] = '\0';
    aLoopAnchors.clear();
    fLoopInChart = false;
}

const char *AncestryLoopPerson() {
    return strLoopPerson;
}

static int16_t BuildCharts() {
    long lCharts = 0;
    if (pedigreeall == 'Y') {
        for (int32_t h = 1; h <= lIndividualCount; ++h) {
            int32_t i = readindvrec(h);
            if (i == 0) continue;
            // A chart with a loop is written whole; the run ends with its result.
            int16_t rc = PedigreeChart(i);
            if (rc != RC_OK && rc != RC_ANCESTRY_LOOP) return rc;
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
    ForgetAncestryLoops();
    ClearChartNodes();
    fChartNodesKept = true;
    int16_t rc = BuildCharts();
    fChartNodesKept = false;
    if (rc != RC_OK) return rc;
    if (fMoreLoops)
        LogFormat("More ancestry loops were found than the %d named above.", (int)kLoopsKept);
    return RC_OK;
}
