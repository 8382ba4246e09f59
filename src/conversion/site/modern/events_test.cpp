// Events on modern pages that the file records with nothing more than their line
// ("1 DEAT Y", a bare "1 MARR", "1 DIV Y"): each is shown with its label, an
// event under RESN is not, and a death line alone keeps its person off the
// living under PRIVACY.
#include <algorithm>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;

namespace {

const char kTree[] = "0 HEAD\n1 CHAR UTF-8\n"
                     "0 @I1@ INDI\n1 NAME John /Ash/\n1 BIRT\n1 DEAT Y\n1 FAMS @F1@\n"
                     "0 @I2@ INDI\n1 NAME Mary /Birch/\n1 DEAT\n2 RESN confidential\n1 FAMS @F1@\n"
                     "0 @I3@ INDI\n1 NAME Rose /Ash/\n"
                     "0 @I4@ INDI\n1 NAME Hugh /Cole/\n1 BURI\n"
                     "0 @I5@ INDI\n1 NAME Ann /Cole/\n1 DEAT Y\n"
                     "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n1 DIV Y\n"
                     "0 TRLR\n";

size_t Count(const std::string &page, const std::string &part) {
    size_t n = 0;
    for (size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1)) ++n;
    return n;
}

class BareEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings(nullptr);
        modern = facts = privacy = 'Y';
        testsupport::WriteFile("tree.ged", kTree);
        TextCopy(gedfile, "tree.ged");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    testsupport::ScratchDir scratch;
};

