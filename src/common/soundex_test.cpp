// The Soundex codes of the pages, including where they differ from American
// Soundex (H and W separate, non-letters separate, first character kept).
#include <gtest/gtest.h>

#include <string>

#include "common/common.h"

// Worked through: in "Pfister" the P stores digit 1 at position 0, f repeats 1 and is skipped,
// then s, t and r give 236. In "Ashcraft" the h clears the last digit, so s and c both count and
// give 22.
TEST(Soundex, CodesTheTableOfNames) {
    struct Case {
        const char *name, *want;
    } cases[] = {
        {"Smith", "(S530)"},
        {"smith", "(S530)"},
        {"Ashcraft", "(A226)"},
        {"Burroughs", "(B622)"},
        {"Pfister", "(P236)"},
        {"Tymczak", "(T522)"},
        {"Jackson", "(J250)"},
        {"Lloyd", "(L300)"},
        {"Honeyman", "(H555)"},
        {"Lee", "(L000)"},
        {"Wu", "(W000)"},
        {"Van Dyke", "(V532)"},
        {"O'Brien", "(O165)"},
        {" ", "( 000)"},
        {"", ""},
        {"B", "(B000)"},
        {"Bb", "(B000)"},
        {"Abba", "(A100)"},
        {"1Smith", "(1253)"},
        {"\xC4mil", "(\xC4"
                    "540)"}, // an accented first letter stays
        {"M\xFCller", "(M460)"},
        {"Schwarzenegger", "(S625)"},
        {"Gauss", "(G200)"},
        {"S-S", "(S200)"},
        {"ab", "(A100)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Soundex(c.name), c.want);
    }
}

TEST(Soundex, NullGivesAnEmptyText) {
    // The result area is emptied before the null check, so the answer is "" even when an earlier
    // call left a code there.
    EXPECT_STREQ(Soundex(nullptr), "");
}

// B, r, z and the c after the e fill the four positions as 1, 6, 2, 2, so the scan stops at the
// fifth letter and the 80 added k's are never read.
TEST(Soundex, ALongSurnameCodesOnlyFourPositions) {
    std::string name = "Brzeczyszczykiewicz" + std::string(80, 'k');
    ASSERT_EQ(name.size(), 99u);
    char *code = Soundex(name.c_str());
    EXPECT_STREQ(code, "(B622)");
    EXPECT_EQ(strlen(code), 6u);
}

TEST(Soundex, TheResultAreaIsReusedByTheNextCall) {
    char *first = Soundex("Smith");
    char *second = Soundex("Lee");
    // Equal pointers show that a caller who needs two codes at once must copy the first before
    // asking for the second.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "(L000)");
}
