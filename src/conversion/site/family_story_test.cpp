// A partner's story on a modern family page: the age at death after the death
// row, a short note read in place, and their brothers and sisters linked to
// their pages; a sibling shown privately is named as the view names them, and a
// classic page shows none of it (the note keeps its own page there).
#include "conversion/site/site_testing.h"
#include "testsupport/run_settings.h"

using namespace sitetest;

namespace {

const char kStory[] = "0 HEAD\n1 CHAR UTF-8\n"
                      "0 @I1@ INDI\n1 NAME John /Kay/\n1 BIRT\n2 DATE 12 MAR 1802\n"
                      "1 DEAT\n2 DATE 11 MAR 1871\n1 FAMS @F1@\n1 FAMC @F2@\n"
                      "1 NOTE A wheelwright of <i>Larkfield</i>.\n"
                      "2 CONT He kept the shop for forty years.\n"
                      "0 @I2@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1805\n1 DEAT\n2 DATE 1870\n"
                      "1 FAMS @F1@\n"
                      "0 @I3@ INDI\n1 NAME Mary /Kay/\n1 BIRT\n2 DATE 1800\n1 FAMC @F2@\n"
                      "1 FAMS @F3@\n"
                      "0 @I4@ INDI\n1 NAME Tom /Kay/\n1 BIRT\n2 DATE 1990\n1 FAMC @F2@\n"
                      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                      "0 @F2@ FAM\n1 CHIL @I3@\n1 CHIL @I1@\n1 CHIL @I4@\n"
                      "0 @F3@ FAM\n1 WIFE @I3@\n0 TRLR\n";

TEST(FamilyStory, AgeAtDeathAndSiblingsOnAModernPageOnly) {
    for (char frame : {'Y', 'N'}) {
        SCOPED_TRACE(frame);
        testsupport::ScratchDir dir;
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("story.ged");
        modern = frame;
        privacy = notes = 'Y';
        testsupport::WriteFile("story.ged", kStory);
        ASSERT_EQ(CreateKinloom(), RC_OK);
        std::string page = Page(frame == 'Y' ? "html/fam/000/fam000001.htm" : "html/fam00001.htm");
        if (frame == 'Y') {
            // John died a day before he would have been 69; Ann's years are only
            // years. Mary lands on her own family's page; Tom, born 1990, is
            // shown privately. The note's markup passes the allow-list.
            const char kMain[] =
                "<main>\n<h1>John Kay and Ann Lee</h1>\n<section>\n"
                "<h2><span class=\"role\">Husband</span> John Kay <span "
                "class=\"soundex\">(K000)</span></h2>\n<dl class=\"events\">\n"
                "<div><dt>Born</dt><dd><span class=\"date\">12 March 1802</span></dd></div>\n"
                "<div><dt>Died</dt><dd><span class=\"date\">11 March 1871</span>, <span "
                "class=\"age\">aged 68</span></dd></div>\n</dl>\n"
                "<div class=\"note\">\nA wheelwright of <i>Larkfield</i>.<br>\n"
                "He kept the shop for forty years.\n</div>\n"
                "<ul class=\"links\">\n<li>Father: <a href=\"fam000002.htm\">?</a></li>\n"
                "<li>Siblings: <a href=\"fam000003.htm\">Mary Kay</a>, <a "
                "href=\"fam000002.htm\">Living Kay</a></li>\n</ul>\n</section>\n<section>\n"
                "<h2><span class=\"role\">Wife</span> Ann Lee <span "
                "class=\"soundex\">(L000)</span></h2>\n<dl class=\"events\">\n"
                "<div><dt>Born</dt><dd><span class=\"date\">1805</span></dd></div>\n"
                "<div><dt>Died</dt><dd><span class=\"date\">1870</span>, <span "
                "class=\"age\">aged about 65</span></dd></div>\n</dl>\n</section>\n</main>";
            size_t at = page.find("<main>");
            ASSERT_NE(at, std::string::npos) << page;
            EXPECT_EQ(page.substr(at, page.find("</main>") + 7 - at), kMain);
            EXPECT_FALSE(Contains(page, "Tom")) << page;
            EXPECT_FALSE(testsupport::FileExists("html/nti/000/nti000001.htm"));
        } else {
            EXPECT_TRUE(Contains(page, "nti00001.htm")) << page;
            EXPECT_FALSE(Contains(page, "aged")) << page;
            EXPECT_FALSE(Contains(page, "Siblings")) << page;
        }
        ResetKinloomState();
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace
