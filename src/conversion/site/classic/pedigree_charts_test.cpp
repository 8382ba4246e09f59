// Pedigree charts: the tree drawing with its prefixes and life dates, missing
// parents, the listed and the all-individuals modes, lines of any depth, and
// ancestry loops found on the way up.
#include <algorithm>

#include "conversion/site/site_testing.h"

using namespace sitetest;

class PedigreeTest : public SiteTest {
  protected:
    // Individual `no` with child family `famc` (0 none) and spouse family `fams`.
    void PutPerson(int32_t no, const char *name, int32_t famc, int32_t fams, const char *birth = "",
                   const char *death = "") {
        individual r = Person(no, name);
        r.famc[0] = famc;
        r.fams[0] = fams;
        TextCopy(r.birthdate, birth);
        TextCopy(r.deathdate, death);
        Put(r);
    }
    // The lines between "<pre>\n" and "</pre>\n" of a chart page.
    static std::vector<std::string> Tree(const std::string &page) {
        size_t from = page.find("<pre>\n"), to = page.find("</pre>\n");
        if (from == std::string::npos || to == std::string::npos) return {};
        return testsupport::SplitLines(page.substr(from + 6, to - from - 6));
    }
    static std::vector<std::string> LogLines() { return testsupport::ReadLines(strLogFile); }
};

// R with parents F and M and all four grandparents; F has both life dates, R
// only a birth, M only a death.
TEST_F(PedigreeTest, GrandparentsChartByteForByte) {
    subdirs = 'Y';
    ucsurname = 'Y';
    PutPerson(1, "Robert /Root/", 1, 0, "1 JAN 1950");
    PutPerson(2, "Frank /Root/", 2, 1, "1920", "1990");
    PutPerson(3, "Mary /Moss/", 3, 1, "", "2001");
    PutPerson(4, "George /Root/", 0, 2);
    PutPerson(5, "Grace /Gray/", 0, 2);
    PutPerson(6, "Mark /Moss/", 0, 3);
    PutPerson(7, "Mona /Mint/", 0, 3);
    Put(Family(1, 2, 3));
    Put(Family(2, 4, 5));
    Put(Family(3, 6, 7));
    EXPECT_EQ(PedigreeChart(1), 0);
    EXPECT_EQ(Page("html/ped/ped00001.htm"), Expected("../site2/ped00001.htm"));
    EXPECT_EQ(lPedigreeDepth, 0);
}

TEST_F(PedigreeTest, MissingParentsDrawNothingForThem) {
    PutPerson(1, "Ann /Lee/", 1, 0);
    PutPerson(2, "Bob /Lee/", 0, 1);
    PutPerson(3, "Cid /Lee/", 2, 0);
    PutPerson(4, "Dee /Ray/", 0, 2);
    Put(Family(1, 2, 0)); // no mother
    Put(Family(2, 0, 4)); // no father
    EXPECT_EQ(PedigreeChart(1), 0);
    EXPECT_EQ(Tree(Page("html/ped00001.htm")),
              (std::vector<std::string>{"+--<b><A HREF=\"fam00001.htm\">Bob Lee</A> </b>",
                                        "<b><A HREF=\"fam00001.htm\">Ann Lee</A> </b>"}));
    EXPECT_EQ(PedigreeChart(3), 0);
    EXPECT_EQ(Tree(Page("html/ped00003.htm")),
              (std::vector<std::string>{"<b><A HREF=\"fam00002.htm\">Cid Lee</A> </b>",
                                        "+--<b><A HREF=\"fam00002.htm\">Dee Ray</A> </b>"}));
    // Someone without parents is one line without prefix, linked to the own page.
    PutPerson(5, "Eve /Solo/", 0, 0);
    EXPECT_EQ(PedigreeChart(5), 0);
    EXPECT_EQ(Tree(Page("html/ped00005.htm")),
              (std::vector<std::string>{"<b><A HREF=\"ind00005.htm\">Eve Solo</A> </b>"}));
}