TEST_F(BareEventsTest, EachIsShownWithItsLabelAndARestrictedOneIsNot) {
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string fam = Page("html/fam/000/fam000001.htm");
    for (const char *label : {"Born", "Married", "Divorced", "Died"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(Count(fam, std::string("<dt>") + label + "</dt><dd></dd>"), 1u) << fam;
    }
    // Rose has no event at all: her page lists none.
    EXPECT_EQ(Page("html/ind/000/ind000003.htm").find("<dt>"), std::string::npos);
    std::string ann = Page("html/ind/000/ind000005.htm");
    EXPECT_NE(ann.find("<dt>Died</dt><dd></dd>"), std::string::npos) << ann;
    // A death or burial line alone says the person died: not shown as living.
    EXPECT_NE(ann.find("Ann Cole"), std::string::npos);
    std::string hugh = Page("html/ind/000/ind000004.htm");
    EXPECT_NE(hugh.find("Hugh Cole"), std::string::npos);
    EXPECT_NE(hugh.find("<dt>Buried</dt><dd></dd>"), std::string::npos) << hugh;
    EXPECT_EQ(hugh.find("<dt>Died</dt>"), std::string::npos) << "a burial is not a death line";
}

// Events in the order of their dates (those without one after, as the file
// has them), the family's own events in a section of the family, an EVEN under
// its TYPE.
TEST_F(BareEventsTest, EventsInDateOrderAndTheFamilysInItsOwnSection) {
    testsupport::WriteFile("tree.ged",
                           "0 HEAD\n1 CHAR UTF-8\n"
                           "0 @I1@ INDI\n1 NAME Tom /Reed/\n1 DEAT\n2 DATE 1890\n"
                           "1 BIRT\n2 DATE 12 MAR 1820\n1 OCCU Smith\n1 CHR\n2 DATE 20 MAR 1820\n"
                           "1 EVEN\n2 TYPE Apprenticed\n2 DATE 1834\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Eve /Lane/\n1 FAMS @F1@\n"
                           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 DIV\n2 DATE 1860\n"
                           "1 MARR\n2 DATE 1845\n1 ENGA\n"
                           "0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string fam = Page("html/fam/000/fam000001.htm");
    std::vector<size_t> at;
    for (const char *label : {"<dt>Born</dt>", "<dt>Christened</dt>", "<dt>Apprenticed</dt>",
                              "<dt>Died</dt>", "<dt>Occupation</dt>", "<h2>Family</h2>",
                              "<dt>Married</dt>", "<dt>Divorced</dt>", "<dt>Engaged</dt>"}) {
        at.push_back(fam.find(label));
        EXPECT_NE(at.back(), std::string::npos) << label << fam;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << fam;
    // The family's events stand in its own section, after the wife's.
    EXPECT_LT(fam.find("Eve Lane"), fam.find("<h2>Family</h2>"));
    EXPECT_EQ(Count(fam, "<dt>Married</dt>"), 1u);
}

// A citation of the family record itself marks the family's heading on a modern
// page and a line of its own on a classic one, numbered after the people's.
TEST_F(BareEventsTest, AFamilysOwnCitationIsShownInBothFrames) {
    sources = 'Y';
    privacy = 'N';
    testsupport::WriteFile("tree.ged",
                           "0 HEAD\n1 CHAR UTF-8\n"
                           "0 @I1@ INDI\n1 NAME Tom /Reed/\n1 BIRT\n2 SOUR @S1@\n1 FAMS @F1@\n"
                           "0 @F1@ FAM\n1 HUSB @I1@\n1 SOUR @S2@\n2 PAGE folio 3\n"
                           "0 @S1@ SOUR\n1 TITL Baptisms\n0 @S2@ SOUR\n1 TITL Settlement papers\n"
                           "0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string fam = Page("html/fam/000/fam000001.htm");
    EXPECT_NE(fam.find("<h2>Family<sup class=\"fn\"><a href=\"#src-2\">2</a></sup></h2>"),
              std::string::npos)
        << fam;
    EXPECT_NE(fam.find("<li id=\"src-2\">Settlement papers, folio 3</li>"), std::string::npos)
        << fam;
    modern = 'N';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string classic = Page("html/fam00001.htm");
    EXPECT_NE(
        classic.find("<HR NOSHADE SIZE=1> Family: <A HREF=\"#SRC2\"><FONT SIZE=-1>2</FONT></A>\n"
                     "<A NAME=\"SRC\"></A>"),
        std::string::npos)
        << classic;
    EXPECT_NE(classic.find("2) Settlement papers, folio 3\n"), std::string::npos) << classic;
}

// Pictures of a family (its own OBJE, and one under a citation of its marriage)
// and of a source are on their pages and link back.
TEST_F(BareEventsTest, PicturesOfFamiliesAndSourcesAreOnTheirPages) {
    sources = sourcepages = photos = 'Y';
    privacy = 'N';
    std::string jpeg = testsupport::ReadFile(testsupport::SourceDir() + "/examples/sand1.jpg");
    for (const char *name : {"wedding.jpg", "deed.jpg", "banns.jpg"})
        testsupport::WriteFile(name, jpeg);
    testsupport::WriteFile(
        "tree.ged", "0 HEAD\n1 CHAR UTF-8\n"
                    "0 @I1@ INDI\n1 NAME Tom /Reed/\n1 FAMS @F1@\n"
                    "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 SOUR @S1@\n3 OBJE\n4 FILE banns.jpg\n"
                    "1 OBJE\n2 FILE wedding.jpg\n2 TITL The wedding\n"
                    "0 @S1@ SOUR\n1 OBJE\n2 FILE deed.jpg\n2 TITL Title deed\n"
                    "1 TITL Banns book\n"
                    "0 TRLR\n");
    for (char frame : {'Y', 'N'}) {
        SCOPED_TRACE(frame);
        modern = frame;
        ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
        testsupport::LinkCheckOptions options;
        options.fAnchors = true;
        EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems,
                  std::vector<std::string>{});
        std::string fam = Page(frame == 'Y' ? "html/fam/000/fam000001.htm" : "html/fam00001.htm");
        std::string src = Page(frame == 'Y' ? "html/src/000/src000001.htm" : "html/src00001.htm");
        std::string photo1 =
            Page(frame == 'Y' ? "html/pho/000/pho000001.htm" : "html/pho00001.htm");
        std::string photo3 =
            Page(frame == 'Y' ? "html/pho/000/pho000003.htm" : "html/pho00003.htm");
        EXPECT_NE(src.find("Banns book"), std::string::npos)
            << "the picture's TITL is not the source's";
        if (frame == 'Y') {
            EXPECT_NE(fam.find("<li>Photos: <a href=\"../../pho/000/pho000001.htm\">1</a> <a "
                               "href=\"../../pho/000/pho000002.htm\">2</a></li>"),
                      std::string::npos)
                << fam;
            EXPECT_NE(src.find("pho000003.htm"), std::string::npos) << src;
            EXPECT_NE(photo1.find("../../fam/000/fam000001.htm"), std::string::npos) << photo1;
            EXPECT_NE(photo3.find("../../src/000/src000001.htm"), std::string::npos) << photo3;
        } else {
            EXPECT_NE(fam.find("<HR NOSHADE SIZE=1>PHOTOS: <a href=\"pho00001.htm\">1</a> <a "
                               "href=\"pho00002.htm\">2</a>\n"),
                      std::string::npos)
                << fam;
            EXPECT_NE(src.find("PHOTOS: <A HREF=\"pho00003.htm\">1</A>\n"), std::string::npos);
            EXPECT_NE(photo3.find("Photo for <A HREF=\"src00001.htm\">Banns book</A>"),
                      std::string::npos)
                << photo3;
        }
    }
    // The pictures of a family of the living are neither linked nor given pages.
    privacy = 'Y';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Page("html/fam00001.htm").find("PHOTOS"), std::string::npos);
    EXPECT_FALSE(testsupport::FileExists("html/pho00001.htm"));
    EXPECT_TRUE(testsupport::FileExists("html/pho00003.htm")) << "the source's is no one's";
}

} // namespace
