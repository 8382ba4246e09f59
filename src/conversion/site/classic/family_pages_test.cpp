// Family group pages: one whole page against its expected file, and the edge
// cases of the page: missing husband, wife or everything, children, photos,
// sources and Soundex switched, escaping, long fields, failures.
#include <unistd.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// Runs the family group stage over a small set of records held in memory and checks the HTML it
// leaves on disk. Each test starts from the same Smith settings and family, then changes a setting
// or adds records, runs BuildFamilyGroupRecords through RunStage, and reads the pages or the log
// back as text. Changes have to come before RunStage, since the page is written from the records
// and settings as they stand then. The checks compare exact bytes, blanks and the case of tags
// included, so a change in the writer's spacing shows up here.
class FamilyPagesTest : public SiteTest {
  protected:
    // The base set-up runs first, and the family goes in last, under the settings chosen for it.
    // Tests that add people or families add them to this one, so their numbers must not collide
    // with the Smiths' unless they mean to replace a record.
    void SetUp() override {
        SiteTest::SetUp();
        UseSmithSettings();
        PutSmithFamily();
    }
    // The text between the first `from` and the next `to` of the page.
    static std::string Between(const std::string &page, const std::string &from,
                               const std::string &to) {
        // The result includes `from` but stops before `to`. A missing `from` gives "", in which no
        // text is ever found, so a check that something is absent needs a check beside it that
        // something is present.
        size_t b = page.find(from);
        if (b == std::string::npos) return "";
        // The search starts behind `from`, so a `to` that occurs inside `from` itself does not end
        // the text at once. Without a later `to` the rest of the page is returned.
        size_t e = page.find(to, b + from.size());
        return page.substr(b, e == std::string::npos ? std::string::npos : e - b);
    }
};

TEST_F(FamilyPagesTest, WholePageMatchesTheExpectedFile) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_EQ(Page("html/fam/fam00003.htm"), Expected("fam00003.htm"));
    for (const char *f :
         {"fam00001.htm", "fam00004.htm", "fam00005.htm", "fam00006.htm", "fam00009.htm"})
        EXPECT_TRUE(testsupport::FileExists(std::string("html/fam/") + f)) << f;
    // The stage logs its name with ">" when it begins and with "<" when it ends well; the failure
    // tests below rely on the second line being absent.
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildFamilyGroupRecords\n")) << log;
    EXPECT_TRUE(Contains(log, "<BuildFamilyGroupRecords\n")) << log;
}

// A source keeps the number of its first use: the husband's name takes 1, his birth 2, his
// marriage 3, and his death, from the same source as the name, shows 1 again. The links go to
// plain #SRC because the list has a single anchor when citation details are off.
TEST_F(FamilyPagesTest, FootnoteNumbersAndMarkFormsByRole) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00003.htm");
    // Husband: name, birth, marriage, death; his fact marks begin with a blank.
    EXPECT_TRUE(Contains(page, "</B> <A HREF=\"#SRC\"><FONT SIZE=-1>1</FONT></A> (S530)\n"));
    // Of the two blanks before the mark one belongs to the line, after the place, and one to the
    // husband's mark. Of the two at the end one closes the mark and one the line.
    EXPECT_TRUE(Contains(page, "Massachusetts  <A HREF=\"#SRC\"><FONT SIZE=-1>2</FONT></A>  \n"));
    EXPECT_TRUE(Contains(page, "at: Boston  <A HREF=\"#SRC\"><FONT SIZE=-1>3</FONT></A>  \n"));
    EXPECT_TRUE(Contains(page, "at: Salem  <A HREF=\"#SRC\"><FONT SIZE=-1>1</FONT></A>  \n"));
    // Wife and children: no blank in front; numbers continue across the page.
    EXPECT_TRUE(Contains(page, "&gt; <A HREF=\"#SRC\"><FONT SIZE=-1>3</FONT></A>  \n"));
    // The place is empty here, so the two blanks are the one after "at:" and the one after the
    // place, not the extra blank of a husband's mark.
    EXPECT_TRUE(Contains(page, "at:  <A HREF=\"#SRC\"><FONT SIZE=-1>2</FONT></A>  \n"));
    EXPECT_TRUE(Contains(page, "at: Boston <A HREF=\"#SRC\"><FONT SIZE=-1>4</FONT></A>  \n"));
    EXPECT_TRUE(Contains(page, "at: Lynn <A HREF=\"#SRC\"><FONT SIZE=-1>5</FONT></A>  \n"));
    // Wife and children without a name source carry no name mark.
    EXPECT_TRUE(Contains(page, "<B>Mary JONES</B> (J520)\n"));
    EXPECT_TRUE(Contains(page, "Robert SMITH</A>\n"));
    // The list runs in order of number, and the quotes and the ampersand of the source texts
    // arrive escaped while the apostrophe stays as it is.
    EXPECT_TRUE(Contains(page, "1) Parish register of St. Mary's\n2) Census 1900\n3) Letter from "
                               "&quot;Aunt&quot; Kate\n4) Family Bible &amp; papers\n5) Lynn "
                               "town records\n<HR NOSHADE SIZE=1>"));
}

