// What the reader stores as fact lines with `facts` 'Y': which lines are facts,
// their values, dates, places, types and citation lines with their PAGEs, and that
// a fact's NOTE and OBJE still reach the record; with 'N' no fact line at all.
#include <algorithm>
#include <string>
#include <vector>

#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

// The citations of fact line `line` of individual 1 (or family 1), as
// "source:page," each (a citation given as text shows its words).
std::string FactCitations(bool fFamily, int32_t line) {
    // Walks the owner's whole citation list, which events and facts share, up to the first null;
    // the list's order gives the order in the string.
    std::string s;
    for (int32_t k = 1;; ++k) {
        const citation *c = fFamily ? famcitation(1, k) : indvcitation(1, k);
        if (!c) break;
        // A citation of a name, birth, death or marriage belongs to no fact line, so `of` is
        // tested as well as the number.
        if (c->of != kCitedFact || c->factline != line) continue;
        s += (c->sourceno ? std::to_string(c->sourceno) : std::string(c->words)) + ":" + c->page +
             ",";
    }
    return s;
}

// The fact lines of individual 1 (or family 1), as "kind|type|value|date|place|
// source:page,...".
std::vector<std::string> FactLines(bool fFamily) {
    std::vector<std::string> out;
    // The position asked for here is also the number the line's citations carry: the reader counts
    // a fact only when it writes it, so a restricted fact or an event without details leaves no
    // gap.
    for (int32_t line = 1;; ++line) {
        const fact *f = fFamily ? famfact(1, line) : indvfact(1, line);
        if (!f) break;
        std::string s = std::to_string(f->kind) + "|" + f->type + "|" + f->value + "|" + f->date +
                        "|" + f->place + "|";
        out.push_back(s + FactCitations(fFamily, line));
    }
    return out;
}

// Ends inside the record of individual 1, so a test can go on with level-1 lines at once. Only
// source 7 has a record here; a citation of @S9@ still shows its number.
const char kHead[] = "0 HEAD\n1 CHAR ANSI\n0 @S7@ SOUR\n1 TITL Register\n0 @I1@ INDI\n";

TEST_F(ReaderTest, FactLinesOfAnIndividual) {
    struct Case {
        const char *what, *lines;
        std::vector<std::string> want;
    } cases[] = {
        {"a title at level 1 is a fact, a photo's title is not",
         "1 TITL King of England\n2 DATE 1066\n1 OBJE\n2 TITL Portrait\n",
         {"108||King of England|1066||"}},
        {"Y only says that the event took place, also after a three-letter tag",
         "1 CHR Y\n1 BURI Y\n2 PLAC At sea\n1 CHR\n",
         {"101|||||", "104||||At sea|", "101|||||"}},
        {"the address stands before the place; TYPE is kept",
         "1 EVEN Arrived\n2 TYPE Voyage\n2 PLAC Boston\n2 ADDR Long Wharf\n2 DATE 1850\n",
         {"116|Voyage|Arrived|1850|Long Wharf, Boston|"}},
        {"every citation, each with its PAGE and its continuation",
         "1 OCCU Farmer\n2 SOUR @S7@\n3 PAGE p. 4\n4 CONC 5\n2 SOUR Census\n2 SOUR @S7@\n"
         "2 SOUR @S9@\n",
         {"106||Farmer|||7:p. 45,Census:,7:,9:,"}},
        {"CONC and CONT continue the value; deeper DATE and PLAC lines are not the fact's",
         "1 EDUC Grammar\n2 CONC  school\n2 CONT and college\n2 SOUR @S7@\n3 DATE 1901\n"
         "3 PLAC Leeds\n",
         {"109||Grammar school and college|||7:,"}},
        {"citations of name, birth and death are no fact lines",
         "1 SOUR @S7@\n2 PAGE n1\n1 BIRT\n2 SOUR @S7@\n3 PAGE b1\n2 SOUR @S7@\n3 PAGE b2\n"
         "1 DEAT\n2 SOUR Town book\n1 RELI Quaker\n",
         {"110||Quaker|||"}},
        {"family tags and unknown tags are no facts of a person",
         "1 DIV\n1 _MILT Navy\n1 MARB\n2 DATE 1900\n",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        facts = 'Y';
        // The NAME comes first because the first one goes to the record's own rules; a later NAME
        // would open a fact and add a line to the result.
        ASSERT_EQ(Read(std::string(kHead) + "1 NAME A /B/\n" + c.lines + "0 TRLR\n"), RC_OK);
        EXPECT_EQ(FactLines(false), c.want);
    }
}

TEST_F(ReaderTest, FactLinesOfAFamily) {
    facts = 'Y';
    // The first MARR opens a details-only fact. Its DATE and SOUR go on to the family's own rules,
    // and as it has no value, type, cause, age or agency it is dropped on closing. CHR is no
    // family fact, so it adds nothing either.
    ASSERT_EQ(Read(std::string(kHead) +
                   "0 @F1@ FAM\n1 ENGA\n2 DATE 1846\n1 MARR\n2 DATE 1847\n2 SOUR @S7@\n"
                   "3 PAGE m7\n1 DIV\n2 PLAC Leeds\n1 EVEN\n2 TYPE Separation\n1 CHR\n"
                   "1 MARS\n2 SOUR @S7@\n0 TRLR\n"),
              RC_OK);
    // MARS is the fourth line written, after ENGA, DIV and EVEN, so its citation carries factline
    // 4; the marriage's citation appears in none of them.
    EXPECT_EQ(FactLines(true), (std::vector<std::string>{"121|||1846||", "120||||Leeds|",
                                                         "126|Separation||||", "125|||||7:,"}));
    EXPECT_STREQ(fammarrieddate(1), "1847");
    EXPECT_EQ(fammsourceno(1), 7);
}

TEST_F(ReaderTest, AFactsNoteAndPhotoReachTheRecordAndBirthStaysAsItWas) {
    // The record's own fields must come out the same under both options; only the fact lines and
    // their count in the log differ.
    for (char option : {'Y', 'N'}) {
        SCOPED_TRACE(option);
        facts = option;
        ASSERT_EQ(Read(std::string(kHead) +
                       "1 NAME A /B/\n1 BIRT\n2 DATE 1800\n2 SOUR @S7@\n3 PAGE p1\n2 PLAC Lost\n"
                       "1 EVEN\n2 NOTE Note of the event\n3 CONT second line\n2 OBJE\n"
                       "3 FILE pics/Event.JPG\n1 OCCU Smith\n0 TRLR\n"),
                  RC_OK);
        EXPECT_STREQ(indvbirthdate(1), "1800");
        EXPECT_STREQ(indvbirthplace(1), ""); // after a SOUR pointer, as ever
        EXPECT_EQ(indvbsourceno(1), 7);
        // The CONT stands two levels below the EVEN, so it continues the note and never joins the
        // fact's value.
        EXPECT_STREQ(inote(1, 1), "Note of the event");
        EXPECT_STREQ(inote(1, 2), "second line");
        EXPECT_STREQ(photofilename(1), "event.jpg");
        // The two are EVEN, kept although its value is empty, and OCCU; the first birth yields
        // none.
        EXPECT_EQ(FactLines(false).size(), option == 'Y' ? 2u : 0u);
        std::vector<std::string> log = LogFrom(">ReadGedcom");
        // Counts log lines equal to the whole text, so another number of fact lines would give 0.
        EXPECT_EQ(std::count(log.begin(), log.end(), "Ind Fact lines Written=2"),
                  option == 'Y' ? 1 : 0);
    }
}

} // namespace
