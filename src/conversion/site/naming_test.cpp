// Page names, paths and the link forms between pages, with and without one
// directory per page kind; the landing page of an individual.
#include "conversion/site/site_testing.h"

using namespace sitetest;

// Checks how page names, folder paths and links come out of the global settings extension, subdirs
// and modern, which the tests assign directly before calling the code. strGenFilename builds a
// bare file name that strSubdir or pathname then puts in a folder, while a PageRef made by PageOf
// goes to strHref for a link or strPagePath for a path below html. A link depends on both its ends
// and on the frame, so a test that changes modern calls ChooseFrame before it looks at results; a
// change of subdirs needs no such call.
class NamingTest : public SiteTest {};

// The five digits are a minimum width, not a limit: 7 is padded to 00007, while 100000 keeps its
// six digits and the largest int32_t all ten of its own.
TEST_F(NamingTest, GeneratedNamesHaveFiveDigitsAtLeast) {
    struct Case {
        const char *prefix;
        int32_t n;
        const char *ext;
        const char *expected;
    } cases[] = {
        {"fam", 7, "htm", "fam00007.htm"},       {"fam", 12, "htm", "fam00012.htm"},
        {"fam", 99999, "htm", "fam99999.htm"},   {"fam", 100000, "htm", "fam100000.htm"},
        {"ind", 123456, "htm", "ind123456.htm"}, {"nti", 3, "htm", "nti00003.htm"},
        {"fam", 7, "shtml", "fam00007.shtml"},   {"pho", 2147483647, "htm", "pho2147483647.htm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // strGenFilename takes no extension argument and reads this global, so it is set again for
        // each case; the shtml row would otherwise get the ending of the row before.
        TextCopy(extension, c.ext);
        EXPECT_STREQ(strGenFilename(c.prefix, c.n), c.expected);
    }
}

// Every kind of page named and linked from its row of aPageKinds: from a page of
// its own kind, from a page in another folder and from a page in "html" itself,
// in the classic frame with and without SUBDIRS, and in the modern frame.
TEST_F(NamingTest, EveryPageKindIsNamedAndLinkedFromItsRow) {
    struct Case {
        PageKindId kind;
        int32_t n;
        const char *name, *fromFolder, *fromHtml, *modernPath;
    } cases[] = {
        {kPageFamily, 12, "fam00012.htm", "../fam/fam00012.htm", "fam/fam00012.htm",
         "fam/000/fam000012.htm"},
        {kPageIndividual, 3, "ind00003.htm", "../ind/ind00003.htm", "ind/ind00003.htm",
         "ind/000/ind000003.htm"},
        {kPageIndividualNotes, 4, "nti00004.htm", "../nti/nti00004.htm", "nti/nti00004.htm",
         "nti/000/nti000004.htm"},
        {kPageFamilyNotes, 5, "ntf00005.htm", "../ntf/ntf00005.htm", "ntf/ntf00005.htm",
         "ntf/000/ntf000005.htm"},
        {kPagePedigree, 6, "ped00006.htm", "../ped/ped00006.htm", "ped/ped00006.htm",
         "ped/000/ped000006.htm"},
        {kPagePhoto, 100000, "pho100000.htm", "../pho/pho100000.htm", "pho/pho100000.htm",
         "pho/100/pho100000.htm"},
        {kPageNames, 3, "names3.htm", "../names3.htm", "names3.htm", "names3.htm"},
        {kPageSurnames, 0, "surnames.htm", "../surnames.htm", "surnames.htm", "surnames.htm"},
        {kPageGendex, 0, "gendex.txt", "../gendex.txt", "gendex.txt", "gendex.txt"},
        {kPageSearch, 0, "search.htm", "../search.htm", "search.htm", "search.htm"},
        {kPageSearchScript, 0, "search.js", "../search.js", "search.js", "search.js"},
        {kPageSitemap, 0, "sitemap.xml", "../sitemap.xml", "sitemap.xml", "sitemap.xml"},
        {kPageRobots, 0, "robots.txt", "../robots.txt", "robots.txt", "robots.txt"},
        {kPageDescendants, 7, "des00007.htm", "../des/des00007.htm", "des/des00007.htm",
         "des/000/des000007.htm"},
        {kPageHome, 0, "index.html", "../index.html", "index.html", "index.html"},
        {kPageHomeBeside, 0, "home.htm", "../home.htm", "home.htm", "home.htm"},
        {kPageStylesheet, 0, "kinloom.css", "../kinloom.css", "kinloom.css", "kinloom.css"},
        {kPagePlace, 4321, "plc04321.htm", "../plc/plc04321.htm", "plc/plc04321.htm",
         "plc/004/plc004321.htm"},
        {kPagePlaces, 0, "places.htm", "../places.htm", "places.htm", "places.htm"},
        {kPageSource, 85, "src00085.htm", "../src/src00085.htm", "src/src00085.htm",
         "src/000/src000085.htm"},
        {kPageSources, 0, "sources.htm", "../sources.htm", "sources.htm", "sources.htm"},
        {kPageRepository, 2, "rep00002.htm", "../rep/rep00002.htm", "rep/rep00002.htm",
         "rep/000/rep000002.htm"},
        {kPagePlacesLetter, 27, "places27.htm", "../places27.htm", "places27.htm", "places27.htm"},
        {kPageMapScript, 0, "map.js", "../map.js", "map.js", "map.js"},
        {kPageLeafletScript, 0, "leaflet/leaflet.js", "../leaflet/leaflet.js", "leaflet/leaflet.js",
         "leaflet/leaflet.js"},
        {kPageLeafletStyle, 0, "leaflet/leaflet.css", "../leaflet/leaflet.css",
         "leaflet/leaflet.css", "leaflet/leaflet.css"},
        {kPageFavicon, 0, "favicon.ico", "../favicon.ico", "favicon.ico", "favicon.ico"},
    };
    // A page kind added to the enumeration without a row here stops the compile, so its name and
    // links can't go untested unnoticed.
    static_assert(sizeof cases / sizeof cases[0] == kPageKindCount, "one case per kind");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PageRef page = PageOf(c.kind, c.n);
        // A page of another kind in a folder: the photo pages, or for those the family pages.
        const PageRef other = PageOf(c.kind == kPagePhoto ? kPageFamily : kPagePhoto, 1);
        // Names pages lie in html itself in both frames, so a link from this one equals the
        // target's path from the top, and fromHtml and modernPath serve for both checks.
        const PageRef top = PageOf(kPageNames, 1);
        modern = 'N';
        // The previous case left the modern frame chosen, so each round has to go back to the
        // classic one before its first check.
        ChooseFrame();
        subdirs = 'Y';
        EXPECT_STREQ(strPageName(c.kind, c.n), c.name);
        // From its own folder (the map library's files lie in leaflet/) the bare name.
        const std::string name = c.name, leaf = name.substr(name.rfind('/') + 1);
        // For a name without a slash, rfind gives npos and npos + 1 wraps to 0, so leaf is the
        // whole name; for leaflet/leaflet.js the slash is at 7 and leaf starts at 8.
        EXPECT_EQ(strHref(PageOf(c.kind, c.n + 1), page), leaf);
        EXPECT_EQ(strHref(other, page), c.fromFolder);
        EXPECT_EQ(strHref(top, page), c.fromHtml);
        EXPECT_EQ(strPagePath(page), c.fromHtml);
        subdirs = 'N';
        // With SUBDIRS off the numbered pages all lie in html, so link and path are both the plain
        // name. The leaflet folder is part of the name itself and stays.
        EXPECT_EQ(strHref(other, page), c.name);
        EXPECT_EQ(strPagePath(page), c.name);
        // The modern frame, whatever SUBDIRS says: numbered pages in folders of 1,000.
        modern = 'Y';
        ChooseFrame();
        for (char s : {'Y', 'N'}) {
            subdirs = s;
            // The modern folder is the number divided by 1,000, in three digits, and the name has
            // at least six: place 4321 gives plc/004/plc004321.htm. Pages without a folder keep
            // their classic path.
            EXPECT_EQ(strPagePath(page), c.modernPath);
            EXPECT_EQ(strHref(top, page), c.modernPath);
            // The linking page is number 1 of its kind, as in pho/000/, two folders deep, so the
            // link climbs two levels even to a page at the top.
            EXPECT_EQ(strHref(other, page), "../../" + std::string(c.modernPath));
        }
    }
    // Within one folder of 1,000 the bare name, across two the way up and down.
    EXPECT_EQ(strHref(PageOf(kPageFamily, 1), PageOf(kPageFamily, 999)), "fam000999.htm");
    // 999 / 1000 is 0, the folder page 1 is in, but 1000 opens folder 001. The link then climbs to
    // the top and names the kind's folder again, rather than going through ../001/.
    EXPECT_EQ(strHref(PageOf(kPageFamily, 1), PageOf(kPageFamily, 1000)),
              "../../fam/001/fam001000.htm");
    // A missing target gives an empty string, which a caller can test before it writes a link.
    EXPECT_EQ(strHref(PageOf(kPageFamily, 1), kNoPage), "");
    // The loop above ended in the modern frame, hence two levels for a photo page; a page at the
    // top needs no way up.
    EXPECT_EQ(strUpToTop(PageOf(kPagePhoto, 4)), "../../");
    EXPECT_EQ(strUpToTop(PageOf(kPageSurnames)), "");
}

