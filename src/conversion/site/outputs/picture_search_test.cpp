// Pictures found where the user keeps them: a Windows path, a path of another
// machine, two files of the same name in two folders (the longer matching tail
// wins), a picture only in PHOTODIR, web addresses, and a picture that is
// nowhere, not even behind a link or in a hidden folder. A name that two files
// match equally well, or that names the picture of someone kept private, finds
// nothing.
#include <filesystem>

#include "conversion/site/site_testing.h"

namespace fs = std::filesystem;

namespace {

using sitetest::Contains;

class PictureSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(testsupport::SourceDir() + "/testdata/pictures", ".", fs::copy_options::recursive);
        testsupport::UseRunSettings("tree/found_elsewhere.ged");
        photos = subdirs = 'Y';
    }
    static std::string Html(const std::string &rel) { return testsupport::ReadFile("html/" + rel); }
    testsupport::ScratchDir scratch;
};

TEST_F(PictureSearchTest, EachPictureIsFoundByItsNameOrLinkedOrNamedAsMissing) {
    TextCopy(photodir, (fs::current_path() / "elsewhere").c_str());
    // Not looked in: a folder reached through a link, a hidden folder, the site.
    fs::create_directories("outside");
    testsupport::WriteFile("outside/nowhere.jpg", "\xFF\xD8\xFF behind a link");
    fs::create_directory_symlink("../outside", "tree/linked");
    fs::create_directories("tree/.old");
    testsupport::WriteFile("tree/.old/nowhere.jpg", "\xFF\xD8\xFF hidden");
    ASSERT_EQ(CreateKinloom(), RC_OK);

    struct Case {
        const char *page, *shown, *copied, *content;
    } cases[] = {
        // A Windows path; the file's name differs in case.
        {"pho00001.htm", "<img src=\"anna_1901.jpg\">", "anna_1901.jpg",
         "\xFF\xD8\xFF\xE0 anna 1901\n"},
        // Another machine's path: Photos/Westcountry/john.jpg, not Photos/Devon/john.jpg.
        {"pho00002.htm", "<img src=\"john.jpg\">", "john.jpg",
         "\xFF\xD8\xFF\xE0 john of the west country\n"},
        {"pho00003.htm", "<img src=\"john_1950.jpg\">", "john_1950.jpg",
         "\xFF\xD8\xFF\xE0 john in 1950\n"},
        // Only in PHOTODIR.
        {"pho00004.htm", "<img src=\"mary.png\">", "mary.png", "\x89PNG\r\n\x1A\n mary\n"},
        // A web page is linked, a picture on the web shown from there.
        {"pho00005.htm",
         "<A HREF=\"http://en.wikipedia.org/wiki/Bart_Simpson\">"
         "http://en.wikipedia.org/wiki/Bart_Simpson</A>",
         nullptr, nullptr},
        {"pho00006.htm", "<img src=\"https://example.org/pictures/Bart.PNG\">", nullptr, nullptr},
        {"pho00007.htm", "<I>Picture not available</I>", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_TRUE(Contains(Html(std::string("pho/") + c.page), c.shown));
        if (c.copied) {
            EXPECT_EQ(Html(std::string("pho/") + c.copied), c.content);
        }
    }
    EXPECT_EQ(testsupport::ListFiles("html/pho").size(), 7u + 4u) << "nothing of the web copied";
    EXPECT_EQ(lMissingPhotoFiles, 1);

    std::string log = testsupport::ReadFile(strLogFile);
    for (const char *line :
         {"\nPhoto file C:\\Genealogy\\Photos\\Anna_1901.JPG found as tree/Photos/anna_1901.jpg\n",
          "\nPhoto file /home/someone/Pictures/Photos/Westcountry/john.jpg found as "
          "tree/Photos/Westcountry/John.jpg\n",
          "\nPhoto file E:\\Scans\\john_1950.jpg found as tree/scans/John_1950.JPG\n",
          "\nPhoto file not found: D:\\Lost\\nowhere.jpg\n", "\nphotodir="}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Contains(log, line));
    }
    EXPECT_TRUE(Contains(log, "found as " + std::string(photodir) + "/mary.png\n"));
    EXPECT_FALSE(Contains(log, "Photo file not found: http")) << "web addresses are not looked for";
}

