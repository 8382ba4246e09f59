// The three character tables, byte by byte, and the examples the names index
// and the GEDCOM reader rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/common.h"

// "{E2}e" stands for the byte E2 followed by e, so that cases stay readable.
static std::string Bytes(const char *text) {
    std::string out;
    for (const char *p = text; *p; ++p) {
        if (*p == '{' && p[1] && p[2] && p[3] == '}') {
            out += (char)std::stoi(std::string(p + 1, 2), nullptr, 16);
            p += 3;
        } else {
            out += *p;
        }
    }
    return out;
}

static std::string Ibmpc(std::string s) {
    ConvertIbmpcToAnsi(s.data());
    return s;
}

static std::string Ansel(const std::string &s) {
    char buf[270] = {};
    TextCopy(buf, s.c_str());
    ConvertAnselToAnsi(buf);
    return buf;
}

TEST(IbmpcToAnsi, ConvertsExactlyTheFortyListedBytes) {
    const std::map<int, int> table = {
        {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
        {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF},
        {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6},
        {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9},
        {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x9B, 0xF8}, {0x9C, 0xA3}, {0x9D, 0xD8},
        {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1},
        {0xA6, 0xAA}, {0xA7, 0xBA}, {0xE1, 0xDF}, {0xEC, 0xF8},
    };
    ASSERT_EQ(table.size(), 40u);
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        auto it = table.find(b);
        int want = it == table.end() ? b : it->second;
        EXPECT_EQ((unsigned char)Ibmpc(std::string(1, (char)b))[0], want);
    }
}

TEST(IbmpcToAnsi, Examples) {
    EXPECT_EQ(Ibmpc(Bytes("Ren{82} L{9B}k {9E}")), Bytes("Ren{E9} L{F8}k {9E}"));
    EXPECT_EQ(Ibmpc(""), "");
}

TEST(AnselToAnsi, ConvertsTheSingleBytes) {
    const std::map<int, int> table = {
        {0xA4, 0xDE}, {0xA5, 0xC6}, {0xA6, 0x8C}, {0xA8, 0xB7}, {0xAB, 0xB1}, {0xB2, 0xF8},
        {0xB4, 0xFE}, {0xB5, 0xE6}, {0xB6, 0x9C}, {0xB9, 0xA3}, {0xBA, 0xF0}, {0xBE, 0x7F},
        {0xC0, 0xB0}, {0xC3, 0xA9}, {0xC5, 0xBF}, {0xC6, 0xA1},
    };
    const std::string marks = "\xE1\xE2\xE3\xE4\xE8\xEA\xF0\xFC";
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Followed by a blank so that a mark, which no blank combines with, stays too.
        std::string out = Ansel(std::string(1, (char)b) + " x");
        auto it = table.find(b);
        int want = it == table.end() ? b : it->second;
        EXPECT_EQ((unsigned char)out[0], want);
        EXPECT_EQ(out.substr(1), " x");
    }
}

