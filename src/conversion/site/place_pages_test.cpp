// The place pages: places read as their parts, their keys and numbers, dates in
// their order; a whole run over testdata/places/places.ged (a town of one name
// in two counties, a place with empty parts, one place in two spellings of case
// and blanks, every kind of event, a living person) against its pages written
// out by hand, in both frames; two places whose numbers meet.
#include <unistd.h>

#include "conversion/site/place_files.h"
#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;
using testsupport::FileExists;
using testsupport::ReadFile;

TEST(PlaceNames, PartsAreReadWidestFirstWithoutEmptyPartsOrBlanks) {
    struct Case {
        const char *place;
        std::vector<std::string> parts;
        const char *key;
    } cases[] = {
        {"Newton, Essex, England",
         {"England", "Essex", "Newton"},
         "england\x1f"
         "essex\x1f"
         "newton"},
        {" newton ,  ESSEX , England ",
         {"England", "ESSEX", "newton"},
         "england\x1f"
         "essex\x1f"
         "newton"},
        {"Dover,,Kent,England",
         {"England", "Kent", "Dover"},
         "england\x1f"
         "kent\x1f"
         "dover"},
        {", England", {"England"}, "england"},
        {" , , ", {}, ""},
        {"", {}, ""},
        {"\xC9vreux, Normandie", {"Normandie", "\xC9vreux"}, "normandie\x1f\xE9vreux"},
        {"a,b,c,d,e,f,g,h,i,j,k,l,m,n",
         {"n", "m", "l", "k", "j", "i", "h", "g", "f", "e", "d", "a, b, c"},
         "n\x1fm\x1fl\x1fk\x1fj\x1fi\x1fh\x1fg\x1f"
         "f\x1f"
         "e\x1f"
         "d\x1f"
         "a, b, c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(PlaceParts(c.place), c.parts);
        EXPECT_EQ(PlaceKey(PlaceParts(c.place)), c.key);
    }
    EXPECT_EQ(PlaceKey(PlaceParts("Newton, Essex, England"), 2), "england\x1f"
                                                                 "essex");
    EXPECT_EQ(PlaceNumberOf("town879"), PlaceNumberOf("town9095")) << "the pair the run test uses";
    EXPECT_GE(PlaceNumberOf(""), 1);
    EXPECT_LE(PlaceNumberOf("england"), 999999);
}

TEST(PlaceNames, DatesSortByTheirFirstDayWithUndatedLast) {
    struct Case {
        const char *date, *key;
    } cases[] = {
        {"3 MAR 1850", "18500303"},
        {"MAR 1850", "18500300"},
        {"1850", "18500000"},
        {"ABT 1852", "18520000"},
        {"BET 1700 AND 1710", "17000000"},
        {"12 FEB 1727/28", "17270212"},
        {"", "9"},
        {"unknown", "9"},
        {"FROM 4 JUL 1900 TO 1910", "19000704"},
    };
    for (const Case &c : cases) EXPECT_EQ(PlaceDateKey(c.date), c.key) << c.date;
}

namespace {

class PlaceRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged");
        privacy = facts = places = 'Y';
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static void UseFixture() {
        testsupport::WriteFile("tree.ged",
                               ReadFile(testsupport::SourceDir() + "/testdata/places/places.ged"));
    }
    // What a page shows between its frame's head and foot.
    static std::string Body(const std::string &path, bool fModern) {
        std::string page = ReadFile(path);
        size_t from = page.find("<main>\n");
        if (fModern) {
            size_t to = page.find("</main>");
            if (from == std::string::npos || to == std::string::npos) return "(no main) " + page;
            return page.substr(from + 7, to - from - 7);
        }
        from = page.find("VLINK=\"#200080\">\n");
        size_t to = page.find("<HR NOSHADE SIZE=1><CENTER>");
        if (from == std::string::npos || to == std::string::npos) return "(no body) " + page;
        return page.substr(from + 17, to - from - 17);
    }
    testsupport::ScratchDir scratch;
};

} // namespace

