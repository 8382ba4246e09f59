// Reference numbers and pointer values of GEDCOM lines.
#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

TEST_F(ReaderTest, DecodeValueTakesTheDigitsBeforeTheSecondAt) {
    struct Case {
        const char *line;
        int32_t want;
    } cases[] = {
        {"0 @I12@ INDI", 12},
        {"1 FAMS @F12@", 12},
        {"1 HUSB @I12@", 12},
        {"0 @I0012@ INDI", 12},
        {"0 @12I@ INDI", 12},
        {"0 @I1X2@ INDI", 2},
        {"1 HUSB @X@", 1}, // the level digit
        {"@X@", 0},
        {"1 FAMS", 0},
        {"1 FAMS @F1", 0},
        {"", 0},
        {"0 @I2147483647@ INDI", 2147483647},
        {"0 @I000000000000000000005@ INDI", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(decode_value(c.line), c.want);
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ReaderTest, ReferenceNumberOutOfRangeGives0AndALogLine) {
    EXPECT_EQ(decode_value("0 @I2147483648@ INDI"), 0);
    EXPECT_EQ(LogLines().back(), "Reference number out of range: 0 @I2147483648@ INDI");
    std::string line = "1 FAMS @F" + std::string(250, '9') + "@";
    EXPECT_EQ(decode_value(line.c_str()), 0);
    std::string logged = LogLines().back();
    EXPECT_EQ(logged.size(), 255u);
    EXPECT_EQ(logged.rfind("Reference number out of range: 1 FAMS @F999", 0), 0u);
}

TEST_F(ReaderTest, OutOfRangeRecordNumberIsLoggedOnceAndStoredAs0) {
    ASSERT_EQ(Read("0 @I99999999999@ INDI\n1 NAME Big /Num/\n"
                   "0 @I2147483647@ INDI\n1 NAME Max /Num/\n0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(readindvrec(1), 0);
    individual big;
    readindv(0, &big); // slot 0 holds it
    EXPECT_STREQ(big.name, "Big /Num/");
    EXPECT_EQ(readindvrec(2), 2147483647);
    EXPECT_STREQ(indvname(2147483647), "Max /Num/");
    int logged = 0;
    for (const std::string &l : LogLines())
        logged += l == "Reference number out of range: 0 @I99999999999@ INDI";
    EXPECT_EQ(logged, 1);
}

TEST(ValidateReferenceNumber, PointerOrText) {
    struct Case {
        const char *line;
        int16_t want;
    } cases[] = {
        {"2 SOUR @S5@", 1},
        {"1 NOTE @N1@ with words after", 1},
        {"2 SOUR Parish register", 0},
        {"1 NOTE see @I3@", 0},        // a third blank before the second "@"
        {"2 SOUR @@", 0},              // nothing between the two
        {"2 SOUR @S1", 0},             // no second "@"
        {"2 SOUR abcd@S1@", 0},        // the first "@" at 11
        {"2 SOUR @S123456789012@", 0}, // the second "@" at 21
        {"2 SOUR @S12345678901@", 1},  // the second "@" at 20
        {"2 SOUR", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ValidateReferenceNumber(c.line), c.want);
    }
}

} // namespace
