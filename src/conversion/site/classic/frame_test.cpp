// The page frame: head with the fragment files, body tag, the aligned
// date-and-place line, the navigation and credit lines, and write failures.
#include <clocale>
#include <fcntl.h>
#include <sys/stat.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

class FrameTest : public SiteTest {
  protected:
    // Runs `write` on a fresh file and returns what it wrote.
    template <typename F> std::string Written(F write) {
        FILE *fp = CreatePageFile("part.htm");
        EXPECT_NE(fp, nullptr);
        if (!fp) return "";
        write(fp);
        EXPECT_EQ(CloseOutputFile(fp, "part.htm"), 0);
        return Page("part.htm");
    }
    // A build given an address links it; the default build has none, and names
    // the program without a link.
    std::string Credit() {
        std::string by = kinloom[0]
                             ? std::string("<A HREF=\"") + kinloom + "\">Kinloom Version 2.20</A>"
                             : "Kinloom Version 2.20";
        return std::string("<CENTER><FONT SIZE=-1>This page was created on ") + kCreditDate +
               " by " + by + "</FONT></CENTER>\n";
    }
};

// No page of a fixture's site, nor a file of the example folder, names the
// made-up address the credit line once linked: it never resolves.
TEST(CreditLine, NoFixtureNorExampleFileNamesADeadProgramAddress) {
    size_t files = 0;
    for (const char *folder : {"/testdata", "/examples"})
        for (const std::string &rel : testsupport::ListFiles(testsupport::SourceDir() + folder)) {
            ++files;
            std::string text = testsupport::ReadFile(testsupport::SourceDir() + folder + "/" + rel);
            EXPECT_EQ(text.find("kinloom.example"), std::string::npos) << folder << "/" << rel;
        }
    EXPECT_GT(files, 50u);
}

TEST_F(FrameTest, HeadWithoutFragmentFiles) {
    EXPECT_EQ(Written([](FILE *fp) { BeginPage(fp, "T &amp; U"); }),
              "<HTML>\n<HEAD>\n<TITLE>T &amp; U</TITLE>\n</HEAD>\n"
              "<BODY BACKGROUND=\"sand1.jpg\" TEXT=\"#000000\" LINK=\"#0000FF\" "
              "VLINK=\"#200080\">\n");
    background = 'C';
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }),
              "</HEAD>\n<BODY BGCOLOR=\"#FFFFEF\" TEXT=\"#000000\" LINK=\"#0000FF\" "
              "VLINK=\"#200080\">\n");
}

TEST_F(FrameTest, FragmentFilesAreCopiedAsTheyStand) {
    background = 'C';
    TextCopy(bgcolor, "zz<1"); // settings go in unchanged
    testsupport::WriteFile("meta.htm", "<META NAME=\"a\" CONTENT=\"b & c\">");
    testsupport::WriteFile("header.htm", "<H1>Smith & Co</H1>\n");
    std::string body =
        "<BODY BGCOLOR=\"#zz<1\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#200080\">\n";
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }),
              "<META NAME=\"a\" CONTENT=\"b & c\">\n</HEAD>\n" + body +
                  "<H1>Smith & Co</H1>\n<BR>\n");
    // The next run sees the files as they are then.
    remove("meta.htm");
    testsupport::WriteFile("header.htm", "new");
    ForgetFragments();
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), "</HEAD>\n" + body + "new<BR>\n");
    remove("header.htm");
    ForgetFragments();
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), "</HEAD>\n" + body);
}

// A fragment is read once a run and kept for every page of it; the next run
// (ForgetFragments) reads it afresh, a removed one included; one too large to
// keep is copied whole from the file.
TEST_F(FrameTest, FragmentsAreReadOnceARun) {
    background = 'C';
    std::string body =
        "<BODY BGCOLOR=\"#FFFFEF\" TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#200080\">\n";
    auto head = [&](const std::string &meta) {
        return (meta.empty() ? "" : meta + "\n") + "</HEAD>\n" + body;
    };
    ForgetFragments();
    testsupport::WriteFile("meta.htm", "AAAA");
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head("AAAA"));
    testsupport::WriteFile("meta.htm", "BBBB"); // during the run: not seen
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head("AAAA"));
    ForgetFragments(); // the next run
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head("BBBB"));
    remove("meta.htm");
    ForgetFragments();
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head(""));

    std::string large(300 * 1024, 'x');
    large += "<end>";
    testsupport::WriteFile("meta.htm", large);
    ForgetFragments();
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head(large));
    }
    remove("meta.htm");
    ForgetFragments();
    EXPECT_EQ(Written([](FILE *fp) { WriteHeaderInfo(fp); }), head(""));
}

