// A partner's story on a modern family page: the age at death after the death
// row, and their brothers and sisters linked to their pages; a sibling shown
// privately is named as the view names them, and a classic page shows neither.
#include "conversion/site/site_testing.h"
#include "testsupport/run_settings.h"

using namespace sitetest;

namespace {

const char kStory[] = "0 HEAD\n1 CHAR UTF-8\n"
                      "0 @I1@ INDI\n1 NAME John /Kay/\n1 BIRT\n2 DATE 12 MAR 1802\n"
                      "1 DEAT\n2 DATE 11 MAR 1871\n1 FAMS @F1@\n1 FAMC @F2@\n"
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
        privacy = 'Y';
        testsupport::WriteFile("story.ged", kStory);
        ASSERT_EQ(CreateKinloom(), RC_OK);
        std::string page = Page(frame == 'Y' ? "html/fam/000/fam000001.htm" : "html/fam00001.htm");
        if (frame == 'Y') {
            EXPECT_TRUE(Contains(page, "<span class=\"age\">aged 68</span>")) << page;
            EXPECT_TRUE(Contains(page, "<span class=\"age\">aged about 65</span>")) << page;
            // Mary lands on her own family's page; Tom, born 1990, is shown privately.
            EXPECT_TRUE(Contains(page, "<li>Siblings: <a href=\"fam000003.htm\">Mary Kay</a>, "
                                       "<a href=\"fam000002.htm\">Living Kay</a></li>"))
                << page;
            EXPECT_FALSE(Contains(page, "Tom")) << page;
        } else {
            EXPECT_FALSE(Contains(page, "aged")) << page;
            EXPECT_FALSE(Contains(page, "Siblings")) << page;
        }
        ResetKinloomState();
    }
    unsetenv("SOURCE_DATE_EPOCH");
}

} // namespace
