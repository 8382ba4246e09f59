// The content of a descendant chart: a person, each of their families with the
// spouse, and the children in birth order, for CHARTDEPTH generations; at the
// edge, a child with children of their own carries the way to their own chart.
// Everything is read from the record store as the site shows it: a person kept
// private has their private name and no years, and no chart of their own.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

int ChartDepth() {
    int depth = atoi(chartdepth);
    return depth < kMinChartDepth   ? kMinChartDepth
           : depth > kMaxChartDepth ? kMaxChartDepth
                                    : depth;
}

bool HasChildren(int32_t i) {
    for (int32_t k = 0, f; !fPastList(k, f = indvfams(i, k)); ++k) {
        if (f <= 0) continue;
        for (int32_t c = 0, child; !fPastList(c, child = famchild(f, c)); ++c)
            if (child > 0) return true;
    }
    return false;
}

bool HasDescendantChart(int32_t i, const ShownPerson &shown) {
    return descendants == 'Y' && i > 0 && !shown.fPrivate && HasChildren(i);
}
bool HasDescendantChart(int32_t i) {
    return descendants == 'Y' && HasDescendantChart(i, ShowPerson(i));
}

// "1850&ndash;1920", "1850&ndash;", "&ndash;1920", or "" (a private person's
// record keeps no dates): markup, the same in either frame's character set.
static std::string LifeYears(const individual &r) {
    int16_t born = DateYear(r.birthdate), died = DateYear(r.deathdate);
    if (!born && !died) return "";
    return (born ? std::to_string(born) : "") + "&ndash;" + (died ? std::to_string(died) : "");
}

static DescendantPerson Person(int32_t i, const ShownPerson &shown) {
    DescendantPerson p;
    p.indv = i;
    p.name = format_name(shown.r.name);
    p.years = LifeYears(shown.r);
    p.page = LandingPage(shown.r);
    return p;
}

// The children of a family, born first first; those without a year of birth
// keep their place in the family after those with one.
static std::vector<int32_t> ChildrenInBirthOrder(const family &fam) {
    std::vector<std::pair<int16_t, int32_t>> born;
    for (int32_t c = 0, child; !fPastList(c, child = ListAt(fam.child, fam.famno, c, famchild));
         ++c) {
        if (child > 0) born.push_back({ShowPerson(child).r.birthyear, child});
    }
    std::stable_sort(born.begin(), born.end(), [](const auto &a, const auto &b) {
        return (a.first ? a.first : INT16_MAX) < (b.first ? b.first : INT16_MAX);
    });
    std::vector<int32_t> children;
    for (const auto &b : born) children.push_back(b.second);
    return children;
}

// The families a chart has shown so far: each is shown once, so a chart holds
// at most one entry per family of the tree whatever the data claims (25
// children who are also spouses of their own parents' family made a chart of
// 25 to the 9th people before).
using SeenFamilies = std::unordered_set<int32_t>;

// `generations` more generations below i are shown (1: i alone); the depth is
// the setting's, at most kMaxChartDepth, so the calls stay few.
static DescendantPerson Descend(int32_t i, int generations, SeenFamilies &seen,
                                SeenFamilies &repeated) {
    ShownPerson shown = ShowPerson(i);
    DescendantPerson p = Person(i, shown);
    if (generations <= 1) {
        if (HasDescendantChart(i)) p.onward = PageOf(kPageDescendants, i);
        return p;
    }
    for (int32_t k = 0, f; !fPastList(k, f = ListAt(shown.r.fams, i, k, indvfams)); ++k) {
        if (f <= 0) continue;
        ShownFamily fam = ShowFamily(f);
        DescendantFamily family;
        family.fam = f;
        int32_t spouse = fam.r.husb == i ? fam.r.wife : fam.r.husb;
        if (spouse > 0) family.spouse = Person(spouse, ShowPerson(spouse));
        if (!seen.insert(f).second) {
            family.fRepeat = true;
            repeated.insert(f);
        } else {
            for (int32_t child : ChildrenInBirthOrder(fam.r))
                family.children.push_back(Descend(child, generations - 1, seen, repeated));
        }
        p.families.push_back(std::move(family));
    }
    return p;
}

// The first place of each family that stands again carries the anchor.
static void MarkAnchors(DescendantPerson &p, const SeenFamilies &repeated) {
    for (DescendantFamily &f : p.families) {
        f.fAnchor = !f.fRepeat && repeated.count(f.fam) > 0;
        for (DescendantPerson &c : f.children) MarkAnchors(c, repeated);
    }
}

DescendantPerson DescendantTree(int32_t root) {
    SeenFamilies seen, repeated;
    DescendantPerson tree = Descend(root, ChartDepth(), seen, repeated);
    if (!repeated.empty()) MarkAnchors(tree, repeated);
    return tree;
}

int16_t BuildDescendantCharts() {
    long lCharts = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (!HasDescendantChart(i)) continue;
        DescendantChart chart;
        chart.person = i;
        chart.name = format_name(indvname(i));
        chart.tree = DescendantTree(i);
        chart.structuredData = IndividualStructuredData(i);
        int16_t rc = Frame().descendants(chart);
        if (rc != RC_OK) return rc;
        if (++lCharts % 100 == 0) ReportProgress("Descendant charts", h, lIndividualCount);
    }
    return RC_OK;
}
