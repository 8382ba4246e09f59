// Page names, paths and the link forms between pages, with and without one
// directory per page kind; the landing page of an individual.
#include "conversion/site/site_testing.h"

using namespace sitetest;

// Checks the strings that name, link and locate pages by setting the globals extension and subdirs
// and comparing what the naming functions return. Those functions read both globals on every call,
// so each case assigns its setting before calling. Results come back in static areas that the next
// call to the same function overwrites, so a result must be compared, or used up, before that
// function runs again. The landing tests also store individuals first, because the link is chosen
// from their family numbers.
class NamingTest : public SiteTest {};

// The five is a minimum width, not a limit: 7 becomes 00007, while 100000 and the largest int32_t,
// 2147483647, keep all their digits. The expected names hold only while modern is not 'Y', as that
// setting pads to six.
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
        TextCopy(extension, c.ext);
        EXPECT_STREQ(strGenFilename(c.prefix, c.n), c.expected);
    }
}

// Every kind of page named and linked from its row of aPageKinds: from a page of
// its own kind, from a page in another folder and from a page in "html" itself.
TEST_F(NamingTest, EveryPageKindIsNamedAndLinkedFromItsRow) {
    struct Case {
        PageKindId kind;
        int32_t n;
        // The fromFolder link climbs out of the linking page's folder with "../", while fromHtml
        // starts in "html" itself and needs no climb. Kinds without a folder have the same text in
        // all three fields.
        const char *name, *fromFolder, *fromHtml;
    } cases[] = {
        {kPageFamily, 12, "fam00012.htm", "../fam/fam00012.htm", "fam/fam00012.htm"},
        {kPageIndividual, 3, "ind00003.htm", "../ind/ind00003.htm", "ind/ind00003.htm"},
        {kPageIndividualNotes, 4, "nti00004.htm", "../nti/nti00004.htm", "nti/nti00004.htm"},
        {kPageFamilyNotes, 5, "ntf00005.htm", "../ntf/ntf00005.htm", "ntf/ntf00005.htm"},
        {kPagePedigree, 6, "ped00006.htm", "../ped/ped00006.htm", "ped/ped00006.htm"},
        {kPagePhoto, 100000, "pho100000.htm", "../pho/pho100000.htm", "pho/pho100000.htm"},
        {kPageNames, 3, "names3.htm", "names3.htm", "names3.htm"},
        {kPageSurnames, 0, "surnames.htm", "surnames.htm", "surnames.htm"},
        {kPageGendex, 0, "gendex.txt", "gendex.txt", "gendex.txt"},
        {kPageSearch, 0, "search.htm", "search.htm", "search.htm"},
        {kPageSearchScript, 0, "search.js", "search.js", "search.js"},
        {kPageSitemap, 0, "sitemap.xml", "sitemap.xml", "sitemap.xml"},
        {kPageRobots, 0, "robots.txt", "robots.txt", "robots.txt"},
        {kPageDescendants, 7, "des00007.htm", "../des/des00007.htm", "des/des00007.htm"},
    };
    // A kind added to the enumeration without a case here stops the build instead of going
    // untested.
    static_assert(sizeof cases / sizeof cases[0] == kPageKindCount, "one case per kind");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A page of another kind in a folder: the photo pages, or for those the family pages.
        PageKindId other = c.kind == kPagePhoto ? kPageFamily : kPagePhoto;
        subdirs = 'Y';
        EXPECT_STREQ(strPageName(c.kind, c.n), c.name);
        // Equal kinds share a folder, so the link is the bare name even with subdirs on.
        EXPECT_STREQ(strPageLink(c.kind, c.n, c.kind), c.name);
        // Both pages have folders here: family 12 linked from a photo page gets the directory
        // "../fam", then "/" and fam00012.htm.
        EXPECT_STREQ(strPageLink(c.kind, c.n, other), c.fromFolder);
        EXPECT_STREQ(strPageLink(c.kind, c.n, kPageNames), c.fromHtml);
        subdirs = 'N';
        // With subdirs off all pages lie side by side, so the directory part is dropped whatever
        // the two kinds are.
        EXPECT_STREQ(strPageLink(c.kind, c.n, other), c.name);
    }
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
        // The inner result lives in a different static area from the one strSubdir fills, so the
        // calls can be nested.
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
        const char *path;
        const char *expected;
    } cases[] = {
        {'Y', "../", "<A HREF=\"../surnames.htm\">SURNAMES</A>"},
        {'N', "../", "<A HREF=\"surnames.htm\">SURNAMES</A>"},
        {'Y', "", "<A HREF=\"surnames.htm\">SURNAMES</A>"},
        {'N', "", "<A HREF=\"surnames.htm\">SURNAMES</A>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.subdirs) + " '" + c.path + "'");
        subdirs = c.subdirs;
        FILE *fp = CreatePageFile("links.htm");
        ASSERT_NE(fp, nullptr);
        WriteLinksLine(fp, 'Y', c.path);
        // The file has to be closed before its text is read back, or buffered output could be
        // missing.
        ASSERT_EQ(CloseOutputFile(fp, "links.htm"), 0);
        std::string text = Page("links.htm");
        EXPECT_TRUE(Contains(text, c.expected)) << text;
    }
}

