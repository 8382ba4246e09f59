// Reference numbers and pointer values of GEDCOM lines.
#include <cstring>

#include "conversion/reader/reader_testing.h"
#include "conversion/store/record_numbers.h"

using readertest::ReaderTest;

namespace {

// "I1X2" gives 2 and not 12, since an earlier run of digits is dropped and not joined on. The
// limit is on the value and not on the length: twenty zeros and a 5 still give 5, while
// 2147483648, one above the int32 maximum, gives 0. A 0 therefore stands alike for no digits, a
// zero value and a value that does not fit, and callers can't tell these apart.
TEST(IdentifierDigits, TheLastRunOfDigitsInOneToInt32Max) {
    struct Case {
        const char *id;
        int32_t want;
    } cases[] = {
        {"I12", 12},
        {"F12", 12},
        {"I0012", 12},
        {"12I", 12},
        {"I1X2", 2},
        {"X", 0}, // no digits
        {"", 0},
        {"I0", 0}, // 0 is no number
        {"I0000", 0},
        {"I2147483647", 2147483647},
        {"I2147483648", 0}, // does not fit
        {"I372431381856", 0},
        {"I000000000000000000005", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IdentifierDigits(c.id, strlen(c.id)), c.want);
    }
}

// "@@" counts as an identifier that is found, with length 0, while a single "@" or none counts as
// not found. An "@" after the second has no effect, so the mail address in the NOTE line leaves
// "N1" as it is.
TEST(LineIdentifier, TheTextBetweenTheFirstTwoAts) {
    struct Case {
        const char *line;
        const char *want; // nullptr: no identifier
    } cases[] = {
        {"0 @I12@ INDI", "I12"},
        {"1 HUSB @Abraham_Simpson@", "Abraham_Simpson"},
        {"0 @N1@ NOTE mail me at x@y.z", "N1"},
        {"1 FAMS @@", ""},
        {"1 FAMS @F1", nullptr},
        {"1 FAMS", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const char *id = nullptr;
        size_t len = 0;
        bool found = LineIdentifier(c.line, &id, &len);
        // Has to stop the test on a mismatch: a line wrongly reported as found would otherwise go
        // on to compare a std::string with a null `want`.
        ASSERT_EQ(found, c.want != nullptr);
        if (found) {
            // The identifier is a pointer with a length, so the string is built from exactly `len`
            // characters and not up to a terminator.
            EXPECT_EQ(std::string(id, len), c.want);
        }
    }
}

// Without a first pass (records written by hand) every identifier gives its digits.
TEST_F(ReaderTest, WithoutAMapIdentifiersGiveTheirDigits) {
    // No Read comes before these calls, so there is no map to consult. An identifier without
    // digits and a line without an identifier both end at 0.
    EXPECT_EQ(LineRecordNumber(kKindIndividual, "1 HUSB @I12@"), 12);
    EXPECT_EQ(LineRecordNumber(kKindFamily, "1 FAMS @X@"), 0);
    EXPECT_EQ(LineRecordNumber(kKindFamily, "1 FAMS"), 0);
}

// One expected entry of the map after a read. A `want` of 0 means that the identifier has no
// number, as for VOID.
struct Number {
    RecordKind kind;
    const char *id;
    int32_t want;
};

// Every distinct identifier of a kind gets a number of its own. Digits that give a
// number no other identifier of the kind gives are kept; the rest get fresh numbers
// above the highest kept one, in the order of first appearance (pointers count).
TEST_F(ReaderTest, EveryIdentifierGetsANumberOfItsOwn) {
    // In the case of the same digits, I12 and P12 both give 12, and PERSON1 and I1 both give 1, so
    // none of the four keeps its digits. Only I3 does, and the fresh numbers run from 4 in order
    // of appearance: I12 4, P12 5, PERSON1 6, I1 7. F12 keeps 12 because families are numbered
    // apart from individuals.
    struct Case {
        const char *name;
        // Order in the text matters. In the twelve-digit case the long identifier comes before I5
        // and still gets 6, so fresh numbers can be given out only once the whole file's
        // identifiers are known.
        std::string gedcom;
        std::vector<Number> numbers;
        // One line for each kind that needed fresh numbers, with how many there were and the first
        // of them; a kind that kept all its digits logs nothing.
        std::vector<std::string> logged; // the lines after ">ReadGedcom" up to the counts
    } cases[] = {
        {"ordinary",
         "0 @I1@ INDI\n1 FAMS @F1@\n0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
         "0 @N7@ NOTE x\n0 @S3@ SOUR\n0 @M31@ OBJE\n0 TRLR\n",
         {{kKindIndividual, "I1", 1},
          {kKindIndividual, "I2", 2},
          {kKindFamily, "F1", 1},
          {kKindNote, "N7", 7},
          {kKindSource, "S3", 3},
          {kKindMultimedia, "M31", 31}},
         {}},
        {"zero and zero-padded",
         "0 @I0@ INDI\n1 FAMS @F0@\n0 @I1@ INDI\n0 @I0000@ INDI\n0 @F0@ FAM\n1 HUSB @I0@\n"
         "0 TRLR\n",
         {{kKindIndividual, "I0", 2},
          {kKindIndividual, "I1", 1},
          {kKindIndividual, "I0000", 3},
          {kKindFamily, "F0", 1}},
         {"INDI identifiers given new numbers=2 from 2",
          "FAM identifiers given new numbers=1 from 1"}},
        {"twelve digits",
         "0 @I372431381856@ INDI\n1 FAMS @F372431381857@\n0 @I5@ INDI\n"
         "0 @F372431381857@ FAM\n1 WIFE @I372431381856@\n0 TRLR\n",
         {{kKindIndividual, "I372431381856", 6},
          {kKindIndividual, "I5", 5},
          {kKindFamily, "F372431381857", 1}},
         {"INDI identifiers given new numbers=1 from 6",
          "FAM identifiers given new numbers=1 from 1"}},
        {"words, a pointer before its record",
         "0 @FATHER@ INDI\n1 FAMS @PARENTS@\n0 @PARENTS@ FAM\n1 HUSB @FATHER@\n"
         "1 CHIL @Abraham_Simpson@\n0 @Abraham_Simpson@ INDI\n0 TRLR\n",
         {{kKindIndividual, "FATHER", 1},
          {kKindIndividual, "Abraham_Simpson", 2},
          {kKindFamily, "PARENTS", 1}},
         {"INDI identifiers given new numbers=2 from 1",
          "FAM identifiers given new numbers=1 from 1"}},
        {"same digits in one kind; other kinds keep theirs",
         "0 @I12@ INDI\n0 @I3@ INDI\n0 @P12@ INDI\n1 FAMS @F12@\n0 @F12@ FAM\n"
         "1 CHIL @P12@\n0 @PERSON1@ INDI\n0 @I1@ INDI\n0 TRLR\n",
         {{kKindIndividual, "I12", 4},
          {kKindIndividual, "I3", 3},
          {kKindIndividual, "P12", 5},
          {kKindIndividual, "PERSON1", 6},
          {kKindIndividual, "I1", 7},
          {kKindFamily, "F12", 12}},
         {"INDI identifiers given new numbers=4 from 4"}},
        {"a pointer nothing defines gets a number, and no record",
         "0 @I1@ INDI\n1 FAMS @GONE@\n1 FAMS @F9@\n0 TRLR\n",
         {{kKindFamily, "GONE", 10}, {kKindFamily, "F9", 9}},
         {"FAM identifiers given new numbers=1 from 10"}},
        {"notes, sources and objects",
         "0 @I1@ INDI\n1 NOTE @NOTE_A@\n1 SOUR @SRC@\n1 OBJE @MEDIA@\n0 @NOTE_A@ NOTE x\n"
         "0 @N1@ NOTE y\n0 @SRC@ SOUR\n0 @MEDIA@ OBJE\n0 @M2@ OBJE\n0 TRLR\n",
         {{kKindNote, "NOTE_A", 2},
          {kKindNote, "N1", 1},
          {kKindSource, "SRC", 1},
          {kKindMultimedia, "MEDIA", 3},
          {kKindMultimedia, "M2", 2}},
         {"NOTE identifiers given new numbers=1 from 2",
          "SOUR identifiers given new numbers=1 from 1",
          "OBJE identifiers given new numbers=1 from 3"}},
        {"GEDCOM 7's @VOID@ points at nothing: no link, and no number taken",
         "0 @I1@ INDI\n1 FAMC @VOID@\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @VOID@\n"
         "2 NOTE a child not named\n0 TRLR\n",
         {{kKindIndividual, "VOID", 0}, {kKindFamily, "VOID", 0}, {kKindFamily, "F1", 1}},
         {}},
        {"the highest number is kept: fresh numbers fill what is free from 1",
         "0 @I2147483647@ INDI\n0 @X@ INDI\n0 @I1@ INDI\n0 @Y@ INDI\n0 TRLR\n",
         {{kKindIndividual, "I2147483647", 2147483647},
          {kKindIndividual, "X", 2},
          {kKindIndividual, "I1", 1},
          {kKindIndividual, "Y", 3}},
         {"INDI identifiers given new numbers=2 from 2"}},
    };
    // The cases share one fixture, and each Read reopens the work files. I1 is expected as 1 in
    // the first case and as 7 in a later one, so numbers left over from an earlier read would show
    // up here.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Read(c.gedcom), RC_OK);
        for (const Number &n : c.numbers) {
            SCOPED_TRACE(n.id);
            EXPECT_EQ(RecordNumberOf(n.kind, n.id, strlen(n.id)), n.want);
        }
        std::vector<std::string> from = LogFrom(">ReadGedcom");
        // Without this check a log lacking the stage line would leave `logged` empty and pass the
        // cases that expect no lines.
        ASSERT_FALSE(from.empty());
        std::vector<std::string> logged;
        // Starts at 1 to skip the stage line itself. Whatever else stands before the `strEquals`
        // line is collected, so an unexpected message fails the comparison too.
        for (size_t k = 1; k < from.size() && from[k] != strEquals; ++k) logged.push_back(from[k]);
        EXPECT_EQ(logged, c.logged);
    }
}

// The records land under the numbers: definitions and pointers agree.
TEST_F(ReaderTest, RecordsAndPointersUseTheSameNumbers) {
    // None of these identifiers has usable digits: I0 and F0 give zero, BART has none and the long
    // one does not fit. Each number must therefore come from the map, and a definition or pointer
    // that fell back on digits would miss its record.
    ASSERT_EQ(Read("0 @I0@ INDI\n1 NAME Zero /First/\n1 FAMS @F0@\n"
                   "0 @BART@ INDI\n1 NAME Bart /Simpson/\n1 FAMC @F0@\n"
                   "0 @I372431381856@ INDI\n1 NAME Big /Num/\n1 FAMS @F0@\n"
                   "0 @F0@ FAM\n1 HUSB @I0@\n1 WIFE @I372431381856@\n1 CHIL @BART@\n0 TRLR\n"),
              RC_OK);
    // A bare "@I0@" is enough, as the lookup needs no level or tag in front of the identifier.
    int32_t zero = LineRecordNumber(kKindIndividual, "@I0@");
    int32_t bart = LineRecordNumber(kKindIndividual, "@BART@");
    int32_t big = LineRecordNumber(kKindIndividual, "@I372431381856@");
    int32_t fam = LineRecordNumber(kKindFamily, "@F0@");
    // The individuals get 1, 2 and 3 in file order. The family gets 1 as well, because each kind
    // counts for itself.
    EXPECT_EQ((std::vector<int32_t>{zero, bart, big, fam}), (std::vector<int32_t>{1, 2, 3, 1}));
    EXPECT_STREQ(indvname(zero), "Zero /First/");
    EXPECT_STREQ(indvname(bart), "Bart /Simpson/");
    EXPECT_STREQ(indvname(big), "Big /Num/");
    // The links are checked from both ends: the family's HUSB, WIFE and CHIL lines here, then the
    // FAMS and FAMC lines of the individuals. Child and family positions count from 0.
    EXPECT_EQ(famhusb(fam), zero);
    EXPECT_EQ(famwife(fam), big);
    EXPECT_EQ(famchild(fam, 0), bart);
    EXPECT_EQ(indvfams(zero, 0), fam);
    EXPECT_EQ(indvfamc(bart, 0), fam);
    // Runs on the work files the read has just filled, so it has to come after it.
    EXPECT_EQ(RunStage(ValidateGedcom), RC_OK);
}

// Positions count from 0 at the start of the line, level and tag included. After "2 SOUR " the
// first "@" is at 7, which leaves room for twelve characters before a second "@" at 20, the last
// place accepted. In "1 NOTE see @I3@" the third blank is at 10, before the second "@" at 14, so
// the value is text; in the N1 line it is at 11, after the "@" at 10, and the words that follow do
// no harm.
TEST(ValidateReferenceNumber, PointerOrText) {
    struct Case {
        const char *line;
        int16_t want;
    } cases[] = {
        {"2 SOUR @S5@", 1},
        {"1 NOTE @N1@ with words after", 1},
        {"2 SOUR Parish register", 0},
        {"1 NOTE see @I3@", 0}, // a third blank before the second "@"
        {"2 SOUR @@", 0}, // nothing between the two
        {"2 SOUR @S1", 0}, // no second "@"
        {"2 SOUR abcd@S1@", 0}, // the first "@" at 11
        {"2 SOUR @S123456789012@", 0}, // the second "@" at 21
        {"2 SOUR @S12345678901@", 1}, // the second "@" at 20
        {"2 SOUR", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ValidateReferenceNumber(c.line), c.want);
    }
}

} // namespace
