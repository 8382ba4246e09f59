// Character set converters of the GEDCOM reader (IBM PC, ANSEL and UTF-8 to
// Windows ANSI) and the plain-letter form of names that the names index sorts by.
// Texts are at most 269 characters; nothing is read past the terminating zero
// and nothing written past the 270 bytes of a result area.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/common.h"

namespace {

struct BytePair {
    unsigned char from, to;
};

// A 256-byte map that leaves every byte the pairs do not list as it is.
struct ByteMap {
    unsigned char to[256];
    template <size_t N> constexpr explicit ByteMap(const BytePair (&pairs)[N]) : to() {
        for (int i = 0; i < 256; ++i) to[i] = (unsigned char)i;
        for (const BytePair &p : pairs) to[p.from] = p.to;
    }
};

constexpr BytePair ibmpcPairs[] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
    {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF},
    {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6},
    {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9},
    {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x9B, 0xF8}, {0x9C, 0xA3}, {0x9D, 0xD8},
    {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1},
    {0xA6, 0xAA}, {0xA7, 0xBA}, {0xE1, 0xDF}, {0xEC, 0xF8},
};
constexpr ByteMap ibmpcToAnsi(ibmpcPairs);

constexpr BytePair anselSinglePairs[] = {
    {0xA4, 0xDE}, {0xA5, 0xC6}, {0xA6, 0x8C}, {0xA8, 0xB7}, {0xAB, 0xB1}, {0xB2, 0xF8},
    {0xB4, 0xFE}, {0xB5, 0xE6}, {0xB6, 0x9C}, {0xB9, 0xA3}, {0xBA, 0xF0}, {0xBE, 0x7F},
    {0xC0, 0xB0}, {0xC3, 0xA9}, {0xC5, 0xBF}, {0xC6, 0xA1},
};
constexpr ByteMap anselSingle(anselSinglePairs);

// A combining mark and, for each base letter it combines with, the letter made.
struct AnselMark {
    unsigned char mark;
    const char *bases; // the base letters
    const char *results; // the precomposed ANSI letter for each base, same order
};

const AnselMark anselMarks[] = {
    {0xE1, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0xE2, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0xE3, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0xE4, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0xE8, "AEIOUaeiouy", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0xEA, "Aa", "\xC5\xE5"},
    {0xF0, "Cc", "\xC7\xE7"},
    {0xFC, "Oo", "\xD8\xF8"},
};

const AnselMark *FindMark(unsigned char c) {
    for (const AnselMark &m : anselMarks)
        if (m.mark == c) return &m;
    return nullptr;
}

// The plain form of each ANSI byte for sorting: one or two characters, or
// nullptr for a byte that stays.
struct PlainForms {
    const char *form[256];
    constexpr PlainForms() : form() {
        form[0xB5] = "u";
        for (int c = 0xC0; c <= 0xC4; ++c) form[c] = "A";
        form[0xC5] = "]"; // Æ, Ø and Å sort after Z, in that order
        form[0xC6] = "[";
        form[0xC7] = "C";
        for (int c = 0xC8; c <= 0xCB; ++c) form[c] = "E";
        for (int c = 0xCC; c <= 0xCF; ++c) form[c] = "I";
        form[0xD0] = "D";
        form[0xD1] = "N";
        for (int c = 0xD2; c <= 0xD6; ++c) form[c] = "O";
        form[0xD8] = "\\";
        for (int c = 0xD9; c <= 0xDC; ++c) form[c] = "U";
        form[0xDD] = "Y";
        form[0xDE] = "b";
        form[0xDF] = "SS";
        for (int c = 0xE0; c <= 0xE5; ++c) form[c] = "a";
        form[0xE6] = "ae";
        form[0xE7] = "c";
        for (int c = 0xE8; c <= 0xEB; ++c) form[c] = "e";
        for (int c = 0xEC; c <= 0xEF; ++c) form[c] = "i";
        form[0xF0] = "o";
        form[0xF1] = "n";
        for (int c = 0xF2; c <= 0xF6; ++c) form[c] = "o";
        form[0xF8] = "o";
        for (int c = 0xF9; c <= 0xFC; ++c) form[c] = "u";
        form[0xFD] = "y";
        form[0xFF] = "y";
    }
};
constexpr PlainForms plainForms;

} // namespace