// With no person the name line and the link line come out empty, but the labels and the event
// lines are still written, so the page keeps its shape.
TEST_F(FamilyPagesTest, FamilyWithoutHusband) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00009.htm");
    // The date column is 17 wide: an empty date is 17 blanks, and "1890" is followed by 13, which
    // keeps "at:" in one column.
    std::string blank(17, ' ');
    EXPECT_TRUE(Contains(page, "<TITLE>?/Mary JONES</TITLE>\n"));
    // An empty husband section, but the family's own marriage is the family's.
    EXPECT_TRUE(Contains(page, "<PRE>\n<HR NOSHADE SIZE=3>Husband: \n<HR NOSHADE SIZE=3>"
                               "   Born: " +
                                   blank +
                                   "at:   \n"
                                   "Married: 1890             at: Dublin  \n"
                                   "   Died: " +
                                   blank +
                                   "at:   \n"
                                   " Father:\n Mother:\n        Other Spouses: \n"
                                   "<HR NOSHADE SIZE=3>   Wife: <B>Mary JONES</B>"))
        << page;
    // Mary's other family is family 3, under her husband's name.
    EXPECT_TRUE(
        Contains(page, "Other Spouses: <A HREF=\"fam00003.htm\">John Henry SMITH, JR.</a>  \n"));
}

TEST_F(FamilyPagesTest, FamilyWithoutWifeShowsNoWifePhotoLine) {
    Put(Family(20, 1, 0)); // John, who has photos, with no wife
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00020.htm");
    EXPECT_TRUE(Contains(page, "<TITLE>John Henry SMITH, JR./?</TITLE>"));
    // Without children the first thin rule after the wife is the one that closes the children's
    // part, so this text covers her whole section and the thick rule behind it. Comparing it whole
    // shows that no photo or link line slipped in, and that a wife's section has no Married line.
    std::string wife = Between(page, "   Wife: ", "<HR NOSHADE SIZE=1>");
    std::string blank(17, ' ');
    EXPECT_EQ(wife, "   Wife: \n<HR NOSHADE SIZE=3>   Born: " + blank +
                        "at:   \n   Died: " + blank +
                        "at:   \n Father:\n Mother:\n        Other Spouses: \n"
                        "<HR NOSHADE SIZE=3>");
    EXPECT_TRUE(Contains(page, "PHOTOS: <a href=\"../pho/pho00002.htm\">1</a>"));
    // Other spouses of the husband: every own family but this page's, here 3 and 4.
    EXPECT_TRUE(Contains(page, "Other Spouses: <A HREF=\"fam00003.htm\">Mary JONES</a>  "
                               "<A HREF=\"fam00004.htm\">Jane DOE</a>  \n"));
}

