// Individual pages: one whole page, shared and distinct sources, footnotes that
// start again on every page, sources off, rewriting, failure to create.
#include <sys/stat.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// Builds individual pages for a made-up person and compares the HTML and the log with fixed text.
// SetUp turns on subdirectories and upper-case surnames and stores three sources; PutLoner then
// stores a person whose name, birth and death cite sources by number. Each test changes switches
// or files before it calls BuildIndividualPage, because the page is read back from disk
// afterwards. Mark and Links supply the repeated markup.
class IndividualPageTest : public SiteTest {
  protected:
    void SetUp() override {
        SiteTest::SetUp();
        subdirs = 'Y';
        ucsurname = 'Y';
        PutSource(1, "Parish register of St. Mary's");
        PutSource(2, "Census <1900>");
        PutSource(3, "Gravestone");
    }
    // A source number of 0 means no citation. The slashes enclose the surname, which is why pages
    // show "Lone WOLF" while ucsurname is 'Y'.
    void PutLoner(int32_t no, int32_t nsrc, int32_t bsrc, int32_t dsrc) {
        individual r = Person(no, "Lone /Wolf/");
        TextCopy(r.birthdate, "1801");
        TextCopy(r.birthplace, "Hill");
        TextCopy(r.deathdate, "1870");
        TextCopy(r.deathplace, "Vale");
        r.nsourceno = nsrc;
        r.bsourceno = bsrc;
        r.dsourceno = dsrc;
        Put(r);
    }
    // The name line takes no trailing blank because the soundex brings its own leading one. The
    // birth and death lines pass true, so with the blank before the newline two spaces end the
    // line.
    static std::string Mark(int n, bool after) {
        return " <A HREF=\"#SRC\"><FONT SIZE=-1>" + std::to_string(n) + "</FONT></A>" +
               (after ? " " : "");
    }
    // The "../" before surnames.htm fits only pages in a subdirectory, so this text holds while
    // subdirs is 'Y'.
    static std::string Links() {
        return "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"http://example.org/smith/\">HOME</A>"
               "&nbsp;|&nbsp;<A HREF=\"mailto:smith@example.org\">EMAIL</A>"
               "&nbsp;|&nbsp;<A HREF=\"../surnames.htm\">SURNAMES</A>&nbsp;|</FONT></CENTER><BR>\n"
               "<CENTER><FONT SIZE=-1>This page was created on 05 March 2000 by "
               "Kinloom Version 2.20</FONT></CENTER>\n"
               "</BODY>\n</HTML>\n";
    }
};

TEST_F(IndividualPageTest, WholePageWithOneSourceCitedThreeTimes) {
    PutLoner(80, 1, 1, 1);
    ASSERT_EQ(BuildIndividualPage(80), 0);
    // The date column is 17 wide: "1801" plus 13 blanks. Source 1 is cited three times but keeps
    // footnote 1 and is listed once.
    std::string expected =
        "<HTML>\n<HEAD>\n<TITLE>Lone WOLF</TITLE>\n</HEAD>\n"
        "<BODY BACKGROUND=\"sand1.jpg\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#200080\">\n"
        "<PRE>\n"
        "<HR NOSHADE SIZE=3><B>   Name: Lone WOLF" +
        Mark(1, false) +
        " (W410)</B>\n"
        "<HR NOSHADE SIZE=3>"
        "   Born: 1801             at: Hill " +
        Mark(1, true) +
        " \n"
        "   Died: 1870             at: Vale " +
        Mark(1, true) +
        " \n"
        "\n<HR NOSHADE SIZE=1>"
        "<A NAME=\"SRC\"></A><B>SOURCES</B>\n1) Parish register of St. Mary's\n"
        "<HR NOSHADE SIZE=1></PRE>\n" +
        Links();
    EXPECT_EQ(Page("html/ind/ind00080.htm"), expected);
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildIndividualPage\n<BuildIndividualPage\n")) << log;
}