TEST(AnselToAnsi, CombinesEachMarkWithItsLetters) {
    struct Case {
        unsigned char mark;
        const char *bases, *results;
    } cases[] = {
        {0xE1, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
        {0xE2, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
        {0xE3, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
        {0xE4, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
        {0xE8, "AEIOUaeiouy", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
        {0xEA, "Aa", "\xC5\xE5"},
        {0xF0, "Cc", "\xC7\xE7"},
        {0xFC, "Oo", "\xD8\xF8"},
    };
    int combined = 0;
    for (const Case &c : cases) {
        for (int letter = 1; letter < 256; ++letter) {
            SCOPED_TRACE(std::to_string(c.mark) + "+" + std::to_string(letter));
            std::string in = {'<', (char)c.mark, (char)letter, '>'};
            std::string out = Ansel(in);
            const char *base = letter < 128 ? strchr(c.bases, letter) : nullptr;
            if (base) {
                EXPECT_EQ(out, std::string("<") + c.results[base - c.bases] + ">");
                ++combined;
            } else {
                EXPECT_EQ(out, in); // the pair stays as it is
            }
        }
    }
    EXPECT_EQ(combined, 55);
}

TEST(AnselToAnsi, Examples) {
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"Ren{E2}e", "Ren{E9}"},
        {"{E2}Emile", "{C9}mile"},
        {"{E9}s", "{E9}s"},         // a mark the table does not list
        {"{E2}s", "{E2}s"},         // a listed mark with a letter it does not take
        {"{E8}1", "{E8}1"},         // ... or a digit
        {"Caf{E2}", "Caf{E2}"},     // a mark at the very end stays
        {"{E2}{E2}e", "{E2}{E2}e"}, // the unmatched pair is one unit
        {"{E2}{A5}", "{E2}{A5}"},
        {"{E8}{E2}e", "{E8}{E2}e"},
        {"M{E8}ullers {B5}", "M{FC}llers {E6}"},
        {"{F0}c{FC}O{EA}a", "{E7}{D8}{E5}"},
        {"Plain text, no marks", "Plain text, no marks"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Ansel(Bytes(c.in)), Bytes(c.want));
    }
    std::string line = Bytes("a{E2}e");
    EXPECT_EQ(Ansel(line).size(), line.size() - 1); // one character shorter
}

TEST(AnselToAnsi, ALongTextIsCutNeverOverrun) {
    std::string in(400, 'x');
    std::string buf = in;
    ConvertAnselToAnsi(buf.data());
    EXPECT_EQ(strlen(buf.c_str()), 269u);
    std::string m = std::string(267, 'x') + Bytes("{E2}e"); // 269 characters
    ConvertAnselToAnsi(m.data());
    EXPECT_EQ(strlen(m.c_str()), 268u);
    EXPECT_EQ((unsigned char)m[267], 0xE9);
}

TEST(NormalizeSpecialAnsiChars, Examples) {
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"M{FC}ller", "Muller"},
        {"Strau{DF}", "StrauSS"},
        {"{C6}r{F8}", "[ro"},
        {"{C5}se", "]se"},
        {"{C6}bel{F8}{DF}{E9}", "[beloSSe"},
        {"{D7}{F7}{FE}", "{D7}{F7}{FE}"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NormalizeSpecialAnsiChars(Bytes(c.in).c_str()), Bytes(c.want));
    }
    EXPECT_GT(strcmp(NormalizeSpecialAnsiChars("\xC5se"), "Zimmer"), 0);
}

TEST(NormalizeSpecialAnsiChars, EveryByte) {
    const char *upper = "AAAAA][CEEEEIIIIDNOOOOO\xD7\\UUUUYbS";   // C0 to DF
    const char *lower = "aaaaaaaceeeeiiiionooooo\xF7ouuuuy\xFEy"; // E0 to FF, E6 apart
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string want(1, (char)b);
        if (b == 0xB5)
            want = "u";
        else if (b == 0xDF)
            want = "SS";
        else if (b == 0xE6)
            want = "ae";
        else if (b >= 0xC0 && b <= 0xDE)
            want = std::string(1, upper[b - 0xC0]);
        else if (b >= 0xE0)
            want = std::string(1, lower[b - 0xE0]);
        std::string in(1, (char)b);
        EXPECT_EQ(NormalizeSpecialAnsiChars(in.c_str()), want);
    }
}

TEST(NormalizeSpecialAnsiChars, LongResultsAreCutAt269) {
    std::string sharp(200, '\xDF'); // 400 characters once expanded
    char *out = NormalizeSpecialAnsiChars(sharp.c_str());
    EXPECT_EQ(strlen(out), 269u);
    EXPECT_EQ(std::string(out), std::string(269, 'S'));
    std::string plain(500, 'p');
    EXPECT_EQ(strlen(NormalizeSpecialAnsiChars(plain.c_str())), 269u);
}
