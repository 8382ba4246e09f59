// UTF-8 to Windows ANSI: every code page 1252 character to its byte, the rest
// to character references, broken sequences byte for byte, cuts before a whole
// character; and the helpers that change letters leaving references as written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/common.h"

namespace {

std::string Utf8ToAnsi(const std::string &s, size_t cap = 270) {
    std::string dst(cap, '\x7f');
    ConvertUtf8ToAnsi(dst.data(), cap, s.c_str());
    return dst.c_str();
}

// The two UTF-8 bytes of a code point from 80 to 7FF, written out here so the
// cases do not lean on the encoder under test.
std::string TwoBytes(unsigned cp) {
    return {(char)(0xC0 | cp >> 6), (char)(0x80 | (cp & 0x3F))};
}

TEST(Utf8ToAnsi, EveryCharacterOfCodePage1252BecomesItsByte) {
    for (unsigned c = 1; c < 0x80; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Utf8ToAnsi(std::string(1, (char)c)), std::string(1, (char)c));
    }
    for (unsigned cp = 0xA0; cp <= 0xFF; ++cp) {
        SCOPED_TRACE(cp);
        EXPECT_EQ(Utf8ToAnsi(TwoBytes(cp)), std::string(1, (char)cp));
    }
    // The block 80-9F of the code page, in byte order; 81, 8D, 8F, 90 and 9D are
    // not in it.
    const char *letters[] = {"€", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "Ž", "‘",
                             "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "ž", "Ÿ"};
    const unsigned char bytes[] = {0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
                                   0x8A, 0x8B, 0x8C, 0x8E, 0x91, 0x92, 0x93, 0x94, 0x95,
                                   0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9E, 0x9F};
    static_assert(std::size(letters) == std::size(bytes));
    for (size_t k = 0; k < std::size(bytes); ++k) {
        SCOPED_TRACE(letters[k]);
        EXPECT_EQ(Utf8ToAnsi(letters[k]), std::string(1, (char)bytes[k]));
    }
}

TEST(Utf8ToAnsi, OtherCharactersBecomeDecimalReferences) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"Wałęsa", "Wa&#322;&#281;sa"},
        {"Łódź", "&#321;\xF3"
                 "d&#378;"},
        {"Αθήνα", "&#913;&#952;&#942;&#957;&#945;"},
        {"王小明", "&#29579;&#23567;&#26126;"},
        {"嘉𠮷", "&#22025;&#134071;"}, // beyond the 16-bit range
        {"Ğİı", "&#286;&#304;&#305;"},
        {TwoBytes(0x81), "&#129;"}, // a control of the block 80-9F, no letter
        {TwoBytes(0x9F), "&#159;"},
        {"\xEF\xBF\xBD", "&#65533;"},
        {"\xF4\x8F\xBF\xBF", "&#1114111;"}, // the last code point
        {"a&#322;b", "a&#322;b"}, // a reference in the file stays text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8ToAnsi(c.in), c.want);
    }
}

TEST(Utf8ToAnsi, InvalidSequencesStayByteForByte) {
    struct Case {
        std::string in, want;
    } cases[] = {
        {"Ren\xE9", "Ren\xE9"}, // Windows ANSI in a UTF-8 file
        {"Caf\xC3", "Caf\xC3"}, // cut off by the end of the text
        {"\xC3(x", "\xC3(x"}, // the second byte is no continuation
        {"\xE2\x82"
         "A",
         "\xE2\x82"
         "A"}, // three-byte sequence cut short
        {"\xE2\x82\xC3\xA9", "\xE2\x82\xE9"}, // a new sequence starts inside
        {"\x80\xBF", "\x80\xBF"}, // continuation bytes alone
        {"\xC0\xAF\xC1\x81", "\xC0\xAF\xC1\x81"}, // overlong two-byte forms
        {"\xE0\x80\xAF", "\xE0\x80\xAF"}, // overlong three-byte form
        {"\xED\xA0\x80", "\xED\xA0\x80"}, // a surrogate
        {"\xF0\x8F\xBF\xBF", "\xF0\x8F\xBF\xBF"}, // overlong four-byte form
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, // past 10FFFF
        {"\xF5\xFE\xFF", "\xF5\xFE\xFF"}, // bytes that begin nothing
        {"\xF0\x9F\x98"
         "ł",
         "\xF0\x9F\x98&#322;"}, // the bytes, then the next letter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(Utf8ToAnsi(c.in), c.want);
    }
}

TEST(Utf8ToAnsi, ACutEndsBeforeACharacterThatDoesNotFit) {
    struct Case {
        std::string in;
        size_t cap;
        std::string want;
    } cases[] = {
        {"abłc", 8, "ab"}, // "&#322;" needs 6 places, only 5 are left after "ab"
        {"abłc", 9, "ab&#322;"}, // exactly full: the c does not fit
        {"abłc", 10, "ab&#322;c"},
        {"ab王", 9, "ab"},
        {"ab王", 11, "ab&#29579;"},
        {"x\xC3", 2, "x"}, // the open sequence at the end does not fit either
        {"xyz", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in + " in " + std::to_string(c.cap));
        EXPECT_EQ(Utf8ToAnsi(c.in, c.cap), c.want);
    }
    char one[1] = {'q'};
    ConvertUtf8ToAnsi(one, 1, "ł");
    EXPECT_EQ(one[0], '\0');
    char untouched[1] = {'q'};
    ConvertUtf8ToAnsi(untouched, 0, "ł"); // no room at all: nothing written
    EXPECT_EQ(untouched[0], 'q');
}