TEST_F(PlaceRunTest, EveryPlaceOfAnEventShownHasItsPageInBothFrames) {
    struct Page {
        int32_t n;
        const char *classic, *modern;
    } pages[] = {
        {191329,
         "<HR NOSHADE SIZE=3><CENTER><B>England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "<P><B>Places in England</B><BR>\n"
         "<A HREF=\"plc708643.htm\">Essex</A> (3)<BR>\n<A HREF=\"plc854626.htm\">Kent</A> (5)<BR>\n"
         "<P><B>Events</B><BR>\nDied 1930 <A HREF=\"fam00001.htm\">Mary Baker</A><BR>\n",
         "<h1>England</h1>\n<h2>Places in England</h2>\n<ul class=\"places\">\n"
         "<li><a href=\"../../plc/708/plc708643.htm\">Essex</a> (3)</li>\n"
         "<li><a href=\"../../plc/854/plc854626.htm\">Kent</a> (5)</li>\n</ul>\n"
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Died 1930: <a href=\"../../fam/000/fam000001.htm\">Mary Baker</a></li>\n</ul>\n"},
        {708643,
         "<HR NOSHADE SIZE=3><CENTER><B>Essex, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc191329.htm\">England</A><BR>\n<P><B>Places in Essex</B><BR>\n"
         "<A HREF=\"plc355653.htm\">Newton</A> (3)<BR>\n",
         "<h1>Essex</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<h2>Places in Essex</h2>\n<ul class=\"places\">\n"
         "<li><a href=\"../../plc/355/plc355653.htm\">Newton</a> (3)</li>\n</ul>\n"},
        // Newton, Essex: written twice, once in other capitals and blanks.
        {355653,
         "<HR NOSHADE SIZE=3><CENTER><B>Newton, Essex, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc708643.htm\">Essex</A>, <A HREF=\"plc191329.htm\">England</A><BR>\n"
         "<P><B>Events</B><BR>\n"
         "Born 3 MAR 1850 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Christened 10 MAR 1850 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Married 12 JUN 1875 <A HREF=\"fam00001.htm\">John Archer/Mary Baker</A><BR>\n",
         "<h1>Newton</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/708/plc708643.htm\">Essex</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Born 3 March 1850: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "<li>Christened 10 March 1850: <a href=\"../../fam/000/fam000001.htm\">John "
         "Archer</a></li>\n"
         "<li>Married 12 June 1875: <a href=\"../../fam/000/fam000001.htm\">John Archer/Mary "
         "Baker</a></li>\n</ul>\n"},
        {854626,
         "<HR NOSHADE SIZE=3><CENTER><B>Kent, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc191329.htm\">England</A><BR>\n<P><B>Places in Kent</B><BR>\n"
         "<A HREF=\"plc807558.htm\">Dover</A> (2)<BR>\n<A HREF=\"plc792312.htm\">Newton</A> "
         "(3)<BR>\n",
         "<h1>Kent</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<h2>Places in Kent</h2>\n<ul class=\"places\">\n"
         "<li><a href=\"../../plc/807/plc807558.htm\">Dover</a> (2)</li>\n"
         "<li><a href=\"../../plc/792/plc792312.htm\">Newton</a> (3)</li>\n</ul>\n"},
        // Dover, , Kent: its empty part left out.
        {807558,
         "<HR NOSHADE SIZE=3><CENTER><B>Dover, Kent, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc854626.htm\">Kent</A>, <A HREF=\"plc191329.htm\">England</A><BR>\n"
         "<P><B>Events</B><BR>\nBorn ABT 1852 <A HREF=\"fam00001.htm\">Mary Baker</A><BR>\n"
         "Occupation 1880 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n",
         "<h1>Dover</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/854/plc854626.htm\">Kent</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Born about 1852: <a href=\"../../fam/000/fam000001.htm\">Mary Baker</a></li>\n"
         "<li>Occupation 1880: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "</ul>\n"},
        // Newton, Kent: the other Newton; the family's divorce, his death and burial.
        {792312,
         "<HR NOSHADE SIZE=3><CENTER><B>Newton, Kent, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc854626.htm\">Kent</A>, <A HREF=\"plc191329.htm\">England</A><BR>\n"
         "<P><B>Events</B><BR>\n"
         "Divorced 1900 <A HREF=\"fam00001.htm\">John Archer/Mary Baker</A><BR>\n"
         "Died 1 JAN 1920 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Buried 5 JAN 1920 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n",
         "<h1>Newton</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/854/plc854626.htm\">Kent</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Divorced 1900: <a href=\"../../fam/000/fam000001.htm\">John Archer/Mary "
         "Baker</a></li>\n"
         "<li>Died 1 January 1920: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "<li>Buried 5 January 1920: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "</ul>\n"},
    };
    for (char m : {'N', 'Y'}) {
        SCOPED_TRACE(m);
        testsupport::ScratchDir run;
        UseFixture();
        privacy = facts = places = 'Y';
        modern = m;
        ASSERT_EQ(CreateKinloom(), 0);
        bool fModern = m == 'Y';
        std::vector<std::string> written;
        for (const std::string &f : testsupport::ListFiles("html"))
            if (f.find("plc") != std::string::npos) written.push_back(f);
        EXPECT_EQ(written.size(), std::size(pages))
            << "Lonely, Nowhere: only the living girl was there";
        for (const Page &p : pages) {
            SCOPED_TRACE(p.n);
            std::string path = "html/" + strPagePath(PageOf(kPagePlace, p.n));
            EXPECT_EQ(Body(path, fModern), fModern ? p.modern : p.classic);
        }
        EXPECT_EQ(Body("html/places.htm", fModern),
                  fModern ? "<h1>Places</h1>\n<ul class=\"places\">\n"
                            "<li><a href=\"plc/191/plc191329.htm\">England</a> (9)</li>\n</ul>\n"
                          : "<CENTER><H1>Places</H1></CENTER><HR NOSHADE SIZE=2>\n"
                            "<A HREF=\"plc191329.htm\">England</A> (9)<BR>\n");
        std::string family = ReadFile("html/" + strPagePath(PageOf(kPageFamily, 1)));
        EXPECT_NE(family.find(fModern ? "href=\"../../places.htm\">PLACES</a>"
                                      : "<A HREF=\"places.htm\">PLACES</A>"),
                  std::string::npos);
        // Each place the family page shows links its page, written as it is.
        struct Link {
            bool fModern;
            const char *text;
        } links[] = {
            {false, "at: <A HREF=\"plc355653.htm\">newton ,  ESSEX , England </A>"},
            {false, "at: <A HREF=\"plc807558.htm\">Dover,,Kent,England</A>"},
            {false, "at: <A HREF=\"plc191329.htm\">,England</A>"},
            {true,
             "<a class=\"place\" href=\"../../plc/807/plc807558.htm\">Dover, Kent, England</a>"},
            {true,
             "<a class=\"place\" href=\"../../plc/792/plc792312.htm\">Newton, Kent, England</a>"},
        };
        for (const Link &l : links) {
            if (l.fModern == fModern) {
                EXPECT_NE(family.find(l.text), std::string::npos) << l.text;
            }
        }
        EXPECT_EQ(ReadFile("html/" + strPagePath(PageOf(kPagePlace, 191329))).find("Lonely"),
                  std::string::npos);
        testsupport::LinkCheckOptions options;
        options.fImages = false;
        EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems,
                  std::vector<std::string>{});
    }
}

