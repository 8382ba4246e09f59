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

// Each row gives a place as written, the parts expected of it, widest first, and the key made from
// them. The first two rows differ in capitals and blanks: their parts keep the spelling, but their
// keys are equal, which is what brings both spellings to one page.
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
    // The key is built from what PlaceParts returns, not from the row's own parts, so a wrong
    // split shows in both checks.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(PlaceParts(c.place), c.parts);
        EXPECT_EQ(PlaceKey(PlaceParts(c.place)), c.key);
    }
    // A depth of 2 keeps England and Essex and leaves out Newton, the narrowest: this is the key
    // of the place Newton lies in.
    EXPECT_EQ(PlaceKey(PlaceParts("Newton, Essex, England"), 2), "england\x1f"
                                                                 "essex");
    // TwoPlacesOfOneNumberGetTwoPagesAndKeepThemRunToRun needs two keys that meet. If the hash or
    // its range changes, this line fails first and another pair has to be found for both tests.
    EXPECT_EQ(PlaceNumberOf("town879"), PlaceNumberOf("town9095")) << "the pair the run test uses";
    // An empty key skips the hashing loop and leaves the starting value 2166136261, whose
    // remainder by 999999 is 138427; with 1 added the number is 138428.
    EXPECT_GE(PlaceNumberOf(""), 1);
    EXPECT_LE(PlaceNumberOf("england"), 999999);
}

// Reads each text and writes the result out again. " -071.10 " loses its blanks, its leading zero
// and its last zero and becomes "-71.1", which is then shown as "71.1 W". The limits themselves,
// 90 and 180, are accepted; the smallest step past them is not wrapped but refused.
TEST(PlaceNames, CoordinatesInBothFormsAndNothingPastThePoles) {
    struct Case {
        const char *text;
        bool fLatitude;
        const char *value; // nullptr: refused
        const char *words;
    } cases[] = {
        {"N42.3", true, "42.3", "42.3 N"},
        {"S33.8688", true, "-33.8688", "33.8688 S"},
        {"W71.1", false, "-71.1", "71.1 W"},
        {"e151.20", false, "151.2", "151.2 E"},
        {"42.3", true, "42.3", "42.3 N"},
        {" -071.10 ", false, "-71.1", "71.1 W"},
        {"+0.5", true, "0.5", "0.5 N"},
        {".5", true, "0.5", "0.5 N"},
        {"N0", true, "0", "0"},
        {"-0.000", false, "0", "0"},
        {"N90", true, "90", "90 N"},
        {"S90.0", true, "-90", "90 S"},
        {"W180", false, "-180", "180 W"},
        {"42.123456789", true, "42.1234567", "42.1234567 N"},
        {"N90.0001", true, nullptr, ""},
        {"91", true, nullptr, ""},
        {"E180.5", false, nullptr, ""},
        {"-1000", false, nullptr, ""},
        {"E42.3", true, nullptr, ""}, // a longitude's letter for a latitude
        {"N42.3", false, nullptr, ""},
        {"N-42", true, nullptr, ""},
        {"42,3", true, nullptr, ""},
        {"42.3N", true, nullptr, ""},
        {"1e2", true, nullptr, ""},
        {"N", true, nullptr, ""},
        {"", true, nullptr, ""},
        {"nan", false, nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "unchanged";
        EXPECT_EQ(PlaceCoordinate(c.text, c.fLatitude, &out), c.value != nullptr);
        // A refused text has no value to compare: going on would hand a null pointer to a
        // comparison with a std::string.
        if (!c.value) continue;
        EXPECT_EQ(out, c.value);
        // The degree sign is left empty here because the frames write it differently: the classic
        // pages as an entity, the modern ones as the character itself.
        EXPECT_EQ(CoordinateText(out, c.fLatitude, ""), c.words);
    }
}

// The keys are compared as text, so their form matters as much as their numbers. In "FROM 4 JUL
// 1900 TO 1910" the first word is passed over, 4 is the day before JUL, and 1900 ends the reading,
// so 1910 plays no part. "unknown" holds no number and gets the same key as an empty date.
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

// Runs the whole program on a small tree.ged and reads the pages it wrote. The settings are
// globals of the process, so SetUp gives each test the same start, and a test changes what it
// needs before it calls CreateKinloom.
class PlaceRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SOURCE_DATE_EPOCH holds the time of the run fixed, so that no expected text depends on
        // the day the tests are run.
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged");
        // Set after UseRunSettings, so that these values stand whatever it has put there. Tests of
        // people without a death or with too few dates turn privacy off again.
        privacy = facts = places = 'Y';
        strLeafletFolder = StandInLeaflet();
    }
    void TearDown() override {
        unsetenv("SOURCE_DATE_EPOCH");
        strLeafletFolder = kInstalledLeaflet;
    }
    // The map library's files as the tests have them, whatever the machine has.
    static std::string StandInLeaflet() {
        return testsupport::SourceDir() + "/testdata/places/leaflet";
    }
    const std::string kInstalledLeaflet = strLeafletFolder;
    // Writes to a relative path, so it has to be called after the scratch directory it is meant
    // for has been made; a test that makes another one calls it again.
    static void UseFixture() {
        testsupport::WriteFile("tree.ged",
                               ReadFile(testsupport::SourceDir() + "/testdata/places/places.ged"));
    }
    // What a page shows between its frame's head and foot.
    static std::string Body(const std::string &path, bool fModern) {
        std::string page = ReadFile(path);
        // Only the modern frame has this mark. For a classic page the search finds nothing, and
        // from is set again below before it is used.
        size_t from = page.find("<main>\n");
        if (fModern) {
            size_t to = page.find("</main>");
            // With a mark missing, the whole page is returned behind a short note: the comparison
            // then fails and prints the page, where substr with npos would throw or give a
            // misleading piece.
            if (from == std::string::npos || to == std::string::npos) return "(no main) " + page;
            return page.substr(from + 7, to - from - 7);
        }
        // The classic pages have no main element, so the end of the BODY tag and the rule above
        // the foot serve as marks. A change to either in the classic frame has to be made here as
        // well.
        from = page.find("VLINK=\"#200080\">\n");
        size_t to = page.find("<HR NOSHADE SIZE=1><CENTER>");
        if (from == std::string::npos || to == std::string::npos) return "(no body) " + page;
        // 17 is the length of the mark searched for above, its line end included, just as 7 is
        // that of the modern one; a changed mark needs its number changed too.
        return page.substr(from + 17, to - from - 17);
    }
    // As a member it is made before SetUp runs and removed after TearDown, so the files a run
    // leaves behind are there for the whole test.
    testsupport::ScratchDir scratch;
};

} // namespace

