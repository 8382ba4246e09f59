// The string helpers at their edges: the callers are written against exactly
// these answers (-1 for not found, a text of blanks trimmed to one blank, ...).
#include <gtest/gtest.h>

#include <string>

#include "common/common.h"

TEST(Instr, FindsTheNthOccurrence) {
    // Here o is the number of the occurrence, counted from 1, while want is a position counted
    // from 0. In "John /Smith/" the slashes stand at 5 and 11, so occurrence 2 answers 11 and
    // occurrence 3 answers -1.
    struct Case {
        const char *s, *t;
        int16_t o, want;
    } cases[] = {
        {"TEXTC=000000", "=", 1, 5},
        {"John /Smith/", "/", 2, 11},
        {"John /Smith/", "/", 1, 5},
        {"John /Smith/", "/", 3, -1},
        {"John /Smith/", "X", 1, -1},
        {"ab", "abc", 1, -1}, // longer than s
        {"=value", "=", 1, 0}, // a match at the start answers 0
        {"aaa", "aa", 1, 0},
        {"aaa", "aa", 2, 1}, // occurrences overlap
        {"aaa", "aa", 3, -1},
        {"abc", "", 1, -1}, // an empty text is never found
        {"", "", 1, -1},
        {"abc", "a", 0, -1}, // occurrence 0 or less is never reached
        {"abc", "a", -1, -1},
        {"abc", "c", 1, 2}, // the last start position counts
        {"abc", "abc", 1, 0},
        {"Abc", "a", 1, -1}, // case-sensitive
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.s) + " / " + c.t + " / " + std::to_string(c.o));
        EXPECT_EQ(instr(c.s, c.t, c.o), c.want);
    }
}

TEST(Mid, TakesAtMostLFromB) {
    // Here b is the start position and l the most characters to take. A start at or past the end,
    // such as 6 in "abcdef", gives an empty text, as does a negative start or a length of 0 or
    // less. From 4 only "ef" is left, whatever l allows.
    struct Case {
        int16_t b, l;
        const char *want;
    } cases[] = {
        {2, 3, "cde"}, {4, 10, "ef"}, {0, 6, "abcdef"}, {5, 1, "f"}, {6, 1, ""},
        {7, 1, ""},    {2, 0, ""},    {2, -1, ""},      {-1, 3, ""}, {-32768, 3, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.b) + "," + std::to_string(c.l));
        EXPECT_STREQ(mid("abcdef", c.b, c.l), c.want);
    }
}

TEST(Mid, TheResultAreaIsSharedBetweenCalls) {
    char *first = mid("abcdef", 0, 2);
    EXPECT_STREQ(first, "ab");
    char *second = mid("uvwxyz", 3, 2);
    EXPECT_EQ(first, second);
    // The second call has replaced "ab" under the first pointer. A caller that needs a result
    // beyond the next mid call must copy it.
    EXPECT_STREQ(first, "xy");
    // A result fed back into mid itself still comes out right.
    EXPECT_STREQ(mid(mid("abcdef", 1, 5), 1, 2), "cd");
}

TEST(Mid, LongInputsAreCutAt269) {
    std::string big(1000, 'x');
    // The area of 270 bytes keeps one for the terminating zero. The cut applies to the result, not
    // to the source: from position 900 the remaining 100 characters all arrive.
    EXPECT_EQ(strlen(mid(big.c_str(), 0, 32767)), 269u);
    EXPECT_EQ(strlen(mid(big.c_str(), 900, 32767)), 100u);
    EXPECT_EQ(strlen(mid(big.c_str(), 10, 5)), 5u);
}

TEST(Rtrim, RemovesTrailingBlanksButNeverTheFirstCharacter) {
    // Only the blank is trimmed. A tab or line end stops the trimming, so "Smith \t " loses its
    // last blank and keeps the one before the tab.
    struct Case {
        const char *s, *want;
    } cases[] = {
        {"Smith  ", "Smith"},
        {"   ", " "},
        {"", ""},
        {"Smith\t", "Smith\t"},
        {"a b ", "a b"},
        {" a", " a"},
        {"x", "x"},
        {"Smith\r\n", "Smith\r\n"},
        {" ", " "},
        {"Smith \t ", "Smith \t"},
    };
    for (const Case &c : cases) {
        // The brackets make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("[") + c.s + "]");
        EXPECT_STREQ(rtrim(c.s), c.want);
    }
}