TEST_F(IndividualPageTest, DistinctSourcesNumberedBirthThenDeath) {
    // Footnotes count citations in page order, not source numbers: with no name source, source 2
    // becomes 1 and source 3 becomes 2.
    PutLoner(81, 0, 2, 3);
    ASSERT_EQ(BuildIndividualPage(81), 0);
    std::string page = Page("html/ind/ind00081.htm");
    EXPECT_TRUE(Contains(page, "<B>   Name: Lone WOLF (W410)</B>\n"));
    EXPECT_TRUE(Contains(page, "at: Hill " + Mark(1, true) + " \n"));
    EXPECT_TRUE(Contains(page, "at: Vale " + Mark(2, true) + " \n"));
    EXPECT_TRUE(Contains(page, "1) Census &lt;1900&gt;\n2) Gravestone\n<HR NOSHADE SIZE=1></PRE>"));
}

TEST_F(IndividualPageTest, FootnotesStartAgainOnEveryPage) {
    // This page uses up footnotes 1 and 2, so a count carried over would give the next page's only
    // source a 3.
    PutLoner(82, 1, 2, 0);
    PutLoner(83, 0, 0, 3);
    ASSERT_EQ(BuildIndividualPage(82), 0);
    ASSERT_EQ(BuildIndividualPage(83), 0);
    std::string page = Page("html/ind/ind00083.htm");
    EXPECT_TRUE(Contains(page, "at: Vale " + Mark(1, true) + " \n"));
    EXPECT_TRUE(Contains(page, "1) Gravestone\n"));
    EXPECT_FALSE(Contains(page, "2)"));
}

TEST_F(IndividualPageTest, SourcesAndSoundexOff) {
    PutLoner(84, 1, 2, 3);
    sources = 'N';
    soundex = 'N';
    ASSERT_EQ(BuildIndividualPage(84), 0);
    std::string page = Page("html/ind/ind00084.htm");
    EXPECT_FALSE(Contains(page, "#SRC"));
    EXPECT_TRUE(Contains(page, "<B>   Name: Lone WOLF</B>\n"));
    // Without the mark its two surrounding blanks remain, and the source heading and list vanish,
    // leaving one rule before </PRE>.
    EXPECT_TRUE(Contains(page, "at: Vale  \n\n<HR NOSHADE SIZE=1></PRE>\n"));
}

TEST_F(IndividualPageTest, WrittenTwiceHoldsThePageOnce) {
    PutLoner(85, 1, 0, 0);
    ASSERT_EQ(BuildIndividualPage(85), 0);
    std::string once = Page("html/ind/ind00085.htm");
    // The second build must replace the file; appending would double the text.
    ASSERT_EQ(BuildIndividualPage(85), 0);
    EXPECT_EQ(Page("html/ind/ind00085.htm"), once);
}

TEST_F(IndividualPageTest, EmptyIndividualStillGetsItsLines) {
    ASSERT_EQ(BuildIndividualPage(86), 0); // no record at all
    std::string page = Page("html/ind/ind00086.htm");
    // An empty date still fills its 17 columns, which keeps "at:" aligned.
    std::string blank(17, ' ');
    EXPECT_TRUE(Contains(page, "<TITLE> </TITLE>"));
    EXPECT_TRUE(Contains(page, "<B>   Name:  </B>\n<HR NOSHADE SIZE=3>   Born: " + blank +
                                   "at:   \n   Died: " + blank + "at:   \n\n"))
        << page;
}

TEST_F(IndividualPageTest, WithoutSubdirectories) {
    subdirs = 'N';
    PutLoner(87, 0, 0, 0);
    ASSERT_EQ(BuildIndividualPage(87), 0);
    EXPECT_TRUE(Contains(Page("html/ind00087.htm"), "<A HREF=\"surnames.htm\">SURNAMES</A>"));
}

TEST_F(IndividualPageTest, PageThatCannotBeCreated) {
    // A plain file now holds the directory's name, so no page can be opened beneath it. The
    // directory has to be empty for rmdir to remove it.
    rmdir("html/ind");
    testsupport::WriteFile("html/ind", "not a directory");
    PutLoner(88, 0, 0, 0);
    EXPECT_EQ(BuildIndividualPage(88), 6);
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildIndividualPage\nUnable to create new IND file.\n")) << log;
    // A failed build leaves its entry line in the log without the matching exit line.
    EXPECT_FALSE(Contains(log, "<BuildIndividualPage"));
}
