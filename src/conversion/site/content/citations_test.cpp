// Citations on the pages: a whole run of testdata/citations/citations.ged, whose
// name and birth carry several citations (pointers and text, with PAGE, TEXT and
// a _FOOT with its own continuation lines), whose sources have every field or
// none, in both frames: each citation its own mark in the order of the file,
// each mark linking its own entry, each entry naming its source (an untitled
// one by its author, else "Untitled source") with author, publication, page
// and text; and with FACTS=N the marks and source names alone.
#include "conversion/site/site_testing.h"

using namespace sitetest;

namespace {

// Runs the whole conversion on GEDCOM fixtures and compares the written HTML with literal text or
// with stored pages. Each fixture class pins the clock, loads run settings and writes the input
// file; a test then sets the option variables it needs, calls CreateKinloom once, and only then
// reads pages under html/. Small helpers cut out the part of a page to compare, so most checks do
// not depend on the frame around it. The same data is checked in the classic and the modern frame,
// whose paths and markup differ.
class CitationPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed time and zone keep dates in the output the same on every machine and every run.
        // tzset makes the C library take up the changed TZ.
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("tree.ged");
        testsupport::WriteFile(
            "tree.ged",
            testsupport::ReadFile(testsupport::SourceDir() + "/testdata/citations/citations.ged"));
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    // Returns the text from the first match of "from" up to, but not including, the next match of
    // "to". A missing "from" gives an empty string, which fails against any real expectation; a
    // missing "to" gives the rest of the page, so the difference shows up in the failure message.
    static std::string Between(const std::string &s, const std::string &from,
                               const std::string &to) {
        size_t a = s.find(from);
        if (a == std::string::npos) return "";
        size_t b = s.find(to, a);
        return s.substr(a, b == std::string::npos ? std::string::npos : b - a);
    }
    // As a member it is constructed before SetUp writes tree.ged by its relative name, and
    // destroyed after TearDown.
    testsupport::ScratchDir scratch;
};

// With FACTS=Y the whole text of a citation decides whether it is a footnote of its own. Entries
// 1, 4 and 7 name the same source but differ in their page, so they stay apart, as do 5 and 8.
// Entry 2 shows a source named by its author and entry 6 one with neither title nor author.
const char kClassicList[] =
    "<A NAME=\"SRC\"></A><B>SOURCES</B>\n"
    "<A NAME=\"SRC1\"></A>1) Leeds parish registers, Church of England, Leeds, 1850, folio 3\n"
    "<A NAME=\"SRC2\"></A>2) Kate Jones\n"
    "<A NAME=\"SRC3\"></A>3) Family Bible of the Millers\n"
    "<A NAME=\"SRC4\"></A>4) Leeds parish registers, Church of England, Leeds, 1850, entry 12, "
    "John son of William Miller\n"
    "<A NAME=\"SRC5\"></A>5) Dunlainge, Pages 196-206\n"
    "<A NAME=\"SRC6\"></A>6) Untitled source\n"
    "<A NAME=\"SRC7\"></A>7) Leeds parish registers, Church of England, Leeds, 1850, marriages "
    "p. 7\n"
    "<A NAME=\"SRC8\"></A>8) Dunlainge\n"
    "<A NAME=\"SRC9\"></A>9) Parish book\n";

// For 4 this gives a link to #SRC4 with the text 4 in small type, matching the anchor SRC4 in the
// list above.
std::string ClassicMark(int n) {
    return "<A HREF=\"#SRC" + std::to_string(n) + "\"><FONT SIZE=-1>" + std::to_string(n) +
           "</FONT></A>";
}

TEST_F(CitationPagesTest, EveryCitationItsOwnMarkAndEntryInTheClassicFrame) {
    // The option must be set after SetUp has loaded the run settings and before CreateKinloom
    // writes the site.
    facts = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string page = testsupport::ReadFile("html/fam00001.htm");
    // The text right after mark 3 belongs to the pattern, so a fourth mark on the name would fail
    // the test as surely as a missing one.
    EXPECT_NE(page.find("<B>John Miller</B> " + ClassicMark(1) + "," + ClassicMark(2) + "," +
                        ClassicMark(3) + " (M460)"),
              std::string::npos)
        << page;
    // Numbering runs on through the page: the name took 1 to 3, so the birth starts at 4 and the
    // marriage below at 7.
    EXPECT_NE(page.find("at: Leeds  " + ClassicMark(4) + "," + ClassicMark(5) + "," +
                        ClassicMark(6) + "  \n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Married: 1847             at:   " + ClassicMark(7) + "," + ClassicMark(8) +
                        "  \n"),
              std::string::npos)
        << page;
    // The closing quote in the pattern keeps it from matching SRC1 and the other numbered anchors,
    // so the cut starts at the list's heading.
    EXPECT_EQ(Between(page, "<A NAME=\"SRC\">", "<HR"), kClassicList);
    // Nothing of the _FOOT's lines reaches the page.
    EXPECT_EQ(page.find("genealogist"), std::string::npos);
}