TEST(Utf8ToAnsi, ByteByByteGivesTheSameTextAsTheWhole) {
    const std::string text = "Jürgen Wałęsa \xE2\x82 王𠮷 \xED\xA0\x80 “€” \xC3";
    std::string whole = Utf8ToAnsi(text), fed;
    Utf8Decoder d{};
    char form[kAnsiFormCapacity];
    for (size_t k = 0; k < text.size();) {
        int n = Utf8DecodeByte(&d, (unsigned char)text[k], form);
        if (n < 0) {
            n = (int)Utf8DecodeEnd(&d, form);
        } else {
            ++k;
        }
        ASSERT_LT((size_t)n, kAnsiFormCapacity);
        fed.append(form, (size_t)n);
    }
    size_t n = Utf8DecodeEnd(&d, form);
    fed.append(form, n);
    EXPECT_EQ(fed, whole);
    EXPECT_EQ(Utf8DecodeEnd(&d, form), 0u) << "nothing open after the end";
}

TEST(Utf8ToAnsi, EncodeUtf8) {
    struct Case {
        uint32_t cp;
        std::string want;
    } cases[] = {
        {0x41, "A"},
        {0xE9, "é"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "€"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x20BB7, "𠮷"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cp);
        unsigned char out[4];
        size_t n = EncodeUtf8(c.cp, out);
        EXPECT_EQ(std::string((const char *)out, n), c.want);
    }
}

// ---------------------------------------------------------------- references elsewhere

TEST(CharacterReferences, Length) {
    struct Case {
        const char *text;
        size_t want;
    } cases[] = {
        {"&#322;x", 6},
        {"&#x142;", 7},
        {"&#X142;", 7},
        {"&eacute;", 8},
        {"&amp;", 5},
        {"&#;", 0},
        {"&#x;", 0},
        {"&#322", 0},
        {"& x;", 0},
        {"&#3a;", 0},
        {"x&#322;", 0},
        {"", 0},
        {"&", 0},
        {"&1a;", 0},
        {"&#123456789012345678901234567890123;", 0}, // more than 32 digits: no reference
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharacterReferenceLength(c.text), c.want);
    }
    EXPECT_EQ(CharacterReferenceLength(nullptr), 0u);
}

TEST(CharacterReferences, MakeLowercaseLeavesThemAsWritten) {
    struct Case {
        const char *in, *want;
    } cases[] = {
        {"&Eacute;COLE.JPG", "&Eacute;cole.jpg"},
        {"&#X142;AB&#321;", "&#X142;ab&#321;"},
        {"A&B;C", "a&B;c"}, // "&B;" has the form of a reference
        {"A & B", "a & b"}, // a lone ampersand is no reference
        {"\xC9T\xC9", "\xE9t\xE9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        char s[40];
        TextCopy(s, c.in);
        MakeLowercase(s);
        EXPECT_STREQ(s, c.want);
    }
}

TEST(CharacterReferences, PlainLettersKeepThemWholeAndSortByTheirText) {
    EXPECT_STREQ(NormalizeSpecialAnsiChars("&#321;UKASIEWICZ"), "&#321;UKASIEWICZ");
    EXPECT_STREQ(NormalizeSpecialAnsiChars("M\xDC&#322;LER\xDF"), "MU&#322;LERSS");
    // A result cut at 269 characters stops before a reference that does not fit.
    std::string s = std::string(265, 'a') + "&#322;b";
    const char *n = NormalizeSpecialAnsiChars(s.c_str());
    EXPECT_EQ(std::string(n), std::string(265, 'a'));
    s = std::string(263, 'a') + "&#322;b";
    EXPECT_EQ(std::string(NormalizeSpecialAnsiChars(s.c_str())), std::string(263, 'a') + "&#322;");
    // "SS" for a ß may be what overflows: the reference after it is not cut.
    s = std::string(262, 'a') + "\xDF&#322;";
    EXPECT_EQ(std::string(NormalizeSpecialAnsiChars(s.c_str())), std::string(262, 'a') + "SS");
}

TEST(CharacterReferences, SoundexTakesAReferenceAsOneCharacter) {
    struct Case {
        const char *word, *want;
    } cases[] = {
        {"&#321;UKASIEWICZ", "(&#321;222)"}, // a first letter Windows ANSI lacks is kept
        {"WA&#322;&#281;SA", "(W200)"}, // inside, it separates like a vowel
        {"&eacute;LUARD", "(&eacute;463)"}, // the letters of its name are not coded
        {"&#29579;", "(&#29579;000)"},
        {"SMITH", "(S530)"},
        {"&SMITH", "(&253)"}, // no reference: a first character like any other
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_STREQ(Soundex(c.word), c.want);
    }
}

} // namespace
