// Note pages: whole pages against their expected files, the joins of NOTE,
// CONC and CONT lines, the link to the landing page, shared note numbers,
// separate stores, empty notes and failures.
#include <sys/stat.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// These tests store people, families and note lines, run a whole note stage and read back the
// pages, which are named after the note number, not the owner's. Individual notes go to nti pages
// and family notes to ntf pages. The header links the owner's landing page: the spouse family if
// there is one, else the child family, else the individual page. Stages that must see each other's
// output or log lines are run in order within one test.
class NotePagesTest : public SiteTest {
  protected:
    void SetUp() override {
        SiteTest::SetUp();
        UseSmithSettings();
    }
    // The note's text as it stands between the header and the closing rule.
    static std::string Body(const std::string &page) {
        // The newline matters: the page's first thick rule is followed directly by the header, so
        // this finds only the second one, where the text begins.
        std::string open = "<HR NOSHADE SIZE=3>\n";
        size_t b = page.find(open);
        size_t e = page.find("<HR NOSHADE SIZE=1>");
        // "?" makes a page without these rules fail the comparison instead of making substr throw.
        if (b == std::string::npos || e == std::string::npos) return "?";
        return page.substr(b + open.size(), e - b - open.size());
    }
};

TEST_F(NotePagesTest, WholePagesMatchTheExpectedFiles) {
    PutSmithFamily();
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    ASSERT_EQ(RunStage(BuildFamilyNotes), 0);
    EXPECT_EQ(Page("html/nti/nti00007.htm"), Expected("nti00007.htm"));
    EXPECT_EQ(Page("html/ntf/ntf00002.htm"), Expected("ntf00002.htm"));
    EXPECT_TRUE(testsupport::FileExists("html/nti/nti00008.htm"));
    // Both have families: no individual page is written for them.
    EXPECT_TRUE(testsupport::ListFiles("html/ind").empty());
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildIndividualNotes\n<BuildIndividualNotes\n>BuildFamilyNotes\n"
                              "<BuildFamilyNotes\n"))
        << log;
}

TEST_F(NotePagesTest, NoteContConcJoins) {
    individual a = Person(1, "A /B/");
    a.noteno = 4;
    a.fams[0] = 2;
    Put(a);
    PutNoteLine(false, 4, 52, "A");
    PutNoteLine(false, 4, 53, "B");
    PutNoteLine(false, 4, 54, "C");
    PutNoteLine(false, 4, 0, "D");
    PutNoteLine(false, 4, 54, "");
    individual b = Person(2, "C /D/"); // the next note follows directly in the file
    b.noteno = 5;
    b.fams[0] = 2;
    Put(b);
    PutNoteLine(false, 5, 52, "other");
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    // The writer puts a break between runs, so three breaks mean four runs: an empty one, "AB",
    // "CD" and an empty one. Types 52 and 54 begin a new run; 53 and 0 carry on the current one.
    // The last 54 has no text but still gives its break.
    EXPECT_EQ(Body(Page("html/nti/nti00004.htm")), "<BR>\nAB<BR>\nCD<BR>\n");
    EXPECT_EQ(Body(Page("html/nti/nti00005.htm")), "<BR>\nother");
}

// The note page links the individual page; the names pages write that page,
// once in the run, as for everyone whose landing page is their own.
TEST_F(NotePagesTest, IndividualWithoutFamilyLinksThePageTheNamesPagesWrite) {
    for (char sd : {'Y', 'N'}) {
        SCOPED_TRACE(sd);
        subdirs = sd;
        // The second pass stores its person from an empty count again, and with the old log
        // removed the searches below see this pass only.
        lIndividualCount = 0;
        remove(strLogFile);
        individual lone = Person(15, "Lone /Wolf/");
        lone.noteno = 3;
        Put(lone);
        // The note store is not emptied between passes, so the line from the first pass serves the
        // second; putting it again would give the note two lines.
        if (sd == 'Y') PutNoteLine(false, 3, 52, "alone");
        ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
        std::string ind = sd == 'Y' ? "html/ind/ind00015.htm" : "html/ind00015.htm";
        std::string nti = sd == 'Y' ? "html/nti/nti00003.htm" : "html/nti00003.htm";
        std::string link = sd == 'Y' ? "../ind/ind00015.htm" : "ind00015.htm";
        // The note stage links the individual page but must not write it. The two passes use
        // different paths, so the first pass leaves nothing that could upset this check.
        EXPECT_FALSE(testsupport::FileExists(ind));
        EXPECT_TRUE(Contains(Page(nti), "<CENTER><B>Notes for <A HREF=\"" + link +
                                            "\">Lone WOLF</A></B></CENTER>\n"));
        ASSERT_EQ(RunStage(BuildSurnamesPage), 0);
        EXPECT_TRUE(testsupport::FileExists(ind));
        std::string log = Page("kinloom.log");
        size_t first = log.find(">BuildIndividualPage\n");
        EXPECT_NE(first, std::string::npos) << log;
        // A second search from just past the first hit proves that the page was built once.
        EXPECT_EQ(log.find(">BuildIndividualPage\n", first + 1), std::string::npos) << log;
        // A missing names pages line also fails here, since npos is greater than any position.
        EXPECT_LT(log.find(">BuildNamesPages\n"), first) << log;
    }
}