TEST_F(NamingTest, LinkFormsFollowTheSubdirsSetting) {
    struct Case {
        char subdirs;
        const char *dir;
        const char *expected;
    } cases[] = {
        // numbered page to another numbered kind
        {'Y', "../fam", "../fam/fam00012.htm"},
        {'N', "../fam", "fam00012.htm"},
        // names index page (and the GENDEX file) to a numbered page
        {'Y', "fam", "fam/fam00012.htm"},
        {'N', "fam", "fam00012.htm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.subdirs) + " " + c.dir);
        subdirs = c.subdirs;
        // The folder argument already holds the way up, if one is needed; strSubdir puts it before
        // the name under SUBDIRS and drops it otherwise.
        EXPECT_STREQ(strSubdir(c.dir, strGenFilename("fam", 12)), c.expected);
    }
    // Same kind: the bare name, in both modes.
    subdirs = 'Y';
    EXPECT_STREQ(strGenFilename("fam", 12), "fam00012.htm");
    subdirs = 'Y';
    EXPECT_STREQ(strSubdir("../nti", "nti00003.htm"), "../nti/nti00003.htm");
    subdirs = 'N';
    EXPECT_STREQ(strSubdir("../nti", "nti00003.htm"), "nti00003.htm");
}

TEST_F(NamingTest, SurnamesLinkFromNumberedAndIndexPages) {
    struct Case {
        char subdirs;
        PageRef from;
        const char *expected;
    } cases[] = {
        {'Y', PageOf(kPageFamily, 1), "<A HREF=\"../surnames.htm\">SURNAMES</A>"},
        {'N', PageOf(kPageFamily, 1), "<A HREF=\"surnames.htm\">SURNAMES</A>"},
        {'Y', PageOf(kPageNames, 1), "<A HREF=\"surnames.htm\">SURNAMES</A>"},
        {'N', PageOf(kPageNames, 1), "<A HREF=\"surnames.htm\">SURNAMES</A>"},
        // The surnames page does not link itself.
        {'Y', PageOf(kPageSurnames), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.subdirs) + " " + strPagePath(c.from));
        subdirs = c.subdirs;
        FILE *fp = CreatePageFile("links.htm");
        ASSERT_NE(fp, nullptr);
        WriteLinksLine(fp, c.from);
        // The file is closed before it is read back, since buffered output may not have reached
        // the disk until then.
        ASSERT_EQ(CloseOutputFile(fp, "links.htm"), 0);
        std::string text = Page("links.htm");
        // A null expectation asks for more than a missing link: the file name may not occur in the
        // line at all.
        if (c.expected)
            EXPECT_TRUE(Contains(text, c.expected)) << text;
        else
            EXPECT_FALSE(Contains(text, "surnames.htm")) << text;
    }
}