TEST_F(PedigreeTest, LifeDatesAndEscapedGedcomText) {
    struct Case {
        const char *birth, *death, *shown;
    } cases[] = {
        {"1900", "", "  (1900-)"},
        {"", "1950", "  (-1950)"},
        {"1900", "1950", "  (1900-1950)"},
        {"", "", " "},
        {"ABT <1900>", "", "  (ABT &lt;1900&gt;-)"},
    };
    int32_t no = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        ++no;
        PutPerson(no, "Al /Bo & \"Co\"/", 0, 0, c.birth, c.death);
        EXPECT_EQ(PedigreeChart(no), 0);
        std::string line = "<b><A HREF=\"" + std::string(strGenFilename("ind", no)) +
                           "\">Al Bo &amp; &quot;Co&quot;</A>" + c.shown + "</b>";
        EXPECT_EQ(Tree(Page(pathname("ped", strGenFilename("ped", no)))),
                  std::vector<std::string>{line});
    }
    EXPECT_TRUE(Contains(Page("html/ped00001.htm"),
                         "<TITLE>Pedigree Chart For Al Bo &amp; &quot;Co&quot;</TITLE>\n"));
}

TEST_F(PedigreeTest, ListedChartsOnly) {
    for (int32_t no = 1; no <= 8; ++no) PutPerson(no, "A /B/", 0, 0);
    TextCopy(pedigreelist, "3, 7");
    EXPECT_EQ(RunStage(BuildPedigreeCharts), 0);
    EXPECT_EQ(testsupport::ListFiles("html"),
              (std::vector<std::string>{"ped00003.htm", "ped00007.htm"}));
    // The first entry that is no number above 0 ends the list.
    TextCopy(pedigreelist, "0,5");
    EXPECT_EQ(RunStage(BuildPedigreeCharts), 0);
    EXPECT_FALSE(testsupport::FileExists("html/ped00005.htm"));
    // pedigreeall 'Y': a chart for every individual, whatever the list says.
    pedigreeall = 'Y';
    EXPECT_EQ(RunStage(BuildPedigreeCharts), 0);
    EXPECT_EQ(testsupport::ListFiles("html").size(), 8u);
}

TEST_F(PedigreeTest, ListedNumberThatNamesNobody) {
    PutPerson(1, "A /B/", 0, 0);
    TextCopy(pedigreelist, "9");
    EXPECT_EQ(RunStage(BuildPedigreeCharts), 0);
    std::string page = Page("html/ped00009.htm");
    EXPECT_TRUE(Contains(page, "<TITLE>Pedigree Chart For  </TITLE>\n"));
    EXPECT_EQ(Tree(page), std::vector<std::string>{"<b><A HREF=\"ind00009.htm\"> </A> </b>"});
}

TEST_F(PedigreeTest, PageThatCannotBeCreated) {
    subdirs = 'Y';
    PutPerson(1, "A /B/", 0, 0);
    PutPerson(2, "C /D/", 0, 0);
    rmdir("html/ped");
    // Listed charts: every one is tried, and the failure then ends the builder.
    TextCopy(pedigreelist, "1,2");
    EXPECT_EQ(RunStage(BuildPedigreeCharts), RC_OUTPUT_NOT_CREATED);
    std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Unable to create new PED file."), 2);
    EXPECT_EQ(log.back(), "Unable to write html/ped/ped00002.htm: No such file or directory.");
    // Every chart: the first failure ends the builder.
    pedigreeall = 'Y';
    EXPECT_EQ(RunStage(BuildPedigreeCharts), RC_OUTPUT_NOT_CREATED);
    log = LogLines();
    EXPECT_EQ(log.back(), "Unable to write html/ped/ped00001.htm: No such file or directory.");
}

// A straight line of n generations (n fathers, no mothers): the deepest call
// is at level n, the missing mothers one level below their children.
class PedigreeDepthTest : public PedigreeTest {
  protected:
    void PutLine(int32_t n) {
        for (int32_t k = 1; k <= n; ++k) {
            char name[40];
            TextFormat(name, sizeof name, "Gen%d /Line/", (int)k);
            PutPerson(k, name, k < n ? k : 0, k > 1 ? k - 1 : 0);
            if (k < n) Put(Family(k, k + 1, 0));
        }
    }
    static long Count(const std::vector<std::string> &log, const std::string &line) {
        return std::count(log.begin(), log.end(), line);
    }
};