TEST_F(FamilyPagesTest, FamilyWithNothingAtAll) {
    Put(Family(30, 0, 0));
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string blank(17, ' ');
    // The whole page is spelled out, so any line written for an absent person, child, source or
    // note would break the match. The thick and the thin rule meet near the end because nothing
    // stands between the couple and the end of the children's part.
    std::string expected =
        "<HTML>\n<HEAD>\n<TITLE>?/?</TITLE>\n</HEAD>\n"
        "<BODY BACKGROUND=\"sand1.jpg\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#200080\">\n"
        "<PRE>\n"
        "<HR NOSHADE SIZE=3>Husband: \n<HR NOSHADE SIZE=3>"
        "   Born: " +
        blank + "at:   \nMarried: " + blank + "at:   \n   Died: " + blank +
        "at:   \n Father:\n Mother:\n        Other Spouses: \n"
        "<HR NOSHADE SIZE=3>   Wife: \n<HR NOSHADE SIZE=3>"
        "   Born: " +
        blank + "at:   \n   Died: " + blank +
        "at:   \n Father:\n Mother:\n        Other Spouses: \n"
        "<HR NOSHADE SIZE=3><HR NOSHADE SIZE=1></PRE>\n"
        "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"http://example.org/smith/\">HOME</A>"
        "&nbsp;|&nbsp;<A HREF=\"mailto:smith@example.org\">EMAIL</A>"
        "&nbsp;|&nbsp;<A HREF=\"../surnames.htm\">SURNAMES</A>&nbsp;|</FONT></CENTER><BR>\n"
        "<CENTER><FONT SIZE=-1>This page was created on 05 March 2000 by "
        "Kinloom Version 2.20</FONT></CENTER>\n"
        "</BODY>\n</HTML>\n";
    EXPECT_EQ(Page("html/fam/fam00030.htm"), expected);
}

TEST_F(FamilyPagesTest, NoChildrenNoHeading) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00004.htm");
    EXPECT_FALSE(Contains(page, "CHILDREN"));
    // The thin rule closes the children's part even when it is empty, and the source list follows
    // directly.
    EXPECT_TRUE(Contains(page, "Other Spouses: \n<HR NOSHADE SIZE=3><HR NOSHADE SIZE=1>"
                               "<A NAME=\"SRC\"></A>"))
        << page;
}

TEST_F(FamilyPagesTest, ChildWithTwoFamiliesAndChildWithNone) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00003.htm");
    std::string robert = Between(page, "   Name: <A HREF", "<HR NOSHADE SIZE=1>");
    // A child's name links the child's own family and closes with a capital </A>, while the spouse
    // links close with </a>; both forms are part of the expected bytes.
    EXPECT_TRUE(Contains(robert, "<A HREF=\"fam00005.htm\">Robert SMITH</A>\n"));
    EXPECT_TRUE(Contains(robert, "Married: 1900 "));
    // A child's line lists all the child's families, and one without a known partner still gets
    // its link, under "?". On Robert's own page, below, the list leaves out the family that page
    // is about.
    EXPECT_TRUE(Contains(robert, "Spouses: <A HREF=\"fam00005.htm\">Alice GREEN</a>  "
                                 "<A HREF=\"fam00006.htm\">?</a>  \n"));
    EXPECT_FALSE(Contains(robert, "(S530)")); // children carry no Soundex code
    // Ellen has no family of her own, so her name is plain text, and her marriage and spouse lines
    // stay, with nothing filled in.
    std::string ellen = Between(page, "   Name: Ellen", "<HR NOSHADE SIZE=1>");
    EXPECT_TRUE(Contains(ellen, "Married: " + std::string(17, ' ') + "at:   \n"));
    EXPECT_TRUE(Contains(ellen, "at:   \nSpouses: \n"));
    // Robert's own page shows him as husband, with his parents.
    std::string own = Page("html/fam/fam00005.htm");
    EXPECT_TRUE(Contains(own, " Father:<A HREF=\"fam00003.htm\">John Henry SMITH, JR.</a>\n"));
    EXPECT_TRUE(Contains(own, " Mother:<A HREF=\"fam00003.htm\">Mary JONES</a>\n"));
    EXPECT_TRUE(Contains(own, "Other Spouses: <A HREF=\"fam00006.htm\">?</a>  \n"));
}

