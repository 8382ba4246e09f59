// The three character tables, byte by byte, and the examples the names index
// and the GEDCOM reader rely on.
#include <gtest/gtest.h>

#include <iconv.h>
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

// A byte of `from` as code page 1252, by the C library's converter: an
// independent source for the tables; -1 when the character has no 1252 byte.
static int ByIconv(const char *from, const std::string &in) {
    iconv_t cd = iconv_open("CP1252", from);
    if (cd == (iconv_t)-1) return -2;
    std::string src = in;
    char out[8] = {};
    char *ip = src.data(), *op = out;
    size_t il = src.size(), ol = sizeof out;
    size_t n = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (n == (size_t)-1 || op - out != 1) return -1;
    return (unsigned char)out[0];
}

// The PC letters the reader converts; every other byte stays as it is.
TEST(IbmpcToAnsi, ConvertsTheFortyPcLettersAsCodePage850Does) {
    const std::string listed = "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D"
                               "\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B"
                               "\x9C\x9D\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xE1\xEC";
    ASSERT_EQ(listed.size(), 40u);
    ASSERT_EQ(ByIconv("IBM850", "\x80"), 0xC7) << "the C library lacks code page 850";
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string one(1, (char)b);
        int want = b;
        if (b == 0xEC)
            want = 0xF8; // the slashed o of the Nordic PC sets, written where 850 has y acute
        else if (listed.find((char)b) != std::string::npos)
            want = ByIconv("IBM850", one);
        ASSERT_GT(want, 0);
        EXPECT_EQ((unsigned char)Ibmpc(one)[0], want);
    }
}

TEST(IbmpcToAnsi, Examples) {
    EXPECT_EQ(Ibmpc(Bytes("Ren{82} L{9B}k {9E}")), Bytes("Ren{E9} L{F8}k {9E}"));
    EXPECT_EQ(Ibmpc(""), "");
}

// ANSEL's letters by their names, each turned into its 1252 byte by the C library.
TEST(AnselToAnsi, ConvertsTheSingleBytes) {
    const std::map<int, const char *> letters = {
        {0xA4, "Þ"}, {0xA5, "Æ"}, {0xA6, "Œ"}, {0xA8, "·"}, {0xAB, "±"}, {0xB2, "ø"},
        {0xB4, "þ"}, {0xB5, "æ"}, {0xB6, "œ"}, {0xB9, "£"}, {0xBA, "ð"}, {0xBE, "\x7F"},
        {0xC0, "°"}, {0xC3, "©"}, {0xC5, "¿"}, {0xC6, "¡"},
    };
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Followed by a blank so that a mark, which no blank combines with, stays too.
        std::string out = Ansel(std::string(1, (char)b) + " x");
        auto it = letters.find(b);
        int want = it == letters.end() ? b : ByIconv("UTF-8", it->second);
        ASSERT_GT(want, 0);
        EXPECT_EQ((unsigned char)out[0], want);
        EXPECT_EQ(out.substr(1), " x");
    }
}

TEST(AnselToAnsi, CombinesEachMarkWithItsLetters) {
    struct Case {
        unsigned char mark;
        const char *bases, *results;
    } cases[] = {
        {0xE1, "AEIOUaeiou", "ÀÈÌÒÙàèìòù"}, // grave
        {0xE2, "AEIOUYaeiouy", "ÁÉÍÓÚÝáéíóúý"}, // acute
        {0xE3, "AEIOUaeiou", "ÂÊÎÔÛâêîôû"}, // circumflex
        {0xE4, "ANOano", "ÃÑÕãñõ"}, // tilde
        {0xE8, "AEIOUaeiouy", "ÄËÏÖÜäëïöüÿ"}, // umlaut
        {0xEA, "Aa", "Åå"}, // ring
        {0xF0, "Cc", "Çç"}, // cedilla
        {0xFC, "Oo", "Øø"}, // slash
    };
    int combined = 0;
    for (const Case &c : cases) {
        for (int letter = 1; letter < 256; ++letter) {
            SCOPED_TRACE(std::to_string(c.mark) + "+" + std::to_string(letter));
            std::string in = {'<', (char)c.mark, (char)letter, '>'};
            std::string out = Ansel(in);
            const char *base = letter < 128 ? strchr(c.bases, letter) : nullptr;
            if (base) {
                // The letter's two UTF-8 bytes, as the C library converts them.
                std::string utf8(c.results + 2 * (base - c.bases), 2);
                int want = ByIconv("UTF-8", utf8);
                ASSERT_GT(want, 0);
                EXPECT_EQ(out, std::string("<") + (char)want + ">");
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
        {"{E9}s", "{E9}s"}, // a mark the table does not list
        {"{E2}s", "{E2}s"}, // a listed mark with a letter it does not take
        {"{E8}1", "{E8}1"}, // ... or a digit
        {"Caf{E2}", "Caf{E2}"}, // a mark at the very end stays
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
    const char *upper = "AAAAA][CEEEEIIIIDNOOOOO\xD7\\UUUUYbS"; // C0 to DF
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
