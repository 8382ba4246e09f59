// The one HTML escaper for text that comes from the GEDCOM file (names, dates,
// places, source texts, note lines, photo titles), and the shown width of
// escaped text that the aligned columns of the pages are padded by.
#include <cstring>

#include "conversion/site/site.h"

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
            out += CharacterReferenceLength(p) ? "&" : "&amp;";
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
        size_t ref = CharacterReferenceLength(p);
        p += ref ? ref : 1;
    }
    return n;
}
