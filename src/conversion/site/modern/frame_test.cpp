// The modern frame: the whole open and close of a page, the navigation with the
// current page marked, the fragment files in their places (meta.htm without the
// meta elements the frame writes itself), the UTF-8 escaper, the folders of
// 1,000 pages, the stylesheet and the home page beside a user's index.html.
#include "conversion/site/modern/modern.h"
#include "conversion/site/site_testing.h"

using namespace sitetest;

namespace {

// Every test on this fixture runs with the modern frame chosen and a tree title that holds the
// single Windows ANSI byte F6. Pages must show that letter as the UTF-8 bytes C3 B6, so a title
// written out unconverted makes a test fail.
class ModernFrameTest : public SiteTest {
  protected:
    void SetUp() override {
        SiteTest::SetUp();
        modern = 'Y';
        // The choice of frame has to follow the setting: a test that changes modern calls this
        // again before it expects names of the other kind.
        ChooseFrame();
        TextCopy(streetitle, "The Br\xF6nte Family");
    }
};

TEST_F(ModernFrameTest, APageAtTheTopFromDoctypeToTheCreditLine) {
    TextCopy(language, "de");
    ModernPage page;
    // One title covers three paths through the escaper: markup is escaped, the ANSI byte F6
    // becomes C3 B6, and the reference &#322; becomes the letter itself, C5 82.
    page.title = "Anne <Br\xF6nte> &#322;";
    page.description = "Family \"tree\"";
    FILE *fp = OpenModernPage(PageOf(kPageSurnames), page);
    ASSERT_NE(fp, nullptr);
    fputs("<h1>x</h1>\n", fp);
    ASSERT_EQ(CloseModernPage(fp, page), 0);
    // The page is compared as a whole, so the order of the head elements, the line breaks and the
    // navigation entries are all fixed here. The credit line has two forms because CloseModernPage
    // writes a link only when kinloom holds an address.
    std::string want =
        std::string("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<title>Anne &lt;Br\xC3\xB6nte&gt; \xC5\x82</title>\n"
                    "<meta name=\"description\" content=\"Family &quot;tree&quot;\">\n") +
        strGeneratorMeta +
        "\n<link rel=\"stylesheet\" href=\"kinloom.css\">\n<link rel=\"icon\" "
        "href=\"favicon.ico\">\n"
        "</head>\n<body>\n<header>\n"
        "<p class=\"tree\"><a href=\"index.html\">The Br\xC3\xB6nte Family</a></p>\n</header>\n"
        "<nav>\n<ul>\n<li><a href=\"index.html\">The Br\xC3\xB6nte Family</a></li>\n"
        "<li><a href=\"" +
        std::string(home) + "\">Home</a></li>\n<li><a href=\"mailto:" + email +
        "\">Email</a></li>\n"
        "<li><a href=\"surnames.htm\" aria-current=\"page\">Surnames</a></li>\n"
        "<li><a href=\"names1.htm\">Names</a></li>\n"
        "</ul>\n</nav>\n<main>\n<h1>x</h1>\n</main>\n<footer>\n"
        "<p class=\"credit\">This page was created on " +
        kCreditDate +
        (kinloom[0] ? std::string(" by <a href=\"") + kinloom + "\">Kinloom Version 2.20</a></p>\n"
                    : std::string(" by Kinloom Version 2.20</p>\n")) +
        "</footer>\n</body>\n</html>\n";
    EXPECT_EQ(Page("html/surnames.htm"), want);
}

TEST_F(ModernFrameTest, NumberedPagesLieInFoldersOfAThousandAndLinkFromTwoFoldersDown) {
    // Modern names pad the number to six digits, while classic ones pad to five, as the end of
    // this test shows.
    EXPECT_STREQ(strGenFilename("fam", 12345), "fam012345.htm");
    // The folder is the number divided by 1,000, padded to three digits: 12345 gives 12, hence
    // 012. The next two lines hold the boundary, where 999 is still in 000 and 1000 opens 001.
    EXPECT_EQ(strPagePath(PageOf(kPageFamily, 12345)), "fam/012/fam012345.htm");
    EXPECT_EQ(strPagePath(PageOf(kPageIndividual, 999)), "ind/000/ind000999.htm");
    EXPECT_EQ(strPagePath(PageOf(kPageIndividual, 1000)), "ind/001/ind001000.htm");
    // The paddings are minimum widths and nothing is cut off: 123456789 gives folder 123456 and
    // keeps all nine digits in its name.
    EXPECT_EQ(strPagePath(PageOf(kPagePedigree, 123456789)), "ped/123456/ped123456789.htm");
    // A numbered page lies two folders below the top of the site, so a link to another kind climbs
    // two levels before it goes down again.
    EXPECT_EQ(strHref(PageOf(kPageFamily, 1), PageOf(kPageIndividualNotes, 7)),
              "../../nti/000/nti000007.htm");
    ModernPage page;
    page.title = "T";
    FILE *fp = OpenModernPage(PageOf(kPageFamily, 12345), page);
    ASSERT_NE(fp, nullptr);
    // OpenModernPage fills in page.ref and page.self through its reference parameter. The links
    // and the canonical address are built from them, so a caller sets only the content fields.
    EXPECT_EQ(page.self, "fam/012/fam012345.htm");
    ASSERT_EQ(CloseModernPage(fp, page), 0);
    std::string html = Page("html/fam/012/fam012345.htm");
    EXPECT_NE(html.find("href=\"../../kinloom.css\""), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"../../surnames.htm\">Surnames</a></li>"), std::string::npos);
    EXPECT_EQ(html.find("aria-current"), std::string::npos) << "no entry of the nav is this page";
    modern = 'N';
    ChooseFrame();
    EXPECT_STREQ(strGenFilename("fam", 12345), "fam12345.htm") << "classic names unchanged";
}

