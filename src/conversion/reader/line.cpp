// The GEDCOM reader's line source: the file is read once through a 64 KiB buffer
// and cut into lines. Every usual line end (CR LF, LF, CR, LF CR) ends a line, so
// files from old Mac programs read like any other; NUL bytes never reach a line.
// A UTF-16 file is decoded to UTF-8 on the way in; UTF-8 text is converted to
// Windows ANSI here, before the line is cut into pieces, so no letter is split.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/reader/reader_internal.h"

// Reads until the buffer holds at least `want` unread bytes or the file ends.
static void FillAtLeast(GedcomFile *gf, size_t want) {
    while (!gf->atEnd && gf->len - gf->pos < want && gf->len < sizeof gf->buf) {
        ssize_t n = read(gf->fd, gf->buf + gf->len, sizeof gf->buf - gf->len);
        if (n > 0) {
            gf->len += (size_t)n;
            continue;
        }
        // A read error is taken as the end of the file: what was read stays read.
        if (n < 0 && errno == EINTR) continue;
        gf->atEnd = true;
    }
}

// What the first bytes say about the file: a byte-order mark (skipped), or the
// zero bytes that ASCII text has in UTF-16. GEDCOM begins with "0 HEAD", so
// "0\0 \0" or "\0" "0\0 " can only be UTF-16; an 8-bit file holding those NUL
// bytes would read the same, its NUL bytes being dropped.
static void DetectEncoding(GedcomFile *gf) {
    FillAtLeast(gf, 4);
    const unsigned char *b = gf->buf;
    size_t n = gf->len;
    gf->encoding = kEncodingBytes;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        gf->encoding = kEncodingUtf8Bom;
        gf->pos = 3;
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        gf->encoding = kEncodingUtf16LE;
        gf->pos = 2;
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        gf->encoding = kEncodingUtf16BE;
        gf->pos = 2;
    } else if (n >= 4 && b[0] && !b[1] && b[2] && !b[3]) {
        gf->encoding = kEncodingUtf16LE;
    } else if (n >= 4 && !b[0] && b[1] && !b[2] && b[3]) {
        gf->encoding = kEncodingUtf16BE;
    }
}

bool OpenGedcomFile(GedcomFile *gf, const char *path) {
    gf->pos = gf->len = 0;
    gf->atEnd = false;
    gf->pairEnd = 0;
    gf->utf8 = {};
    gf->carryLen = gf->u8pos = gf->u8len = 0;
    gf->fHeldUnit = false;
    gf->encoding = kEncodingBytes;
    // Non-blocking open so that a FIFO without a writer cannot stall the run;
    // only regular files are read.
    gf->fd = OpenRegularFileToRead(path);
    if (gf->fd < 0) return false;
    DetectEncoding(gf);
    return true;
}

void CloseGedcomFile(GedcomFile *gf) {
    if (gf->fd >= 0) close(gf->fd);
    gf->fd = -1;
    gf->atEnd = true;
}

// Makes at least one unread byte available; false when the file has no more.
static bool Refill(GedcomFile *gf) {
    if (gf->pos < gf->len) return true;
    gf->pos = gf->len = 0;
    FillAtLeast(gf, 1);
    return gf->pos < gf->len;
}

// ---------------------------------------------------------------- UTF-16

static bool RawByte(GedcomFile *gf, unsigned char *c) {
    if (!Refill(gf)) return false;
    *c = gf->buf[gf->pos++];
    return true;
}

// The next 16-bit unit; false at the end of the file. A last odd byte is half a
// unit: a zero there is dropped, any other byte is no character (U+FFFD).
static bool NextUnit(GedcomFile *gf, uint32_t *unit) {
    if (gf->fHeldUnit) {
        gf->fHeldUnit = false;
        *unit = gf->heldUnit;
        return true;
    }
    unsigned char a, b;
    if (!RawByte(gf, &a)) return false;
    if (!RawByte(gf, &b)) {
        *unit = a ? 0xFFFD : 0;
        return true;
    }
    *unit = gf->encoding == kEncodingUtf16LE ? (uint32_t)(a | b << 8) : (uint32_t)(a << 8 | b);
    return true;
}

// Decodes the next character into the UTF-8 bytes gf->u8; false at the end.
// A surrogate without its partner is no character and becomes U+FFFD; the unit
// that broke the pair is read again as a character of its own.
static bool DecodeUtf16(GedcomFile *gf) {
    uint32_t cp;
    if (!NextUnit(gf, &cp)) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        uint32_t low;
        if (!NextUnit(gf, &low)) {
            cp = 0xFFFD;
        } else if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else {
            gf->heldUnit = low;
            gf->fHeldUnit = true;
            cp = 0xFFFD;
        }
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        cp = 0xFFFD;
    }
    gf->u8len = (uint8_t)EncodeUtf8(cp, gf->u8);
    gf->u8pos = 0;
    return true;
}