TEST_F(FamilyPagesTest, PhotoLinesNumberBySlot) {
    individual late = Person(40, "Late /Photo/");
    late.fams[0] = 41;
    late.photo[1] = 9; // nothing in slot 0: no photo line at all
    Put(late);
    Put(Family(41, 40, 0));
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_FALSE(Contains(Page("html/fam/fam00041.htm"), "PHOTOS"));
    // The number shown is the slot and not a running count: John's pictures lie in the first and
    // third slots, so the links read 1 and 3.
    EXPECT_TRUE(Contains(Page("html/fam/fam00003.htm"),
                         "PHOTOS: <a href=\"../pho/pho00002.htm\">1</a> "
                         "<a href=\"../pho/pho00005.htm\">3</a>\n"));
    // A second run in the same test writes the pages again over those of the first, so the check
    // below sees the new setting.
    photos = 'N';
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_FALSE(Contains(Page("html/fam/fam00003.htm"), "PHOTOS"));
}

TEST_F(FamilyPagesTest, SourcesOffSoundexOffNotesOff) {
    sources = 'N';
    soundex = 'N';
    notes = 'N';
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00003.htm");
    EXPECT_FALSE(Contains(page, "#SRC"));
    EXPECT_FALSE(Contains(page, "SOURCES"));
    EXPECT_FALSE(Contains(page, "(S530)"));
    // The link to the family's notes reads FAMILY NOTES, so this one search covers the notes of
    // the people and of the family.
    EXPECT_FALSE(Contains(page, "NOTES"));
    EXPECT_TRUE(Contains(page, "Husband: <B>John Henry SMITH, JR.</B>\n"));
    EXPECT_TRUE(Contains(page, "Massachusetts  \n"));
    // With no source list and no family note, the rule after the children is directly followed by
    // the end of the block.
    EXPECT_TRUE(Contains(page, "<HR NOSHADE SIZE=1></PRE>\n"));
}

TEST_F(FamilyPagesTest, SoundexOnlyOnHusbandAndWife) {
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00003.htm");
    EXPECT_TRUE(Contains(page, "</A> (S530)\n"));
    EXPECT_TRUE(Contains(page, "<B>Mary JONES</B> (J520)\n"));
    size_t children = page.find("CHILDREN");
    // The heading must be there, because a search starting at npos finds nothing and would pass
    // for the wrong reason. The search starts at the heading since the husband's own (S530) stands
    // earlier on the page.
    ASSERT_NE(children, std::string::npos);
    EXPECT_EQ(page.find("(S530)", children), std::string::npos);
}

TEST_F(FamilyPagesTest, LinksWithoutSubdirectories) {
    subdirs = 'N';
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_FALSE(testsupport::FileExists("html/fam/fam00003.htm"));
    std::string page = Page("html/fam00003.htm");
    EXPECT_TRUE(
        Contains(page, "<A HREF=\"ped00001.htm\">PEDIGREE</a>  <A HREF=\"nti00007.htm\">NOTES</a>  "
                       "PHOTOS: <a href=\"pho00002.htm\">1</a> <a href=\"pho00005.htm\">3</a>\n"));
    EXPECT_TRUE(Contains(page, "<A HREF=\"ntf00002.htm\">FAMILY NOTES</a>\n"));
    EXPECT_TRUE(Contains(page, "<A HREF=\"surnames.htm\">SURNAMES</A>"));
    // With every page in one folder no link may climb out of it, whichever part of the page wrote
    // it.
    EXPECT_FALSE(Contains(page, "../"));
}

