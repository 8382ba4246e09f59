// The one HTML escaper for text that comes from the GEDCOM file (names, dates,
// places, source texts, note lines, photo titles), and the shown width of
// escaped text that the aligned columns of the pages are padded by; and the one
// escaper for a file name that stands in an address (a picture's src).
// The HTML escapers for text that comes from the GEDCOM file (names, dates,
// places, source texts, note lines, photo titles): HtmlText for the classic
// pages (Windows ANSI, as stored), HtmlUtf8 for the modern ones (UTF-8); and the
// shown width of escaped text that the aligned columns of the pages are padded by.
#include <cstdlib>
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

std::string UrlPathText(const char *s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char *p = (const unsigned char *)s; p && *p; ++p) {
        bool plain = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ||
                     (*p >= '0' && *p <= '9') || strchr("-._~/", *p);
        if (plain) {
            out += (char)*p;
        } else {
            out += '%';
            out += hex[*p >> 4];
            out += hex[*p & 15];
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

std::string ScriptString(const char *s) {
    std::string out = "\"";
    size_t len = 0;
    for (const char *p = s ? s : ""; *p; p += len) {
        uint32_t cp = AnsiCodePoint(p, &len);
        // Plain ASCII but for what could end the string or the script element
        // ("</script", "<!--"); everything else as \u escapes (pairs past FFFF),
        // so that U+2028 and U+2029 never end a line of the script either.
        if (cp >= 0x20 && cp < 0x7F && cp != '"' && cp != '\\' && cp != '<' && cp != '>' &&
            cp != '&') {
            out += (char)cp;
            continue;
        }
        auto unit = [&out](uint32_t u) {
            char esc[16];
            snprintf(esc, sizeof esc, "\\u%04x", (unsigned)u);
            out += esc;
        };
        if (cp == '"')
            out += "\\\"";
        else if (cp == '\\')
            out += "\\\\";
        else if (cp > 0xFFFF) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else
            unit(cp);
    }
    return out + "\"";
}

std::string XmlText(const char *s) {
    std::string out;
    for (const char *p = s ? s : ""; *p; ++p) {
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
        case '\'':
            out += "&apos;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

// A decimal or hexadecimal reference as its code point; 0 for a named one or a
// number that is no character a page may hold.
static uint32_t NumericReference(const char *p, size_t len) {
    if (len < 4 || p[1] != '#') return 0;
    bool hex = p[2] == 'x' || p[2] == 'X';
    unsigned long v = strtoul(p + (hex ? 3 : 2), nullptr, hex ? 16 : 10);
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    if (v < 0x20 || (v >= 0x7F && v <= 0x9F)) return 0; // controls
    if ((v & 0xFFFE) == 0xFFFE || (v >= 0xFDD0 && v <= 0xFDEF)) return 0; // noncharacters
    return (uint32_t)v;
}

static void AppendUtf8(std::string &out, uint32_t cp) {
    unsigned char bytes[4];
    size_t n = EncodeUtf8(cp, bytes);
    out.append((const char *)bytes, n);
}

std::string HtmlUtf8(const char *s) {
    std::string out;
    if (!s) return out;
    out.reserve(strlen(s) + 16);
    for (const char *p = s; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        switch (c) {
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        case '&': {
            size_t len = CharacterReferenceLength(p);
            if (!len) {
                out += "&amp;";
                continue;
            }
            uint32_t cp = NumericReference(p, len);
            if (cp)
                AppendUtf8(out, cp);
            else if (p[1] == '#')
                AppendUtf8(out, 0xFFFD); // a number that names no character
            else
                out.append(p, len); // a named reference stays as written
            p += len - 1;
            continue;
        }
        default:
            break;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue; // no control reaches a page
        if (c == 0x7F) continue;
        if (c < 0x80)
            out += (char)c;
        else
            AppendUtf8(out, AnsiCodePoint(c));
    }
    return out;
}
