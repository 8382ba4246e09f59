// Whole conversions of small trees through CreateKinloom: every relative link of
// the site reaches a file, with and without subdirectories; an ancestry loop is
// marked and the run still writes every page; a line of 200 generations is no
// fault. Also the link checker itself.
#include <algorithm>
#include <unistd.h>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;
using testsupport::CheckSiteLinks;
using testsupport::FileExists;
using testsupport::LinkCheckOptions;

class SiteRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged");
        notes = sources = photos = pedigreeall = 'Y';
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static void UseFixture(const char *name) {
        std::string text =
            testsupport::ReadFile(testsupport::SourceDir() + "/testdata/site2/" + name);
        ASSERT_FALSE(text.empty()) << name;
        testsupport::WriteFile("tree.ged", text);
    }
    static std::vector<std::string> LogLines() { return testsupport::ReadLines(strLogFile); }

    testsupport::ScratchDir scratch;
};

TEST_F(SiteRunTest, EveryLinkOfTheSiteHasItsTarget) {
    for (char sub : {'Y', 'N'}) {
        SCOPED_TRACE(sub);
        testsupport::ScratchDir run;
        UseFixture("linked_tree.ged");
        subdirs = sub;
        // The pictures are the user's to put beside the photo pages.
        std::string pho = sub == 'Y' ? "html/pho/" : "html/";
        for (const char *file : {"robert.jpg", "mary.gif", "solo.png", "nobody.jpg"})
            testsupport::WriteFile(pho + file, "picture");
        ASSERT_EQ(CreateKinloom(), 0);

        std::string ind = sub == 'Y' ? "html/ind/" : "html/";
        std::string ped = sub == 'Y' ? "html/ped/" : "html/";
        for (int no = 1; no <= 8; ++no)
            EXPECT_TRUE(FileExists(ped + strGenFilename("ped", no))) << no;
        for (int no = 1; no <= 4; ++no)
            EXPECT_TRUE(FileExists(pho + strGenFilename("pho", no))) << no;
        // Solo and Ann belong to no family; the individual without a NAME is
        // linked from its photo page and its chart, so it has its page too.
        for (int no : {6, 7, 8}) EXPECT_TRUE(FileExists(ind + strGenFilename("ind", no))) << no;
        EXPECT_TRUE(FileExists("html/surnames.htm"));
        EXPECT_TRUE(FileExists("html/names1.htm"));
        EXPECT_FALSE(FileExists("html/names2.htm"));

        LinkCheckOptions options;
        options.fAnchors = true;
        options.bgpic = bgpic;
        testsupport::LinkReport report = CheckSiteLinks("html", options);
        EXPECT_GE(report.pages, 22u);
        EXPECT_GE(report.links, 60u);
        EXPECT_EQ(report.images, 4u);
        // The only anchor without a target: the surname of the unnamed
        // individual, who is counted and linked but listed on no names page.
        EXPECT_EQ(report.problems,
                  std::vector<std::string>{"surnames.htm: names1.htm# : no such anchor"});

        std::vector<std::string> gendex = testsupport::ReadLines("html/gendex.txt");
        ASSERT_EQ(gendex.size(), 9u);
        EXPECT_EQ(gendex[0], ";; Kinloom Version 2.20");
        EXPECT_EQ(gendex[1],
                  (sub == 'Y' ? "ind/" : "") + std::string(strGenFilename("ind", 7)) + "| ||||||");
        // Each line keeps its seven fields, whatever the names hold.
        for (size_t k = 1; k < gendex.size(); ++k)
            EXPECT_EQ(std::count(gendex[k].begin(), gendex[k].end(), '|'), 7) << gendex[k];
    }
}