// The map library and script a modern place page links below its map, from plc/NNN/.
#define MAP_LIBRARY                                                                                \
    "<link rel=\"stylesheet\" href=\"../../leaflet/leaflet.css\">\n"                               \
    "<script src=\"../../leaflet/leaflet.js\"></script>\n<script src=\"../../map.js\"></script>\n"

// Coordinates: Newton, Essex in GEDCOM's form (its other spelling's N91 refused),
// Dover's first (the occupation's, before Mary's birth there), Newton, Kent's and
// England's as signed decimals; the living girl's place, with coordinates too,
// has no page.
TEST_F(PlaceRunTest, EveryPlaceOfAnEventShownHasItsPageInBothFrames) {
    // One place with the body expected of it in each frame. The number is the hash of the place's
    // key, so a change to PlaceKey or PlaceNumberOf changes all these numbers and the links made
    // from them. The count behind a link takes in the places below: Kent's 5 are Dover's 2 and
    // Newton's 3. Events stand in the order of their date keys, so Mary's birth, "ABT 1852" or
    // 18520000, comes before the occupation of 1880.
    struct Page {
        int32_t n;
        const char *classic, *modern;
    } pages[] = {
        {191329,
         "<HR NOSHADE SIZE=3><CENTER><B>England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "Coordinates: 52.5&deg; N, 1.465&deg; W<BR>\n<P><B>Places in England</B><BR>\n"
         "<A HREF=\"plc708643.htm\">Essex</A> (3)<BR>\n<A HREF=\"plc854626.htm\">Kent</A> (5)<BR>\n"
         "<P><B>Events</B><BR>\nDied 1930 <A HREF=\"fam00001.htm\">Mary Baker</A><BR>\n",
         "<h1>England</h1>\n<p class=\"coordinates\">52.5\u00b0 N, 1.465\u00b0 W</p>\n"
         "<div class=\"place-map\" id=\"place-map\" role=\"region\" aria-label=\"Map of "
         "England\"></div>\n<script type=\"application/json\" id=\"map-places\">"
         "[{\"name\":\"England\",\"lat\":52.5,\"lon\":-1.465}]</script>\n" MAP_LIBRARY
         "<h2>Places in England</h2>\n<ul class=\"places\">\n"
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
         "Coordinates: 51.75&deg; N, 0.47&deg; E<BR>\n<P><B>Events</B><BR>\n"
         "Born 3 MAR 1850 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Christened 10 MAR 1850 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Married 12 JUN 1875 <A HREF=\"fam00001.htm\">John Archer/Mary Baker</A><BR>\n",
         "<h1>Newton</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/708/plc708643.htm\">Essex</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<p class=\"coordinates\">51.75\u00b0 N, 0.47\u00b0 E</p>\n"
         "<div class=\"place-map\" id=\"place-map\" role=\"region\" aria-label=\"Map of "
         "Newton, Essex, England\"></div>\n<script type=\"application/json\" id=\"map-places\">"
         "[{\"name\":\"Newton, Essex, England\",\"lat\":51.75,\"lon\":0.47}]</script>\n" MAP_LIBRARY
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
         "Coordinates: 51.1279&deg; N, 1.3134&deg; E<BR>\n<P><B>Events</B><BR>\nBorn ABT 1852 <A "
         "HREF=\"fam00001.htm\">Mary Baker</A><BR>\n"
         "Occupation 1880 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n",
         "<h1>Dover</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/854/plc854626.htm\">Kent</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<p class=\"coordinates\">51.1279\u00b0 N, 1.3134\u00b0 E</p>\n"
         "<div class=\"place-map\" id=\"place-map\" role=\"region\" aria-label=\"Map of "
         "Dover, Kent, England\"></div>\n<script type=\"application/json\" id=\"map-places\">"
         "[{\"name\":\"Dover, Kent, "
         "England\",\"lat\":51.1279,\"lon\":1.3134}]</script>\n" MAP_LIBRARY
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Born about 1852: <a href=\"../../fam/000/fam000001.htm\">Mary Baker</a></li>\n"
         "<li>Occupation 1880: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "</ul>\n"},
        // Newton, Kent: the other Newton; the family's divorce, his death and burial.
        {792312,
         "<HR NOSHADE SIZE=3><CENTER><B>Newton, Kent, England</B></CENTER>\n<HR NOSHADE SIZE=3>\n"
         "In <A HREF=\"plc854626.htm\">Kent</A>, <A HREF=\"plc191329.htm\">England</A><BR>\n"
         "Coordinates: 51.2&deg; N, 0.9&deg; E<BR>\n<P><B>Events</B><BR>\n"
         "Divorced 1900 <A HREF=\"fam00001.htm\">John Archer/Mary Baker</A><BR>\n"
         "Died 1 JAN 1920 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n"
         "Buried 5 JAN 1920 <A HREF=\"fam00001.htm\">John Archer</A><BR>\n",
         "<h1>Newton</h1>\n<p class=\"place-above\">In <a "
         "href=\"../../plc/854/plc854626.htm\">Kent</a>, "
         "<a href=\"../../plc/191/plc191329.htm\">England</a></p>\n"
         "<p class=\"coordinates\">51.2\u00b0 N, 0.9\u00b0 E</p>\n"
         "<div class=\"place-map\" id=\"place-map\" role=\"region\" aria-label=\"Map of "
         "Newton, Kent, England\"></div>\n<script type=\"application/json\" id=\"map-places\">"
         "[{\"name\":\"Newton, Kent, England\",\"lat\":51.2,\"lon\":0.9}]</script>\n" MAP_LIBRARY
         "<h2>Events</h2>\n<ul class=\"place-events\">\n"
         "<li>Divorced 1900: <a href=\"../../fam/000/fam000001.htm\">John Archer/Mary "
         "Baker</a></li>\n"
         "<li>Died 1 January 1920: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "<li>Buried 5 January 1920: <a href=\"../../fam/000/fam000001.htm\">John Archer</a></li>\n"
         "</ul>\n"},
    };
    // Both frames are run from the same input, and each finds the same six places; only the
    // markup, the form of the dates and the paths of the files differ.
    for (char m : {'N', 'Y'}) {
        SCOPED_TRACE(m);
        // A directory of its own for each frame, so that the list of files below holds nothing
        // from the run before.
        testsupport::ScratchDir run;
        UseFixture();
        // Set again for each run, so that the second does not depend on what the first left in
        // these globals.
        privacy = facts = places = 'Y';
        modern = m;
        ASSERT_EQ(CreateKinloom(), 0);
        bool fModern = m == 'Y';
        std::vector<std::string> written;
        // Finds the place pages of both layouts, plc191329.htm as well as plc/191/plc191329.htm.
        // The index, places.htm, does not contain "plc" and is not counted.
        for (const std::string &f : testsupport::ListFiles("html"))
            if (f.find("plc") != std::string::npos) written.push_back(f);
        // The loop below looks only at the pages it knows; a page too many, such as one for the
        // living girl's place, shows only in this count.
        EXPECT_EQ(written.size(), std::size(pages))
            << "Lonely, Nowhere: only the living girl was there";
        for (const Page &p : pages) {
            SCOPED_TRACE(p.n);
            std::string path = "html/" + strPagePath(PageOf(kPagePlace, p.n));
            EXPECT_EQ(Body(path, fModern), fModern ? p.modern : p.classic);
        }
        // England is the only widest place, so the list has one line; its 9 events are its own 1,
        // Essex's 3 and Kent's 5. The map's data has the four places with coordinates in key
        // order, which puts Newton in Essex before Dover in Kent; Essex and Kent have none and are
        // left out.
        EXPECT_EQ(Body("html/places.htm", fModern),
                  fModern ? "<h1>Places</h1>\n<div class=\"place-map\" id=\"place-map\" "
                            "role=\"region\" aria-label=\"Map of the places\"></div>\n"
                            "<script type=\"application/json\" id=\"map-places\">["
                            "{\"name\":\"England\",\"href\":\"plc/191/plc191329.htm\","
                            "\"lat\":52.5,\"lon\":-1.465},\n"
                            "{\"name\":\"Newton, Essex, England\",\"href\":\"plc/355/"
                            "plc355653.htm\",\"lat\":51.75,\"lon\":0.47},\n"
                            "{\"name\":\"Dover, Kent, England\",\"href\":\"plc/807/"
                            "plc807558.htm\",\"lat\":51.1279,\"lon\":1.3134},\n"
                            "{\"name\":\"Newton, Kent, England\",\"href\":\"plc/792/"
                            "plc792312.htm\",\"lat\":51.2,\"lon\":0.9}]</script>\n"
                            "<link rel=\"stylesheet\" href=\"leaflet/leaflet.css\">\n"
                            "<script src=\"leaflet/leaflet.js\"></script>\n"
                            "<script src=\"map.js\"></script>\n"
                            "<ul class=\"places\">\n"
                            "<li><a href=\"plc/191/plc191329.htm\">England</a> (9)</li>\n</ul>\n"
                          : "<CENTER><H1>Places</H1></CENTER><HR NOSHADE SIZE=2>\n"
                            "<A HREF=\"plc191329.htm\">England</A> (9)<BR>\n");
        // The family page has to lead to the index too, with a path that fits its depth: two
        // folders up in the modern frame, beside it in the classic one.
        std::string family = ReadFile("html/" + strPagePath(PageOf(kPageFamily, 1)));
        EXPECT_NE(family.find(fModern ? "href=\"../../places.htm\">Places</a>"
                                      : "<A HREF=\"places.htm\">PLACES</A>"),
                  std::string::npos);
        // Each place the family page shows links its page, written as it is.
        struct Link {
            // Says which frame's page the text belongs to. The classic page keeps the spelling of
            // the input, double blanks and empty parts included, while the modern one shows the
            // place tidied; both link the page found through the key.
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
        // Pictures are left out of this check, which is about the links between pages.
        testsupport::LinkCheckOptions options;
        options.fImages = false;
        // Compared with an empty list rather than by its size, so that a failure prints the
        // problems themselves.
        EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems,
                  std::vector<std::string>{});
    }
}

// Ann is individual 5, the only one: a record is read by its number, not its place.
TEST_F(PlaceRunTest, TwoPlacesOfOneNumberGetTwoPagesAndKeepThemRunToRun) {
    // The birth, and with it Town9095, comes first in the input, yet Town879 is expected to get
    // the shared number: what counts is the order of the keys, in which "town879" is before
    // "town9095". The dates of 1800 and 1870 make Ann a person whose events are shown though
    // privacy is on.
    testsupport::WriteFile("tree.ged", "0 HEAD\n1 CHAR ANSI\n0 @I5@ INDI\n1 NAME Ann /Lee/\n"
                                       "1 BIRT\n2 DATE 1800\n2 PLAC Town9095\n1 DEAT\n2 DATE 1870\n"
                                       "2 PLAC Town879\n0 TRLR\n");
    // The number both keys hash to. The first place keeps it, and the second is moved on to the
    // next number.
    const int32_t n = PlaceNumberOf("town879");
    // The second run works in the same directory, over the pages and the record of the first, and
    // has to give both places the numbers they had.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(CreateKinloom(), 0);
        // The name in the heading is checked, not just that the file is there: two pages with
        // their places swapped would otherwise pass.
        EXPECT_NE(ReadFile("html/" + strPagePath(PageOf(kPagePlace, n))).find("<B>Town879</B>"),
                  std::string::npos);
        EXPECT_NE(
            ReadFile("html/" + strPagePath(PageOf(kPagePlace, n + 1))).find("<B>Town9095</B>"),
            std::string::npos);
    }
}