TEST_F(NotePagesTest, ChildFamilyIsTheLandingPageWithoutASpouseFamily) {
    individual kid = Person(6, "Kid /Smith/");
    // Only the child family is set, so the link must go to family 3 although the person is no
    // spouse in it.
    kid.famc[0] = 3;
    kid.noteno = 1;
    Put(kid);
    PutNoteLine(false, 1, 52, "kid");
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    EXPECT_TRUE(
        Contains(Page("html/nti/nti00001.htm"), "<A HREF=\"../fam/fam00003.htm\">Kid SMITH</A>"));
    EXPECT_FALSE(testsupport::FileExists("html/ind/ind00006.htm"));
}

TEST_F(NotePagesTest, SharedNoteNumberLastWriterWins) {
    individual first = Person(1, "First /One/");
    first.noteno = 9;
    first.fams[0] = 1;
    individual second = Person(2, "Second /Two/");
    // Both owners share note 9 and so the file nti00009.htm. The second is processed later and
    // replaces the whole page, header included.
    second.noteno = 9;
    second.fams[0] = 2;
    Put(first);
    Put(second);
    PutNoteLine(false, 9, 52, "shared");
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    std::string page = Page("html/nti/nti00009.htm");
    EXPECT_TRUE(Contains(page, "<A HREF=\"../fam/fam00002.htm\">Second TWO</A>"));
    EXPECT_FALSE(Contains(page, "First"));
}

TEST_F(NotePagesTest, IndividualAndFamilyStoresAreSeparate) {
    individual a = Person(1, "A /B/");
    a.noteno = 5;
    a.fams[0] = 7;
    Put(a);
    family f = Family(7, 1, 0);
    f.noteno = 5;
    Put(f);
    // Both notes have number 5, so a mix-up of the stores would show the other text.
    PutNoteLine(false, 5, 52, "individual");
    PutNoteLine(true, 5, 52, "family");
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    ASSERT_EQ(RunStage(BuildFamilyNotes), 0);
    EXPECT_EQ(Body(Page("html/nti/nti00005.htm")), "<BR>\nindividual");
    std::string fam = Page("html/ntf/ntf00005.htm");
    EXPECT_EQ(Body(fam), "<BR>\nfamily");
    // Family 7 has husband 1 and no wife, and the missing spouse appears as "?".
    EXPECT_TRUE(Contains(fam, "<TITLE>Notes for A B/?</TITLE>"));
}

// A note number whose note has no lines, or only lines naming note records that
// are missing or empty, gives neither a page nor a link to one.
TEST_F(NotePagesTest, NoteWithNothingToShowGetsNoPageAndNoLink) {
    family f = Family(8, 1, 0);
    f.noteno = 6;
    Put(f);
    individual a = Person(1, "A /B/");
    a.noteno = 1;
    a.fams[0] = 8;
    Put(a);
    struct notes pointer {};
    pointer.noteno = 1;
    pointer.type = kNoteLinePointer;
    pointer.recordno = 44; // no such note record
    // The line is written directly because it points to a note record instead of holding text. The
    // counter is raised first, so the new line gets the next free number.
    WriteIndividualNoteRecord(1, ++lInoteLines, &pointer);
    // Only the note number changes; the type and the missing record 44 stay as set above.
    pointer.noteno = 6;
    WriteFamilyNoteRecord(6, ++lFnoteLines, &pointer);
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    ASSERT_EQ(RunStage(BuildFamilyNotes), 0);
    // The family page shows both the husband, who has note 1, and the family with note 6, so a
    // link to either missing page would turn up here.
    ASSERT_EQ(RunStage(BuildFamilyGroupRecords), 0);
    EXPECT_FALSE(testsupport::FileExists("html/nti/nti00001.htm"));
    EXPECT_FALSE(testsupport::FileExists("html/ntf/ntf00006.htm"));
    std::string fam = Page("html/fam/fam00008.htm");
    EXPECT_FALSE(Contains(fam, "nti")) << fam;
    EXPECT_FALSE(Contains(fam, "ntf")) << fam;
}

TEST_F(NotePagesTest, NoNotesNoPages) {
    Put(Person(1, "A /B/"));
    Put(Family(1, 1, 0));
    ASSERT_EQ(RunStage(BuildIndividualNotes), 0);
    ASSERT_EQ(RunStage(BuildFamilyNotes), 0);
    // Both owners have note number 0, which is no error: the stages succeed and write nothing.
    EXPECT_TRUE(testsupport::ListFiles("html").empty());
}

TEST_F(NotePagesTest, PageThatCannotBeCreated) {
    individual a = Person(1, "A /B/");
    a.noteno = 1;
    Put(a);
    family f = Family(1, 1, 0);
    f.noteno = 1;
    Put(f);
    PutNoteLine(false, 1, 52, "a");
    PutNoteLine(true, 1, 52, "f");
    // Each directory becomes a plain file, so no page can be opened below it.
    for (const char *d : {"html/nti", "html/ntf"}) {
        rmdir(d);
        testsupport::WriteFile(d, "not a directory");
    }
    EXPECT_EQ(RunStage(BuildIndividualNotes), 6);
    // The family stage still runs after the individual stage failed, and reports its own failure.
    EXPECT_EQ(RunStage(BuildFamilyNotes), 6);
    std::string log = Page("kinloom.log");
    EXPECT_TRUE(Contains(log, ">BuildIndividualNotes\nUnable to create new NTI file.\n")) << log;
    EXPECT_TRUE(Contains(log, ">BuildFamilyNotes\nUnable to create new NTF file.\n")) << log;
    EXPECT_FALSE(Contains(log, "<BuildIndividualNotes"));
    EXPECT_FALSE(Contains(log, "<BuildFamilyNotes"));
}
