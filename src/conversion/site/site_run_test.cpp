// Whole conversions of small trees through CreateKinloom: every relative link of
// the site reaches a file, with and without subdirectories; an ancestry loop with
// every chart on ends the run before the index pages. Also the link checker itself.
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

TEST_F(SiteRunTest, AncestryLoopWithEveryChartEndsTheRunBeforeTheIndexes) {
    UseFixture("own_grandfather.ged");
    EXPECT_EQ(CreateKinloom(), RC_PEDIGREE_TOO_DEEP);
    EXPECT_TRUE(FileExists("html/ped00001.htm"));
    EXPECT_FALSE(FileExists("html/ped00002.htm"));
    EXPECT_FALSE(FileExists("html/surnames.htm"));
    EXPECT_FALSE(FileExists("html/names1.htm"));
    EXPECT_FALSE(FileExists("html/gendex.txt"));
    std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Possible ancestry loop involving:"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "Pedigree chart exceeded depth of 150. Someone is likely their own "
                         "ancestor."),
              1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Adam Loop"), 11);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bert Loop"), 10);
    EXPECT_EQ(log.back(), "<CreateKinloom 7");

    // Charts from the list: the result is ignored and the run goes on.
    pedigreeall = 'N';
    TextCopy(pedigreelist, "1");
    EXPECT_EQ(CreateKinloom(), 0);
    EXPECT_TRUE(FileExists("html/surnames.htm"));
    EXPECT_TRUE(FileExists("html/gendex.txt"));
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
        {"html/ped00001.htm", [] { return BuildPedigreeCharts(); }, RC_OUTPUT_NOT_CREATED},
        {"html/pho00001.htm", [] { return BuildPhotoPages(); }, RC_OUTPUT_NOT_CREATED},
        {"html/names1.htm", [] { return BuildSurnamesPage(); }, RC_OUTPUT_NOT_CREATED},
        {"html/gendex.txt", [] { return BuildGendexFile(); }, RC_OUTPUT_NOT_CREATED},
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
