// The string helpers of the configuration reader, the GEDCOM reader and the page
// builders: positions count from 0 and a search that finds nothing answers -1.
// mid, rtrim and ltrim answer in a result area of their own (270 bytes) that the
// next call of the same helper replaces; longer inputs are cut at 269 characters.
#include <cstdint>
#include <cstring>

#include "common/common.h"

int16_t instr(const char *s, const char *t, int16_t o) {
    if (!s || !t || o <= 0) return -1;
    size_t ls = strlen(s), lt = strlen(t);
    if (lt == 0 || lt > ls) return -1;
    int16_t count = 0;
    for (size_t j = 0; j <= ls - lt && j <= INT16_MAX; ++j) {
        if (memcmp(s + j, t, lt) == 0 && ++count == o) return (int16_t)j;
    }
    return -1;
}

char *mid(const char *s, int16_t b, int16_t l) {
    static char area[270];
    if (!s || b < 0 || l <= 0 || (size_t)b >= strlen(s)) {
        area[0] = '\0';
        return area;
    }
    return TextCopyN(area, sizeof area, s + b, (size_t)l);
}

char *rtrim(const char *s) {
    static char area[270];
    TextCopy(area, sizeof area, s);
    // The first character always stays: a text of blanks comes back as one blank.
    for (size_t k = strlen(area); k > 1 && area[k - 1] == ' '; --k) area[k - 1] = '\0';
    return area;
}

char *ltrim(const char *s) {
    static char area[270];
    if (!s) s = "";
    while (*s == ' ' || *s == ',') ++s;
    return TextCopy(area, sizeof area, s);
}

void StripPath(char *filename) {
    if (!filename) return;
    char tfilename[150];
    const char *sep = nullptr;
    for (const char *p = filename; *p; ++p)
        if (*p == '\\' || *p == '/') sep = p;
    if (!sep) return;
    TextCopy(tfilename, sizeof tfilename, sep + 1);
    // The name after the separator is shorter than filename, so it fits where it was.
    TextCopy(filename, strlen(tfilename) + 1, tfilename);
}

void MakeLowercase(char *s) {
    if (!s) return;
    for (unsigned char *p = (unsigned char *)s; *p; ++p) {
        // A character reference stays as written: "&Eacute;" is not "&eacute;".
        if (size_t ref = CharacterReferenceLength((const char *)p)) {
            p += ref - 1;
            continue;
        }
        if (*p >= 'A' && *p <= 'Z')
            *p = (unsigned char)(*p + 32);
        else if (*p >= 0xC0 && *p <= 0xDE)
            *p = (unsigned char)(*p + 32);
    }
}