TEST(Ltrim, SkipsLeadingBlanksAndCommas) {
    // Blanks and commas are skipped in any mixture, but only at the front: " , Jr." loses three
    // characters, while "Jr. ," stays whole. A tab ends the skipping.
    struct Case {
        const char *s, *want;
    } cases[] = {
        {" , Jr.", "Jr."},  {",,,", ""},        {"", ""},
        {"Jr. ,", "Jr. ,"}, {"\tJr.", "\tJr."}, {"  ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("[") + c.s + "]");
        EXPECT_STREQ(ltrim(c.s), c.want);
    }
}

TEST(Trim, ResultsOfDifferentHelpersCombine) {
    // Each helper has its own area, so the calls can be nested. mid takes nine characters, " ,
    // Smith ", then rtrim drops the last blank and ltrim the leading " , ".
    EXPECT_STREQ(ltrim(rtrim(mid(" , Smith  x", 0, 9))), "Smith");
    std::string big(400, ' ');
    big += "end";
    EXPECT_STREQ(rtrim(big.c_str()), " "); // cut at 269 blanks, then trimmed
    // ltrim skips before it copies, so the 400 blanks do not count towards the 269 characters,
    // whereas rtrim copies first and never reaches "end".
    EXPECT_STREQ(ltrim(big.c_str()), "end");
    std::string long_word(400, 'w');
    EXPECT_EQ(strlen(ltrim(long_word.c_str())), 269u);
}

TEST(StripPath, KeepsTheNameAfterTheLastSeparator) {
    // Both kinds of slash count, and the last of either decides. A drive colon is no separator, so
    // "D:john.gif" stays whole, and a path ending in a slash leaves an empty name.
    struct Case {
        const char *s, *want;
    } cases[] = {
        {"D:\\photos\\john.gif", "john.gif"},
        {"images/john.gif", "john.gif"},
        {"\\john.gif", "john.gif"},
        {"john.gif", "john.gif"},
        {"D:john.gif", "D:john.gif"},
        {"photos/", ""},
        {"a/b\\c/d.jpg", "d.jpg"},
        {"a\\b/c.jpg", "c.jpg"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.s);
        // StripPath changes its argument in place, so the literal is first copied into writable
        // memory.
        char buf[150];
        TextCopy(buf, c.s);
        StripPath(buf);
        EXPECT_STREQ(buf, c.want);
    }
}

TEST(StripPath, LongNamesAreCutNeverOverrun) {
    // The name after the slash has 300 characters, but it passes through a buffer of 150 bytes
    // inside StripPath, which leaves 149.
    std::string name = "dir/" + std::string(300, 'n');
    std::string buf = name; // the buffer is exactly as large as the text
    StripPath(buf.data());
    EXPECT_EQ(strlen(buf.c_str()), 149u);
    std::string plain(300, 'p');
    std::string same = plain;
    StripPath(same.data()); // no separator: untouched, whatever its length
    EXPECT_EQ(same, plain);
}

TEST(MakeLowercase, LowersAsciiAndTheAnsiCapitals) {
    // An array and not a pointer to a literal, since the letters are changed where they stand.
    char s[] = "JOHN.GIF";
    MakeLowercase(s);
    EXPECT_STREQ(s, "john.gif");
    // The values sit at the edges of the two ranges that are raised by 32: 'A' to 'Z' and 192 to
    // 222. Their neighbours '@', '[', 191 and 223 must stay, while 215 lies inside the second
    // range and becomes 247.
    struct Case {
        unsigned char in, want;
    } cases[] = {
        {'A', 'a'}, {'Z', 'z'}, {'@', '@'}, {'[', '['}, {'a', 'a'}, {192, 224}, {222, 254},
        {223, 223}, {215, 247}, {191, 191}, {224, 224}, {255, 255}, {'0', '0'}, {0x80, 0x80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((int)c.in);
        char one[2] = {(char)c.in, '\0'};
        MakeLowercase(one);
        // Where char is signed, values above 127 are negative, so the result is cast back before
        // it is compared.
        EXPECT_EQ((unsigned char)one[0], c.want);
    }
}
