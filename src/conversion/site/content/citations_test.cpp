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

class CitationPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("tree.ged");
        testsupport::WriteFile(
            "tree.ged",
            testsupport::ReadFile(testsupport::SourceDir() + "/testdata/citations/citations.ged"));
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static std::string Between(const std::string &s, const std::string &from,
                               const std::string &to) {
        size_t a = s.find(from);
        if (a == std::string::npos) return "";
        size_t b = s.find(to, a);
        return s.substr(a, b == std::string::npos ? std::string::npos : b - a);
    }
    testsupport::ScratchDir scratch;
};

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

std::string ClassicMark(int n) {
    return "<A HREF=\"#SRC" + std::to_string(n) + "\"><FONT SIZE=-1>" + std::to_string(n) +
           "</FONT></A>";
}

TEST_F(CitationPagesTest, EveryCitationItsOwnMarkAndEntryInTheClassicFrame) {
    facts = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string page = testsupport::ReadFile("html/fam00001.htm");
    EXPECT_NE(page.find("<B>John Miller</B> " + ClassicMark(1) + "," + ClassicMark(2) + "," +
                        ClassicMark(3) + " (M460)"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("at: Leeds  " + ClassicMark(4) + "," + ClassicMark(5) + "," +
                        ClassicMark(6) + "  \n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("Married: 1847             at:   " + ClassicMark(7) + "," + ClassicMark(8) +
                        "  \n"),
              std::string::npos)
        << page;
    EXPECT_EQ(Between(page, "<A NAME=\"SRC\">", "<HR"), kClassicList);
    // Nothing of the _FOOT's lines reaches the page.
    EXPECT_EQ(page.find("genealogist"), std::string::npos);
}

TEST_F(CitationPagesTest, TheModernFrameShowsTheSameFootnotes) {
    facts = 'Y';
    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string page = testsupport::ReadFile("html/fam/000/fam000001.htm");
    ASSERT_FALSE(page.empty());
    auto mark = [](int n) {
        std::string k = std::to_string(n);
        return "<sup class=\"fn\"><a href=\"#src-" + k + "\">" + k + "</a></sup>";
    };
    EXPECT_NE(page.find("Miller" + mark(1) + mark(2) + mark(3)), std::string::npos) << page;
    EXPECT_NE(page.find(mark(4) + mark(5) + mark(6)), std::string::npos);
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
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string page = testsupport::ReadFile("html/fam00001.htm");
    auto mark = [](int n) {
        return "<A HREF=\"#SRC\"><FONT SIZE=-1>" + std::to_string(n) + "</FONT></A>";
    };
    EXPECT_NE(page.find("<B>John Miller</B> " + mark(1) + "," + mark(2) + "," + mark(3)),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("at: Leeds  " + mark(1) + "," + mark(4) + "," + mark(5) + "  \n"),
              std::string::npos);
    EXPECT_EQ(Between(page, "<A NAME=\"SRC\">", "<HR"), "<A NAME=\"SRC\"></A><B>SOURCES</B>\n"
                                                        "1) Leeds parish registers\n"
                                                        "2) Kate Jones\n"
                                                        "3) Family Bible of the Millers\n"
                                                        "4) Dunlainge\n"
                                                        "5) Untitled source\n"
                                                        "6) Parish book\n");
}

} // namespace