// The GEDCOM file's folder is searched, not the working folder: a picture
// beside the working folder's own files is not taken for one of the tree's.
TEST_F(PictureSearchTest, OnlyTheGedcomFilesFolderAndPhotodirAreSearched) {
    testsupport::WriteFile("nowhere.jpg", "\xFF\xD8\xFF the working folder's");
    fs::create_directories("html/pho");
    ASSERT_EQ(CreateKinloom(), RC_OK);
    // mary.png lies only in elsewhere/, which PHOTODIR does not name here; the
    // bare name in the working folder is the file's own, as before.
    EXPECT_TRUE(Contains(Html("pho/pho00004.htm"), "<I>Picture not available</I>"));
    EXPECT_TRUE(Contains(Html("pho/pho00007.htm"), "<img src=\"nowhere.jpg\">"));
    EXPECT_EQ(lMissingPhotoFiles, 1);
}

// Found by its name alone, a picture is published only when it is the one best
// match and no photo of someone kept private names that file: a dead man's
// unresolved FILE portrait.png is not the living woman's own portrait.
TEST_F(PictureSearchTest, NoAnswerFromTwoEqualMatchesOrFromThePictureOfSomeoneKeptPrivate) {
    const std::string portrait = "\x89PNG\r\n\x1A\n the living woman's portrait";
    fs::create_directories("tree/Photos/Alive");
    testsupport::WriteFile("tree/Photos/Alive/portrait.png", portrait);
    fs::create_directories("tree/a");
    fs::create_directories("tree/b");
    testsupport::WriteFile("tree/a/twin.jpg", "\xFF\xD8\xFF\xE0 the first twin");
    testsupport::WriteFile("tree/b/twin.jpg", "\xFF\xD8\xFF\xE0 the second twin");
    testsupport::WriteFile(
        "tree/private.ged",
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1990\n1 FAMS @F1@\n"
        "1 OBJE\n2 FILE Photos/Alive/portrait.png\n"
        "0 @I2@ INDI\n1 NAME Bob /Lee/\n1 BIRT\n2 DATE 1850\n1 DEAT\n2 DATE 1920\n1 FAMS @F1@\n"
        "1 OBJE\n2 FILE C:\\Old\\portrait.png\n1 OBJE\n2 FILE D:\\Scans\\twin.jpg\n"
        "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n0 TRLR\n");
    for (char priv : {'Y', 'N'}) {
        SCOPED_TRACE(priv);
        fs::remove_all("html");
        testsupport::UseRunSettings("tree/private.ged");
        photos = subdirs = 'Y';
        privacy = priv;
        ASSERT_EQ(CreateKinloom(), RC_OK);
        std::string log = testsupport::ReadFile(strLogFile);
        EXPECT_TRUE(Contains(log, "\nPhoto file not found: D:\\Scans\\twin.jpg: 2 files of that "
                                  "name match it as well as each other.\n"));
        EXPECT_FALSE(testsupport::FileExists("html/pho/twin.jpg"));
        if (priv == 'Y') {
            EXPECT_TRUE(Contains(log, "\nPhoto file not found: C:\\Old\\portrait.png: "
                                      "tree/Photos/Alive/portrait.png, of that name, is the "
                                      "picture of someone kept private.\n"));
            EXPECT_FALSE(testsupport::FileExists("html/pho/portrait.png"));
            std::string pages;
            for (const std::string &f : testsupport::ListFiles("html")) pages += Html(f);
            EXPECT_FALSE(Contains(pages, "the living woman's portrait"));
            EXPECT_FALSE(Contains(pages, "portrait.png"));
        } else {
            EXPECT_EQ(Html("pho/portrait.png"), portrait); // her own photo, public
        }
    }
}

} // namespace
