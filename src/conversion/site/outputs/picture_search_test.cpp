// Pictures found where the user keeps them: a Windows path, a path of another
// machine, two files of the same name in two folders (the longer matching tail
// wins), a picture only in PHOTODIR, web addresses, and a picture that is
// nowhere, not even behind a link or in a hidden folder.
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

} // namespace