TEST_F(NamingTest, PathnamePutsNumberedPagesInTheirKindDirectory) {
    subdirs = 'Y';
    EXPECT_STREQ(pathname("fam", "fam00012.htm"), "html/fam/fam00012.htm");
    EXPECT_STREQ(pathname("", "surnames.htm"), "html/surnames.htm");
    subdirs = 'N';
    EXPECT_STREQ(pathname("fam", "fam00012.htm"), "html/fam00012.htm");
    EXPECT_STREQ(pathname("", "gendex.txt"), "html/gendex.txt");
}

TEST_F(NamingTest, LongExtensionNeverOverrunsTheNameAreas) {
    TextCopy(extension, "123456789");
    // With SUBDIRS off the folder would be dropped and the link stay short. Here its 300
    // characters alone exceed the limit, so both results must be cut to 149 characters, 150 bytes
    // with the terminating zero.
    subdirs = 'Y';
    std::string longdir(300, 'd');
    const char *link = strSubdir(longdir.c_str(), strGenFilename("fam", 1));
    EXPECT_EQ(strlen(link), 149u);
    EXPECT_EQ(strlen(pathname(longdir.c_str(), std::string(400, 'f').c_str())), 149u);
}

TEST_F(NamingTest, LandingPageIsFirstSpouseFamilyElseFirstChildFamilyElseOwnPage) {
    individual both = Person(1, "A /B/");
    // Family 4 as spouse competes with family 9 as child, and the expected links to fam00004 show
    // that the spouse family wins.
    both.fams[0] = 4;
    both.famc[0] = 9;
    individual child = Person(2, "C /D/");
    child.famc[0] = 9;
    individual alone = Person(15, "E /F/");
    alone.fams[1] = 4; // only the first slot counts
    alone.famc[1] = 9;
    Put(both);
    Put(child);
    Put(alone);
    struct Case {
        int32_t i;
        char subdirs;
        PageKindId from;
        const char *expected;
        bool fIndividual;
    } cases[] = {
        {1, 'Y', kPagePedigree, "../fam/fam00004.htm", false},
        {2, 'Y', kPagePhoto, "../fam/fam00009.htm", false},
        {15, 'Y', kPageIndividualNotes, "../ind/ind00015.htm", true},
        {15, 'N', kPagePedigree, "ind00015.htm", true},
        {1, 'Y', kPageNames, "fam/fam00004.htm", false},
        {15, 'Y', kPageGendex, "ind/ind00015.htm", true},
        {1, 'Y', kPageFamily, "fam00004.htm", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        subdirs = c.subdirs;
        PageRef landing = LandingPage(c.i);
        // The linking page is number 2 of its kind, so the last row goes from one family page to
        // another and expects the bare name.
        EXPECT_EQ(strHref(PageOf(c.from, 2), landing), c.expected);
        EXPECT_EQ(landing.kind == kPageIndividual, c.fIndividual);
        // Looking up by number and by the person's record must lead to the same page.
        EXPECT_TRUE(landing == LandingPage(ShowPerson(c.i).r));
    }
    // Number 0 stands for no person, and the result is a reference without a page.
    EXPECT_FALSE(LandingPage(0).fPage());
    // The entry page: the surnames page, or a modern site's home page.
    EXPECT_EQ(SiteEntryPath(), "html/surnames.htm");
    modern = 'Y';
    ChooseFrame();
    EXPECT_EQ(SiteEntryPath(), "html/index.html");
}