TEST_F(ModernFrameTest, FragmentsKeepTheirPlacesAndMetaLosesWhatTheFrameWrites) {
    // The first four elements are ones KeptMeta drops, in mixed case and with quoted and bare
    // attributes; only the author is kept. The style element goes too, since its rules belong to
    // the stylesheet.
    testsupport::WriteFile("meta.htm",
                           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                           "charset=windows-1252\">\n<META NAME=\"viewport\" CONTENT=\"x\">\n"
                           "<meta name=\"description\" content=\"d\">\n<meta charset=utf-8>\n"
                           "<META NAME=\"author\" CONTENT=\"Ann\">\n<style>p{}</style>");
    // This text has no final line break and the footer's has one. WriteFragmentLine adds a break
    // only where it is missing, so both end up on exactly one line.
    testsupport::WriteFile("header.htm", "<p>top</p>");
    testsupport::WriteFile("footer.htm", "<p>bottom</p>\n");
    ForgetFragments();
    email[0] = '\0';
    ModernPage page;
    page.title = "T";
    FILE *fp = OpenModernPage(PageOf(kPageHome), page);
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(CloseModernPage(fp, page), 0);
    std::string html = Page("html/index.html");
    // The author element follows the icon link directly because KeptMeta also swallows the line
    // break after each element it drops; otherwise blank lines would be left in the head.
    EXPECT_NE(html.find("favicon.ico\">\n<META NAME=\"author\" CONTENT=\"Ann\">\n</head>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<style"), std::string::npos) << "its rules are in kinloom.css";
    EXPECT_EQ(html.find("windows-1252"), std::string::npos);
    EXPECT_EQ(html.find("CONTENT=\"x\""), std::string::npos);
    // Nothing but the fragment stands in the header, because the home page leaves out the line
    // with the tree's name that leads home from other pages.
    EXPECT_NE(html.find("<header>\n<p>top</p>\n</header>"), std::string::npos) << html;
    EXPECT_NE(html.find("<footer>\n<p>bottom</p>\n<p class=\"credit\">"), std::string::npos);
    EXPECT_EQ(html.find("mailto:"), std::string::npos) << "no e-mail address, no entry";
    EXPECT_NE(html.find("<a href=\"index.html\" aria-current=\"page\">"), std::string::npos);
}

// With SEARCH=Y every page but the search page carries a box that opens it with
// the words; with SITEURL every page names its own address.
TEST_F(ModernFrameTest, TheHeaderSearchBoxAndTheCanonicalAddress) {
    // The checks in here are EXPECT and not ASSERT because a failing ASSERT returns without a
    // value, which does not compile in a lambda that returns a string. A null file is therefore
    // tested again before it is used.
    auto write = [](PageRef ref, const char *path) {
        ModernPage page;
        page.title = "T";
        FILE *fp = OpenModernPage(ref, page);
        EXPECT_NE(fp, nullptr);
        if (fp) {
            EXPECT_EQ(CloseModernPage(fp, page), 0);
        }
        return Page(path);
    };
    searchpage = 'Y';
    TextCopy(siteurl, "https://example.org/tree");
    std::string fam = write(PageOf(kPageFamily, 1), "html/fam/000/fam000001.htm");
    EXPECT_NE(fam.find("<form class=\"search\" role=\"search\" action=\"../../search.htm\">"
                       "<input type=\"search\" name=\"q\" aria-label=\"Name or year\""),
              std::string::npos)
        << fam;
    EXPECT_NE(fam.find("<button type=\"submit\">Search</button></form>\n</header>"),
              std::string::npos);
    EXPECT_NE(fam.find("<link rel=\"canonical\" "
                       "href=\"https://example.org/tree/fam/000/fam000001.htm\">"),
              std::string::npos);
    // WriteOpen leaves the box out by comparing page.ref with the search page, yet the canonical
    // link is still written, as it depends on siteurl alone.
    std::string search = write(PageOf(kPageSearch), "html/search.htm");
    EXPECT_EQ(search.find("<form"), std::string::npos) << "its own box is in main";
    EXPECT_NE(search.find("href=\"https://example.org/tree/search.htm\""), std::string::npos);
    searchpage = 'N';
    siteurl[0] = '\0';
    std::string plain = write(PageOf(kPageSurnames), "html/surnames.htm");
    EXPECT_EQ(plain.find("<form"), std::string::npos);
    EXPECT_EQ(plain.find("canonical"), std::string::npos);
}