// However deep a line without a loop, it is drawn whole and is no fault: the
// depth alone once ended such runs at 150 generations with result 7.
TEST_F(PedigreeDepthTest, LinesOfAnyDepthAreDrawnWhole) {
    for (int32_t n : {1, 130, 151, 200, 1000}) {
        SCOPED_TRACE(n);
        CloseKinloomFiles(); // a fresh store for each line
        SetUp();
        PutLine(n);
        EXPECT_EQ(PedigreeChart(1), 0);
        EXPECT_EQ(lPedigreeDepth, 0);
        std::vector<std::string> tree = Tree(Page("html/ped00001.htm"));
        ASSERT_EQ(tree.size(), (size_t)n);
        // The oldest generation stands furthest right, behind n - 2 blank pieces.
        std::string oldest = "<b><A HREF=\"" + std::string(strGenFilename("fam", n - 1)) +
                             "\">Gen" + std::to_string(n) + " Line</A> </b>";
        if (n > 1) {
            EXPECT_EQ(tree[0], std::string(3 * (n - 2), ' ') + "+--" + oldest);
        }
        EXPECT_EQ(tree.back().substr(0, 3), "<b>");
        std::string log = Page("kinloom.log");
        EXPECT_FALSE(Contains(log, "ancestor"));
        EXPECT_FALSE(Contains(log, "cut at"));
    }
}

// Deeper than any real pedigree: the chart stops climbing at 1000 generations,
// says so, and is no fault.
TEST_F(PedigreeDepthTest, MadeUpLineIsCutAtAThousandGenerations) {
    PutLine(1003);
    EXPECT_EQ(PedigreeChart(1), 0);
    EXPECT_EQ(Tree(Page("html/ped00001.htm")).size(), 1000u);
    std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Pedigree chart of Gen1 Line cut at 1000 generations.");
    EXPECT_EQ(lPedigreeDepth, 0);
}

// Adam's father is Bert, and Bert's father is Adam: Adam is his own grandfather.
class AncestryLoopTest : public PedigreeDepthTest {
  protected:
    void SetUp() override {
        PedigreeDepthTest::SetUp();
        PutPerson(1, "Adam /Loop/", 1, 2);
        PutPerson(2, "Bert /Loop/", 2, 1);
        PutPerson(3, "Cora /Wife/", 0, 1);
        PutPerson(4, "Dora /Wife/", 0, 2);
        Put(Family(1, 2, 3));
        Put(Family(2, 1, 4));
    }
    // The log lines from the loop's first line on.
    static std::vector<std::string> LoopLines(const std::vector<std::string> &log) {
        auto at = std::find_if(log.begin(), log.end(), [](const std::string &l) {
            return l.rfind("Someone is their own ancestor: ", 0) == 0;
        });
        return std::vector<std::string>(at, log.end());
    }
};

TEST_F(AncestryLoopTest, RepeatIsMarkedLinkedAndNotClimbed) {
    EXPECT_EQ(PedigreeChart(1), RC_ANCESTRY_LOOP);
    EXPECT_EQ(lPedigreeDepth, 0);
    std::string page = Page("html/ped00001.htm");
    EXPECT_EQ(Tree(page),
              (std::vector<std::string>{
                  "   +--<b><A HREF=\"fam00002.htm\">Adam Loop</A> </b> <A HREF=\"#i1\">(see "
                  "above)</A>",
                  "+--<b><A HREF=\"fam00001.htm\">Bert Loop</A> </b>",
                  "|  +--<b><A HREF=\"fam00002.htm\">Dora Wife</A> </b>",
                  "<A NAME=\"i1\"></A><b><A HREF=\"fam00002.htm\">Adam Loop</A> </b>",
                  "+--<b><A HREF=\"fam00001.htm\">Cora Wife</A> </b>",
              }));
    EXPECT_TRUE(Contains(page, "</BODY>\n</HTML>\n"));
    // The person and the loop's chain, each name once.
    EXPECT_EQ(LoopLines(LogLines()),
              (std::vector<std::string>{
                  "Someone is their own ancestor: Adam Loop. The loop runs through:", "Adam Loop",
                  "Bert Loop", "<PedigreeChart"}));
    EXPECT_STREQ(AncestryLoopPerson(), "Adam Loop");
}

