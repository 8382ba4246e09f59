// Whole conversions of what today's programs export (testdata/modern): note
// records and GEDCOM 7 shared notes, multimedia records and their pictures
// copied into the site, UTF-8 without a CHAR line, aligned and indented lines,
// long names and dates, people without a surname. Each test reads the page a
// reader would look at, and every link and picture of the site must resolve.
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"
#include "testsupport/run_settings.h"

namespace fs = std::filesystem;
using namespace sitetest;
using testsupport::FileExists;

namespace {

class ModernExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings(nullptr);
        notes = sources = photos = subdirs = ucsurname = pedigreeall = 'Y';
        fs::copy(testsupport::SourceDir() + "/testdata/modern", ".",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }

    // Converts `ged` of the working folder; the site's link problems, anchors and
    // pictures included.
    std::vector<std::string> Convert(const std::string &ged) {
        TextCopy(gedfile, ged.c_str());
        EXPECT_EQ(CreateKinloom(), 0);
        testsupport::LinkCheckOptions options;
        options.fAnchors = true;
        options.bgpic = bgpic;
        return testsupport::CheckSiteLinks("html", options).problems;
    }
    static std::string Html(const std::string &page) { return Page("html/" + page); }
    // What a note page shows between its header rule and its closing rule.
    static std::string NoteText(const std::string &page) {
        std::string text = Html(page);
        const std::string head = "</CENTER>\n<HR NOSHADE SIZE=3>\n";
        size_t from = text.find(head);
        if (from == std::string::npos) return "(no note page)";
        from += head.size();
        return text.substr(from, text.find("<HR NOSHADE SIZE=1>", from) - from);
    }
    // True when no page of the site holds UTF-8 bytes shown as Windows ANSI.
    static bool NoUtf8Shown() {
        for (const std::string &rel : testsupport::ListFiles("html")) {
            std::string page = Html(rel);
            if (Contains(page, "\xC3") || Contains(page, "\xE2\x80")) {
                ADD_FAILURE() << rel;
                return false;
            }
        }
        return true;
    }

    testsupport::ScratchDir scratch;
};