TEST_F(ModernFrameTest, LabelsInCapitalsReadAsWordsButAUsersOwnAsWritten) {
    EXPECT_EQ(ModernLabel(ssurnames), "Surnames");
    EXPECT_EQ(ModernLabel(sfnotes), "Family Notes");
    EXPECT_EQ(ModernLabel(sallsurnames), "All Surnames in Family Tree");
    EXPECT_EQ(ModernLabel("PLACES"), "Places") << "a word of the program's own";
    // The title comes back with its ANSI byte F6 untouched: ModernLabel changes no encoding, so
    // its result still has to pass through HtmlUtf8 before it goes into a page.
    EXPECT_EQ(ModernLabel(streetitle), "The Br\xF6nte Family");
    // Being all in capitals is not enough for a label to be recased; a text that is not the
    // program's own stays as it is.
    TextCopy(ssurnames, "FAMILIENNAMEN");
    EXPECT_EQ(ModernLabel(ssurnames), "FAMILIENNAMEN") << "the user's own";
    TextCopy(schildren, "Kinder");
    EXPECT_EQ(ModernLabel(schildren), "Kinder");
    schildren[0] = '\0';
    EXPECT_EQ(ModernLabel(schildren), "");
}

// The site's icon: the program's (a PNG in an ICO), or the user's favicon.ico of
// the working folder; one the user put into html stays theirs.
TEST_F(ModernFrameTest, TheSiteIconIsTheProgramsUnlessTheUserGivesOne) {
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    std::string ico = Page("html/favicon.ico");
    // An ICO file starts with a 6-byte header and one 16-byte directory entry per image, so with
    // one image the picture begins at byte 22. The other 8 bytes are the PNG signature, and this
    // check keeps the substr calls below in range.
    ASSERT_GT(ico.size(), 22u + 8u);
    // The length is given because the literal starts with a zero byte; without it the string would
    // end there and be empty.
    EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
    EXPECT_EQ(ico.substr(6, 2), "\x20\x20") << "32 by 32";
    EXPECT_EQ(ico.substr(22, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(ico.substr(22), IconPng());
    testsupport::WriteFile("favicon.ico", "mine");
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    // The icon in html is replaced here because the earlier stage wrote it; one the user put there
    // first is left alone, as the next test shows.
    EXPECT_EQ(Page("html/favicon.ico"), "mine");
    // This is 1,048,577 bytes, one more than 1 MiB.
    testsupport::WriteFile("favicon.ico", std::string((1 << 20) + 1, 'x'));
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    EXPECT_EQ(Page("html/favicon.ico"), ico) << "too large: the program's";
    unlink("favicon.ico");
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    EXPECT_EQ(Page("html/favicon.ico"), ico);
}

TEST_F(ModernFrameTest, AnIconTheUserPutIntoTheSiteStaysTheirs) {
    // The file is put in place before the stage runs, so it is not one that Kinloom wrote. It must
    // be kept, and the log must say so.
    testsupport::WriteFile("html/favicon.ico", "the user's");
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    EXPECT_EQ(Page("html/favicon.ico"), "the user's");
    EXPECT_NE(Page("kinloom.log").find("html/favicon.ico is not a file of Kinloom's own"),
              std::string::npos);
}

TEST(ModernMeta, StyleElementsGoToTheStylesheet) {
    // Rules are the text between the opening tag and the end tag, with a line break added only if
    // they lack one, so the first case gains none and the second gains two. An end tag may have a
    // space before its bracket. In the fourth case the letter after "<style" shows that it is
    // another element.
    struct Case {
        const char *meta, *rules;
    } cases[] = {
        {"<STYLE TYPE=\"text/css\">\nPRE { overflow-x: auto; }\n</STYLE>\n",
         "\nPRE { overflow-x: auto; }\n"},
        {"<style>a{}</style><meta name=x><style media=print>b{}</STYLE >", "a{}\nb{}\n"},
        {"<style>c{} <b>", "c{} <b>\n"}, // never closed: to the end
        {"<stylesheet><p>no style</p>", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meta);
        EXPECT_EQ(MetaStyleRules(c.meta), c.rules);
    }
}

TEST(ModernText, EveryLetterAsItselfAndMarkupEscaped) {
    // References are read only in decimal and only for real code points: 1114112 is one past the
    // last, 1114111, so it stays text. A raw control byte is dropped, but a reference to one
    // becomes the replacement character. The literal with 7F is split because the b after it would
    // be read as another hex digit.
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"Br\xF6nte", "Br\xC3\xB6nte"}, // a Windows ANSI letter
        {"\x80 \x9C \x8D", "\xE2\x82\xAC \xC5\x93 \xEF\xBF\xBD"}, // 80-9F block, an empty byte
        {"&#322;&#321;", "\xC5\x82\xC5\x81"}, // the store's references of letters
        {"&#x141; &eacute; & &amp;", "&amp;#x141; &amp;eacute; &amp; &amp;amp;"}, // text
        {"&#60;b&#62; &#34;x&#38;", "&lt;b&gt; &quot;x&amp;"}, // escaped as the letters are
        {"&#0; &#1114112;", "&amp;#0; &amp;#1114112;"}, // no letter: text
        {"&#1; &#65534;", "\xEF\xBF\xBD \xEF\xBF\xBD"}, // a control, a noncharacter
        {"<b> \"q\" 'a'", "&lt;b&gt; &quot;q&quot; 'a'"},
        {"a\x01\x1F\x7F"
         "b\tc",
         "ab\tc"}, // controls dropped, a tab kept
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HtmlUtf8(c.in), c.want);
    }
    // Each escape ends in a space, which CSS takes as its end. Without it the b after the quote
    // would count as a hex digit, and \22b would name a different character.
    EXPECT_EQ(CssString("a\"b\\c<d\n"), "a\\22 b\\5C c\\3C d\\A ");
}