TEST_F(FrameTest, LinksLineForms) {
    std::string nav = "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"http://example.org/smith/\">HOME</A>";
    std::string mail = "&nbsp;|&nbsp;<A HREF=\"mailto:smith@example.org\">EMAIL</A>";
    std::string end = "&nbsp;|</FONT></CENTER><BR>\n";
    subdirs = 'Y';
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPageFamily, 1)); }),
              nav + mail + "&nbsp;|&nbsp;<A HREF=\"../surnames.htm\">SURNAMES</A>" + end +
                  Credit());
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPageSurnames)); }),
              nav + mail + end + Credit());
    // The search page, from a page in a folder and from the top.
    searchpage = 'Y';
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPagePhoto, 2)); }),
              nav + mail + "&nbsp;|&nbsp;<A HREF=\"../surnames.htm\">SURNAMES</A>" +
                  "&nbsp;|&nbsp;<A HREF=\"../search.htm\">SEARCH</A>" + end + Credit());
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPageSurnames)); }),
              nav + mail + "&nbsp;|&nbsp;<A HREF=\"search.htm\">SEARCH</A>" + end + Credit());
    searchpage = 'N';
    email[0] = '\0';
    subdirs = 'N';
    TextCopy(extension, "html");
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPageFamily, 1)); }),
              nav + "&nbsp;|&nbsp;<A HREF=\"surnames.html\">SURNAMES</A>" + end + Credit());
    testsupport::WriteFile("footer.htm", "<I>foot</I>");
    ForgetFragments();
    EXPECT_EQ(Written([](FILE *fp) { WriteLinksLine(fp, PageOf(kPageSurnames)); }),
              nav + end + "<I>foot</I><BR>\n" + Credit());
}

TEST_F(FrameTest, CreditDateIsEnglishWhateverTheLocale) {
    EXPECT_STREQ(strCreditDate(), kCreditDate);
    // 23:30 on 31 December 1999 in UTC; one hour east it is already 2000.
    setenv("SOURCE_DATE_EPOCH", "946683000", 1);
    EXPECT_STREQ(strCreditDate(), "31 December 1999");
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_STREQ(strCreditDate(), "01 January 2000");
    for (const char *loc : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        if (!setlocale(LC_ALL, loc)) continue;
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        EXPECT_STREQ(strCreditDate(), kCreditDate) << loc;
    }
    setlocale(LC_ALL, "C");
    // Without the variable the date is today's: a day, a month name, a year.
    unsetenv("SOURCE_DATE_EPOCH");
    std::string today = strCreditDate();
    EXPECT_GE(today.size(), 11u);
    EXPECT_TRUE(isdigit((unsigned char)today[0]) && isdigit((unsigned char)today[1])) << today;
}

TEST_F(FrameTest, DateAndPlaceColumns) {
    struct Case {
        const char *date, *place, *src;
        std::string expected;
    } cases[] = {
        {"", "", "", "   Born: " + std::string(17, ' ') + "at:   \n"},
        {"12 MAR 1850", "Boston", "", "   Born: 12 MAR 1850      at: Boston  \n"},
        // 17 characters and more fill the column: one blank before the label.
        {"ABT 12 MAR 1850 X", "B", "", "   Born: ABT 12 MAR 1850 X at: B  \n"},
        {"BET 1850 AND 1852 ok", "", "", "   Born: BET 1850 AND 1852 ok at:   \n"},
        {"ABT 12 MAR 1850 ", "", "", "   Born: ABT 12 MAR 1850  at:   \n"},
        {"BET 12 SEP 1850 AND 23 NOV 1851", "Bo", "",
         "   Born: BET 12 SEP 1850 AND 23 NOV 1851 at: Bo  \n"},
        // Escaped text keeps its column: "<1850>" shows as 6 characters.
        {"<1850>", "Cork & Kerry", "<A>1</A> ",
         "   Born: &lt;1850&gt;           at: Cork &amp; Kerry <A>1</A>  \n"},
        {"Ren&#283;", "", "", "   Born: Ren&#283;             at:   \n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(
            Written([&](FILE *fp) { WriteDateAndPlace(fp, sborn, c.date, sat, c.place, c.src); }),
            c.expected);
    }
}

TEST_F(FrameTest, PadCountsShownColumns) {
    EXPECT_EQ(PadLeft("Born", 7), "   Born");
    EXPECT_EQ(PadLeft("N&eacute;", 7), "     N&eacute;");
    EXPECT_EQ(PadLeft("Other Spouses", 7), "Other Spouses");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
}

TEST_F(FrameTest, WriteFailureIsReportedWithSix) {
    FILE *fp = OpenPage(kPageFamily, 1, "x");
    ASSERT_NE(fp, nullptr);
    {
        testsupport::FileSizeLimit full(64 * 1024); // more than the log, less than the page
        fputs(std::string(200000, 'x').c_str(), fp);
        EXPECT_EQ(ClosePage(fp, PageOf(kPageFamily, 1)), 6);
    }
    EXPECT_TRUE(Contains(Page("kinloom.log"), "Unable to write html/fam00001.htm.\n"));
}

TEST_F(FrameTest, WholeFrameInOrder) {
    FILE *fp = OpenPage(kPageSurnames, 0, "T");
    ASSERT_NE(fp, nullptr);
    fputs("content\n", fp);
    ASSERT_EQ(ClosePage(fp, PageOf(kPageSurnames)), 0);
    std::string text = Page("html/surnames.htm");
    EXPECT_EQ(text.substr(0, 28), "<HTML>\n<HEAD>\n<TITLE>T</TITL");
    EXPECT_TRUE(Contains(text, "VLINK=\"#200080\">\ncontent\n<CENTER><FONT SIZE=+2>")) << text;
    EXPECT_EQ(text.substr(text.size() - Credit().size() - 16), Credit() + "</BODY>\n</HTML>\n");
}