void ConvertIbmpcToAnsi(char *s) {
    if (!s) return;
    for (unsigned char *p = (unsigned char *)s; *p; ++p) *p = ibmpcToAnsi.to[*p];
}

static char strTempLine[kLineCapacity];

void ConvertAnselToAnsi(char *s) {
    if (!s) return;
    memset(strTempLine, 0, sizeof strTempLine);
    const unsigned char *in = (const unsigned char *)s;
    size_t i = 0, o = 0;
    while (in[i] && o < sizeof strTempLine - 1) {
        unsigned char c = in[i];
        const AnselMark *mark = FindMark(c);
        if (anselSingle.to[c] != c) {
            strTempLine[o++] = (char)anselSingle.to[c];
            i += 1;
        } else if (mark && in[i + 1]) {
            const char *base = strchr(mark->bases, in[i + 1]);
            if (base) {
                strTempLine[o++] = mark->results[base - mark->bases];
            } else {
                // Not a letter this mark combines with: the pair stays as it is.
                strTempLine[o++] = (char)c;
                if (o < sizeof strTempLine - 1) strTempLine[o++] = (char)in[i + 1];
            }
            i += 2;
        } else {
            strTempLine[o++] = (char)c; // a mark at the very end stays too
            i += 1;
        }
    }
    // The result is never longer than the input, so it fits where the input was.
    TextCopy(s, o + 1, strTempLine);
}

char *NormalizeSpecialAnsiChars(const char *s) {
    static char normal[kLineCapacity];
    const size_t room = sizeof normal - 1;
    size_t o = 0;
    for (const unsigned char *p = (const unsigned char *)(s ? s : ""); *p && o < room; ++p) {
        // A character reference sorts by its text; a cut stops before it.
        if (size_t ref = CharacterReferenceLength((const char *)p)) {
            if (o + ref > room) break;
            memcpy(normal + o, p, ref);
            o += ref;
            p += ref - 1;
            continue;
        }
        const char *form = plainForms.form[*p];
        if (!form) {
            normal[o++] = (char)*p;
            continue;
        }
        for (; *form && o < room; ++form) normal[o++] = *form;
    }
    normal[o] = '\0';
    return normal;
}

// ---------------------------------------------------------------- UTF-8 to Windows ANSI

namespace {

// The characters of code page 1252 in the block 80-9F, by byte; 0 where the
// code page has none (81, 8D, 8F, 90, 9D).
constexpr uint16_t ansiHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

uint32_t AnsiCodePoint(unsigned char c) {
    if (c < 0x80 || c >= 0xA0) return c;
    return ansiHighBlock[c - 0x80] ? ansiHighBlock[c - 0x80] : 0xFFFD;
}

namespace {} // namespace

size_t AnsiForm(uint32_t cp, char *out) {
    unsigned char byte = 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) byte = (unsigned char)cp;
    for (int k = 0; k < 32 && !byte; ++k)
        if (ansiHighBlock[k] == cp) byte = (unsigned char)(0x80 + k);
    if (byte) {
        out[0] = (char)byte;
        out[1] = '\0';
        return 1;
    }
    TextFormat(out, kAnsiFormCapacity, "&#%lu;", (unsigned long)cp);
    return strlen(out);
}