// The same input as the full run, so that the setting alone is what keeps the pages away.
TEST_F(PlaceRunTest, WithoutPlacesNoPlacePageNorLink) {
    UseFixture();
    places = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_FALSE(FileExists("html/places.htm"));
    // Looks at names of files only; the link to the index in the family page's menu is checked
    // separately below.
    for (const std::string &f : testsupport::ListFiles("html"))
        EXPECT_EQ(f.find("plc"), std::string::npos) << f;
    EXPECT_EQ(ReadFile("html/fam00001.htm").find("PLACES"), std::string::npos);
}

// The map library comes into a modern site with its first place with coordinates:
// copied as installed (the stylesheet followed by the site's rules for its
// maps), with the site's script, and recorded as Kinloom's own, so that a run
// without places deletes them again; a classic site, and a modern one without
// the library, have no map but the coordinates as text.
TEST_F(PlaceRunTest, TheMapLibraryIsCopiedRecordedAndSwept) {
    // The four runs share one directory, and their order matters: the second has to find the files
    // of the first in order to delete them, and the later ones start from a site that has no map.
    UseFixture();
    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string lib = StandInLeaflet();
    EXPECT_EQ(ReadFile("html/leaflet/leaflet.js"), ReadFile(lib + "/leaflet.js"));
    EXPECT_EQ(ReadFile("html/leaflet/images/marker-icon.png"),
              ReadFile(lib + "/images/marker-icon.png"));
    // The one library file that is not copied byte for byte: PrepareMaps adds a line end and the
    // site's own rules to the installed text.
    EXPECT_EQ(ReadFile("html/leaflet/leaflet.css"),
              ReadFile(lib + "/leaflet.css") + "\n" +
                  ReadFile(testsupport::SourceDir() + "/assets/map.css"));
    EXPECT_EQ(ReadFile("html/map.js"), ReadFile(testsupport::SourceDir() + "/assets/map.js"));
    const std::string record = ReadFile("html-record.txt");
    for (const char *f :
         {"leaflet/leaflet.js", "leaflet/leaflet.css", "leaflet/images/layers.png",
          "leaflet/images/layers-2x.png", "leaflet/images/marker-icon.png",
          "leaflet/images/marker-icon-2x.png", "leaflet/images/marker-shadow.png", "map.js"}) {
        SCOPED_TRACE(f);
        // The line end before the name and the tab after it make this match a whole first field,
        // not a part of a longer path.
        size_t at = record.find(std::string("\n") + f + "\t");
        ASSERT_NE(at, std::string::npos);
        // The search starts at at + 1 because at itself is the line end before the entry. The 8
        // characters before the next one are the entry's last field: a tab and the 7 letters of
        // "kinloom".
        EXPECT_EQ(record.substr(record.find('\n', at + 1) - 8, 8), "\tkinloom");
    }
    // A run without places writes no map files, and those the record names as Kinloom's own are
    // expected to be gone after it.
    places = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_FALSE(FileExists("html/leaflet/leaflet.js"));
    EXPECT_FALSE(FileExists("html/leaflet/images/marker-icon.png"));
    EXPECT_FALSE(FileExists("html/map.js"));

    // No library where Kinloom runs: the pages all the same, without a map.
    places = 'Y';
    // PrepareMaps stops at the first file it cannot open and returns RC_OK with the maps off, so
    // the run still succeeds and only the log tells of the missing library.
    strLeafletFolder = "/nonexistent/leaflet";
    ASSERT_EQ(CreateKinloom(), 0);
    std::string england = ReadFile("html/" + strPagePath(PageOf(kPagePlace, 191329)));
    // The heading follows the coordinates directly, which shows that no map element and no data
    // stand between them.
    EXPECT_NE(england.find("<p class=\"coordinates\">52.5\u00b0 N, 1.465\u00b0 W</p>\n<h2>"),
              std::string::npos);
    // The place page and the index are both checked, as each takes its map from the same flag in
    // BuildPlacePages.
    for (const std::string &page : {england, ReadFile("html/places.htm")}) {
        EXPECT_EQ(page.find("place-map"), std::string::npos);
        EXPECT_EQ(page.find("leaflet"), std::string::npos);
    }
    EXPECT_FALSE(FileExists("html/map.js"));
    // The whole line is compared, with leaflet.js in it, because that is the first name in the
    // list PrepareMaps goes through.
    EXPECT_NE(ReadFile("kinloom.log")
                  .find("Place pages: no maps, the map library is missing (/nonexistent/leaflet/"
                        "leaflet.js is not there; Debian's package libjs-leaflet installs it): "
                        "the coordinates are shown as text.\n"),
              std::string::npos);

    // A classic site has no map, whatever is installed.
    strLeafletFolder = StandInLeaflet();
    // The library is there again, so only the frame can keep the map away: BuildPlacePages calls
    // PrepareMaps for a modern site alone.
    modern = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_FALSE(FileExists("html/leaflet/leaflet.js"));
    EXPECT_FALSE(FileExists("html/map.js"));
}

