// The modern pedigree chart through the real program over a 12-generation line
// whose first person's grandfather is also the father of their mother, and
// whose ancestors' wives have no parents: the boxes of CHARTDEPTH generations
// as written out by hand, the repeat linking the box where that person first
// stands, and the onward link at the edge leading to a chart that goes on.
#include "conversion/site/modern/modern.h"
#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;

namespace {

class ModernPedigreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings(nullptr);
        pedigreeall = modern = 'Y';
        testsupport::WriteFile("boxes.ged", testsupport::ReadFile(testsupport::SourceDir() +
                                                                  "/testdata/pedigree/boxes.ged"));
        TextCopy(gedfile, "boxes.ged");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    // The chart of a page, from its list to the end of the list.
    static std::string Chart(const std::string &page) {
        size_t from = page.find("<ol class=\"pedigree\">");
        size_t to = page.find("</ol>\n</div>", from);
        if (from == std::string::npos || to == std::string::npos) return page;
        return page.substr(from, to - from);
    }
    testsupport::ScratchDir scratch;
};

// Each box: the name linking the person's page, the years, the places in words.
const char kAdam[] =
    "<li><div class=\"box\" id=\"a1\"><a href=\"../../fam/000/fam000001.htm\">Adam "
    "Line</a> <span class=\"years\">1900&ndash;1970</span><br>Born Springfield, "
    "Illinois<br>Died Boston</div>\n<ol>\n";
const char kGen2[] =
    "<li><div class=\"box\" id=\"a2\"><a href=\"../../fam/000/fam000001.htm\">Gen2 Line</a></div>\n"
    "<ol>\n";
const char kNell[] =
    "<li><div class=\"box\" id=\"a5\"><a href=\"../../fam/000/fam000002.htm\">Nell "
    "Nobody</a> <span class=\"years\">1850&ndash;</span></div></li>\n</ol></li>\n";
// The mother's side: her father is the box of slot 4 again, drawn as a link to it.
const char kMarysSide[] =
    "<li><div class=\"box\" id=\"a3\"><a href=\"../../fam/000/fam000001.htm\">Mary "
    "Cousin</a></div>\n"
    "<ol>\n"
    "<li><div class=\"box\" id=\"a6\"><a href=\"../../fam/000/fam000002.htm\">Gen3 Line</a><br><a "
    "href=\"#a4\">(see above)</a></div></li>\n"
    "<li><div class=\"box\" id=\"a7\"><a href=\"../../fam/000/fam000013.htm\">Ruth "
    "Other</a><br>Died Dover</div></li>\n"
    "</ol></li>\n</ol></li>\n";

TEST_F(ModernPedigreeTest, ThreeAndFiveGenerationsAsWrittenByHand) {
    TextCopy(chartdepth, "3");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Chart(Page("html/ped/000/ped000001.htm")),
              std::string("<ol class=\"pedigree\">\n") + kAdam + kGen2 +
                  "<li><div class=\"box\" id=\"a4\"><a href=\"../../fam/000/fam000002.htm\">Gen3 "
                  "Line</a><br><a href=\"ped000003.htm\">&rarr; Pedigree</a></div></li>\n" +
                  kNell + kMarysSide);

    TextCopy(chartdepth, "5");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Chart(Page("html/ped/000/ped000001.htm")),
              std::string("<ol class=\"pedigree\">\n") + kAdam + kGen2 +
                  "<li><div class=\"box\" id=\"a4\"><a href=\"../../fam/000/fam000002.htm\">Gen3 "
                  "Line</a></div>\n<ol>\n"
                  "<li><div class=\"box\" id=\"a8\"><a href=\"../../fam/000/fam000003.htm\">Gen4 "
                  "Line</a></div>\n<ol>\n"
                  "<li><div class=\"box\" id=\"a16\"><a href=\"../../fam/000/fam000004.htm\">Gen5 "
                  "Line</a><br><a href=\"ped000005.htm\">&rarr; Pedigree</a></div></li>\n"
                  "</ol></li>\n</ol></li>\n" +
                  kNell + kMarysSide);
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems, std::vector<std::string>{});
}

// Following the edge links from the first person climbs the whole line, four
// generations a chart, and stops at the man without parents, whose chart is
// his box alone.
TEST_F(ModernPedigreeTest, EdgeLinksLeadToTheNextCharts) {
    TextCopy(chartdepth, "5");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::vector<int> reached;
    for (int at = 1, hops = 0; at > 0 && hops < 20; ++hops) {
        reached.push_back(at);
        char path[64];
        snprintf(path, sizeof path, "html/ped/000/ped%06d.htm", at);
        std::string page = Page(path);
        size_t arrow = page.find("\">&rarr; Pedigree</a>");
        if (arrow == std::string::npos) break;
        size_t href = page.rfind("href=\"ped", arrow);
        at = atoi(page.c_str() + href + 9);
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(Chart(Page("html/ped/000/ped000012.htm")),
              "<ol class=\"pedigree\">\n<li><div class=\"box\" id=\"a1\"><a "
              "href=\"../../fam/000/fam000011.htm\">Gen12 Line</a></div></li>\n");
    // The chart of Gen9 shows Gen12, its last generation, without an onward link.
    EXPECT_NE(Page("html/ped/000/ped000009.htm").find("Gen12 Line</a></div></li>"),
              std::string::npos);
}

// Every page is reached from the home page: each chart from the page of its
// person, the chart of someone of no family from their own page.
TEST_F(ModernPedigreeTest, EveryChartIsReachedFromTheHomePage) {
    descendants = 'Y';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_NE(Page("html/ind/000/ind000016.htm").find("<a href=\"../../ped/000/ped000016.htm\">"),
              std::string::npos);
    EXPECT_EQ(testsupport::UnreachedPages("html", "index.html"), std::vector<std::string>{});
    testsupport::WriteFile("html/ped/000/stray.htm", "<a href=\"../../index.html\">home</a>");
    EXPECT_EQ(testsupport::UnreachedPages("html", "index.html"),
              std::vector<std::string>{"ped/000/stray.htm"});
}

// A family of children only, whose children have families of their own, is
// reached through the children's pages.
TEST_F(ModernPedigreeTest, AFamilyOfChildrenOnlyIsReached) {
    testsupport::WriteFile("boxes.ged",
                           "0 HEAD\n1 CHAR UTF-8\n"
                           "0 @I1@ INDI\n1 NAME Ann /Solo/\n1 FAMC @F1@\n1 FAMS @F2@\n"
                           "0 @I2@ INDI\n1 NAME Bob /Solo/\n1 FAMC @F1@\n1 FAMS @F3@\n"
                           "0 @F1@ FAM\n1 CHIL @I1@\n1 CHIL @I2@\n"
                           "0 @F2@ FAM\n1 WIFE @I1@\n0 @F3@ FAM\n1 HUSB @I2@\n0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(testsupport::UnreachedPages("html", "index.html"), std::vector<std::string>{});
}

// The classic frame keeps its text chart, which climbs every generation.
TEST_F(ModernPedigreeTest, TheClassicChartStaysText) {
    modern = 'N';
    TextCopy(chartdepth, "3");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string page = Page("html/ped00001.htm");
    EXPECT_NE(page.find("|  +--<b><A HREF=\"fam00002.htm\">Nell Nobody</A>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("Gen12 Line"), std::string::npos);
    EXPECT_EQ(page.find("class=\"box\""), std::string::npos);
}

} // namespace
