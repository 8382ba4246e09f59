// Descendant charts: a whole page written by hand from the rules (two marriages,
// children in birth order, a private descendant, the edge of the chart with its
// onward link), which people get a chart and where the family pages link it,
// every link of the site with the charts, and a site without them as before.
#include <algorithm>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;
using testsupport::FileExists;

class DescendantChartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("tree.ged");
        std::string ged = testsupport::ReadFile(testsupport::SourceDir() +
                                                "/testdata/descendants/two_marriages.ged");
        ASSERT_FALSE(ged.empty());
        testsupport::WriteFile("tree.ged", ged);
        descendants = privacy = 'Y';
        TextCopy(chartdepth, "3");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static std::string Page(const std::string &path) { return testsupport::ReadFile(path); }
    testsupport::ScratchDir scratch;
};

TEST_F(DescendantChartsTest, WholePageMatchesTheOneWrittenByHand) {
    ASSERT_EQ(CreateKinloom(), 0);
    std::string want =
        testsupport::ReadFile(testsupport::SourceDir() + "/testdata/descendants/des00001.htm");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Page("html/des00001.htm"), want);
}

TEST_F(DescendantChartsTest, EveryoneWithChildrenButThePrivateHasAChartLinkedFromTheFamilyPage) {
    subdirs = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    // Adam, his two wives, Emil and Hanna, Fritz, Ida and Jon; not Dora, Gina
    // (kept private) or Karl, who have no children.
    EXPECT_EQ(
        testsupport::ListFiles("html/des"),
        (std::vector<std::string>{"des00001.htm", "des00002.htm", "des00003.htm", "des00004.htm",
                                  "des00006.htm", "des00007.htm", "des00008.htm", "des00010.htm"}));
    std::string family = Page("html/fam/fam00001.htm");
    EXPECT_NE(family.find("<A HREF=\"../des/des00001.htm\">Descendants</a>"), std::string::npos);
    EXPECT_NE(family.find("<A HREF=\"../des/des00004.htm\">Descendants</a>"), std::string::npos);
    EXPECT_EQ(family.find("des00005.htm"), std::string::npos) << "Dora has no chart";
    // Emil's chart, from his own family, and the chart's links from its folder.
    std::string emil = Page("html/des/des00004.htm");
    EXPECT_NE(emil.find("<TITLE>Descendants of Emil Stone</TITLE>"), std::string::npos);
    EXPECT_NE(emil.find("<A HREF=\"../fam/fam00004.htm\">Karl Lind</A> 1880&ndash;1950"),
              std::string::npos);
    EXPECT_EQ(emil.find("&rarr;"), std::string::npos) << "Karl has no children";

    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    testsupport::LinkReport report = testsupport::CheckSiteLinks("html", options);
    EXPECT_EQ(report.problems, std::vector<std::string>{});
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    EXPECT_NE(std::find(log.begin(), log.end(), "chartdepth=3"), log.end());
}

// The chart shows CHARTDEPTH generations, within 2 and 10.
TEST_F(DescendantChartsTest, DepthOfTheChart) {
    struct Case {
        const char *setting;
        int depth;
    } cases[] = {{"2", 2}, {"5", 5}, {"10", 10}, {"1", 2}, {"11", 10}, {"", 2}, {"x", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        TextCopy(chartdepth, c.setting);
        EXPECT_EQ(ChartDepth(), c.depth);
    }
    // At 2 generations Adam's chart ends with his children, each with children
    // of their own pointing on.
    TextCopy(chartdepth, "2");
    ASSERT_EQ(CreateKinloom(), 0);
    std::string adam = Page("html/des00001.htm");
    EXPECT_NE(adam.find("<A HREF=\"fam00003.htm\">Emil Stone</A> 1825&ndash;1890 "
                        "<A HREF=\"des00004.htm\">&rarr; Descendants</A>"),
              std::string::npos);
    EXPECT_EQ(adam.find("Ida Stone"), std::string::npos);
}

// Without DESCENDANTS the site is the one of before: no chart, no folder, no link.
TEST_F(DescendantChartsTest, OffWritesNothingOfThem) {
    descendants = 'N';
    subdirs = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    struct stat st;
    EXPECT_NE(stat("html/des", &st), 0);
    EXPECT_EQ(Page("html/fam/fam00001.htm").find("Descendants"), std::string::npos);
}
