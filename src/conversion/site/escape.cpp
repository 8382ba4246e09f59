// The one HTML escaper for text that comes from the GEDCOM file (names, dates,
// places, source texts, note lines, photo titles), and the shown width of
// escaped text that the aligned columns of the pages are padded by.
#include <cctype>
#include <cstring>

#include "conversion/site/site.h"

// Length of the character reference that starts at p ("&eacute;", "&#233;",
// "&#xE9;"), or 0 when p does not start one.
static size_t ReferenceLength(const char *p) {
    if (*p != '&') return 0;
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

std::string HtmlText(const char *s) {
    std::string out;
    if (!s) return out;
    out.reserve(strlen(s) + 16);
    for (const char *p = s; *p; ++p) {
        switch (*p) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += ReferenceLength(p) ? "&" : "&amp;";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

size_t ShownLength(const char *html) {
    size_t n = 0;
    if (!html) return 0;
    for (const char *p = html; *p; ++n) {
        size_t ref = ReferenceLength(p);
        p += ref ? ref : 1;
    }
    return n;
}
