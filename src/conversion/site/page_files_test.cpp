// The page files: what a page becomes on disk when it is closed. A page is kept
// in memory while it is small and goes on in a file beside its own once it is
// large; either way a file that holds the same bytes is left alone, a changed one
// is replaced, and nothing is written through a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site_testing.h"

using namespace sitetest;

namespace {

class PageFilesTest : public SiteTest {
  protected:
    int16_t Write(const char *path, const std::string &text) {
        FILE *fp = CreatePageFile(path);
        EXPECT_NE(fp, nullptr);
        if (!fp) return -1;
        // In pieces, as the builders write.
        for (size_t at = 0; at < text.size(); at += 1000) fputs(text.substr(at, 1000).c_str(), fp);
        return CloseOutputFile(fp, path);
    }
    static ino_t Inode(const char *path) {
        struct stat st;
        return stat(path, &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(PageFilesTest, SmallAndLargePagesAreWrittenOnlyWhenTheyChange) {
    const std::string small(5000, 's');
    std::string large;
    for (int k = 0; large.size() < 3 * 1024 * 1024; ++k)
        large += "line " + std::to_string(k) + "\n";
    for (const std::string *text : {&small, (const std::string *)&large}) {
        SCOPED_TRACE(text->size());
        const char *path = "html/page.htm";
        unlink(path);
        ASSERT_EQ(Write(path, *text), RC_OK);
        EXPECT_EQ(Page(path), *text);
        ino_t first = Inode(path);
        ASSERT_EQ(Write(path, *text), RC_OK); // the same again: untouched
        EXPECT_EQ(Inode(path), first);
        std::string changed = *text + "more\n";
        ASSERT_EQ(Write(path, changed), RC_OK); // replaced by a new file
        EXPECT_EQ(Page(path), changed);
        EXPECT_NE(Inode(path), first);
        EXPECT_FALSE(testsupport::FileExists("html/.page.htm.kltmp"));
    }
}

TEST_F(PageFilesTest, ALargePageIsNeverWrittenThroughALinkOrAHardLink) {
    std::string large(2 * 1024 * 1024, 'x');
    testsupport::WriteFile("outside.txt", "outside\n");
    ASSERT_EQ(symlink("../outside.txt", "html/linked.htm"), 0);
    EXPECT_EQ(Write("html/linked.htm", large), RC_OUTPUT_NOT_CREATED);
    EXPECT_EQ(Page("outside.txt"), "outside\n");
    EXPECT_FALSE(testsupport::FileExists("html/.linked.htm.kltmp"));
    EXPECT_EQ(testsupport::ReadLines(strLogFile).back(),
              "Unable to write html/linked.htm: a symbolic link is in its place.");
    ASSERT_EQ(link("outside.txt", "html/hard.htm"), 0);
    NoteSiteFileComing("html/hard.htm", "", 0); // a page of the site's, not one of the user's
    EXPECT_EQ(Write("html/hard.htm", large), RC_OK);
    EXPECT_EQ(Page("outside.txt"), "outside\n");
    EXPECT_EQ(Page("html/hard.htm"), large);
}

// With writer threads, a file committed twice in a run ends as the second commit
// left it, as it does with none: its commits go to one writer, in order.
TEST_F(PageFilesTest, WritersKeepTheOrderOfCommitsToOneFile) {
    StartSiteWriters(8);
    for (int round = 0; round < 50; ++round) {
        std::string first = "first " + std::to_string(round), second = "second";
        ASSERT_EQ(CommitSiteFile("html/twice.htm", first, 0, 0, "IND"), RC_OK);
        ASSERT_EQ(CommitSiteFile("html/twice.htm", second, 0, 0, "IND"), RC_OK);
        ASSERT_EQ(WaitForSiteWrites(), RC_OK);
        EXPECT_EQ(Page("html/twice.htm"), second);
    }
    StopSiteWriters();
}

// Eight writers, each with its own queue: every page of a stage is written by
// the time it ends, and those that cannot be (a folder in their place) are
// logged in the order they were committed, whichever writer had them.
TEST_F(PageFilesTest, WritersLogWhatFailedInTheOrderOfCommits) {
    StartSiteWriters(8);
    std::vector<std::string> expected;
    for (int k = 0; k < 400; ++k) {
        std::string path = "html/p" + std::to_string(k) + ".htm";
        if (k % 37 == 5) {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            expected.push_back("Unable to create new IND file.");
            expected.push_back("Unable to write " + path + ": " + strFileError(EISDIR) + ".");
        }
        ASSERT_EQ(CommitSiteFile(path.c_str(), "page " + std::to_string(k), 0, 0, "IND"), RC_OK);
    }
    EXPECT_EQ(WaitForSiteWrites(), RC_OUTPUT_NOT_CREATED);
    for (int k = 0; k < 400; ++k) {
        if (k % 37 != 5) {
            EXPECT_EQ(Page(("html/p" + std::to_string(k) + ".htm").c_str()),
                      "page " + std::to_string(k));
        }
    }
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - (long)expected.size(), log.end()), expected);
    StopSiteWriters();
}

} // namespace
