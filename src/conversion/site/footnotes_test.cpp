// The footnote table of a page: numbering in order of first citation, growth
// past 100 sources, the mark forms and the source list.
#include "conversion/site/site_testing.h"

using namespace sitetest;

class FootnotesTest : public SiteTest {};

TEST_F(FootnotesTest, NumbersFollowFirstCitation) {
    ClearFootnotes();
    EXPECT_EQ(getsource(40), 1);
    EXPECT_EQ(getsource(7), 2);
    EXPECT_EQ(getsource(40), 1);
    EXPECT_EQ(getsource(9), 3);
    EXPECT_EQ(getsource(7), 2);
    // Clearing zeroes the table, so source 9, which was 3 above, now takes the first slot.
    ClearFootnotes();
    EXPECT_EQ(getsource(9), 1);
}

// With a citation's PAGE the footnote is the pair: the same source at another
// page, or without one, is another footnote, and the list shows the page.
TEST_F(FootnotesTest, APageMakesAFootnoteOfItsOwn) {
    facts = 'Y';
    PutSource(3, "Census 1881");
    ClearFootnotes();
    EXPECT_EQ(getsource(3, "folio 5"), 1);
    EXPECT_EQ(getsource(3), 2);
    EXPECT_EQ(getsource(3, "folio 6"), 3);
    EXPECT_EQ(getsource(3, "folio 5"), 1);
    EXPECT_EQ(getsource(3, ""), 2);
    FILE *fp = CreatePageFile("list.htm");
    ASSERT_NE(fp, nullptr);
    WriteSourceList(fp, PageCitations(), kNoPage);
    ASSERT_EQ(CloseOutputFile(fp, "list.htm"), 0);
    EXPECT_EQ(Page("list.htm"), "<A NAME=\"SRC\"></A><B>SOURCES</B>\n"
                                "<A NAME=\"SRC1\"></A>1) Census 1881, folio 5\n"
                                "<A NAME=\"SRC2\"></A>2) Census 1881\n"
                                "<A NAME=\"SRC3\"></A>3) Census 1881, folio 6\n"
                                "<HR NOSHADE SIZE=1>");
    ClearFootnotes();
    EXPECT_EQ(getsource(3), 1);
}

TEST_F(FootnotesTest, TableGrowsPastOneHundredSources) {
    ClearFootnotes();
    // Sources 1001 to 1100 fill the zeroed slots; from 1101 on no free slot is left and each is
    // appended, so number 101 is the first to grow the table.
    for (int32_t s = 1; s <= 150; ++s) EXPECT_EQ(getsource(1000 + s), s);
    EXPECT_EQ(getsource(1000 + 120), 120);
    EXPECT_EQ(getsource(1000 + 1), 1);
    EXPECT_EQ(getsource(5000), 151);
    ClearFootnotes();
    EXPECT_EQ(getsource(1000 + 150), 1);
}

TEST_F(FootnotesTest, SourceListPrintsEachNumberOnceEscaped) {
    PutSource(3, "Letter from \"Aunt\" <Kate>");
    PutSource(8, "Census");
    ClearFootnotes();
    getsource(8);
    getsource(3);
    getsource(8);
    FILE *fp = CreatePageFile("list.htm");
    ASSERT_NE(fp, nullptr);
    WriteSourceList(fp, PageCitations(), kNoPage);
    ASSERT_EQ(CloseOutputFile(fp, "list.htm"), 0);
    EXPECT_EQ(Page("list.htm"), "<A NAME=\"SRC\"></A><B>SOURCES</B>\n"
                                "1) Census\n"
                                "2) Letter from &quot;Aunt&quot; &lt;Kate&gt;\n"
                                "<HR NOSHADE SIZE=1>");
    // Nothing with sources off, or with nothing cited.
    for (char src : {'N', 'Y'}) {
        sources = src;
        if (src == 'Y') ClearFootnotes();
        fp = CreatePageFile("list.htm");
        WriteSourceList(fp, PageCitations(), kNoPage);
        ASSERT_EQ(CloseOutputFile(fp, "list.htm"), 0);
        EXPECT_EQ(Page("list.htm"), "");
    }
}