TEST_F(ModernFrameTest, StylesheetTakesTheColoursAndTheHomePageSparesAUsersIndex) {
    TextCopy(textc, "112233");
    TextCopy(linkc, "nothex"); // the default goes in instead
    background = 'G';
    // The quote in the name would end the url string early, so the stylesheet must carry it as an
    // escape.
    TextCopy(bgpic, "a\"b.jpg");
    testsupport::WriteFile("meta.htm",
                           "<meta name=a content=b>\n<STYLE>\nH1 { color: red; }\n</STYLE>\n");
    ForgetFragments();
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    std::string css = Page("html/kinloom.css");
    EXPECT_NE(css.find("/* The style elements of meta.htm. */\n\nH1 { color: red; }\n"),
              std::string::npos);
    EXPECT_NE(css.find("--text: #112233;"), std::string::npos);
    EXPECT_NE(css.find("--link: #0000FF;"), std::string::npos);
    EXPECT_NE(css.find("url(\"a\\22 b.jpg\")"), std::string::npos);
    // No placeholder of the stylesheet's template may be left over, whichever of the values were
    // set or fell back to a default.
    for (const char *word : {"@TEXTC@", "@LINKC@", "@VLINKC@", "@BGCOLOR@", "@BGIMAGE@"})
        EXPECT_EQ(css.find(word), std::string::npos) << word;
    EXPECT_NE(css.find("@media print"), std::string::npos) << "the print style stays";
    EXPECT_TRUE(HomePage() == PageOf(kPageHome));

    // A page that a run wrote is the run's; any other index.html is the user's.
    ModernPage page;
    page.title = "T";
    FILE *fp = OpenModernPage(PageOf(kPageHome), page);
    ASSERT_EQ(CloseModernPage(fp, page), 0);
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    EXPECT_TRUE(HomePage() == PageOf(kPageHome));
    // Another run, in a folder whose index.html no record names.
    CloseKinloomFiles();
    // The record is removed between closing and reopening the files, so the new run knows of no
    // page written before and must take the index.html in the folder for the user's.
    unlink("html-record.commits");
    ASSERT_EQ(OpenKinloomFiles(), 0);
    testsupport::WriteFile("html/index.html", "<p>my own</p>");
    ASSERT_EQ(RunStage(PrepareModernSite), 0);
    // PrepareModernSite settles what HomePage returns, and the header of each page links to that,
    // so the stage has to run before pages are written.
    EXPECT_EQ(strPagePath(HomePage()), "home.htm");
    EXPECT_NE(Page("kinloom.log")
                  .find("html/index.html is not a file of Kinloom's own: the home page is "
                        "home.htm."),
              std::string::npos);
}

} // namespace
