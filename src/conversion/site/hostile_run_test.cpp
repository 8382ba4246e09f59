// A whole conversion of a tree whose every text carries markup: no page of the
// site may show the markup as markup, every footnote mark must reach its source
// list, and every relative link its page, with and without subdirectories.
#include <cstring>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;

class HostileRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged");
        notes = sources = photos = soundex = 'Y';
        ucsurname = 'N';
        TextCopy(pedigreelist, "1,3");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    testsupport::ScratchDir scratch;
};

TEST_F(HostileRunTest, MarkupFromTheGedcomFileIsShownAsText) {
    std::string ged =
        testsupport::ReadFile(testsupport::SourceDir() + "/testdata/site/hostile_tree.ged");
    ASSERT_FALSE(ged.empty());
    for (char sub : {'Y', 'N'}) {
        SCOPED_TRACE(sub);
        testsupport::ScratchDir run;
        testsupport::WriteFile("tree.ged", ged);
        subdirs = sub;
        ASSERT_EQ(CreateKinloom(), 0);
        std::vector<std::string> files = testsupport::ListFiles("html");
        ASSERT_FALSE(files.empty());
        size_t escaped = 0;
        for (const std::string &f : files) {
            if (f.size() < 4 || f.compare(f.size() - 4, 4, ".htm") != 0)
                continue; // gendex.txt is plain text
            std::string page = testsupport::ReadFile("html/" + f);
            SCOPED_TRACE(f);
            EXPECT_FALSE(Contains(page, "<script")) << page;
            EXPECT_FALSE(Contains(page, "<iframe")) << page;
            EXPECT_FALSE(Contains(page, "\"Kerry\"")) << page;
            if (Contains(page, "&lt;script&gt;") || Contains(page, "&lt;iframe")) ++escaped;
        }
        EXPECT_GE(escaped, 5u);
        std::string fam =
            testsupport::ReadFile(sub == 'Y' ? "html/fam/fam00001.htm" : "html/fam00001.htm");
        EXPECT_TRUE(Contains(fam, "Cork &amp; &lt;script&gt;p()&lt;\\script&gt; &quot;Kerry&quot;"))
            << fam;
        // The file's reference decoded once when read: the letter itself.
        EXPECT_TRUE(Contains(fam, "Ren\xE9 Smith &amp; &quot;Sons&quot;")) << fam;
        std::string note =
            testsupport::ReadFile(sub == 'Y' ? "html/nti/nti00001.htm" : "html/nti00001.htm");
        // A reference split over a CONC line is read whole, once.
        EXPECT_TRUE(
            Contains(note, "&amp; mark\xE9 joined<BR>\n&lt;iframe src=&quot;y&quot;&gt; next line"))
            << note;

        testsupport::LinkCheckOptions options;
        options.fImages = false;
        options.fAnchors = true;
        testsupport::LinkReport report = testsupport::CheckSiteLinks("html", options);
        EXPECT_GT(report.links, 20u);
        for (const std::string &p : report.problems) ADD_FAILURE() << p;
    }
}