// Which MAP gives a place its coordinates: LATI and LONG both, one level below
// a MAP one level below the PLAC, under any event or fact; nothing else.
TEST_F(PlaceRunTest, CoordinatesComeOnlyFromAWholeMapUnderThePlace) {
    // Each row becomes one event in a town of its own, so a row can be judged by its town's page
    // without the others having a say. The order of LATI and LONG does not matter, as the second
    // row shows. In the last row the MAP stands below a NOTE that came after the place, and so is
    // not the place's.
    struct Case {
        const char *lines; // below "1 EVEN\n2 TYPE Visit\n2 PLAC <name>\n"
        const char *shown; // the classic page's line, "" for none
    } cases[] = {
        {"3 MAP\n4 LATI S33.8688\n4 LONG E151.2093\n",
         "Coordinates: 33.8688&deg; S, 151.2093&deg; E<BR>\n"},
        {"3 MAP\n4 LONG -71.1\n4 LATI 42.3\n", "Coordinates: 42.3&deg; N, 71.1&deg; W<BR>\n"},
        {"3 MAP\n4 LATI N42.3\n", ""}, // no longitude
        {"3 LATI N42.3\n3 LONG W71.1\n", ""}, // no MAP
        {"3 MAP\n4 NOTE x\n5 LATI N42.3\n5 LONG W71.1\n", ""}, // too deep
        {"3 NOTE MAP\n3 _MAP\n4 LATI N42.3\n4 LONG W71.1\n", ""}, // not a MAP
        {"3 MAP\n4 LATI N42.3\n3 NOTE the map ends\n4 LONG W71.1\n", ""},
        {"3 MAP\n4 LATI N42.3\n4 LONG W200\n", ""}, // past the date line
        {"2 DATE 1900\n2 NOTE The place ended\n3 MAP\n4 LATI N1\n4 LONG E1\n", ""},
    };
    // One person carries all nine events. The towns are Town0 to Town8, and with Land around them
    // that makes the ten places.
    std::string ged = "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
    for (size_t k = 0; k < std::size(cases); ++k)
        ged +=
            "1 EVEN\n2 TYPE Visit\n2 PLAC Town" + std::to_string(k) + ", Land\n" + cases[k].lines;
    testsupport::WriteFile("tree.ged", ged + "0 TRLR\n");
    privacy = 'N'; // Ann has no dates
    ASSERT_EQ(CreateKinloom(), 0);
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].lines);
        // Ten places, none of whose numbers meet: each has the number of its key.
        std::string town = "Town" + std::to_string(k) + ", Land";
        // The page is found the way the program numbers it, from the place's text through its
        // parts and key. That holds only while no two of these keys meet; a new row that breaks
        // this would be looked up on another town's page.
        PageRef page = PageOf(kPagePlace, PlaceNumberOf(PlaceKey(PlaceParts(town.c_str()))));
        ASSERT_TRUE(FileExists("html/" + strPagePath(page)));
        std::string body = Body("html/" + strPagePath(page), false);
        size_t at = body.find("Coordinates:");
        // Takes the line from its first word up to and including its line end, or an empty text
        // where the page has none, so a row that expects no coordinates is compared in the same
        // way.
        EXPECT_EQ(at == std::string::npos ? "" : body.substr(at, body.find('\n', at) - at + 1),
                  cases[k].shown);
    }
}

