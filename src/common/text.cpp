// Bounded copying and appending into fixed-capacity text fields. Every fixed
// field of the program is filled through these, so nothing is written past one.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/common.h"

// Where to cut `src` so that at most `room` bytes are kept: a character
// reference ("&#233;", "&#x1F600;", "&eacute;") is kept whole or not at all.
static size_t CutPoint(const char *src, size_t len, size_t room) {
    if (len <= room) return len;
    size_t n = room;
    // A reference is short; look back a little for an '&' whose ';' lies beyond n.
    for (size_t k = n; k > 0 && n - k < 12; --k) {
        char c = src[k - 1];
        if (c == ';') break;
        if (c == '&') {
            // Only the len bytes taken are looked at: src need not end within them.
            const char *end = src + len;
            const char *p = src + k;
            bool numeric = p < end && *p == '#';
            if (numeric) ++p;
            if (numeric && p < end && (*p == 'x' || *p == 'X')) ++p;
            const char *q = p;
            while (q < end && (numeric ? isxdigit((unsigned char)*q) : isalnum((unsigned char)*q)))
                ++q;
            if (q > p && q < end && *q == ';' && (size_t)(q - src) >= n) return k - 1;
            break;
        }
    }
    return n;
}

size_t CharacterReferenceLength(const char *p) {
    if (!p || *p != '&') return 0;
    const char *q = p + 1;
    const char *digits;
    if (*q == '#') {
        ++q;
        bool hex = *q == 'x' || *q == 'X';
        if (hex) ++q;
        digits = q;
        while (hex ? isxdigit((unsigned char)*q) : isdigit((unsigned char)*q)) ++q;
    } else {
        digits = q;
        if (!isalpha((unsigned char)*q)) return 0;
        while (isalnum((unsigned char)*q)) ++q;
    }
    if (q == digits || *q != ';' || q - digits > 32) return 0;
    return (size_t)(q - p) + 1;
}

char *TextCopyN(char *dst, size_t cap, const char *src, size_t n) {
    if (cap == 0) return dst;
    if (!src) src = "";
    size_t len = strnlen(src, n);
    size_t keep = CutPoint(src, len, cap - 1);
    memmove(dst, src, keep);
    dst[keep] = '\0';
    return dst;
}

char *TextCopy(char *dst, size_t cap, const char *src) {
    return TextCopyN(dst, cap, src, (size_t)-1);
}

char *TextAppend(char *dst, size_t cap, const char *src) {
    if (cap == 0) return dst;
    size_t used = strnlen(dst, cap - 1);
    TextCopy(dst + used, cap - used, src);
    return dst;
}

char *TextFormat(char *dst, size_t cap, const char *fmt, ...) {
    if (cap == 0) return dst;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(dst, cap, fmt, ap);
    va_end(ap);
    return dst;
}