TEST_F(CitationPagesTest, TheModernFrameShowsTheSameFootnotes) {
    facts = 'Y';
    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    // The modern frame pads the number to six digits and puts the page in a numbered folder, where
    // the classic frame writes html/fam00001.htm.
    const std::string page = testsupport::ReadFile("html/fam/000/fam000001.htm");
    ASSERT_FALSE(page.empty());
    auto mark = [](int n) {
        std::string k = std::to_string(n);
        return "<sup class=\"fn\"><a href=\"#src-" + k + "\">" + k + "</a></sup>";
    };
    // Modern marks follow each other without the commas of the classic frame.
    EXPECT_NE(page.find("Miller" + mark(1) + mark(2) + mark(3)), std::string::npos) << page;
    EXPECT_NE(page.find(mark(4) + mark(5) + mark(6)), std::string::npos);
    // The cut stops before the closing tag, so the expected text ends with the last entry. The
    // nine entries carry the same words and numbers as kClassicList.
    EXPECT_EQ(Between(page, "<ol class=\"sources\">", "</ol>"),
              "<ol class=\"sources\">\n"
              "<li id=\"src-1\">Leeds parish registers, Church of England, Leeds, 1850, folio "
              "3</li>\n"
              "<li id=\"src-2\">Kate Jones</li>\n"
              "<li id=\"src-3\">Family Bible of the Millers</li>\n"
              "<li id=\"src-4\">Leeds parish registers, Church of England, Leeds, 1850, entry "
              "12, John son of William Miller</li>\n"
              "<li id=\"src-5\">Dunlainge, Pages 196-206</li>\n"
              "<li id=\"src-6\">Untitled source</li>\n"
              "<li id=\"src-7\">Leeds parish registers, Church of England, Leeds, 1850, "
              "marriages p. 7</li>\n"
              "<li id=\"src-8\">Dunlainge</li>\n"
              "<li id=\"src-9\">Parish book</li>\n");
}

// Without the details a source cited twice is one footnote, marks link the list.
TEST_F(CitationPagesTest, WithoutFactsTheMarksAndTheSourcesAlone) {
    // facts is not set here, so the run keeps what the run settings gave.
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string page = testsupport::ReadFile("html/fam00001.htm");
    // The number is only the text of the link; each mark leads to the list as a whole, whose
    // entries have no anchors of their own in this form.
    auto mark = [](int n) {
        return "<A HREF=\"#SRC\"><FONT SIZE=-1>" + std::to_string(n) + "</FONT></A>";
    };
    EXPECT_NE(page.find("<B>John Miller</B> " + mark(1) + "," + mark(2) + "," + mark(3)),
              std::string::npos)
        << page;
    // The birth's first citation names the source already numbered 1 at the name, so its mark is 1
    // again and the next new sources get 4 and 5. With the details on, the same three marks were
    // 4, 5 and 6.
    EXPECT_NE(page.find("at: Leeds  " + mark(1) + "," + mark(4) + "," + mark(5) + "  \n"),
              std::string::npos);
    // The nine entries of the detailed list shrink to six: 1, 4 and 7 become 1, while 5 and 8
    // become 4. What is left keeps the order of first use.
    EXPECT_EQ(Between(page, "<A NAME=\"SRC\">", "<HR"), "<A NAME=\"SRC\"></A><B>SOURCES</B>\n"
                                                        "1) Leeds parish registers\n"
                                                        "2) Kate Jones\n"
                                                        "3) Family Bible of the Millers\n"
                                                        "4) Dunlainge\n"
                                                        "5) Untitled source\n"
                                                        "6) Parish book\n");
}

} // namespace

