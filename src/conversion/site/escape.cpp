// The escapers for text as the store holds it (names, dates, places, source
// texts, note lines, photo titles), one per place it is written: HtmlText for
// the classic pages (Windows ANSI), HtmlUtf8 for the modern ones (UTF-8), both
// for element text and attribute values; UrlPathText for a file name in an
// address; ScriptString for a string of a script or of JSON; XmlText for XML.
// The store's one reference ("&#322;") is a letter; every other "&" is an
// ampersand, so nothing the file wrote as a reference becomes markup here.
// IsolatedText keeps a name's direction to itself on a modern page.
// And the shown width of escaped text that the aligned columns are padded by.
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
        case '&': {
            uint32_t cp;
            size_t len = StoredReferenceLength(p, &cp);
            if (!len || cp == '&') {
                out += "&amp;";
                p += len ? len - 1 : 0;
                break;
            }
            // A letter the code page lacks is written as its reference, and a
            // browser shows the letter (never markup, whatever it names).
            out.append(p, len);
            p += len - 1;
            break;
        }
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

// A letter of the store's reference that a page may hold; U+FFFD for a control
// or a noncharacter.
static uint32_t PageCharacter(uint32_t v) {
    if (v < 0x20 || (v >= 0x7F && v <= 0x9F)) return 0xFFFD; // controls
    if ((v & 0xFFFE) == 0xFFFE || (v >= 0xFDD0 && v <= 0xFDEF)) return 0xFFFD; // noncharacters
    return v;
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
            uint32_t cp;
            size_t len = StoredReferenceLength(p, &cp);
            p += len ? len - 1 : 0;
            cp = len ? PageCharacter(cp) : '&';
            // The letter is escaped as any other: a reference is no way into markup.
            if (cp == '<')
                out += "&lt;";
            else if (cp == '>')
                out += "&gt;";
            else if (cp == '"')
                out += "&quot;";
            else if (cp == '&')
                out += "&amp;";
            else
                AppendUtf8(out, cp);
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

// Letters of the scripts written right to left, and the controls of direction
// (the marks, embeddings, overrides and isolates): text holding one of them
// could turn the text around it.
static bool fTurnsDirection(uint32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string IsolatedText(const std::string &s) {
    // Such letters are never bytes of Windows ANSI: the store holds them as references.
    bool fTurns = false;
    for (size_t k = s.find('&'); k != std::string::npos && !fTurns; k = s.find('&', k + 1)) {
        uint32_t cp;
        fTurns = StoredReferenceLength(s.c_str() + k, &cp) && fTurnsDirection(cp);
    }
    if (!fTurns) return s;
    // The closing PDI ends every embedding and override opened inside; an isolate
    // opened inside is closed first, and a PDI of the text that closes none is
    // left out, so that nothing of the text ends the isolate early.
    std::string out = "&#8296;"; // FSI
    int open = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        uint32_t cp = 0;
        size_t len = s[k] == '&' ? StoredReferenceLength(s.c_str() + k, &cp) : 0;
        if (len && cp >= 0x2066 && cp <= 0x2068) ++open;
        if (len && cp == 0x2069 && open-- == 0) {
            open = 0;
            k += len - 1;
            continue;
        }
        out.append(s, k, len ? len : 1);
        k += len ? len - 1 : 0;
    }
    for (; open > 0; --open) out += "&#8297;";
    return out + "&#8297;"; // PDI
}
