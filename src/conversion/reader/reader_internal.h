// Pieces of the GEDCOM reader shared by its files: the line source (line.cpp)
// and the source numbering (sources.cpp). Only reader/ includes this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"

// A line as the reader sees it: kLineCapacity (common.h) with its zero.
constexpr size_t kLinePiece = kLineCapacity - 1;

// What the first bytes of the file showed. A UTF-8 byte-order mark and UTF-16
// (by its mark, or by the zero bytes of its first characters) make the whole
// file UTF-8 text for the reader.
enum GedcomEncoding : uint8_t {
    kEncodingBytes,   // 8-bit text; the CHAR line names its character set
    kEncodingUtf8Bom, // UTF-8, its byte-order mark skipped
    kEncodingUtf16LE, // UTF-16, decoded to UTF-8 as it is read
    kEncodingUtf16BE,
};

// The GEDCOM file, read front to back through a buffer of its own.
struct GedcomFile {
    int fd = -1;
    size_t pos = 0, len = 0;   // unread bytes are buf[pos..len)
    bool atEnd = false;        // end of file or a read error: nothing more comes
    unsigned char pairEnd = 0; // second byte of a two-byte line end, skipped if next
    GedcomEncoding encoding = kEncodingBytes;
    // The piece handed out last did not end its line: the next piece goes on with
    // it (an empty one when the line end came right after the full piece).
    bool fContinues = false;
    // UTF-16: the UTF-8 bytes of the character being handed out, and a unit
    // that broke a surrogate pair and is read again.
    unsigned char u8[4];
    uint8_t u8pos = 0, u8len = 0;
    bool fHeldUnit = false;
    uint32_t heldUnit = 0;
    // UTF-8 conversion: the open sequence, and the converted character that did
    // not fit into the last piece and begins the next.
    Utf8Decoder utf8{};
    char carry[kAnsiFormCapacity];
    uint8_t carryLen = 0;
    unsigned char buf[64 * 1024];
};

// Opens a regular file for reading and looks at its first bytes (`encoding`);
// false when it cannot be opened or is no file.
bool OpenGedcomFile(GedcomFile *gf, const char *path);
// Fills `line` (kLineCapacity bytes) with the next line without its line end and
// answers true, or answers false at the end of the file. CR LF, LF, CR and LF CR
// all end a line; NUL bytes are dropped; a line longer than 268 characters comes
// in pieces of 269 characters. With fUtf8 the text is converted from UTF-8 to
// Windows ANSI first (ConvertUtf8ToAnsi) and the converted line is cut: a piece
// ends before a character whose form ("&#322;") would not fit whole.
bool ReadGedcomLine(GedcomFile *gf, char *line, bool fUtf8 = false);
void CloseGedcomFile(GedcomFile *gf);

// True when the file's bytes, read from its start, are valid UTF-8 holding at
// least one multi-byte character. Reads the file once with reads of its own; the
// line source's position does not move.
bool LooksLikeUtf8(const GedcomFile *gf);

// Stores a source record's title under its own number as the next source
// (`lSourceCount` + 1 is its record number) and keeps the numbering in step.
void StoreSourceRecord(int32_t sourceno, const char *title);
// Forgets what the numbering remembers; the reader calls it when it starts.
void ResetSourceNumbering();

// Exposed for the tests of the reader.
int16_t ValidateReferenceNumber(const char *strTextline);
int32_t addsource(const char *s);
// The count BrokenLinkCount gives back to 0 (validate.cpp); ResetReader calls it.
void ResetBrokenLinkCount();