// Ed's mother Fay is the daughter of Ed: the loop shows on the mother's side,
// below Ed's own line, which still gets the anchor the repeat links to.
TEST_F(AncestryLoopTest, LoopOnTheMothersSideLinksUpToItsPerson) {
    PutPerson(5, "Ed /Up/", 3, 4);
    PutPerson(6, "Fay /Up/", 4, 3);
    PutPerson(7, "Gil /Up/", 0, 3);
    Put(Family(3, 7, 6)); // Gil and Fay, parents of Ed
    Put(Family(4, 5, 0)); // Ed, father of Fay
    EXPECT_EQ(PedigreeChart(5), RC_ANCESTRY_LOOP);
    EXPECT_EQ(
        Tree(Page("html/ped00005.htm")),
        (std::vector<std::string>{
            "+--<b><A HREF=\"fam00003.htm\">Gil Up</A> </b>",
            "<A NAME=\"i5\"></A><b><A HREF=\"fam00004.htm\">Ed Up</A> </b>",
            "|  +--<b><A HREF=\"fam00004.htm\">Ed Up</A> </b> <A HREF=\"#i5\">(see above)</A>",
            "+--<b><A HREF=\"fam00003.htm\">Fay Up</A> </b>",
        }));
    EXPECT_EQ(LoopLines(LogLines()),
              (std::vector<std::string>{
                  "Someone is their own ancestor: Ed Up. The loop runs through:", "Ed Up", "Fay Up",
                  "<PedigreeChart"}));
}

// Every chart that climbs into the loop marks it; the loop is logged once, and
// the builder writes every chart, listed or not.
TEST_F(AncestryLoopTest, EveryChartIsWrittenAndTheLoopLoggedOnce) {
    for (const char *list : {"1,3", ""}) {
        SCOPED_TRACE(list);
        TextCopy(pedigreelist, list);
        pedigreeall = list[0] ? 'N' : 'Y';
        EXPECT_EQ(RunStage(BuildPedigreeCharts), 0);
        EXPECT_TRUE(testsupport::FileExists("html/ped00003.htm"));
        EXPECT_EQ(testsupport::FileExists("html/ped00004.htm"), !list[0]);
        std::vector<std::string> log = LogLines();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string &l) {
                                    return l.rfind("Someone is their own ancestor", 0) == 0;
                                }),
                  1);
        EXPECT_EQ(log.back(), "<BuildPedigreeCharts");
        EXPECT_STREQ(AncestryLoopPerson(), "Adam Loop");
        remove(strLogFile);
    }
    // Bert's chart: the same loop, seen from Bert.
    EXPECT_TRUE(Contains(Page("html/ped00002.htm"), "<A HREF=\"#i2\">(see above)</A>"));
}

// Forty generations in which brother and sister each time have the same
// parents: every ancestor is reached along every line of descent, so drawn in
// full each time the chart would double with each generation. Each ancestor is
// drawn in full once; the second time only their line, with "(see above)".
TEST_F(PedigreeDepthTest, RepeatedAncestorsAreDrawnOnce) {
    const int32_t kGenerations = 40;
    for (int32_t g = 1; g <= kGenerations; ++g) {
        char name[40];
        int32_t famc = g < kGenerations ? g + 1 : 0, fams = g > 1 ? g : 0;
        TextFormat(name, sizeof name, "A%d /Dbl/", (int)g);
        PutPerson(2 * g - 1, name, famc, fams);
        TextFormat(name, sizeof name, "B%d /Dbl/", (int)g);
        PutPerson(2 * g, name, famc, fams);
        if (g > 1) Put(Family(g, 2 * g - 1, 2 * g));
    }
    EXPECT_EQ(PedigreeChart(1), 0);
    std::vector<std::string> tree = Tree(Page("html/ped00001.htm"));
    // A1; A2 to A40 and B2 to B40 in full; under each B the two parents again.
    EXPECT_EQ(tree.size(), 1u + 2 * 39 + 2 * 38);
    long repeated = std::count_if(tree.begin(), tree.end(), [](const std::string &l) {
        return l.size() > 12 && l.compare(l.size() - 12, 12, " (see above)") == 0;
    });
    EXPECT_EQ(repeated, 2 * 38);
    EXPECT_EQ(lPedigreeDepth, 0);
    EXPECT_FALSE(Contains(Page("kinloom.log"), "cut at"));
}