TEST_F(FamilyPagesTest, PedigreeLinkForEveryoneWithPedigreeAll) {
    pedigreeall = 'Y';
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00003.htm");
    // The husband's ped00001 is linked under the usual settings already; the other three show what
    // this setting adds.
    for (const char *ped : {"ped00001", "ped00002", "ped00003", "ped00004"})
        EXPECT_TRUE(
            Contains(page, std::string("<A HREF=\"../ped/") + ped + ".htm\">PEDIGREE</a>  "))
            << ped;
}

TEST_F(FamilyPagesTest, GedcomTextIsEscapedOnce) {
    individual evil = Person(50, "<b onclick=\"x\">Evil /O'Neil & <i>Sons/");
    TextCopy(evil.birthplace, "<script>alert(1)</script>");
    // The date already holds a character reference, which must pass through as it is: escaping it
    // again would show the reader "&#322;" as text.
    TextCopy(evil.birthdate, "Wroc&#322;aw");
    evil.fams[0] = 51;
    Put(evil);
    Put(Family(51, 50, 0));
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00051.htm");
    EXPECT_FALSE(Contains(page, "<script>"));
    EXPECT_FALSE(Contains(page, "<b "));
    // The surname is put in capitals before it is escaped, so markup from it would appear as
    // "<I>". In the other order the references themselves would be capitalised, as in "&AMP;".
    EXPECT_FALSE(Contains(page, "<I>"));
    EXPECT_TRUE(Contains(page, "<TITLE>&lt;b onclick=&quot;x&quot;&gt;Evil O'NEIL &amp; "
                               "&lt;I&gt;SONS/?</TITLE>"))
        << page;
    // The date keeps the store's reference and its column: Wroc&#322;aw shows as 7.
    EXPECT_TRUE(Contains(page, "   Born: Wroc&#322;aw          at: "
                               "&lt;script&gt;alert(1)&lt;/script&gt;  \n"))
        << page;
    EXPECT_TRUE(Contains(page, "<B>&lt;b onclick=&quot;x&quot;&gt;Evil O'NEIL &amp; "
                               "&lt;I&gt;SONS</B> (O542)\n"))
        << page;
}

TEST_F(FamilyPagesTest, SoundexOfASurnameThatStartsWithMarkupIsEscaped) {
    individual odd = Person(52, "X /<b>Bold/");
    odd.fams[0] = 53;
    Put(odd);
    Put(Family(53, 52, 0));
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00053.htm");
    // The code keeps the first character of the surname, here "<", and adds three digits: B gives
    // 1, the second B 1 again, L gives 4, and D no longer fits. That first character is why the
    // code has to be escaped like any other text.
    EXPECT_TRUE(Contains(page, "<B>X &lt;B&gt;BOLD</B> (&lt;114)\n")) << page;
}

TEST_F(FamilyPagesTest, LongComposedFieldsAreNotCut) {
    individual many = Person(60, "Many /Wives/");
    std::string partner = std::string(90, 'p') + " /Q/";
    // Each of the person's family slots is filled, each with a partner whose shown name has 92
    // characters, so the spouse line grows far beyond any single name.
    for (int k = 0; k < kSlots; ++k) {
        many.fams[k] = 100 + k;
        Put(Person(200 + k, partner.c_str()));
        Put(Family(100 + k, 60, 200 + k));
    }
    Put(many);
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    std::string page = Page("html/fam/fam00100.htm");
    std::string shown = std::string(90, 'p') + " Q";
    // The count starts at 1 because the page read is that of family 100, in slot 0, which its own
    // list leaves out.
    for (int k = 1; k < kSlots; ++k)
        EXPECT_TRUE(Contains(page, "<A HREF=\"fam00" + std::to_string(100 + k) + ".htm\">" + shown +
                                       "</a>  "))
            << k;
}