// Adam is his own grandfather: every page is written, each chart marks the
// repeat and links to where Adam stands, the log names the two people of the
// loop, and only then does the run end with 7, naming Adam.
TEST_F(SiteRunTest, AncestryLoopWritesEveryPageThenEndsWithSeven) {
    for (const char *list : {"", "1"}) {
        SCOPED_TRACE(list);
        testsupport::ScratchDir run;
        UseFixture("own_grandfather.ged");
        pedigreeall = list[0] ? 'N' : 'Y';
        TextCopy(pedigreelist, list);
        EXPECT_EQ(CreateKinloom(), RC_ANCESTRY_LOOP);
        for (const char *page : {"fam00001.htm", "fam00002.htm", "ped00001.htm", "surnames.htm",
                                 "names1.htm", "gendex.txt"})
            EXPECT_TRUE(FileExists(std::string("html/") + page)) << page;
        EXPECT_EQ(FileExists("html/ped00004.htm"), !list[0]);
        std::vector<std::string> log = LogLines();
        auto loop = std::find(log.begin(), log.end(),
                              "Someone is their own ancestor: Adam Loop. The loop runs through:");
        ASSERT_NE(loop, log.end());
        EXPECT_EQ(std::vector<std::string>(loop + 1, loop + 4),
                  (std::vector<std::string>{"Adam Loop", "Bert Loop", "<PedigreeChart"}));
        EXPECT_EQ(std::count(log.begin(), log.end(), "Adam Loop"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Bert Loop"), 1);
        auto gendex = std::find(log.begin(), log.end(), "<BuildGendexFile");
        auto end = std::find(log.begin(), log.end(),
                             "Someone is their own ancestor: Adam Loop. Every page was written.");
        EXPECT_LT(gendex, end);
        EXPECT_NE(end, log.end());
        EXPECT_EQ(log.back(), "<CreateKinloom 7");
        EXPECT_EQ(std::string(RunMessage(RC_ANCESTRY_LOOP)),
                  "Someone is their own ancestor: Adam Loop.\nThe site was built; each pedigree "
                  "chart marks the repeat. See kinloom.log file.");
        LinkCheckOptions options;
        options.fAnchors = true;
        EXPECT_EQ(CheckSiteLinks("html", options).problems, std::vector<std::string>{});
        EXPECT_TRUE(
            testsupport::ReadFile("html/ped00001.htm").find("<A HREF=\"#i1\">(see above)</A>") !=
            std::string::npos);
    }
}

// A documented line of 200 generations, one parent each, with every chart: no
// fault, every page and gendex.txt, and the first person's chart holds them all.
TEST_F(SiteRunTest, LineOfTwoHundredGenerationsIsNoFault) {
    const int kGenerations = 200;
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    for (int k = 1; k <= kGenerations; ++k) {
        ged += "0 @I" + std::to_string(k) + "@ INDI\n1 NAME Gen" + std::to_string(k) + " /Line/\n";
        if (k < kGenerations) ged += "1 FAMC @F" + std::to_string(k) + "@\n";
        if (k > 1) ged += "1 FAMS @F" + std::to_string(k - 1) + "@\n";
    }
    for (int k = 1; k < kGenerations; ++k)
        ged += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I" + std::to_string(k + 1) +
               "@\n1 CHIL @I" + std::to_string(k) + "@\n";
    testsupport::WriteFile("tree.ged", ged + "0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0);
    for (int k = 1; k <= kGenerations; ++k)
        ASSERT_TRUE(FileExists(std::string("html/") + strGenFilename("ped", k))) << k;
    EXPECT_TRUE(FileExists("html/surnames.htm"));
    EXPECT_EQ(testsupport::ReadLines("html/gendex.txt").size(), 1u + kGenerations);
    std::string chart = testsupport::ReadFile("html/ped00001.htm");
    for (int k = 1; k <= kGenerations; ++k)
        EXPECT_NE(chart.find(">Gen" + std::to_string(k) + " Line</A>"), std::string::npos) << k;
    EXPECT_NE(chart.find(std::string(3 * (kGenerations - 2), ' ') + "+--<b>"), std::string::npos);
    std::string log = testsupport::ReadFile(strLogFile);
    EXPECT_EQ(log.find("ancestor"), std::string::npos);
}

TEST(LinkChecker, FindsWhatIsBroken) {
    testsupport::ScratchDir dir;
    testsupport::WriteFile("site/a.htm",
                           "<A NAME=\"top\"></a><a href=\"b/c.htm#x\">c</a>"
                           "<A HREF=\"b/c.htm#y\">c</A><IMG SRC='pic.jpg'>"
                           "<A HREF=\"http://x/\">x</A><A HREF=\"mailto:a@b\">m</A>"
                           "<A HREF=\"missing.htm\">m</A><A HREF=\"#top\">t</A>"
                           "<BODY BACKGROUND=\"sand1.jpg\"><IMG SRC=\"sand1.jpg\">"
                           "<A HREF=\"../out.htm\">o</A><!-- <A HREF=\"no.htm\"> -->");
    testsupport::WriteFile("site/b/c.htm", "<A NAME=\"x\"></a><A HREF=\"../a.htm#top\">a</A>"
                                           "<A HREF=\"../O&#39;Hara &amp; Co.htm\">o</A>");
    testsupport::WriteFile("site/O'Hara & Co.htm", "<P>");
    testsupport::WriteFile("out.htm", "");
    LinkCheckOptions options;
    options.bgpic = "sand1.jpg";
    options.fAnchors = true;
    testsupport::LinkReport report = CheckSiteLinks("site", options);
    EXPECT_EQ(report.pages, 3u);
    EXPECT_EQ(report.images, 1u);
    EXPECT_EQ(report.problems, (std::vector<std::string>{"a.htm: b/c.htm#y: no such anchor",
                                                         "a.htm: pic.jpg: no such file",
                                                         "a.htm: missing.htm: no such file",
                                                         "a.htm: ../out.htm: outside the site"}));
    options.fImages = false;
    options.fAnchors = false;
    report = CheckSiteLinks("site", options);
    EXPECT_EQ(report.images, 0u);
    EXPECT_EQ(report.problems.size(), 2u);
}

// A page or gendex.txt that opens but cannot be written (a full disk) ends its
// builder with 6 and "Unable to write ...", a names page too.
class WriteFailureTest : public SiteTest {
  protected:
    static std::vector<std::string> LogLines() { return testsupport::ReadLines(strLogFile); }
};

TEST_F(WriteFailureTest, EachBuilder) {
    for (int32_t k = 1; k <= 10; ++k) Put(Person(k, "Al /Bo/")); // gendex.txt: over 300 bytes
    PutPhoto(1, 1, "al.jpg", "Al");
    struct Case {
        const char *path;
        int16_t (*build)();
        int16_t rc;
    } cases[] = {
        {"html/ped00001.htm", [] { return RunStage(BuildPedigreeCharts); }, RC_OUTPUT_NOT_CREATED},
        {"html/pho00001.htm", [] { return RunStage(BuildPhotoPages); }, RC_OUTPUT_NOT_CREATED},
        {"html/names1.htm", [] { return RunStage(BuildSurnamesPage); }, RC_OUTPUT_NOT_CREATED},
        {"html/gendex.txt", [] { return RunStage(BuildGendexFile); }, RC_OUTPUT_NOT_CREATED},
    };
    pedigreeall = 'Y';
    // Every page but gendex.txt holds the header fragment, larger than the room
    // left; the names page is the first page BuildSurnamesPage closes.
    testsupport::WriteFile("header.htm", std::string(8192, 'h'));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        DeleteLog();
        int16_t rc;
        {
            testsupport::FileSizeLimit full(std::string(c.path) == "html/gendex.txt" ? 300 : 4096);
            rc = c.build();
        }
        EXPECT_EQ(rc, c.rc);
        std::vector<std::string> log = LogLines();
        EXPECT_NE(std::find(log.begin(), log.end(), std::string("Unable to write ") + c.path + "."),
                  log.end());
        remove(c.path);
    }
}
