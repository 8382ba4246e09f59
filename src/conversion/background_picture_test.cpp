// The run's copy of the background picture: from the working folder into "html"
// (and each page folder with SUBDIRS=Y) where it is missing; never over a file or
// through a link that is there, never outside "html", and only for a plain file
// name of the working folder with BACKGROUND=G.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "conversion/kinloom.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const char kPicture[] = "\xFF\xD8\xFF picture bytes";
const char *const kPageFolders[] = {"fam", "ind", "nti", "ntf", "ped", "pho"};

class BackgroundPicture : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    void SetUp() override {
        testsupport::UseRunSettings("small.ged", "http://example.org/", "anna@example.org");
        WriteFile("small.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Berg/\n0 TRLR\n");
        WriteFile("sand1.jpg", kPicture);
    }
    void TearDown() override { ResetKinloomState(); }
    // The pictures under html: every file that is no page or gendex.txt.
    static std::vector<std::string> Pictures() {
        std::vector<std::string> out;
        for (const std::string &f : testsupport::ListFiles("html"))
            if (f.find(".htm") == std::string::npos && f != "gendex.txt") out.push_back(f);
        return out;
    }
};

TEST_F(BackgroundPicture, CopiedBesideEveryPageWhereItIsMissing) {
    for (char sub : {'N', 'Y'}) {
        SCOPED_TRACE(sub);
        fs::remove_all("html");
        subdirs = sub;
        ASSERT_EQ(CreateKinloom(), RC_OK);
        std::vector<std::string> want = {"sand1.jpg"};
        if (sub == 'Y')
            for (const char *f : kPageFolders) want.push_back(std::string(f) + "/sand1.jpg");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Pictures(), want);
        for (const std::string &p : want) EXPECT_EQ(ReadFile("html/" + p), kPicture) << p;
        EXPECT_EQ(ReadFile(strLogFile).find("background picture"), std::string::npos)
            << "a copy that worked is not logged";
    }
}

TEST_F(BackgroundPicture, AFileOrLinkThatIsThereIsNeverWrittenThrough) {
    fs::create_directories("html");
    fs::create_directories("outside");
    WriteFile("outside/theirs.jpg", "not yours");
    subdirs = 'Y';
    fs::create_directories("html/fam");
    WriteFile("html/fam/sand1.jpg", "the user's own");
    fs::create_symlink("../outside/theirs.jpg", "html/sand1.jpg");
    fs::create_directories("html/ind");
    fs::create_symlink("../../outside/new.jpg", "html/ind/sand1.jpg"); // dangling
    fs::create_symlink("../outside", "html/ped"); // a page folder elsewhere
    CreateKinloom();
    EXPECT_EQ(ReadFile("outside/theirs.jpg"), "not yours");
    EXPECT_TRUE(fs::is_symlink("html/sand1.jpg"));
    EXPECT_EQ(ReadFile("html/fam/sand1.jpg"), "the user's own");
    EXPECT_FALSE(fs::exists("outside/new.jpg"));
    EXPECT_FALSE(fs::exists("outside/sand1.jpg")) << "nothing written into a linked folder";
    EXPECT_EQ(ReadFile("html/nti/sand1.jpg"), kPicture) << "the other folders get it";
}

TEST_F(BackgroundPicture, OnlyAPlainFileOfTheWorkingFolderWithAGraphicBackground) {
    fs::create_directories("pics");
    WriteFile("pics/sand1.jpg", kPicture);
    WriteFile(".hidden.jpg", kPicture);
    WriteFile("C:sand1.jpg", kPicture);
    struct Case {
        char background;
        const char *bgpic;
    } cases[] = {
        {'C', "sand1.jpg"}, // a colour: the pages name no picture
        {'G', "missing.jpg"}, // not in the working folder
        {'G', "pics/sand1.jpg"}, // a folder in the name
        {'G', "../sand1.jpg"}, // outside the working folder
        {'G', "/etc/hostname"}, // a full path
        {'G', "https://example.org/sand1.jpg"}, // a web address
        {'G', "C:sand1.jpg"}, // a drive or scheme
        {'G', ".hidden.jpg"}, // hidden, or . and ..
        {'G', "pics"}, // a folder
        {'G', ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bgpic);
        fs::remove_all("html");
        background = c.background;
        TextCopy(bgpic, c.bgpic);
        ASSERT_EQ(CreateKinloom(), RC_OK);
        EXPECT_EQ(Pictures(), std::vector<std::string>{});
        EXPECT_EQ(ReadFile(strLogFile).find("background picture"), std::string::npos);
    }
}

} // namespace

namespace {

// A modern site names the picture only when it is there: in the working folder,
// or already in html; else the stylesheet has the colour alone and the log says why.
TEST_F(BackgroundPicture, AModernSiteNamesOnlyAPictureThatIsThere) {
    modern = 'Y';
    struct Case {
        const char *why;
        bool fHere, fInSite, fNamed;
    } cases[] = {{"beside the GEDCOM file", true, false, true},
                 {"only in the site, put there by hand", false, true, true},
                 {"nowhere", false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all("html");
        fs::remove("sand1.jpg");
        if (c.fHere) WriteFile("sand1.jpg", kPicture);
        if (c.fInSite) {
            fs::create_directory("html");
            WriteFile("html/sand1.jpg", kPicture);
        }
        ASSERT_EQ(CreateKinloom(), RC_OK) << ReadFile("kinloom.log");
        std::string css = ReadFile("html/kinloom.css");
        EXPECT_EQ(css.find("url(\"sand1.jpg\")") != std::string::npos, c.fNamed) << css;
        EXPECT_EQ(ReadFile("kinloom.log").find("The background picture sand1.jpg is neither") !=
                      std::string::npos,
                  !c.fNamed);
    }
}

} // namespace
