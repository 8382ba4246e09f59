// The bounded text helpers that fill every fixed field: they cut at the
// capacity, always terminate, and never cut a character reference in two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common.h"

TEST(TextCopy, CutsAtTheCapacityAndNeverWritesPastIt) {
    for (size_t len = 0; len < 40; ++len) {
        SCOPED_TRACE(len);
        std::string src(len, 'a');
        char buf[16 + 4];
        memset(buf, '#', sizeof buf);
        TextCopy(buf, 16, src.c_str());
        EXPECT_EQ(strlen(buf), std::min(len, (size_t)15));
        for (size_t i = 16; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#');
    }
    char one[1] = {'x'};
    TextCopy(one, "abc");
    EXPECT_EQ(one[0], '\0');
    char buf[8];
    TextCopy(buf, nullptr);
    EXPECT_STREQ(buf, "");
}

TEST(TextCopy, NeverSplitsACharacterReference) {
    struct Case {
        const char *src;
        size_t cap;
        const char *want;
    } cases[] = {
        {"Ren&#233;", 10, "Ren&#233;"}, // fits whole
        {"Ren&#233;", 9, "Ren"}, // would be cut inside: stops before it
        {"Ren&#233;", 5, "Ren"},
        {"Ren&#233;", 4, "Ren"},
        {"Ren&#233;", 3, "Re"},
        {"Ren&#233;x", 10, "Ren&#233;"},
        {"a&eacute;b", 5, "a"},
        {"a&#x1F600;b", 8, "a"},
        {"a & b", 4, "a &"}, // a bare ampersand is no reference
        {"x&T;y", 4, "x"}, // a named reference
        {"AT&T rocks", 4, "AT&"}, // no ';' follows: no reference
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.src) + " in " + std::to_string(c.cap));
        char buf[32];
        memset(buf, '#', sizeof buf);
        TextCopy(buf, c.cap, c.src);
        EXPECT_STREQ(buf, c.want);
        for (size_t i = c.cap; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#');
    }
}

TEST(TextAppend, AppendsWithinTheCapacity) {
    char buf[9] = "Ren";
    TextAppend(buf, "&#233; Smith");
    EXPECT_STREQ(buf, "Ren"); // the reference would not fit whole
    TextAppend(buf, "&#233;");
    EXPECT_STREQ(buf, "Ren"); // 8 characters would fit, 9 do not
    TextAppend(buf, "ata");
    EXPECT_STREQ(buf, "Renata");
    TextAppend(buf, "xyzxyz");
    EXPECT_STREQ(buf, "Renataxy");
    TextAppend(buf, "more");
    EXPECT_STREQ(buf, "Renataxy");
    char fits[10] = "Ren";
    TextAppend(fits, "&#233;");
    EXPECT_STREQ(fits, "Ren&#233;");
}

TEST(TextCopyN, TakesAtMostNBytes) {
    char buf[10];
    TextCopyN(buf, sizeof buf, "abcdef", 3);
    EXPECT_STREQ(buf, "abc");
    TextCopyN(buf, sizeof buf, "abcdefghijklmn", 50);
    EXPECT_STREQ(buf, "abcdefghi");
    TextCopyN(buf, sizeof buf, "ab", 0);
    EXPECT_STREQ(buf, "");
}

TEST(TextCopyN, LooksAtNoByteBeyondTheNTaken) {
    // A field read from disk need not end with a zero: only its n bytes count.
    const char raw[] = {'a', 'b', '&', '#', '2', '3', '3', '3'};
    std::vector<char> field(raw, raw + sizeof raw); // exactly 8 bytes on the heap
    char buf[5];
    TextCopyN(buf, sizeof buf, field.data(), field.size());
    EXPECT_STREQ(buf, "ab&#");
    std::vector<char> named = {'x', 'y', '&', 'a', 'm', 'p'};
    TextCopyN(buf, sizeof buf, named.data(), named.size());
    EXPECT_STREQ(buf, "xy&a");
    std::vector<char> whole = {'x', '&', '#', '5', ';', 'y', 'z'};
    char six[6];
    TextCopyN(six, sizeof six, whole.data(), whole.size());
    EXPECT_STREQ(six, "x&#5;");
    TextCopyN(buf, sizeof buf, whole.data(), whole.size());
    EXPECT_STREQ(buf, "x"); // "&#5;" would be split
}

TEST(TextFormat, AlwaysTerminates) {
    char buf[8];
    TextFormat(buf, sizeof buf, "%s-%d", "abcdef", 12345);
    EXPECT_STREQ(buf, "abcdef-");
}