// F and M are brother and sister: their parents G and H stand under F in full,
// and under M as one line each, ending in the label text.
TEST_F(PedigreeTest, RepeatedAncestorByteForByteWithItsLabel) {
    PutPerson(1, "Rob /Root/", 1, 0);
    PutPerson(2, "Fred /Root/", 2, 1);
    PutPerson(3, "Mia /Root/", 2, 1, "1901");
    PutPerson(4, "Gus /Root/", 0, 2, "1870", "1940");
    PutPerson(5, "Hal /Hill/", 0, 2);
    Put(Family(1, 2, 3));
    Put(Family(2, 4, 5));
    TextCopy(srepeated, "(siehe oben)");
    EXPECT_EQ(PedigreeChart(1), 0);
    EXPECT_EQ(Tree(Page("html/ped00001.htm")),
              (std::vector<std::string>{
                  "   +--<b><A HREF=\"fam00002.htm\">Gus Root</A>  (1870-1940)</b>",
                  "+--<b><A HREF=\"fam00001.htm\">Fred Root</A> </b>",
                  "|  +--<b><A HREF=\"fam00002.htm\">Hal Hill</A> </b>",
                  "<b><A HREF=\"fam00001.htm\">Rob Root</A> </b>",
                  "|  +--<b><A HREF=\"fam00002.htm\">Gus Root</A>  (1870-1940)</b> (siehe oben)",
                  "+--<b><A HREF=\"fam00001.htm\">Mia Root</A>  (1901-)</b>",
                  "   +--<b><A HREF=\"fam00002.htm\">Hal Hill</A> </b> (siehe oben)",
              }));
}

// Charts for everyone share a table of the ancestors' lines. Numbers that take
// the same place in it (1024 apart) replace each other all the time; every chart
// is still the one drawn on its own.
TEST_F(PedigreeTest, ChartsForEveryoneEqualChartsDrawnAlone) {
    const int32_t kStep = 1024, kGenerations = 12;
    for (int32_t g = 0; g < kGenerations; ++g) {
        char name[40];
        int32_t no = 1 + g * kStep, famc = g + 1 < kGenerations ? g + 1 : 0;
        TextFormat(name, sizeof name, "Gen%d /Far/", (int)g);
        PutPerson(no, name, famc, g > 0 ? g : 0, g % 3 ? "1900" : "");
        TextFormat(name, sizeof name, "Wife%d /Near/", (int)g);
        PutPerson(no + 1, name, g % 2 ? famc : 0, g > 0 ? g : 0);
        if (g > 0) Put(Family(g, no, no + 1));
    }
    pedigreeall = 'Y';
    ASSERT_EQ(RunStage(BuildPedigreeCharts), 0);
    std::vector<std::string> together;
    for (int32_t g = 0; g < kGenerations; ++g)
        for (int32_t no : {1 + g * kStep, 2 + g * kStep})
            together.push_back(Page("html/ped" + std::string(strGenFilename("", no))));
    size_t k = 0;
    for (int32_t g = 0; g < kGenerations; ++g)
        for (int32_t no : {1 + g * kStep, 2 + g * kStep}) {
            SCOPED_TRACE(no);
            ASSERT_EQ(PedigreeChart(no), 0);
            EXPECT_EQ(Page("html/ped" + std::string(strGenFilename("", no))), together[k++]);
        }
    // Gen0's chart climbs through all the generations.
    EXPECT_GT(Tree(together[0]).size(), (size_t)kGenerations);
}

// Without any repeated ancestor: 17 generations of distinct ancestors (individual
// n has the parents 2n and 2n + 1) would draw 131071 lines. The drawing stops
// climbing at 100000 lines, completes the page and logs the cut; the run goes on.
TEST_F(PedigreeDepthTest, ChartOfOverAHundredThousandAncestorsIsCut) {
    const int32_t kPeople = (1 << 17) - 1;
    for (int32_t n = 1; n <= kPeople; ++n) {
        individual r = Person(n, "X /Y/");
        r.famc[0] = 2 * n <= kPeople ? n : 0;
        r.fams[0] = n > 1 ? n / 2 : 0;
        Put(r);
        if (2 * n <= kPeople) Put(Family(n, 2 * n, 2 * n + 1));
    }
    EXPECT_EQ(PedigreeChart(1), 0);
    std::vector<std::string> log = LogLines();
    ASSERT_GE(log.size(), 2u);
    std::string page = Page("html/ped00001.htm");
    size_t lines = Tree(page).size();
    EXPECT_GE(lines, 100000u);
    EXPECT_LE(lines, 100000u + 2 * 17);
    EXPECT_EQ(log[log.size() - 2],
              "Pedigree chart of X Y cut at " + std::to_string(lines) + " lines.");
    EXPECT_EQ(log.back(), "<PedigreeChart");
    EXPECT_TRUE(Contains(page, "</BODY>\n</HTML>\n"));
    EXPECT_FALSE(Contains(page, "(see above)"));
    // The next chart starts its count afresh.
    EXPECT_EQ(PedigreeChart(kPeople), 0);
    EXPECT_EQ(Tree(Page("html/ped" + std::string(strGenFilename("", kPeople)))).size(), 1u);
}
