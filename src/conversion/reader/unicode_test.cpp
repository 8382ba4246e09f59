// Unicode GEDCOM files: how the first bytes and the CHAR line choose UTF-8,
// UTF-16 of both byte orders (with and without a byte-order mark) read like
// their UTF-8 twin, long converted lines come in pieces that split no letter,
// broken text passes through, and names cut to their field keep whole references.
#include <memory>

#include "conversion/reader/reader_internal.h"
#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;
using namespace std::string_literals;

namespace {

std::string UnicodeFixture(const std::string &name) {
    std::string path = testsupport::SourceDir() + "/testdata/unicode/" + name;
    EXPECT_TRUE(testsupport::FileExists(path)) << path;
    return testsupport::ReadFile(path);
}

// UTF-16 of ASCII and two-byte UTF-8 text, written out here so that the
// cases do not lean on the decoder under test.
std::string Utf16(const std::string &utf8, bool fLittle) {
    std::string out;
    for (size_t k = 0; k < utf8.size(); ++k) {
        unsigned cp = (unsigned char)utf8[k];
        if (cp >= 0xC0) cp = (cp & 0x1F) << 6 | ((unsigned char)utf8[++k] & 0x3F);
        char hi = (char)(cp >> 8), lo = (char)(cp & 0xFF);
        out += fLittle ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

const char kRecord[] = "0 @I1@ INDI\n1 NAME \xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/\n"
                       "1 BIRT\n2 PLAC K\xc3\xb6ln\n0 TRLR\n";
const char kConverted[] = "&#321;ukasz /Wa&#322;&#281;sa/";

TEST_F(ReaderTest, WhatChoosesUtf8) {
    struct Case {
        const char *why;
        std::string file;
        const char *name, *place;
    } cases[] = {
        {"no CHAR line, the bytes valid UTF-8 with letters beyond ASCII", kRecord, kConverted,
         "K\xf6ln"},
        {"no CHAR line, one sequence anywhere that is no UTF-8: Windows ANSI",
         kRecord + "0 @I2@ INDI\n1 NAME Ren\xe9 /X/\n"s, "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/",
         "K\xc3\xb6ln"},
        {"a CHAR line decides: CHAR ANSI keeps the bytes", "0 HEAD\n1 CHAR ANSI\n"s + kRecord,
         "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/", "K\xc3\xb6ln"},
        {"GEDCOM 7 (GEDC VERS 7, no CHAR) is UTF-8, whatever follows",
         "0 HEAD\n1 GEDC\n2 VERS 7.0\n"s + kRecord + "0 @I2@ INDI\n1 NAME Ren\xe9 /X/\n",
         kConverted, "K\xf6ln"},
        {"a VERS 7 outside GEDC says nothing",
         "0 HEAD\n1 SOUR X\n2 VERS 7.0\n"s + kRecord + "0 @I2@ INDI\n1 NAME Ren\xe9 /X/\n",
         "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/", "K\xc3\xb6ln"},
        {"an aligned CHAR line (\"1   CHAR\") is a CHAR line",
         "0 HEAD\n1   CHAR   ANSI\n"s + kRecord, "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/",
         "K\xc3\xb6ln"},
        {"CHAR UTF-8", "0 HEAD\n1 CHAR UTF-8\n"s + kRecord, kConverted, "K\xf6ln"},
        {"CHAR UTF8", "0 HEAD\n1 CHAR UTF8\n"s + kRecord, kConverted, "K\xf6ln"},
        {"UTF-8 only as the CHAR value", "0 HEAD\n1 SOUR UTF-8\n1 CHAR ANSI\n"s + kRecord,
         "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/", "K\xc3\xb6ln"},
        {"a byte-order mark, from the first line on", "\xef\xbb\xbf"s + kRecord, kConverted,
         "K\xf6ln"},
        {"a byte-order mark outweighs CHAR ANSEL",
         "\xef\xbb\xbf"
         "0 HEAD\n1 CHAR ANSEL\n"s +
             kRecord,
         kConverted, "K\xf6ln"},
        {"CHAR IBMPC after CHAR UTF-8: the later line decides",
         "0 HEAD\n1 CHAR UTF-8\n1 CHAR IBMPC\n"s + kRecord, "\xc5\xfcukasz /Wa\xc5\xe9\xc4\xd6sa/",
         "K\xc3\xb6ln"},
        {"a mark not at the start is text: no CHAR line, and the bytes decide",
         "0 HEAD\n\xef\xbb\xbf"
         "1 CHAR UTF-8\n"s +
             kRecord + "0 @I2@ INDI\n1 NAME Ren\xe9 /X/\n",
         "\xc5\x81ukasz /Wa\xc5\x82\xc4\x99sa/", "K\xc3\xb6ln"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(Read(c.file), RC_OK);
        EXPECT_GE(lIndividualCount, 1);
        EXPECT_STREQ(indvname(1), c.name);
        EXPECT_STREQ(indvbirthplace(1), c.place);
    }
}

TEST_F(ReaderTest, TheCharLineItselfIsNotConverted) {
    // The conversion starts on the line after CHAR: a record on the CHAR line's
    // heels is read converted, the CHAR line's own bytes are not looked at.
    ASSERT_EQ(Read("0 HEAD\n1 CHAR UTF-8 \xc5\x81\n"s + kRecord), RC_OK);
    EXPECT_STREQ(indvname(1), kConverted);
}

TEST_F(ReaderTest, Utf16ReadsLikeItsUtf8Twin) {
    ASSERT_EQ(ReadFixture("../unicode/names-utf8.ged"), RC_OK);
    std::vector<std::string> want = WorkFileContents();
    long people = lIndividualCount, families = lFamilyCount;
    EXPECT_EQ(people, 14);
    EXPECT_STREQ(indvname(13), "&#22025;&#134071; /&#29579;/"); // a surrogate pair in UTF-16

    std::string le = UnicodeFixture("names-utf16le.ged"), be = UnicodeFixture("names-utf16be.ged");
    struct Case {
        const char *why;
        std::string file;
    } cases[] = {
        {"UTF-8 with a byte-order mark", UnicodeFixture("names-utf8-bom.ged")},
        {"UTF-16LE with a byte-order mark", le},
        {"UTF-16BE with a byte-order mark", be},
        {"UTF-16LE without one", le.substr(2)},
        {"UTF-16BE without one", be.substr(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(Read(c.file), RC_OK);
        EXPECT_EQ(lIndividualCount, people);
        EXPECT_EQ(lFamilyCount, families);
        EXPECT_EQ(WorkFileContents(), want);
    }
}

TEST_F(ReaderTest, BrokenUtf16BecomesReplacementCharacters) {
    struct Case {
        const char *why;
        std::string units; // UTF-16LE of the NAME value
        const char *name;
    } cases[] = {
        {"a high surrogate before a letter",
         "\x3d\xd8"
         "A\0"s,
         "&#65533;A / /"},
        {"a low surrogate alone",
         "\x00\xdc"
         "A\0"s,
         "&#65533;A / /"},
        {"two high surrogates, then a pair", "\x3d\xd8\x3d\xd8\x00\xdc"s, "&#65533;&#128000; / /"},
        {"a pair", "\x3d\xd8\x00\xde"s, "&#128512; / /"},
        {"U+0000 is dropped like a NUL byte", "A\0\0\0B\0"s, "AB / /"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::string file =
            "\xff\xfe"s + Utf16("0 @I1@ INDI\n1 NAME ", true) + c.units + Utf16("\n0 TRLR\n", true);
        ASSERT_EQ(Read(file), RC_OK);
        EXPECT_STREQ(indvname(1), c.name);
    }
    // A surrogate cut off by the end of the file, and a last odd byte.
    ASSERT_EQ(Read("\xfe\xff"s + Utf16("0 @I1@ INDI\n1 NAME A\n0 TRLR\n0 X", false) + "\xd8\x3d"),
              RC_OK);
    EXPECT_STREQ(indvname(1), "A / /");
    ASSERT_EQ(Read("\xff\xfe"s + Utf16("0 @I1@ INDI\n1 NAME A\n0 TRLR\n", true) + "x"), RC_OK);
    EXPECT_STREQ(indvname(1), "A / /");
}

TEST_F(ReaderTest, InvalidUtf8PassesThroughByteForByte) {
    ASSERT_EQ(Read(UnicodeFixture("invalid-utf8.ged")), RC_OK);
    EXPECT_STREQ(indvname(1), "Ren\xe9 /Dubois/");
    EXPECT_STREQ(indvbirthplace(1), "Caf\xc3");
    EXPECT_STREQ(indvdeathplace(1), "\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \x80 \xe2\x82"
                                    "A Z\xfcrich");
}

// Every "&" of a stored text begins a whole reference: nothing was cut inside one.
void ExpectWholeReferences(const char *text) {
    for (const char *p = text; (p = strchr(p, '&')); ++p)
        EXPECT_GT(CharacterReferenceLength(p), 0u) << text << " at " << p - text;
}

std::string Repeat(const std::string &s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
}

TEST_F(ReaderTest, NamesCutToTheirFieldKeepTheirSurname) {
    ASSERT_EQ(Read(UnicodeFixture("long-names.ged")), RC_OK);
    const std::string l = "&#322;";
    std::string want[] = {
        // Given names and surname fit: what follows is cut at the end, before a
        // reference (16 + 13 references of 6 make 94; the 14th would end at 100).
        "Jan /Kowalski/ x" + Repeat(l, 13),
        // A surname too long by itself keeps its slashes; 16 references fit in 97.
        "/&#928;&#945;&#960;&#945;&#948;&#959;&#960;&#959;&#973;&#955;&#959;&#965;-&#922;&#969;"
        "&#957;&#963;/",
        "/" + Repeat("&#29579;", 12) + "/",
        // The line is longer than the line buffer: the surname comes in its second
        // piece, and the given names are cut to leave room for it.
        Repeat(l, 15) + " /Nowak/",
    };
    for (int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const char *name = indvname(i);
        EXPECT_EQ(std::string(name), want[i - 1]);
        EXPECT_LE(strlen(name), 99u);
        ExpectWholeReferences(name);
    }
}

// ---------------------------------------------------------------- pieces of long lines

std::vector<std::string> Utf8LinesOf(const std::string &content) {
    testsupport::ScratchDir dir;
    testsupport::WriteFile("lines.ged", content);
    auto gf = std::make_unique<GedcomFile>();
    std::vector<std::string> lines;
    EXPECT_TRUE(OpenGedcomFile(gf.get(), "lines.ged"));
    char line[kLineCapacity];
    while (ReadGedcomLine(gf.get(), line, true)) lines.push_back(line);
    CloseGedcomFile(gf.get());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(GedcomLine, ConvertedLinesAreCutAfterConversion) {
    const std::string l = "&#322;", x268(268, 'x'), x269(269, 'x');
    struct Case {
        const char *why;
        std::string in;
        Lines want;
    } cases[] = {
        // ASCII cuts exactly as in the other character sets.
        {"268 characters", x268 + "\n", {x268}},
        {"269 characters: a full piece, then an empty one", x269 + "\n", {x269, ""}},
        {"269 and 31", x269 + std::string(31, 'y') + "\n", {x269, std::string(31, 'y')}},
        // 45 letters of 2 bytes: 90 bytes read, 270 characters converted.
        {"a reference that would end at 270", Repeat("ł", 45) + "\n", {Repeat(l, 44), l}},
        {"the converted line fills the piece exactly",
         "abcde" + Repeat("ł", 44) + "\n",
         {"abcde" + Repeat(l, 44), ""}},
        {"the rest of a cut line",
         "ab" + Repeat("ł", 50) + "z\n",
         {"ab" + Repeat(l, 44), Repeat(l, 6) + "z"}},
        {"a Windows ANSI letter is one character",
         Repeat("é", 300) + "\n",
         {std::string(269, '\xe9'), std::string(31, '\xe9')}},
        {"a sequence cut off by the line end", "ab\xc5\r\n\xc5\x82", {"ab\xc5", l}},
        {"a sequence cut off by the end of the file", "ab\xe2\x82", {"ab\xe2\x82"}},
        {"a NUL byte inside a sequence is dropped", "\xc5\0\x82\n"s, {l}},
        {"broken bytes that do not fit begin the next piece",
         std::string(268, 'x') + "\xe2\x82\n",
         {std::string(268, 'x'), "\xe2\x82"}},
        {"a UTF-8 byte-order mark is skipped",
         "\xef\xbb\xbf"
         "a\n",
         {"a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Lines got = Utf8LinesOf(c.in);
        EXPECT_EQ(got, c.want);
        for (const std::string &piece : got) {
            EXPECT_LE(piece.size(), kLinePiece);
            ExpectWholeReferences(piece.c_str());
        }
    }
}

TEST(GedcomLine, CharactersAcrossTheBufferBoundary) {
    constexpr size_t kBuffer = sizeof(GedcomFile::buf);
    // The two bytes of "ł" on both sides of the first buffer's end.
    Lines lines = Utf8LinesOf(std::string(kBuffer - 1, '\n') + "\xc5\x82\n");
    ASSERT_EQ(lines.size(), kBuffer);
    EXPECT_EQ(lines.back(), "&#322;");
    // The two units of a surrogate pair on both sides of it: after the mark,
    // 32766 line ends take the bytes up to 65533.
    std::string file = "\xff\xfe"s + Utf16(std::string(kBuffer / 2 - 2, '\n'), true) +
                       "\x42\xd8\xb7\xdf" + Utf16("\n", true);
    ASSERT_EQ(file.substr(kBuffer - 2, 4), "\x42\xd8\xb7\xdf");
    lines = Utf8LinesOf(file);
    ASSERT_EQ(lines.size(), kBuffer / 2 - 1);
    EXPECT_EQ(lines.back(), "&#134071;");
}

} // namespace
