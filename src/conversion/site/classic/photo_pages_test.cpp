// Photo pages: the owner's link for married and unattached owners, the page
// without a title, escaped GEDCOM text, no photos, and a page that cannot be made.
#include <cstring>

#include "conversion/site/site_testing.h"

using namespace sitetest;

// Fixture that puts one owner and the photos into the store, runs the stages and reads back the
// written files. PutOwner prepares input; Nav and Credit give the page's closing text, needed
// where a whole page is compared.
class PhotoTest : public SiteTest {
  protected:
    // Only the first entry of each family list is set, 0 standing for no family. Together the two
    // values decide which page the owner's link leads to.
    void PutOwner(int32_t no, const char *name, int32_t fams, int32_t famc) {
        individual r = Person(no, name);
        r.fams[0] = fams;
        r.famc[0] = famc;
        Put(r);
    }
    // The surnames link is a parameter because it depends on where the page stands:
    // "../surnames.htm" for a page in a subdirectory.
    std::string Nav(const char *surnames) {
        return std::string(
                   "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"http://example.org/smith/\">HOME</A>"
                   "&nbsp;|&nbsp;<A HREF=\"mailto:smith@example.org\">EMAIL</A>"
                   "&nbsp;|&nbsp;<A HREF=\"") +
               surnames + "\">SURNAMES</A>&nbsp;|</FONT></CENTER><BR>\n";
    }
    std::string Credit() {
        return std::string("<CENTER><FONT SIZE=-1>This page was created on ") + kCreditDate +
               " by Kinloom Version 2.20</FONT></CENTER>\n";
    }
};

// Compares the page byte for byte, so a change to a rule, a line break or the closing text shows
// up here. The owner has both an own family (8) and a parents' family (2), and the link goes to 8.
TEST_F(PhotoTest, MarriedOwnerWholePage) {
    subdirs = 'Y';
    ucsurname = 'Y';
    PutOwner(3, "John /Smith/", 8, 2);
    PutPhoto(1, 3, "john.jpg", "John at sea");
    EXPECT_EQ(RunStage(CopyPhotoFiles), 0);
    EXPECT_EQ(RunStage(BuildPhotoPages), 0);
    EXPECT_EQ(
        Page("html/pho/pho00001.htm"),
        "<HTML>\n<HEAD>\n<TITLE>John at sea</TITLE>\n</HEAD>\n"
        "<BODY BACKGROUND=\"sand1.jpg\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#200080\">\n"
        "<HR NOSHADE SIZE=3>"
        "<CENTER><B>Photo for <A HREF=\"../fam/fam00008.htm\">John SMITH</A></B></CENTER>\n"
        "<HR NOSHADE SIZE=3>\n"
        "<CENTER><img src=\"john.jpg\"><br><B>John at sea</B></CENTER>\n"
        "<HR NOSHADE SIZE=1>" +
            Nav("../surnames.htm") + Credit() + "</BODY>\n</HTML>\n");
}

// The own family comes first, then the parents' family, then the individual page: 8 and 2 give
// fam00008, 0 and 2 give fam00002, 0 and 0 give ind00005. With subdirs 'N' the pages share one
// directory, so the link has no "../fam/" part.
TEST_F(PhotoTest, OwnerLinksByLandingPage) {
    struct Case {
        char subdirs;
        int32_t fams, famc;
        const char *link;
    } cases[] = {
        {'Y', 8, 2, "../fam/fam00008.htm"}, {'Y', 0, 2, "../fam/fam00002.htm"},
        {'Y', 0, 0, "../ind/ind00005.htm"}, {'N', 8, 2, "fam00008.htm"},
        {'N', 0, 0, "ind00005.htm"},
    };
    // Keeps counting although the store is reset for each case, so a case reads a page number of
    // its own and cannot pass on a page an earlier case left behind.
    int32_t p = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        ResetRecordStore();
        subdirs = c.subdirs;
        lIndividualCount = 0;
        PutOwner(5, "Ann /Lee/", c.fams, c.famc);
        PutPhoto(++p, 5, "ann.gif", "Ann");
        EXPECT_EQ(RunStage(CopyPhotoFiles), 0);
        EXPECT_EQ(RunStage(BuildPhotoPages), 0);
        // The path follows the current subdirs: case 1 reads html/pho/pho00001.htm, case 4
        // html/pho00004.htm.
        std::string page = Page(pathname("pho", strGenFilename("pho", p)));
        EXPECT_TRUE(Contains(page, std::string("<CENTER><B>Photo for <A HREF=\"") + c.link +
                                       "\">Ann Lee</A></B></CENTER>\n"))
            << page;
    }
    // No individual page is written here; the names index writes it.
    EXPECT_FALSE(testsupport::FileExists("html/ind00005.htm"));
    // Both layouts are checked, since the cases ran with subdirs 'Y' and 'N'.
    EXPECT_FALSE(testsupport::FileExists("html/ind/ind00005.htm"));
}

