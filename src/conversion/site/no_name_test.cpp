// People without a name on a modern site: a heading, a title or a link never
// stands empty (SNONAME in its place), and the structured data names nobody by
// blanks.
#include <regex>

#include "conversion/site/site_testing.h"
#include "testsupport/run_settings.h"

using namespace sitetest;

namespace {

// Converts a small family to a modern site and searches the written pages for gaps left by missing
// names. I1 has no NAME line and I5 a blank one, while I3 has only a surname and I4 only a given
// name.
const char kNoNames[] = "0 HEAD\n1 CHAR UTF-8\n"
                        "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n"
                        "0 @I2@ INDI\n1 NAME Ann /Lee/\n1 FAMS @F1@\n"
                        "0 @I3@ INDI\n1 NAME /Lee/\n1 FAMC @F1@\n"
                        "0 @I4@ INDI\n1 NAME Bob\n1 FAMC @F1@\n"
                        "0 @I5@ INDI\n1 NAME / /\n1 FAMC @F1@\n"
                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                        "1 CHIL @I5@\n0 TRLR\n";

TEST(NoName, HeadingsTitlesAndLinksAreNeverBlankOnAModernSite) {
    testsupport::ScratchDir dir;
    setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
    testsupport::UseRunSettings("n.ged");
    modern = descendants = pedigreeall = 'Y';
    TextCopy(siteurl, "https://example.org/t/");
    testsupport::WriteFile("n.ged", kNoNames);
    ASSERT_EQ(CreateKinloom(), RC_OK);
    // The first alternative finds headings cut off after a joining word, as in "Ann Lee and
    // </h1>"; the later ones find empty links, blank or space-led names in the structured data,
    // and two spaces before a quote.
    const std::regex blank("<(h1|title)>[^<]*(For|of|and) *</\\1>|<h1> *</h1>|<title> *</title>|"
                           "<a [^>]*> *</a>|\"name\":\" *\"|\"name\":\" |  \"");
    bool fNoNameShown = false;
    for (const std::string &rel : testsupport::ListFiles("html")) {
        // The length test comes first because size() - 4 would wrap round for a shorter name.
        if (rel.size() < 4 || rel.substr(rel.size() - 4) != ".htm") continue;
        std::string page = Page("html/" + rel);
        std::smatch m;
        EXPECT_FALSE(std::regex_search(page, m, blank)) << rel << ": " << m.str();
        fNoNameShown = fNoNameShown || Contains(page, "[no name]");
    }
    // Without this check the search would also pass if the nameless people were simply left out.
    EXPECT_TRUE(fNoNameShown);
    std::string family = Page("html/fam/000/fam000001.htm");
    EXPECT_TRUE(Contains(family, "<h1>[no name] and Ann Lee</h1>")) << family;
    EXPECT_TRUE(Contains(family, "\"name\":\"Lee\"")) << family;
    EXPECT_TRUE(Contains(family, "\"name\":\"Bob\"")) << family;
    unsetenv("SOURCE_DATE_EPOCH");
    ResetKinloomState();
}

} // namespace
