// gendex.txt: the header, one line of seven fields per individual record with
// the landing-page link, bars inside fields, and a file that cannot be made.
#include <sys/stat.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// Each test puts individual records in the store, runs the gendex stage through RunStage and
// compares the resulting file, so link choice and field text are checked end to end.
class GendexTest : public SiteTest {
  protected:
    // Only the first slot of fams and famc is filled, and 0 there stands for no family. The
    // landing link depends on these two numbers.
    individual Full(int32_t no, const char *name, int32_t fams, int32_t famc, const char *birth,
                    const char *bplace, const char *death, const char *dplace) {
        individual r = Person(no, name);
        r.fams[0] = fams;
        r.famc[0] = famc;
        TextCopy(r.birthdate, birth);
        TextCopy(r.birthplace, bplace);
        TextCopy(r.deathdate, death);
        TextCopy(r.deathplace, dplace);
        return r;
    }
    // The path holds for both subdirs settings: the folders change the links inside the file, not
    // where it lies.
    static std::vector<std::string> Lines() { return testsupport::ReadLines("html/gendex.txt"); }
};

TEST_F(GendexTest, HeaderAndTheMarriedManOfTheExample) {
    subdirs = 'Y';
    ucsurname = 'Y';
    // ucsurname reaches the surname field alone, giving SMITH, while the name field keeps /Smith/
    // as stored.
    Put(Full(1, "John /Smith/", 12, 0, "1 JAN 1900", "Boston", "", ""));
    EXPECT_EQ(RunStage(BuildGendexFile), 0);
    EXPECT_EQ(Page("html/gendex.txt"),
              ";; Kinloom Version 2.20\n"
              "fam/fam00012.htm|SMITH|John /Smith/|1 JAN 1900|Boston|||\n");
}

TEST_F(GendexTest, LinesInRecordOrderByLandingPage) {
    struct Case {
        char subdirs;
        std::vector<std::string> lines;
    } cases[] = {
        {'Y',
         {";; Kinloom Version 2.20", "fam/fam00003.htm|Lee|Ann /Lee/ jr|||1990|Rome|",
          "ind/ind00007.htm|Ray|Bo /Ray/|||||", "ind/ind00009.htm| ||||||",
          "fam/fam00004.htm|<b>&amp;|Cy /<b>&amp;/|ABT  1800|A  B|||"}},
        {'N',
         {";; Kinloom Version 2.20", "fam00003.htm|Lee|Ann /Lee/ jr|||1990|Rome|",
          "ind00007.htm|Ray|Bo /Ray/|||||", "ind00009.htm| ||||||",
          "fam00004.htm|<b>&amp;|Cy /<b>&amp;/|ABT  1800|A  B|||"}},
    };
    // Family 3 as spouse wins over family 5 as child, so the link is fam00003.htm.
    Put(Full(2, "Ann /Lee/ jr", 3, 5, "", "", "1990", "Rome"));
    // With neither family the link falls back to the person's own page, ind00007.htm.
    Put(Full(7, "Bo /Ray/", 0, 0, "", "", "", ""));
    // An empty name still gives a full line: its surname field is one blank and the name field is
    // empty.
    Put(Full(9, "", 0, 0, "", "", "", ""));
    // GEDCOM text goes in as stored: only a bar, which would add a field, is a blank.
    Put(Full(11, "Cy /<b>&amp;/", 0, 4, "ABT |1800", "A||B", "", ""));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subdirs);
        subdirs = c.subdirs;
        // The records stay in the store between cases, so the second pass must replace the first
        // file, not add to it.
        EXPECT_EQ(RunStage(BuildGendexFile), 0);
        EXPECT_EQ(Lines(), c.lines);
    }
    // No page is written here.
    EXPECT_FALSE(testsupport::FileExists("html/ind/ind00007.htm"));
    EXPECT_FALSE(testsupport::FileExists("html/ind00007.htm"));
}

TEST_F(GendexTest, NoIndividualsOnlyTheHeader) {
    EXPECT_EQ(RunStage(BuildGendexFile), 0);
    EXPECT_EQ(Page("html/gendex.txt"), ";; Kinloom Version 2.20\n");
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    EXPECT_EQ(log.back(), "<BuildGendexFile");
}

TEST_F(GendexTest, FileThatCannotBeCreated) {
    // A folder at the output path makes creation fail whatever rights the user running the test
    // has.
    mkdir("html/gendex.txt", 0777);
    EXPECT_EQ(RunStage(BuildGendexFile), RC_OUTPUT_NOT_CREATED);
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    // Stops the test before size() - 2 could wrap around on a shorter log.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Unable to create new GENDEX file.");
    EXPECT_EQ(log.back(), "Unable to write html/gendex.txt: a folder is in its place.");
}

// After the name sort the lines come in name order; two runs give the same file.
TEST_F(GendexTest, NameOrderAfterTheSort) {
    // Record order is the reverse of name order here, so an unsorted file would list Zulu first.
    Put(Full(1, "Zed /Zulu/", 1, 0, "", "", "", ""));
    Put(Full(2, "Al /Alpha/", 1, 0, "", "", "", ""));
    // This stage has to run first, as it leaves the name order that the gendex stage reads through
    // readindvrec.
    EXPECT_EQ(RunStage(BuildSurnamesPage), 0);
    EXPECT_EQ(RunStage(BuildGendexFile), 0);
    std::string first = Page("html/gendex.txt");
    EXPECT_EQ(first, ";; Kinloom Version 2.20\n"
                     "fam00001.htm|Alpha|Al /Alpha/|||||\n"
                     "fam00001.htm|Zulu|Zed /Zulu/|||||\n");
    EXPECT_EQ(RunStage(BuildGendexFile), 0);
    EXPECT_EQ(Page("html/gendex.txt"), first);
}