// Ann is individual 5, the only one: a record is read by its number, not its place.
TEST_F(PlaceRunTest, TwoPlacesOfOneNumberGetTwoPagesAndKeepThemRunToRun) {
    testsupport::WriteFile("tree.ged", "0 HEAD\n1 CHAR ANSI\n0 @I5@ INDI\n1 NAME Ann /Lee/\n"
                                       "1 BIRT\n2 DATE 1800\n2 PLAC Town9095\n1 DEAT\n2 DATE 1870\n"
                                       "2 PLAC Town879\n0 TRLR\n");
    const int32_t n = PlaceNumberOf("town879");
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(CreateKinloom(), 0);
        EXPECT_NE(ReadFile("html/" + strPagePath(PageOf(kPagePlace, n))).find("<B>Town879</B>"),
                  std::string::npos);
        EXPECT_NE(
            ReadFile("html/" + strPagePath(PageOf(kPagePlace, n + 1))).find("<B>Town9095</B>"),
            std::string::npos);
    }
}

TEST_F(PlaceRunTest, WithoutPlacesNoPlacePageNorLink) {
    UseFixture();
    places = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_FALSE(FileExists("html/places.htm"));
    for (const std::string &f : testsupport::ListFiles("html"))
        EXPECT_EQ(f.find("plc"), std::string::npos) << f;
    EXPECT_EQ(ReadFile("html/fam00001.htm").find("PLACES"), std::string::npos);
}