namespace {

// The page of source 1 with all the parts the citations fixture gives it. The second repository
// has no name and shows the label instead, the note's angle brackets must come out escaped, and
// the family's citation stands before those of the people. John Miller is listed twice because his
// two citations differ in page and text.
const char kClassicSourcePage[] =
    "<PRE>\n<HR NOSHADE SIZE=3><B>Leeds parish registers</B>\n"
    "<HR NOSHADE SIZE=3>Author: Church of England\n"
    "Publication: Leeds, 1850\n"
    "Text: Baptisms, marriages and burials\n"
    "Repository: <A HREF=\"rep00001.htm\">West Yorkshire Archive</A>\n"
    "Repository: <A HREF=\"rep00002.htm\">Repository</A>\n"
    "<HR NOSHADE SIZE=1><B>NOTES</B>\n"
    "Kept at &lt;the&gt; archives since 1974\n"
    "Filmed in 1980\n"
    "<HR NOSHADE SIZE=1><B>Cited by</B>\n"
    "<A HREF=\"fam00001.htm\">John Miller/Ann Clark</A>, marriages p. 7\n"
    "<A HREF=\"fam00001.htm\">John Miller</A>, folio 3\n"
    "<A HREF=\"fam00001.htm\">John Miller</A>, entry 12, John son of William Miller\n"
    "<A HREF=\"ind00003.htm\">Lily Stone</A>, births 2001\n"
    "<HR NOSHADE SIZE=1></PRE>\n";

TEST_F(CitationPagesTest, ClassicSourcePagesTheIndexAndTheLinksOfTheFootnotes) {
    sourcepages = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string source = testsupport::ReadFile("html/src00001.htm");
    // The cut runs past the end of the PRE block to the next CENTER tag, so the closing rule and
    // tag of the block are compared too.
    EXPECT_EQ(Between(source, "<PRE>", "<CENTER>"), kClassicSourcePage) << source;
    EXPECT_NE(source.find("<TITLE>Leeds parish registers</TITLE>"), std::string::npos);
    // Without a title: the author, else the label; the source under RESN has none.
    EXPECT_NE(testsupport::ReadFile("html/src00002.htm").find("<B>Kate Jones</B>"),
              std::string::npos);
    EXPECT_NE(testsupport::ReadFile("html/src00004.htm").find("<B>Untitled source</B>"),
              std::string::npos);
    EXPECT_FALSE(testsupport::FileExists("html/src00005.htm"));
    // A repository with every field, its web address a link; one with its address
    // in parts, no name, and a web address that is no http address: shown as text.
    EXPECT_EQ(Between(testsupport::ReadFile("html/rep00001.htm"), "<PRE>", "</PRE>"),
              "<PRE>\n<HR NOSHADE SIZE=3><B>West Yorkshire Archive</B>\n"
              "<HR NOSHADE SIZE=3>Morley Street, Bradford\n0113 535 0151\narchives@example.org\n"
              "<A HREF=\"https://example.org/archives?a=1&amp;b=2\">"
              "https://example.org/archives?a=1&amp;b=2</A>\n"
              "<HR NOSHADE SIZE=1><B>SOURCES</B>\n"
              "<A HREF=\"src00001.htm\">Leeds parish registers</A>\n<HR NOSHADE SIZE=1>");
    // This cut stops at the first thin rule, the one that opens the list of sources, so only the
    // name and contact lines are compared.
    EXPECT_EQ(Between(testsupport::ReadFile("html/rep00002.htm"), "<PRE>", "<HR NOSHADE SIZE=1>"),
              "<PRE>\n<HR NOSHADE SIZE=3><B>Repository</B>\n"
              "<HR NOSHADE SIZE=3>Leeds, England\njavascript:alert(1)\n");
    // The order is by title and not by number: sources 3, 2, 1, 4 read Dunlainge, Kate, Leeds,
    // Untitled.
    EXPECT_EQ(Between(testsupport::ReadFile("html/sources.htm"), "<PRE>", "</PRE>"),
              "<PRE>\n<B>All Sources in Family Tree</B>\n"
              "<A HREF=\"src00003.htm\">Dunlainge</A>\n"
              "<A HREF=\"src00002.htm\">Kate Jones</A>\n"
              "<A HREF=\"src00001.htm\">Leeds parish registers</A>\n"
              "<A HREF=\"src00004.htm\">Untitled source</A>\n"
              "\n<B>Repositories</B>\n" // one that holds none of them: no source leads there
              "<A HREF=\"rep00003.htm\">County Record Office</A>\n");
    const std::string family = testsupport::ReadFile("html/fam00001.htm");
    // With source pages on, only the source's name inside the entry becomes a link; author,
    // publication and page follow as plain text.
    EXPECT_NE(family.find("<A NAME=\"SRC1\"></A>1) <A HREF=\"src00001.htm\">Leeds parish "
                          "registers</A>, Church of England, Leeds, 1850, folio 3\n"),
              std::string::npos)
        << family;
    // This citation is text of its own with no source page to lead to, so its entry stays
    // unlinked.
    EXPECT_NE(family.find("3) Family Bible of the Millers\n"), std::string::npos);
    EXPECT_NE(family.find("<A HREF=\"sources.htm\">SOURCES</A>"), std::string::npos);
    // The restricted source is cited nowhere.
    EXPECT_EQ(testsupport::ReadFile("html/ind00003.htm").find("Private letters"),
              std::string::npos);
}

TEST_F(CitationPagesTest, ModernSourcePageAndIndexAndNoneOfTheLiving) {
    // One run covers the modern frame, the source pages and privacy together. Privacy is what
    // separates the expected lists here from those of the classic test.
    sourcepages = modern = privacy = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string source = testsupport::ReadFile("html/src/000/src000001.htm");
    // The classic page of this source has four citing lines; here Lily Stone's is gone and three
    // remain. Links climb two folders with ../../ because the page itself lies in src/000.
    EXPECT_EQ(Between(source, "<h1>", "</main>"),
              "<h1>Leeds parish registers</h1>\n"
              "<dl class=\"events\">\n"
              "<div><dt>Author</dt><dd>Church of England</dd></div>\n"
              "<div><dt>Publication</dt><dd>Leeds, 1850</dd></div>\n"
              "<div><dt>Text</dt><dd>Baptisms, marriages and burials</dd></div>\n"
              "<div><dt>Repository</dt><dd><a href=\"../../rep/000/rep000001.htm\">West "
              "Yorkshire Archive</a></dd></div>\n"
              "<div><dt>Repository</dt><dd><a href=\"../../rep/000/rep000002.htm\">"
              "Repository</a></dd></div>\n"
              "</dl>\n"
              "<section>\n<h2>Notes</h2>\n<p>Kept at &lt;the&gt; archives since 1974</p>\n"
              "<p>Filmed in 1980</p>\n</section>\n"
              "<section>\n<h2>Cited by</h2>\n<ul class=\"links\">\n"
              "<li><a href=\"../../fam/000/fam000001.htm\">John Miller/Ann Clark</a>, marriages "
              "p. 7</li>\n"
              "<li><a href=\"../../fam/000/fam000001.htm\">John Miller</a>, folio 3</li>\n"
              "<li><a href=\"../../fam/000/fam000001.htm\">John Miller</a>, entry 12, John son "
              "of William Miller</li>\n"
              "</ul>\n</section>\n")
        << source;
    // The index lies at the top of html/, so its links go down into src/000 and rep/000 without
    // any ../ in front.
    EXPECT_EQ(Between(testsupport::ReadFile("html/sources.htm"), "<h1>", "</main>"),
              "<h1>All Sources in Family Tree</h1>\n<ul class=\"index\">\n"
              "<li><a href=\"src/000/src000003.htm\">Dunlainge</a></li>\n"
              "<li><a href=\"src/000/src000002.htm\">Kate Jones</a></li>\n"
              "<li><a href=\"src/000/src000001.htm\">Leeds parish registers</a></li>\n"
              "<li><a href=\"src/000/src000004.htm\">Untitled source</a></li>\n"
              "</ul>\n<h2>Repositories</h2>\n<ul class=\"index\">\n"
              "<li><a href=\"rep/000/rep000003.htm\">County Record Office</a></li>\n</ul>\n");
    EXPECT_EQ(Between(testsupport::ReadFile("html/rep/000/rep000001.htm"), "<h1>", "</main>"),
              "<h1>West Yorkshire Archive</h1>\n"
              "<address>Morley Street, Bradford<br>\n0113 535 0151<br>\narchives@example.org<br>\n"
              "<a href=\"https://example.org/archives?a=1&amp;b=2\">"
              "https://example.org/archives?a=1&amp;b=2</a></address>\n"
              "<section>\n<h2>Sources</h2>\n<ul class=\"links\">\n"
              "<li><a href=\"../../src/000/src000001.htm\">Leeds parish registers</a></li>\n"
              "</ul>\n</section>\n");
    // Only the link is forbidden: the address may still stand on the page as text, so the search
    // is for the href and not for the bare word.
    EXPECT_EQ(testsupport::ReadFile("html/rep/000/rep000002.htm").find("href=\"javascript"),
              std::string::npos);
    const std::string family = testsupport::ReadFile("html/fam/000/fam000001.htm");
    EXPECT_NE(family.find("<li id=\"src-1\"><a href=\"../../src/000/src000001.htm\">Leeds parish "
                          "registers</a>, Church of England, Leeds, 1850, folio 3</li>"),
              std::string::npos)
        << family;
    EXPECT_NE(family.find("<a href=\"../../sources.htm\">Sources</a>"), std::string::npos);
    // No page of the site names the living woman.
    for (const std::string &f : testsupport::ListFiles("html"))
        EXPECT_EQ(testsupport::ReadFile("html/" + f).find("Lily"), std::string::npos) << f;
}

} // namespace

