// Copied pictures follow the pages, through the real program: a site published
// without privacy and then again with PRIVACY=Y keeps no copy of a living
// person's picture, while the user's own files in html/ stay, a copy the user
// wrote over stays, and a run that fails deletes nothing.
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Converts the living tree in the working folder with the given --set options;
// returns the exit status.
int Convert(const std::string &sets) {
    return testsupport::RunCommand(
        "'" + testsupport::BinDir() + "/kinloom-batch' --quiet --set EMAIL=me@example.org " +
        "--set HOME=https://example.org/ --set PHOTOS=Y --set SUBDIRS=Y " + sets +
        " living_tree.ged >run.out 2>&1 </dev/null");
}

TEST(StalePictures, APrivateRunDeletesTheCopiesOfTheLivingButNoFileOfTheUser) {
    const std::string tom = "\xFF\xD8\xFF\xE0 Tom on his bicycle";
    struct Case {
        const char *what;
        bool fOverwritten; // the user wrote their own picture over the copy
    } cases[] = {{"the copy as Kinloom made it", false}, {"a copy the user wrote over", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir;
        fs::copy_file(testsupport::SourceDir() + "/testdata/privacy/living_tree.ged",
                      "living_tree.ged");
        WriteFile("tom.jpg", tom);
        ASSERT_EQ(Convert("--set PRIVACY=N"), 0) << ReadFile("run.out");
        ASSERT_EQ(ReadFile("html/pho/tom.jpg"), tom) << "the public site shows Tom's picture";
        // The user's own files in the site.
        WriteFile("html/pictures/family.jpg", "mine");
        WriteFile("html/pho/banner.jpg", "mine too");
        if (c.fOverwritten) WriteFile("html/pho/tom.jpg", "\xFF\xD8\xFF my own, larger picture");
        std::string kept = ReadFile("html/pho/tom.jpg");

        // A run that fails (here, its GEDCOM file is gone) deletes nothing.
        fs::rename("living_tree.ged", "away.ged");
        EXPECT_EQ(Convert("--set PRIVACY=Y"), 1);
        fs::rename("away.ged", "living_tree.ged");
        EXPECT_EQ(ReadFile("html/pho/tom.jpg"), kept);

        ASSERT_EQ(Convert("--set PRIVACY=Y"), 0) << ReadFile("run.out");
        EXPECT_FALSE(fs::exists("html/pho/pho00001.htm")) << "the living have no photo page";
        EXPECT_EQ(fs::exists("html/pho/tom.jpg"), c.fOverwritten);
        EXPECT_EQ(ReadFile("html/pictures/family.jpg"), "mine");
        EXPECT_EQ(ReadFile("html/pho/banner.jpg"), "mine too");
        std::string log = ReadFile("kinloom.log");
        EXPECT_EQ(log.find("html/pho/tom.jpg was changed since Kinloom wrote it: it is left as it "
                           "is.") != std::string::npos,
                  c.fOverwritten)
            << log;
        // Nothing of the record stays behind but the record itself.
        for (const auto &e : fs::directory_iterator("."))
            EXPECT_EQ(e.path().filename().string().find("kinloom.pic."), std::string::npos);
        // Public again: copied again, and recorded, so the next private run deletes it.
        if (!c.fOverwritten) {
            ASSERT_EQ(Convert("--set PRIVACY=N"), 0);
            EXPECT_EQ(ReadFile("html/pho/tom.jpg"), tom);
            ASSERT_EQ(Convert("--set PRIVACY=Y"), 0);
            EXPECT_FALSE(fs::exists("html/pho/tom.jpg"));
        }
    }
}

// A thumbnail is a copy too: the private run takes Tom's with his picture.
TEST(StalePictures, APrivateRunDeletesTheThumbnailsOfTheLiving) {
    testsupport::ScratchDir dir;
    fs::copy_file(testsupport::SourceDir() + "/testdata/privacy/living_tree.ged",
                  "living_tree.ged");
    fs::copy_file(testsupport::SourceDir() + "/examples/photos/walter_1910.jpg", "tom.jpg");
    ASSERT_EQ(Convert("--set MODERN=Y --set PRIVACY=N"), 0) << ReadFile("run.out");
    bool fThumb = false;
    for (const auto &e : fs::directory_iterator("html/pho/thumbs"))
        fThumb = fThumb || e.is_regular_file();
    ASSERT_TRUE(fThumb) << "the public modern site shows Tom's thumbnail";
    ASSERT_EQ(Convert("--set MODERN=Y --set PRIVACY=Y"), 0) << ReadFile("run.out");
    EXPECT_FALSE(fs::exists("html/pho/tom.jpg"));
    for (const auto &e : fs::directory_iterator("html/pho/thumbs"))
        ADD_FAILURE() << "left behind: " << e.path();
}

} // namespace