TEST_F(ModernExportTest, NoteRecordsReachEveryoneWhoPointsAtThem) {
    EXPECT_EQ(Convert("note_records.ged"), std::vector<std::string>{});
    const std::string shared =
        "<BR>\nShared by Anna and Carl:<BR>\nthey farmed at Berga for forty years.";
    struct Case {
        const char *page, *text;
    } cases[] = {
        // Anna: the shared record, then her own note, in the order given.
        {"nti/nti00001.htm", "<BR>\nShared by Anna and Carl:<BR>\nthey farmed at Berga for forty "
                             "years.<BR>\nAnna's own words<BR>\non two lines"},
        {"nti/nti00002.htm", shared.c_str()},
        // The older convention: an individual's note record named @NI4@.
        {"nti/nti00004.htm", "<BR>\nOld-style note of Erik"},
        {"ntf/ntf00001.htm", "<BR>\nThe family note, written in an INDIan summer."},
        // Dora points at a note record that does not exist.
        {"nti/nti00003.htm", "(no note page)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(NoteText(c.page), c.text);
    }
    std::string fam = Html("fam/fam00001.htm");
    for (const char *link : {"../nti/nti00001.htm\">NOTES", "../nti/nti00002.htm\">NOTES",
                             "../ntf/ntf00001.htm\">FAMILY NOTES"})
        EXPECT_TRUE(Contains(fam, link)) << link;
    // People without a family are reached from their own page.
    EXPECT_TRUE(Contains(Html("ind/ind00004.htm"), "<A HREF=\"../nti/nti00004.htm\">NOTES</a>"));
    EXPECT_FALSE(Contains(Html("ind/ind00003.htm"), "nti"));
    // The note that mentions an INDIan started no individual of its own.
    EXPECT_TRUE(Contains(Html("surnames.htm"), "contains 4 individuals, in 1 family groups."));
}

TEST_F(ModernExportTest, MultimediaRecordsGivePhotosAndThePicturesAreCopied) {
    // The one picture that cannot be found is logged and counted, and its page
    // says so instead of showing a missing file.
    EXPECT_EQ(Convert("multimedia_records.ged"), std::vector<std::string>{});
    EXPECT_EQ(lMissingPhotoFiles, 1);
    EXPECT_TRUE(Contains(Page("kinloom.log"), "\nPhoto file not found: lost.jpg\n"));
    EXPECT_TRUE(Contains(Html("pho/pho00006.htm"), "<CENTER><I>Picture not available</I><br>"));
    // Greta's photos 3 (a missing record) and 4 (no FILE) are shown nowhere.
    EXPECT_TRUE(Contains(Html("ind/ind00001.htm"), "PHOTOS: <a href=\"../pho/pho00001.htm\">1</a> "
                                                   "<a href=\"../pho/pho00002.htm\">2</a>\n"));
    EXPECT_TRUE(Contains(Html("ind/ind00002.htm"), "PHOTOS: <a href=\"../pho/pho00005.htm\">1</a> "
                                                   "<a href=\"../pho/pho00006.htm\">2</a>\n"));
    struct Case {
        const char *page, *picture, *title, *copied;
    } cases[] = {
        // GEDCOM 5.5.1: TITL under FILE; the file as written, relative.
        {"pho/pho00001.htm", "greta_1920.jpg", "Greta in 1920", "\xFF\xD8\xFFJPEG greta 1920"},
        // GEDCOM 5.5: FORM, TITL, FILE at level 1; a Windows path, found by its bare name.
        {"pho/pho00002.htm", "house.gif", "Greta's house", "GIF89a greta house"},
        // An object in the record, its TITL under its FILE.
        {"pho/pho00005.htm", "hans.png", "Hans at the forge", "\x89PNG\r\n\x1A\nPNG hans"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_TRUE(Contains(Html(c.page), std::string("<img src=\"") + c.picture + "\"><br><B>" +
                                               c.title + "</B>"));
        EXPECT_EQ(Html(std::string("pho/") + c.picture), c.copied);
    }
    for (const char *none : {"pho/pho00003.htm", "pho/pho00004.htm"})
        EXPECT_FALSE(FileExists(std::string("html/") + none)) << none;
    // A picture on the web is shown from there; nothing is copied or missed.
    EXPECT_TRUE(
        Contains(Html("pho/pho00007.htm"),
                 "<img src=\"https://example.org/Pictures/Ivar.JPG\"><br><B>Ivar on the web"));
    EXPECT_FALSE(FileExists("html/pho/ivar.jpg"));
}

TEST_F(ModernExportTest, PicturesAreCopiedWhenMissingOrOlderAndNeverOutsideTheSite) {
    Convert("multimedia_records.ged");
    // An older copy is replaced; a file the user wrote over a copy is theirs, and
    // stays (and is shown).
    struct timespec old[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "html/pho/hans.png", old, 0), 0);
    testsupport::WriteFile("html/pho/house.gif", "retouched by the user");
    struct timespec later[2] = {{4102444800, 0}, {4102444800, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "html/pho/house.gif", later, 0), 0);
    // A link in the site's place is not followed: the file it names stays.
    testsupport::WriteFile("outside.jpg", "not the site's");
    remove("html/pho/greta_1920.jpg");
    ASSERT_EQ(symlink("../../outside.jpg", "html/pho/greta_1920.jpg"), 0);
    // A picture named like a page is not copied over it, nor linked.
    testsupport::WriteFile("pho00001.htm", "a picture file named like a page");
    // A file:// address names a path here.
    fs::create_directory("elsewhere");
    testsupport::WriteFile("elsewhere/ida.png", "\x89PNG\r\n\x1A\nPNG ida");
    std::string ged = Page("multimedia_records.ged");
    ged.replace(
        ged.find("0 TRLR"), 6,
        "0 @I9@ INDI\n1 NAME Ida /Page/\n1 OBJE\n2 FILE pho00001.htm\n1 OBJE\n2 FILE file://" +
            fs::absolute("elsewhere/ida.png").string() + "\n0 TRLR");
    testsupport::WriteFile("multimedia_records.ged", ged);
    Convert("multimedia_records.ged");
    EXPECT_EQ(Html("pho/hans.png"), "\x89PNG\r\n\x1A\nPNG hans");
    struct stat st;
    ASSERT_EQ(stat("html/pho/hans.png", &st), 0);
    EXPECT_NE(st.st_mtim.tv_sec, 1000);
    EXPECT_EQ(Html("pho/house.gif"), "retouched by the user");
    EXPECT_TRUE(Contains(Page("kinloom.log"), "house.gif: a file of the user's own is in its place "
                                              "(html-record.txt does not list it).\n"));
    EXPECT_EQ(Page("outside.jpg"), "not the site's");
    EXPECT_TRUE(Contains(Page("kinloom.log"), "\nPhoto file not copied: pictures/Greta_1920.JPG: "
                                              "a symbolic link is in its place.\n"));
    EXPECT_TRUE(Contains(Html("pho/pho00001.htm"), "<img src=\"greta_1920.jpg\">"));
    EXPECT_TRUE(Contains(Page("kinloom.log"),
                         "\nPhoto file refused: pho00001.htm: the name of a page of the site.\n"));
    EXPECT_EQ(Html("pho/ida.png"), "\x89PNG\r\n\x1A\nPNG ida");
}

TEST_F(ModernExportTest, Gedcom7IsUtf8WithSharedNotesAndObjects) {
    EXPECT_EQ(Convert("gedcom7.ged"), std::vector<std::string>{});
    std::string ind = Html("ind/ind00001.htm");
    EXPECT_TRUE(Contains(ind, "<TITLE>\xC5sa \xD6"
                              "BERG</TITLE>"));
    // The whole date, and one blank before "at" where it fills its column.
    EXPECT_TRUE(Contains(ind, "   Born: BET 12 SEP 1850 AND 23 NOV 1851 at: G\xF6teborg  \n"));
    EXPECT_EQ(NoteText("nti/nti00001.htm"), "<BR>\nF\xF6"
                                            "dd i G\xF6teborg \x96 \x93quoted\x94 &#945;&#946;");
    // The pointer's own TITL wins over the record's; the file, not at
    // media/asa.jpg, is found by its bare name. @VOID@ gives no photo.
    EXPECT_TRUE(
        Contains(Html("pho/pho00001.htm"), "<img src=\"asa.jpg\"><br><B>\xC5sa, cropped</B>"));
    EXPECT_EQ(Html("pho/asa.jpg"), "\xFF\xD8\xFFJPEG asa");
    EXPECT_FALSE(FileExists("html/pho/pho00002.htm"));
    EXPECT_TRUE(Contains(ind, "PHOTOS: <a href=\"../pho/pho00001.htm\">1</a>\n"));
    EXPECT_TRUE(NoUtf8Shown());
}

TEST_F(ModernExportTest, WithoutCharLineTheBytesDecide) {
    // Valid UTF-8 with letters beyond ASCII: UTF-8. The people without a surname
    // are listed under the label, once.
    EXPECT_EQ(Convert("no_char_utf8.ged"), std::vector<std::string>{});
    EXPECT_EQ(NoteText("nti/nti00001.htm"), "<BR>\nRuler of \xC5SGARD");
    EXPECT_TRUE(NoUtf8Shown());
    std::string surnames = Html("surnames.htm");
    EXPECT_TRUE(Contains(surnames, "<A HREF=\"names1.htm# \">[no surname]</a>&nbsp;&nbsp;\n"));
    EXPECT_EQ(surnames.find("[no surname]"), surnames.rfind("[no surname]"));
    EXPECT_TRUE(Contains(surnames, "<A HREF=\"names1.htm#\xC1SYNJUR\">\xC1SYNJUR</a>"));
    std::string names = Html("names1.htm");
    for (const char *who : {"Odin</A>", "Thor</A>", "Frigg</A>"})
        EXPECT_TRUE(Contains(names, who)) << who;
    EXPECT_TRUE(Contains(Html("ind/ind00001.htm"), "<A HREF=\"../nti/nti00001.htm\">NOTES</a>"));

    // A byte that is no UTF-8 keeps the whole file Windows ANSI.
    EXPECT_EQ(Convert("ansi_no_char.ged"), std::vector<std::string>{});
    EXPECT_TRUE(Contains(Html("ind/ind00001.htm"), "<TITLE>Ren\xE9 LEF\xC8VRE</TITLE>"));
    EXPECT_EQ(NoteText("nti/nti00001.htm"), "<BR>\nBorn in Li\xE8ge, caf\xC3\xA9 owner");
}

TEST_F(ModernExportTest, AlignedAndIndentedLinesReadLikeAnyOther) {
    EXPECT_EQ(Convert("aligned_lines.ged"), std::vector<std::string>{});
    std::string fam = Html("fam/fam00001.htm");
    EXPECT_TRUE(Contains(fam, "Husband: <B>Ren\xE9 LEF\xC8VRE</B>"));
    EXPECT_TRUE(Contains(fam, "   Wife: <B>Marie DUBOIS</B>"));
    EXPECT_TRUE(Contains(fam, "   Born: 1 JAN 1900       at: Li\xE8ge  \n"));
    EXPECT_TRUE(Contains(fam, "Married: FROM 12 SEP 1850 TO 23 NOV 1851 at: Namur  \n"));
    EXPECT_EQ(NoteText("ntf/ntf00001.htm"), "<BR>\nMarried at Namur");
    std::string names = Html("names1.htm");
    EXPECT_TRUE(Contains(names, "<A HREF=\"fam/fam00001.htm\">DUBOIS, Marie</A>"));
    EXPECT_TRUE(
        Contains(names, "<A HREF=\"fam/fam00001.htm\">LEF\xC8VRE, Ren\xE9</A> (1 JAN 1900-)"));
}

TEST_F(ModernExportTest, LongNamesInOtherScriptsKeepTheirSurnames) {
    fs::copy_file(testsupport::SourceDir() + "/testdata/unicode/long-names.ged", "long-names.ged");
    EXPECT_EQ(Convert("long-names.ged"), std::vector<std::string>{});
    std::string surnames = Html("surnames.htm");
    EXPECT_FALSE(Contains(surnames, "[no surname]"));
    for (const char *surname : {"KOWALSKI", "NOWAK", "&#29579;&#29579;&#29579;", "&#928;&#945;"})
        EXPECT_TRUE(Contains(surnames, surname)) << surname;
    EXPECT_TRUE(Contains(Html("names1.htm"), "NOWAK, &#322;&#322;&#322;"));
}

} // namespace