namespace {

// The bytes a sequence begins with: 2 to 4, or 0 for a byte that begins none
// (a continuation byte, an overlong start C0 or C1, or F5 and above).
uint8_t SequenceLength(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Whether c may stand at the open position of the sequence. The second byte
// is narrowed so that overlong forms, surrogates and code points above 10FFFF
// are no characters.
bool Continues(const Utf8Decoder *d, unsigned char c) {
    unsigned char lo = 0x80, hi = 0xBF;
    if (d->have == 1) {
        switch (d->seq[0]) {
        case 0xE0:
            lo = 0xA0;
            break;
        case 0xED:
            hi = 0x9F;
            break;
        case 0xF0:
            lo = 0x90;
            break;
        case 0xF4:
            hi = 0x8F;
            break;
        default:
            break;
        }
    }
    return c >= lo && c <= hi;
}

} // namespace

int Utf8DecodeByte(Utf8Decoder *d, unsigned char c, char *out) {
    out[0] = '\0';
    if (d->have > 0) {
        if (!Continues(d, c)) return -1;
        d->seq[d->have++] = c;
        if (d->have < d->need) return 0;
        uint32_t cp = d->seq[0] & (0x7F >> d->need);
        for (int k = 1; k < d->need; ++k) cp = cp << 6 | (d->seq[k] & 0x3F);
        d->have = 0;
        return (int)AnsiForm(cp, out);
    }
    uint8_t need = SequenceLength(c);
    if (c < 0x80 || need == 0) {
        // ASCII, or a byte that begins no character: it stays as it is.
        out[0] = (char)c;
        out[1] = '\0';
        return 1;
    }
    d->seq[0] = c;
    d->have = 1;
    d->need = need;
    return 0;
}

size_t Utf8DecodeEnd(Utf8Decoder *d, char *out) {
    size_t n = d->have;
    memcpy(out, d->seq, n);
    out[n] = '\0';
    d->have = 0;
    return n;
}

size_t EncodeUtf8(uint32_t cp, unsigned char *out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out[0] = (unsigned char)cp;
        return 1;
    }
    if (cp < 0x800) {
        out[0] = (unsigned char)(0xC0 | cp >> 6);
        out[1] = (unsigned char)(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = (unsigned char)(0xE0 | cp >> 12);
        out[1] = (unsigned char)(0x80 | (cp >> 6 & 0x3F));
        out[2] = (unsigned char)(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = (unsigned char)(0xF0 | cp >> 18);
    out[1] = (unsigned char)(0x80 | (cp >> 12 & 0x3F));
    out[2] = (unsigned char)(0x80 | (cp >> 6 & 0x3F));
    out[3] = (unsigned char)(0x80 | (cp & 0x3F));
    return 4;
}

char *ConvertUtf8ToAnsi(char *dst, size_t cap, const char *src) {
    if (cap == 0) return dst;
    Utf8Decoder d{};
    char form[kAnsiFormCapacity];
    size_t used = 0;
    const unsigned char *p = (const unsigned char *)(src ? src : "");
    // Each step gives one whole character (or the bytes of a broken sequence);
    // the first that does not fit ends the text, so no reference is cut.
    for (;;) {
        int n;
        if (*p) {
            n = Utf8DecodeByte(&d, *p, form);
            if (n < 0) {
                n = (int)Utf8DecodeEnd(&d, form); // *p is looked at again
            } else {
                ++p;
            }
        } else {
            n = (int)Utf8DecodeEnd(&d, form);
            if (n == 0) break;
        }
        if (used + (size_t)n > cap - 1) break;
        memcpy(dst + used, form, (size_t)n);
        used += (size_t)n;
    }
    dst[used] = '\0';
    return dst;
}

// ---------------------------------------------------------------- Windows ANSI to code points

uint32_t AnsiCodePoint(const char *p, size_t *pLen) {
    unsigned char c = (unsigned char)*p;
    *pLen = 1;
    if (c >= 0x80 && c <= 0x9F) return ansiHighBlock[c - 0x80] ? ansiHighBlock[c - 0x80] : c;
    if (c != '&') return c;
    uint32_t cp = 0;
    if (size_t ref = StoredReferenceLength(p, &cp)) {
        *pLen = ref;
        return cp;
    }
    return c;
}