namespace {

// The whole fixture testdata/citations/whole.ged: the citations above and bare
// and "Y" events, every attribute, name pieces as tags, a family's own citation
// and picture, a source's picture, with every option of sources, facts and
// pictures on. Its family page, first source page, first repository page and
// sources index, in both frames, are those of testdata/citations/whole: the
// preformatted block of a classic page, the <main> of a modern one (the frame
// around them is the frame's own, tested with it).
class WholeFixtureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("whole.ged");
        facts = sources = sourcepages = photos = notes = 'Y';
        const std::string dir = testsupport::SourceDir() + "/testdata/citations/";
        testsupport::WriteFile("whole.ged", testsupport::ReadFile(dir + "whole.ged"));
        // One example picture is written under both names, so the two photos have real files to be
        // found without a picture of their own in the test data.
        std::string jpeg = testsupport::ReadFile(testsupport::SourceDir() + "/examples/sand1.jpg");
        testsupport::WriteFile("wedding.jpg", jpeg);
        testsupport::WriteFile("register.jpg", jpeg);
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    // Unlike Between, this keeps the end marker and adds a newline, so that the result equals a
    // stored file that ends with one. If either marker is missing the result is empty.
    static std::string Part(const std::string &page, const std::string &from,
                            const std::string &to) {
        size_t a = page.find(from), b = page.find(to);
        if (a == std::string::npos || b == std::string::npos) return "";
        return page.substr(a, b + to.size() - a) + "\n";
    }
    // Compares the part of each written page between the two markers with its stored text. The
    // first of each pair is the path under html/, the second the file name in the frame's folder
    // of expected pages.
    void ExpectPages(const char *frame,
                     const std::vector<std::pair<std::string, std::string>> &pages,
                     const std::string &from, const std::string &to) {
        for (const auto &[path, expected] : pages) {
            // Names the page in any failure inside the loop, which the compared text alone would
            // not always tell.
            SCOPED_TRACE(path);
            std::string want = testsupport::ReadFile(
                testsupport::SourceDir() + "/testdata/citations/whole/" + frame + "/" + expected);
            // An empty expectation would equal the empty string that Part gives for a missing
            // marker, and the comparison would pass without comparing anything. ASSERT leaves this
            // function at once, so the remaining pages are not checked after such a failure.
            ASSERT_FALSE(want.empty());
            EXPECT_EQ(Part(Page("html/" + path), from, to), want);
        }
    }
    testsupport::ScratchDir scratch;
};

TEST_F(WholeFixtureTest, ClassicPagesAreThoseWrittenByHand) {
    // A failed run prints the log, since without a site the comparisons below could not show the
    // cause.
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    ExpectPages("classic",
                {{"fam00001.htm", "fam00001.htm"},
                 {"src00001.htm", "src00001.htm"},
                 {"rep00001.htm", "rep00001.htm"},
                 {"sources.htm", "sources.htm"}},
                "<PRE>", "</PRE>");
}

TEST_F(WholeFixtureTest, ModernPagesAreThoseWrittenByHand) {
    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    // The site's paths have folders but the stored files lie flat, so each pair differs in all but
    // the index.
    ExpectPages("modern",
                {{"fam/000/fam000001.htm", "fam000001.htm"},
                 {"src/000/src000001.htm", "src000001.htm"},
                 {"rep/000/rep000001.htm", "rep000001.htm"},
                 {"sources.htm", "sources.htm"}},
                "<main>", "</main>");
}

} // namespace