TEST_F(NamingTest, PathnamePutsNumberedPagesInTheirKindDirectory) {
    subdirs = 'Y';
    EXPECT_STREQ(pathname("fam", "fam00012.htm"), "html/fam/fam00012.htm");
    // An empty directory adds no second separator, so the page lands directly in "html".
    EXPECT_STREQ(pathname("", "surnames.htm"), "html/surnames.htm");
    subdirs = 'N';
    EXPECT_STREQ(pathname("fam", "fam00012.htm"), "html/fam00012.htm");
    EXPECT_STREQ(pathname("", "gendex.txt"), "html/gendex.txt");
}

TEST_F(NamingTest, LongExtensionNeverOverrunsTheNameAreas) {
    TextCopy(extension, "123456789");
    subdirs = 'Y';
    // Twice the size of the 150-byte areas, so the directory alone fills the result and nothing of
    // the slash or file name fits.
    std::string longdir(300, 'd');
    const char *link = strSubdir(longdir.c_str(), strGenFilename("fam", 1));
    // 149 characters plus the terminating null fill the area exactly.
    EXPECT_EQ(strlen(link), 149u);
    EXPECT_EQ(strlen(pathname(longdir.c_str(), std::string(400, 'f').c_str())), 149u);
}

TEST_F(NamingTest, LandingPageIsFirstSpouseFamilyElseFirstChildFamilyElseOwnPage) {
    individual both = Person(1, "A /B/");
    // With both slots filled the spouse family wins, so individual 1 lands on family 4 and not on
    // 9.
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
        // Starts as the opposite of the expected value, so the check fails if strLandingLink
        // leaves the flag unset.
        bool fIndividual = !c.fIndividual;
        EXPECT_STREQ(strLandingLink(c.i, c.from, &fIndividual), c.expected);
        EXPECT_EQ(fIndividual, c.fIndividual);
    }
    // Its own area: a file name made in the same output call stays intact.
    subdirs = 'Y';
    // All four pointers are taken before any is compared, so two functions sharing an area would
    // show up as a changed string. The page and link functions build numbered names in their own
    // buffers and never touch the area behind this pointer.
    const char *name = strGenFilename("ped", 1);
    const char *page = strPageName(kPageNames, 2);
    const char *link = strPageLink(kPagePhoto, 3, kPageFamily);
    const char *landing = strLandingLink(1, kPagePedigree);
    EXPECT_STREQ(name, "ped00001.htm");
    EXPECT_STREQ(page, "names2.htm");
    EXPECT_STREQ(link, "../pho/pho00003.htm");
    EXPECT_STREQ(landing, "../fam/fam00004.htm");
}