// An empty title still leaves its TITLE and B elements in place. The title is escaped once and
// used in both, so an ampersand must read &amp; in each, not &amp;amp;.
TEST_F(PhotoTest, WithoutTitleAndTwoPhotosOfOnePerson) {
    PutOwner(4, "Eve /Ray/", 6, 0);
    PutPhoto(1, 4, "eve1.jpg", "");
    PutPhoto(2, 4, "eve2.jpg", "Eve & <her> \"cat\"");
    EXPECT_EQ(RunStage(CopyPhotoFiles), 0);
    EXPECT_EQ(RunStage(BuildPhotoPages), 0);
    std::string first = Page("html/pho00001.htm");
    EXPECT_TRUE(Contains(first, "<TITLE></TITLE>\n"));
    EXPECT_TRUE(Contains(first, "<CENTER><img src=\"eve1.jpg\"><br><B></B></CENTER>\n"));
    std::string second = Page("html/pho00002.htm");
    EXPECT_TRUE(Contains(second, "<TITLE>Eve &amp; &lt;her&gt; &quot;cat&quot;</TITLE>\n"));
    EXPECT_TRUE(Contains(second, "<br><B>Eve &amp; &lt;her&gt; &quot;cat&quot;</B></CENTER>\n"));
    EXPECT_TRUE(Contains(second, "<A HREF=\"fam00006.htm\">Eve Ray</A>"));
}

// A photo number the reader counted but never stored (its object was still open
// when the file ended) gets no page; the stored ones around it do.
TEST_F(PhotoTest, PhotoNumberWithoutARecordGetsNoPage) {
    PutOwner(4, "Eve /Ray/", 6, 0);
    PutPhoto(1, 4, "eve1.jpg", "One");
    PutPhoto(3, 4, "eve3.jpg", "Three");
    // Set by hand so that the count covers 1 to 3 while only 1 and 3 have records; number 2 is the
    // gap.
    lPhotoCount = 3;
    EXPECT_EQ(RunStage(CopyPhotoFiles), 0);
    EXPECT_EQ(RunStage(BuildPhotoPages), 0);
    EXPECT_EQ(testsupport::ListFiles("html"),
              (std::vector<std::string>{"eve1.jpg", "eve3.jpg", "pho00001.htm", "pho00003.htm"}));
}

// The page shows the picture only where it can be seen: the copy beside it, a
// picture on the web; a web page is linked, and a picture that cannot be found
// is named as not available, with nothing for a browser to miss.
TEST_F(PhotoTest, ThePageShowsThePictureLinksAWebPageOrSaysItIsNotAvailable) {
    PutOwner(4, "Eve /Ray/", 6, 0);
    struct Case {
        const char *path, *shown;
    } cases[] = {
        {"eve.jpg", "<CENTER><img src=\"eve.jpg\"><br>"},
        {"lost.jpg", "<CENTER><I>Picture not available</I><br>"},
        {"https://example.org/Eve.JPG?size=2",
         "<CENTER><img src=\"https://example.org/Eve.JPG?size=2\"><br>"},
        {"http://en.wikipedia.org/wiki/Bart_Simpson",
         "<CENTER><A HREF=\"http://en.wikipedia.org/wiki/Bart_Simpson\">"
         "http://en.wikipedia.org/wiki/Bart_Simpson</A><br>"},
    };
    int32_t p = 0;
    for (const Case &c : cases) {
        PutPhoto(++p, 4, "x", "");
        struct photos photo;
        readphoto(p, &photo);
        TextCopy(photo.path, c.path);
        // The file name is what follows the last slash, or the whole path without one, in
        // lowercase: the second web address gives "bart_simpson". The path keeps its capitals,
        // which the expected links rely on.
        const char *name = strrchr(c.path, '/');
        TextCopy(photo.filename, name ? name + 1 : c.path);
        MakeLowercase(photo.filename);
        WritePhotoRecord(p, p, &photo);
    }
    // Makes sure one local picture is missing and the other present, whatever was in the working
    // directory before.
    remove("lost.jpg");
    testsupport::WriteFile("eve.jpg", "\xFF\xD8\xFF picture");
    EXPECT_EQ(RunStage(CopyPhotoFiles), 0);
    EXPECT_EQ(RunStage(BuildPhotoPages), 0);
    // Starts again so that page numbers 1 to 4 meet the cases in the order they were stored.
    p = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(Contains(Page(pathname("pho", strGenFilename("pho", ++p))), c.shown));
    }
    // Only lost.jpg counts as missing; the two web addresses do not.
    EXPECT_EQ(lMissingPhotoFiles, 1);
    EXPECT_TRUE(Contains(Page(strLogFile), "\nPhoto file not found: lost.jpg\n"));
    EXPECT_EQ(testsupport::ListFiles("html"),
              (std::vector<std::string>{"eve.jpg", "pho00001.htm", "pho00002.htm", "pho00003.htm",
                                        "pho00004.htm"}))
        << "nothing of the web is copied";
}

TEST_F(PhotoTest, NoPhotosOnlyTheLogLines) {
    // The log is compared whole, so lines from before this stage must go first.
    DeleteLog();
    EXPECT_EQ(RunStage(BuildPhotoPages), 0);
    EXPECT_TRUE(testsupport::ListFiles("html").empty());
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    EXPECT_EQ(log, (std::vector<std::string>{">BuildPhotoPages", "<BuildPhotoPages"}));
}

TEST_F(PhotoTest, PageThatCannotBeCreatedEndsTheBuilder) {
    subdirs = 'Y';
    PutOwner(4, "Eve /Ray/", 6, 0);
    PutPhoto(1, 4, "eve1.jpg", "");
    // Without its directory the page file cannot be opened. rmdir removes only an empty directory,
    // so the copy stage, which puts pictures beside the pages, is not run here.
    rmdir("html/pho");
    EXPECT_EQ(RunStage(BuildPhotoPages), RC_OUTPUT_NOT_CREATED);
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    // Stops the test on a shorter log, where size() - 2 would wrap around and index out of range.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Unable to create new PHO file.");
    EXPECT_EQ(log.back(), "Unable to write html/pho/pho00001.htm: No such file or directory.");
}
