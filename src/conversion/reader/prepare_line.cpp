// The line as both passes over the GEDCOM file see it: read from the line
// source, converted to Windows ANSI, trimmed and put into one spacing, its
// level, tag and tag code taken, and the character set followed from the header.
#include <cctype>
#include <cstring>

#include "conversion/reader/reader_internal.h"

namespace reader {

const char *Value() {
    return rd.strTextline + rd.iValuePos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

namespace {

// Puts the line into the one spacing that the rules read, in place: the level,
// one blank, the identifier and one blank when there is one, the tag, then one
// blank and the value as written. Exporters that align or indent their lines
// ("1   NAME", tabs) then read like any other. Sets the level, the tag column
// (four characters from the first word after the level) and the value position.
// Only one-digit levels are understood: a line that begins with no such level
// ("10 NAME", an empty line) keeps its text and the fixed columns, and its first
// character gives its level.
void TakeLineApart() {
    char *line = rd.strTextline;
    size_t indent = 0; // tabs too indent a line
    while (IsBlank(line[indent])) ++indent;
    if (indent) memmove(line, line + indent, strlen(line + indent) + 1);
    size_t len = strlen(line);
    const char *p = line;
    if (isdigit((unsigned char)*p)) ++p;
    if (p == line || (*p && !IsBlank(*p))) {
        rd.iLevel = (int16_t)((unsigned char)line[0] - '0');
        TextCopy(rd.strTag, mid(line, 2, 4));
        rd.iValuePos = (int16_t)(len > 7 ? 7 : len);
        return;
    }
    char out[kLineCapacity];
    size_t o = (size_t)(p - line);
    memcpy(out, line, o);
    // The identifier (when the first word is one) and the tag, one blank apart.
    size_t tagPos = 0;
    for (int word = 0; word < 2; ++word) {
        while (IsBlank(*p)) ++p;
        if (!*p) break;
        out[o++] = ' ';
        if (word == 0) tagPos = o;
        bool identifier = *p == '@';
        while (*p && !IsBlank(*p)) out[o++] = *p++;
        if (!identifier) break;
    }
    size_t valuePos = o;
    if (*p) { // one blank (or tab) ends the tag; the value follows as written
        ++p;
        out[o++] = ' ';
        valuePos = o;
        size_t rest = strlen(p);
        memcpy(out + o, p, rest);
        o += rest;
    }
    out[o] = '\0';
    memcpy(line, out, o + 1);
    rd.iLevel = (int16_t)(line[0] - '0');
    TextCopy(rd.strTag, tagPos ? mid(line, (int16_t)tagPos, 4) : "");
    rd.iValuePos = (int16_t)valuePos;
}

} // namespace

// The value of a NOTE or OBJE line names a record: the pointer test of SOUR
// lines, or a value that is one identifier alone (a long one included).
bool PointerValue() {
    if (ValidateReferenceNumber(rd.strTextline)) return true;
    const char *v = Value();
    while (IsBlank(*v)) ++v; // "1   NOTE   @N1@": aligned values too
    size_t n = strlen(v);
    while (n > 0 && IsBlank(v[n - 1])) --n;
    if (n < 3 || v[0] != '@' || v[n - 1] != '@') return false;
    for (size_t k = 1; k + 1 < n; ++k)
        if (v[k] == '@' || IsBlank(v[k])) return false;
    return true;
}

namespace {

struct TagCode {
    const char *tag; // the four characters of the tag column
    int16_t code;
};
// SNOTE: GEDCOM 7 points at its shared notes (0 @N1@ SNOTE) with it.
constexpr TagCode aTagCodes[] = {
    {"SOUR", TAG_SOUR}, {"NAME", TAG_NAME}, {"SEX ", TAG_SEX},  {"BIRT", TAG_BIRT},
    {"DEAT", TAG_DEAT}, {"FAMS", TAG_FAMS}, {"FAMC", TAG_FAMC}, {"DATE", TAG_DATE},
    {"PLAC", TAG_PLAC}, {"NOTE", TAG_NOTE}, {"CONC", TAG_CONC}, {"CONT", TAG_CONT},
    {"TITL", TAG_TITL}, {"ABBR", TAG_ABBR}, {"HUSB", TAG_HUSB}, {"WIFE", TAG_WIFE},
    {"MARR", TAG_MARR}, {"FILE", TAG_FILE}, {"CHIL", TAG_CHIL}, {"CHAN", TAG_CHAN},
    {"OBJE", TAG_OBJE}, {"RESN", TAG_RESN}, {"REPO", TAG_REPO}, {"SNOT", TAG_NOTE},
};

int16_t TagTypeOf(const char *tag) {
    for (const TagCode &t : aTagCodes)
        if (strcmp(tag, t.tag) == 0) return t.code;
    return TAG_NONE;
}

// Whether the file's bytes are valid UTF-8 holding letters beyond ASCII; read
// once, the first time a pass asks.
bool Utf8Bytes() {
    if (rd.iUtf8Bytes < 0) rd.iUtf8Bytes = LooksLikeUtf8(&gedcom) ? 1 : 0;
    return rd.iUtf8Bytes == 1;
}

// The character set of the lines to come, from the header: a CHAR line names it
// and decides; without one, GEDCOM 7 (GEDC VERS 7) is UTF-8; without either, when
// the header ends, a file whose bytes are all valid UTF-8 and hold some letter
// beyond ASCII is read as UTF-8, any other as Windows ANSI.
void FollowCharset() {
    if (rd.fCharsetFixed) return;
    if (strcmp(rd.strTag, "CHAR") == 0) {
        const char *line = rd.strTextline;
        int16_t named = kCharsetNone;
        if (instr(line, "IBMPC", 1) > 0) named = kCharsetIbmpc;
        if (instr(line, "ANSEL", 1) > 0) named = kCharsetAnsel;
        if (instr(line, "UTF-8", 1) > 0 || instr(line, "UTF8", 1) > 0) named = kCharsetUtf8;
        // UNICODE names UTF-16, which the first bytes would have shown: in an
        // 8-bit file it says nothing, and the bytes decide.
        if (instr(line, "UNICODE", 1) > 0) return;
        rd.iCharacterSetType = named;
        rd.fCharLine = true;
        return;
    }
    if (rd.iLevel == 0) {
        if (!rd.fInHeader && !rd.fCharsetSettled && !rd.fCharLine &&
            rd.iCharacterSetType == kCharsetNone && Utf8Bytes()) {
            rd.iCharacterSetType = kCharsetUtf8;
            // This line was read before the choice: its letters are converted
            // here (its level, identifier and tag are ASCII and keep their places).
            char converted[kLineCapacity];
            ConvertUtf8ToAnsi(converted, sizeof converted, rd.strTextline);
            TextCopy(rd.strTextline, converted);
        }
        rd.fCharsetSettled = !rd.fInHeader;
        return;
    }
    if (!rd.fInHeader) return;
    if (rd.iLevel == 1) rd.fInGedc = strcmp(rd.strTag, "GEDC") == 0;
    if (rd.fInGedc && rd.iLevel == 2 && strcmp(rd.strTag, "VERS") == 0 && Value()[0] == '7' &&
        !rd.fCharLine)
        rd.iCharacterSetType = kCharsetUtf8;
}

void ConvertLine() {
    switch (rd.iCharacterSetType) {
    case kCharsetIbmpc:
        ConvertIbmpcToAnsi(rd.strTextline);
        break;
    case kCharsetAnsel:
        ConvertAnselToAnsi(rd.strTextline);
        break;
    case kCharsetUtf8:
        // Converted by the line source already: the converted line is what is
        // cut to the line length, so that no letter is split.
        break;
    default:
        break;
    }
}

// What a line is for the pieces that may follow it: a NAME, a note text line.
char PiecesOf() {
    if (rd.iTagType == TAG_NAME) return 'N';
    if (rd.iTagType == TAG_NOTE || rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT) return 'T';
    if (rd.iLevel == 0 && instr(rd.strTextline, "NOTE", 1) >= 0) return 'T';
    return ' ';
}

} // namespace

// Makes the line ready for both passes: converted, trimmed, put into one
// spacing, its level, tag and tag code taken, the character set followed, the
// character references of its value decoded. A
// further piece of a NAME or note line is left as it is (fContinuation). Answers
// RC_LONG_TAGS when the file uses long tag names.
int16_t PrepareLine() {
    char *line = rd.strTextline;
    ConvertLine();
    rd.fContinuation = rd.fPieceFollows && rd.cPieceOf != ' ';
    if (rd.fContinuation) {
        if (instr(line, "FAMILY_SPOUSE", 1) >= 0 || instr(line, "FAMILY_CHILD", 1) >= 0)
            return RC_LONG_TAGS;
        DecodeCharacterReferences(line, kLineCapacity); // a piece is value only
        return RC_OK;
    }
    TextCopy(line, kLineCapacity, ltrim(line));
    if (line[0] == '\r') memmove(line, line + 1, strlen(line));
    if (instr(line, "FAMILY_SPOUSE", 1) > 0 || instr(line, "FAMILY_CHILD", 1) > 0)
        return RC_LONG_TAGS;

    TakeLineApart();
    if (rd.iLevel == 0) rd.fInHeader = strcmp(rd.strTag, "HEAD") == 0;
    FollowCharset();
    // The value's references, decoded once: from here on it is text. The level,
    // identifier and tag are read as written.
    DecodeCharacterReferences(line + rd.iValuePos, kLineCapacity - (size_t)rd.iValuePos);
    rd.iTagType = TagTypeOf(rd.strTag);
    rd.cPieceOf = PiecesOf();
    return RC_OK;
}

// The next line or piece of the file into strTextline; false at its end.
bool NextLine() {
    rd.fPieceFollows = gedcom.fContinues;
    return ReadGedcomLine(&gedcom, rd.strTextline, rd.iCharacterSetType == kCharsetUtf8);
}

// The character set as the file's first bytes show it; a CHAR line may change it.
void StartCharset() {
    rd.iCharacterSetType = kCharsetNone;
    rd.fCharsetFixed = rd.fCharLine = rd.fInHeader = rd.fInGedc = rd.fCharsetSettled = false;
    rd.fPieceFollows = rd.fContinuation = false;
    rd.cPieceOf = rd.cContinued = ' ';
    if (gedcom.encoding != kEncodingBytes) {
        rd.iCharacterSetType = kCharsetUtf8;
        rd.fCharsetFixed = true;
    }
}

} // namespace reader
