// The reader's line source: line ends of every kind, NUL bytes, pieces of long
// lines, and buffer boundaries; and that a file reads the same whatever its line ends.
#include <memory>

#include "conversion/reader/reader_internal.h"
#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

// Returns the pieces that ReadGedcomLine gives for the content, in order, so a line longer than
// one piece takes several entries. Nothing here asks for UTF-8 conversion.
std::vector<std::string> LinesOf(const std::string &content) {
    testsupport::ScratchDir dir;
    testsupport::WriteFile("lines.ged", content);
    // On the heap, because the struct carries its whole 64 KiB read buffer.
    auto gf = std::make_unique<GedcomFile>();
    std::vector<std::string> lines;
    EXPECT_TRUE(OpenGedcomFile(gf.get(), "lines.ged"));
    char line[kLineCapacity];
    while (ReadGedcomLine(gf.get(), line)) lines.push_back(line);
    CloseGedcomFile(gf.get());
    return lines;
}

using Lines = std::vector<std::string>;

// An LF swallows one CR right after it, and a CR one LF, so CR CR is two line ends but LF CR LF CR
// is also just two. Text after the last line end counts as a line only if it is not empty. The
// last case has zeros at bytes 0 and 2, so it is taken as big-endian UTF-16 and goes through the
// decoder, which drops the odd zero at its end.
TEST(GedcomLine, LineEndsAndNulBytes) {
    using namespace std::string_literals;
    struct Case {
        std::string in;
        Lines want;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb\n\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\r\r", {"a", ""}},
        {"a\0b\n\0\0\nc"s, {"ab", "", "c"}},
        {"\0a\0\r\0\n\0b\0"s, {"a", "b"}}, // as in a 16-bit file: CR NUL LF is one line end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(LinesOf(c.in), c.want);
    }
}

// A piece that is exactly full returns before its line end is looked at. The next call then finds
// the line end first and gives an empty piece, while at the end of the file it gives none.
TEST(GedcomLine, LongLinesComeInPiecesOf269) {
    std::string x268(268, 'x'), x269(269, 'x'), y31(31, 'y');
    struct Case {
        std::string in;
        Lines want;
    } cases[] = {
        {x268 + "\n", {x268}},
        {x269 + "\n", {x269, ""}},
        {x269 + "\r\n", {x269, ""}},
        {x269, {x269}},
        {x269 + y31 + "\n", {x269, y31}},
        {x269 + x269 + "\r\nz", {x269, x269, "", "z"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.size());
        EXPECT_EQ(LinesOf(c.in), c.want);
    }
}

TEST(GedcomLine, LineEndAcrossTheBufferBoundary) {
    // 65535 bytes put the CR at the end of the first buffer and the LF at the
    // start of the next: still one line end.
    constexpr size_t kBuffer = sizeof(GedcomFile::buf);
    std::string content(kBuffer - 1, 'a');
    Lines lines = LinesOf(content + "\r\nb\n");
    // 65535 / 269 gives 243 full pieces, then come the remaining 168 letters and "b": 245 entries.
    // A CR LF counted twice would add an empty one.
    ASSERT_EQ(lines.size(), (kBuffer - 1) / kLinePiece + 2);
    EXPECT_EQ(lines[lines.size() - 2].size(), (kBuffer - 1) % kLinePiece);
    EXPECT_EQ(lines.back(), "b");
}

// The missing file fails in open itself; the directory opens but is turned away by its file type.
TEST(GedcomLine, OnlyRegularFilesOpen) {
    testsupport::ScratchDir dir;
    auto gf = std::make_unique<GedcomFile>();
    EXPECT_FALSE(OpenGedcomFile(gf.get(), "missing.ged"));
    EXPECT_FALSE(OpenGedcomFile(gf.get(), "."));
}

std::string WithLineEnds(const std::string &lf, const std::string &end) {
    std::string out;
    for (char c : lf) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

TEST_F(ReaderTest, EveryKindOfLineEndReadsLikeLf) {
    for (const char *fixture :
         {"photo_objects.ged", "note_records.ged", "birth_and_death_levels.ged"}) {
        SCOPED_TRACE(fixture);
        std::string lf = readertest::Fixture(fixture);
        ASSERT_EQ(Read(lf), RC_OK);
        std::vector<std::string> want = WorkFileContents();
        long photosRead = lPhotoCount;
        for (const char *end : {"\r\n", "\r", "\n\r"}) {
            SCOPED_TRACE(testing::PrintToString(std::string(end)));
            ASSERT_EQ(Read(WithLineEnds(lf, end)), RC_OK);
            EXPECT_EQ(WorkFileContents(), want);
            EXPECT_EQ(lPhotoCount, photosRead);
        }
    }
}

TEST_F(ReaderTest, NulBytesInsideALineAreDropped) {
    using namespace std::string_literals;
    // The first NUL is a literal of its own, since "\0" followed by the digit 0 would be read as
    // one octal escape.
    ASSERT_EQ(Read("\0"s + "0 @I1@ INDI\n1 NAME Jo\0hn /Sm\0ith/\n1 BIRT\n2 DATE 1\0 MAY 1900\n"s +
                   "0 TRLR\n"),
              RC_OK);
    EXPECT_STREQ(indvname(1), "John /Smith/");
    EXPECT_STREQ(indvbirthdate(1), "1 MAY 1900");
    EXPECT_EQ(LogValue("Ind recs Written"), 1);
}

} // namespace