// ---------------------------------------------------------------- the byte stream

static bool IsUtf16(const GedcomFile *gf) {
    return gf->encoding == kEncodingUtf16LE || gf->encoding == kEncodingUtf16BE;
}

// The next byte of the text (UTF-8 for a UTF-16 file) without taking it; -1 at the end.
static int PeekByte(GedcomFile *gf) {
    if (IsUtf16(gf)) {
        if (gf->u8pos >= gf->u8len && !DecodeUtf16(gf)) return -1;
        return gf->u8[gf->u8pos];
    }
    return Refill(gf) ? gf->buf[gf->pos] : -1;
}

static void TakeByte(GedcomFile *gf) {
    if (IsUtf16(gf))
        ++gf->u8pos;
    else
        ++gf->pos;
}

// ---------------------------------------------------------------- lines

// Puts one converted character (or the bytes of a broken sequence) into the
// line. One that does not fit whole ends the piece and starts the next.
static bool Place(GedcomFile *gf, char *line, size_t *used, const char *form, size_t n) {
    if (*used + n > kLinePiece) {
        memcpy(gf->carry, form, n);
        gf->carryLen = (uint8_t)n;
        return false;
    }
    memcpy(line + *used, form, n);
    *used += n;
    return true;
}

bool ReadGedcomLine(GedcomFile *gf, char *line, bool fUtf8) {
    size_t used = 0;
    if (gf->carryLen) { // the character that did not fit into the last piece
        memcpy(line, gf->carry, gf->carryLen);
        used = gf->carryLen;
        gf->carryLen = 0;
    }
    char form[kAnsiFormCapacity];
    int c;
    while (used < kLinePiece && (c = PeekByte(gf)) >= 0) {
        if (c == '\0') {
            TakeByte(gf);
            continue;
        }
        if (gf->pairEnd) {
            unsigned char pair = gf->pairEnd;
            gf->pairEnd = 0;
            if (c == pair) {
                TakeByte(gf);
                continue;
            }
        }
        bool lineEnd = c == '\n' || c == '\r';
        if (fUtf8 && gf->utf8.have && lineEnd) {
            // A sequence cut off by the line end: its bytes stay as they are.
            size_t n = Utf8DecodeEnd(&gf->utf8, form);
            if (!Place(gf, line, &used, form, n)) break;
            continue;
        }
        if (lineEnd) {
            TakeByte(gf);
            gf->pairEnd = c == '\n' ? '\r' : '\n';
            line[used] = '\0';
            gf->fContinues = false;
            return true;
        }
        if (!fUtf8) {
            TakeByte(gf);
            line[used++] = (char)c;
            continue;
        }
        int n = Utf8DecodeByte(&gf->utf8, (unsigned char)c, form);
        if (n < 0) {
            n = (int)Utf8DecodeEnd(&gf->utf8, form); // c is looked at again
        } else {
            TakeByte(gf);
        }
        if (n > 0 && !Place(gf, line, &used, form, (size_t)n)) break;
    }
    if (fUtf8 && gf->utf8.have && used < kLinePiece && PeekByte(gf) < 0) {
        // The file ends inside a sequence.
        size_t n = Utf8DecodeEnd(&gf->utf8, form);
        Place(gf, line, &used, form, n);
    }
    line[used] = '\0';
    // A full piece ends here; its line end (if next) then gives an empty piece.
    gf->fContinues = used > 0 && (gf->carryLen > 0 || PeekByte(gf) >= 0);
    return used > 0;
}

// ---------------------------------------------------------------- guessing UTF-8

bool LooksLikeUtf8(const GedcomFile *gf) {
    // need: continuation bytes still to come; lo/hi: the range of the next one
    // (narrower after E0, ED, F0 and F4, which rules out overlong forms,
    // surrogates and values past 10FFFF).
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    bool multi = false;
    unsigned char chunk[16 * 1024];
    off_t at = 0;
    for (;;) {
        ssize_t n = pread(gf->fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += n;
        for (ssize_t k = 0; k < n; ++k) {
            unsigned char c = chunk[k];
            if (need > 0) {
                if (c < lo || c > hi) return false;
                lo = 0x80;
                hi = 0xBF;
                --need;
                continue;
            }
            if (c < 0x80) continue;
            multi = true;
            if (c >= 0xC2 && c <= 0xDF) {
                need = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                need = 2;
                if (c == 0xE0) lo = 0xA0;
                if (c == 0xED) hi = 0x9F;
            } else if (c >= 0xF0 && c <= 0xF4) {
                need = 3;
                if (c == 0xF0) lo = 0x90;
                if (c == 0xF4) hi = 0x8F;
            } else {
                return false;
            }
        }
    }
    return multi && need == 0;
}
