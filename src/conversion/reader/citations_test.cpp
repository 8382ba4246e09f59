// What the reader stores as citation lines: every SOUR line of a name, birth,
// death, marriage or fact, in the order of the file, with its PAGE and TEXT,
// each continuation line joined to its own value only; none of an event under
// RESN; with `facts` 'N' the same lines for the record's own events.
#include <string>
#include <vector>

#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

// The citation lines of individual 1 (or family 1): "of:source|page|text", a
// citation given as text with its words for its source.
std::vector<std::string> Citations(bool fFamily) {
    std::vector<std::string> out;
    for (int32_t k = 1;; ++k) {
        const citation *c = fFamily ? famcitation(1, k) : indvcitation(1, k);
        if (!c) break;
        std::string of =
            c->of == kCitedFact ? "f" + std::to_string(c->factline) : std::to_string(c->of);
        out.push_back(of + ":" + (c->sourceno ? std::to_string(c->sourceno) : c->words) + "|" +
                      c->page + "|" + c->text);
    }
    return out;
}

const char kHead[] = "0 HEAD\n1 CHAR ANSI\n0 @S7@ SOUR\n1 TITL Register\n";

TEST_F(ReaderTest, EveryCitationOfANameAndAnEventInTheOrderOfTheFile) {
    struct Case {
        const char *what, *lines;
        std::vector<std::string> want;
    } cases[] = {
        {"several citations of the name, at level 1 and below the NAME",
         "1 NAME A /B/\n2 SOUR @S7@\n3 PAGE n1\n2 SOUR @S9@\n1 SOUR @S8@\n",
         {"21:7|n1|", "21:9||", "21:8||"}},
        {"several citations of the birth, pointers and text",
         "1 BIRT\n2 DATE 1800\n2 SOUR @S7@\n3 PAGE b1\n2 SOUR Parish book\n3 CONC  of Leeds\n"
         "2 SOUR @S7@\n3 PAGE b2\n",
         {"24:7|b1|", "24:Parish book of Leeds||", "24:7|b2|"}},
        {"PAGE and TEXT each take their own continuation; a _FOOT's go nowhere",
         "1 DEAT\n2 SOUR @S7@\n3 PAGE Pages\n4 CONC  196-206\n3 _FOOT Women of the\n4 CONC  "
         "Ui Dunlainge\n4 CONT genealogist\n3 DATA\n4 TEXT Died at\n5 CONT Kildare\n",
         {"28:7|Pages 196-206|Died at Kildare"}},
        {"a RESN under the event keeps its citations off, before or after them",
         "1 BIRT\n2 SOUR @S7@\n2 RESN privacy\n1 DEAT\n2 RESN confidential\n2 SOUR @S7@\n"
         "1 SOUR @S8@\n",
         {"21:8||"}},
    };
    for (char f : {'N', 'Y'}) {
        facts = f;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " facts=" + f);
            ASSERT_EQ(Read(std::string(kHead) + "0 @I1@ INDI\n" + c.lines + "0 TRLR\n"), RC_OK);
            EXPECT_EQ(Citations(false), c.want);
        }
    }
}

TEST_F(ReaderTest, CitationsOfFactsAndOfTheMarriage) {
    facts = 'Y';
    ASSERT_EQ(Read(std::string(kHead) +
                   "0 @I1@ INDI\n1 OCCU Farmer\n2 SOUR @S7@\n1 RESI\n2 RESN privacy\n"
                   "2 SOUR @S8@\n1 CHR\n2 SOUR @S9@\n3 PAGE c\n2 SOUR Bible\n"
                   "0 @F1@ FAM\n1 MARR\n2 SOUR @S7@\n2 SOUR @S8@\n1 DIV\n2 SOUR @S9@\n"
                   "1 SOUR @S7@\n0 TRLR\n"),
              RC_OK);
    // The restricted residence is no fact line: the christening is line 2.
    EXPECT_EQ(Citations(false), (std::vector<std::string>{"f1:7||", "f2:9|c|", "f2:Bible||"}));
    // The family's own SOUR at level 1 cites the family record itself.
    EXPECT_EQ(Citations(true), (std::vector<std::string>{"86:7||", "86:8||", "f1:9||", "2:7||"}));
}

TEST_F(ReaderTest, SourceRecordsKeepAuthorAndPublicationAndTheUntitledAreStored) {
    ASSERT_EQ(Read("0 HEAD\n1 CHAR ANSI\n0 @S1@ SOUR\n1 AUTH Bureau\n2 CONC  of Census\n"
                   "1 TITL Census 1900\n1 PUBL Washington\n2 CONT 1901\n"
                   "0 @S2@ SOUR\n1 AUTH Kate Jones\n0 @S3@ SOUR\n1 NOTE nothing else\n"
                   "0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n"),
              RC_OK);
    EXPECT_STREQ(sourcename(1), "Census 1900");
    EXPECT_STREQ(sourceauthor(1), "Bureau of Census");
    EXPECT_STREQ(sourcepubl(1), "Washington 1901");
    EXPECT_STREQ(sourcename(2), "");
    EXPECT_STREQ(sourceauthor(2), "Kate Jones");
    EXPECT_STREQ(sourceauthor(3), "");
}

} // namespace