TEST_F(FamilyPagesTest, NumbersAboveFiveDigitsKeepTheirDigitsInNamesAndLinks) {
    individual big = Person(70, "Big /Number/");
    big.fams[0] = 123456;
    Put(big);
    family f = Family(123456, 70, 0);
    Put(f);
    individual kid = Person(71, "Kid /Number/");
    // The child's link comes from the child's own record, so it is written although family 123456
    // names another husband. Numbers are filled up to five digits but never cut to them.
    kid.fams[0] = 123456;
    Put(kid);
    family parents = Family(72, 0, 0);
    parents.child[0] = 71;
    Put(parents);
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_TRUE(testsupport::FileExists("html/fam/fam123456.htm"));
    EXPECT_TRUE(
        Contains(Page("html/fam/fam00072.htm"), "<A HREF=\"fam123456.htm\">Kid NUMBER</A>\n"));
}

TEST_F(FamilyPagesTest, FragmentFilesOnEveryPage) {
    testsupport::WriteFile("meta.htm", "<META NAME=\"author\" CONTENT=\"Smith\">");
    testsupport::WriteFile("header.htm", "<H1>Smith family</H1>");
    // The ampersand is left bare on purpose: fragments are copied as HTML and not escaped, unlike
    // text from the records.
    testsupport::WriteFile("footer.htm", "<I>Smith & friends</I>");
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    for (const char *f : {"html/fam/fam00001.htm", "html/fam/fam00003.htm"}) {
        std::string page = Page(f);
        SCOPED_TRACE(f);
        EXPECT_TRUE(Contains(page, "<TITLE>"));
        EXPECT_TRUE(
            Contains(page, "</TITLE>\n<META NAME=\"author\" CONTENT=\"Smith\">\n</HEAD>\n"));
        EXPECT_TRUE(Contains(page, "VLINK=\"#200080\">\n<H1>Smith family</H1><BR>\n<PRE>\n"));
        EXPECT_TRUE(
            Contains(page, "</CENTER><BR>\n<I>Smith & friends</I><BR>\n<CENTER><FONT SIZE=-1>"));
    }
}

TEST_F(FamilyPagesTest, NoFamiliesNoPages) {
    // Only the count is changed, so the stage must go by it and not by the records the set-up put
    // in.
    lFamilyCount = 0;
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_TRUE(testsupport::ListFiles("html").empty());
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildFamilyGroupRecords\n<BuildFamilyGroupRecords\n")) << log;
}

TEST_F(FamilyPagesTest, PageThatCannotBeCreatedEndsTheStage) {
    // The folder has to go before a plain file can take its name. Opening a page below a plain
    // file then fails with "Not a directory", whatever the rights of the user running the test.
    rmdir("html/fam");
    testsupport::WriteFile("html/fam", "not a directory");
    EXPECT_EQ(RunStage(BuildFamilyGroupRecords), 6);
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildFamilyGroupRecords\nUnable to create new FAM file.\n"
                              "Unable to write html/fam/fam00001.htm: Not a directory.\n"))
        << log;
    EXPECT_FALSE(Contains(log, "<BuildFamilyGroupRecords"));
}

TEST_F(FamilyPagesTest, PageThatCannotBeWrittenEndsTheStage) {
    // A full disk: every page holds the header fragment, larger than the room left.
    testsupport::WriteFile("header.htm", std::string(8192, 'h'));
    DeleteLog();
    {
        // The header fragment is written before this limit begins, being itself larger than it.
        // The block ends the limit again before the log is read and checked.
        testsupport::FileSizeLimit full(4096);
        EXPECT_EQ(RunStage(BuildFamilyGroupRecords), 6);
    }
    std::string log = Page("kinloom.log");
    // The stage stops at the first page, family 1, so no later page is tried and the closing log
    // line is not written.
    EXPECT_TRUE(Contains(log, "Unable to write html/fam/fam00001.htm.\n")) << log;
    EXPECT_FALSE(Contains(log, "<BuildFamilyGroupRecords"));
    EXPECT_FALSE(testsupport::FileExists("html/fam/fam00003.htm")); // never reached
}