// Above 200 widest places the index is a page per letter: the index page has the
// letter bar (and the map), each letter's page the bar and its places, an
// accented first letter filed under its plain one and the rest under "#"; every
// widest place on one page only.
TEST_F(PlaceRunTest, ALargeIndexHasAPageForEachLetter) {
    // 203 widest places, just over the limit of 200 from which the index is split. Each person is
    // born in a Town inside a different one, and these narrower places do not count towards the
    // limit.
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    std::vector<std::string> tops;
    for (int k = 0; k < 203; ++k) {
        // The first letter goes round A, B and Z: Aland0, Bland1, Zland2, Aland3 and so on. The
        // two replaced below bring in an accented first letter and a digit.
        std::string place = std::string(1, "ABZ"[k % 3]) + "land" + std::to_string(k);
        if (k == 201)
            place = "\xC9"
                    "cosse"; // E acute
        if (k == 202) place = "1st Land";
        tops.push_back(place);
        ged += "0 @I" + std::to_string(k + 1) + "@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1800\n" +
               "2 PLAC Town, " + place + "\n";
    }
    testsupport::WriteFile("tree.ged", ged + "0 TRLR\n");
    // The people have a birth but no death, and their places are to be listed whatever privacy
    // would make of them.
    privacy = 'N';
    for (char m : {'N', 'Y'}) {
        SCOPED_TRACE(m);
        // Both frames are written into the same directory, so the modern run also has to replace
        // the index pages the classic one left.
        modern = m;
        ASSERT_EQ(CreateKinloom(), 0);
        const std::string index = ReadFile("html/places.htm");
        if (m == 'Y') {
            // The bar is followed at once by the end of the main element: no place is listed on
            // this page, and there is no map, as no place here has coordinates. Letters without a
            // place are not in the bar.
            EXPECT_NE(index.find("<h1>Places</h1>\n<ul class=\"letters\">\n"
                                 "<li><a href=\"places1.htm\">A</a></li>\n"
                                 "<li><a href=\"places2.htm\">B</a></li>\n"
                                 "<li><a href=\"places5.htm\">E</a></li>\n"
                                 "<li><a href=\"places26.htm\">Z</a></li>\n"
                                 "<li><a href=\"places27.htm\">#</a></li>\n</ul>\n</main>"),
                      std::string::npos)
                << index;
            // The letter of the page itself stands in the bar without a link and is marked as the
            // current page.
            EXPECT_NE(ReadFile("html/places5.htm")
                          .find("<h1>Places: E</h1>\n<ul class=\"letters\">\n"
                                "<li><a href=\"places1.htm\">A</a></li>\n"
                                "<li><a href=\"places2.htm\">B</a></li>\n"
                                "<li><a aria-current=\"page\">E</a></li>\n"),
                      std::string::npos);
        } else {
            EXPECT_NE(
                index.find("<CENTER><A HREF=\"places1.htm\">A</A> <A HREF=\"places2.htm\">B</A> "
                           "<A HREF=\"places5.htm\">E</A> <A HREF=\"places26.htm\">Z</A> "
                           "<A HREF=\"places27.htm\">#</A></CENTER>"),
                std::string::npos)
                << index;
            EXPECT_NE(ReadFile("html/places5.htm").find("<B>E</B>"), std::string::npos);
        }
        // Bland1 would stand in a list as "Bland1" followed by a tag. The "<" keeps the search
        // from depending on longer names, such as Bland10.
        EXPECT_EQ(index.find("land1<"), std::string::npos) << "the index page lists no place";
        // No place begins with C, the third letter, so no page is made for it.
        EXPECT_FALSE(FileExists("html/places3.htm"));
        // Each widest place on one letter's page, its own.
        for (size_t k = 0; k < tops.size(); ++k) {
            SCOPED_TRACE(tops[k]);
            // The number of the page the place belongs on: 1, 2 and 26 for A, B and Z in turn, 5
            // for the accented E, and 27 for the name that starts with a digit.
            int letter = k == 201 ? 5 : k == 202 ? 27 : "\x01\x02\x1a"[k % 3];
            for (int l : {1, 2, 5, 26, 27}) {
                std::string page = ReadFile("html/places" + std::to_string(l) + ".htm");
                // The input has the accented E as the single byte 0xC9. The classic pages keep it,
                // while the modern ones are in UTF-8, where it is the two bytes 0xC3 0x89.
                std::string name = k == 201 ? (m == 'Y' ? "\xC3\x89"
                                                          "cosse"
                                                        : "\xC9"
                                                          "cosse")
                                            : tops[k];
                // True on the place's own page and false on the other four, so one comparison
                // finds both a missing place and a doubled one. The signs around the name make it
                // match whole: Aland3 is not found in Aland30.
                EXPECT_EQ(page.find(">" + name + "<") != std::string::npos, l == letter) << l;
            }
        }
        testsupport::LinkCheckOptions options;
        options.fImages = false;
        EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems,
                  std::vector<std::string>{});
    }
}

// A place's name stands in the map's data as a string of the script's data, never
// as markup: it cannot end the data's element nor open one of its own.
TEST_F(PlaceRunTest, ANameInTheMapsDataIsText) {
    // The place has no comma, so it is a single part and a widest place, and its name goes through
    // both the map's data and the list of the index.
    testsupport::WriteFile("tree.ged", "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Ann /Lee/\n"
                                       "1 BIRT\n2 DATE 1800\n2 PLAC </script><b>x</b> & \"y\"\n"
                                       "3 MAP\n4 LATI N1\n4 LONG W2\n0 TRLR\n");
    privacy = 'N';
    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string index = ReadFile("html/places.htm");
    EXPECT_NE(index.find("[{\"name\":\"\\u003c/script\\u003e\\u003cb\\u003ex\\u003c/b\\u003e "
                         "\\u0026 \\\"y\\\"\",\"href\":"),
              std::string::npos)
        << index;
    // Searched for in the whole page, so it covers the list of places as well as the map's data.
    EXPECT_EQ(index.find("<b>"), std::string::npos);
    // The closing tags the map's own markup writes are followed by a line end; one followed
    // directly by another tag could only have come from the name.
    EXPECT_EQ(index.find("</script><"), std::string::npos);
}
