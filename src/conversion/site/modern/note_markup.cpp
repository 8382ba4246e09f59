// The markup of notes on modern pages. Notes exported by web services carry
// HTML; a page keeps only an allow-list of it (p, br, b, i, u, em, strong, ul,
// ol, li, and a with an http, https or mailto address), drops every other tag
// but keeps its text, keeps no attribute but href, and closes what it opened in
// order, so that no note can run a script or break the page around it. The
// note's text was decoded when read: a tag written with references ("&#60;b&#62;")
// is a tag here, and what it builds is built element by element, as any other.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/site/modern/modern.h"

namespace {

const char *const aAllowed[] = {"p", "br", "b", "i", "u", "em", "strong", "ul", "ol", "li", "a"};

bool Allowed(const std::string &name) {
    for (const char *a : aAllowed)
        if (name == a) return true;
    return false;
}

std::string Lower(std::string s) {
    for (char &c : s) c = (char)tolower((unsigned char)c);
    return s;
}

// The value of attribute `want` in the tag's text after its name; "" when none.
std::string AttributeValue(const std::string &tag, size_t from, const char *want) {
    size_t p = from;
    while (p < tag.size()) {
        while (p < tag.size() && (isspace((unsigned char)tag[p]) || tag[p] == '/')) ++p;
        size_t n = p;
        while (p < tag.size() && !isspace((unsigned char)tag[p]) && tag[p] != '=' && tag[p] != '/')
            ++p;
        std::string name = Lower(tag.substr(n, p - n));
        if (name.empty()) break;
        while (p < tag.size() && isspace((unsigned char)tag[p])) ++p;
        std::string value;
        if (p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && isspace((unsigned char)tag[p])) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p++];
                size_t e = tag.find(q, p);
                if (e == std::string::npos) e = tag.size();
                value = tag.substr(p, e - p);
                p = e + 1;
            } else {
                size_t v = p;
                while (p < tag.size() && !isspace((unsigned char)tag[p])) ++p;
                value = tag.substr(v, p - v);
            }
        }
        if (name == want) return value;
    }
    return "";
}

// An address a note may link: http, https or mailto, whatever the case, with
// nothing hidden before the scheme (blanks or controls that a browser skips),
// judged as the page carries it (the store's references read as letters).
bool SafeAddress(const std::string &href) {
    std::string lower = Lower(StoredTextUtf8(href.c_str()));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 ||
           lower.rfind("mailto:", 0) == 0;
}

struct Writer {
    std::string out;
    std::vector<std::string> open; // the elements open, outermost first

    bool InList() const { return !open.empty() && (open.back() == "ul" || open.back() == "ol"); }
    bool IsOpen(const char *name) const {
        for (const std::string &e : open)
            if (e == name) return true;
        return false;
    }
    void CloseTo(const std::string &name) {
        while (!open.empty()) {
            std::string e = open.back();
            open.pop_back();
            out += "</" + e + ">";
            if (e == name) return;
        }
    }
    void Text(const std::string &text) {
        if (text.empty()) return;
        // Text between the items of a list has no place there: it waits for none.
        std::string shown = HtmlUtf8(text);
        for (char c : shown) {
            if (c == '\n') {
                if (!InList()) out += "<br>\n";
                continue;
            }
            if (InList() && !isspace((unsigned char)c)) {
                open.push_back("li"); // text inside a list stands in an item of its own
                out += "<li>";
            }
            out += c;
        }
    }
    void Start(const std::string &name, const std::string &tag, size_t after) {
        if (name == "br") {
            if (!InList()) out += "<br>";
            return;
        }
        if (name == "li") {
            if (IsOpen("li") && !InList()) CloseTo("li");
            if (!InList()) return; // an item outside a list
        } else if (InList()) {
            return; // only items stand directly in a list
        }
        if ((name == "p" || name == "ul" || name == "ol") && IsOpen("p")) CloseTo("p");
        if (name == "p" && (IsOpen("b") || IsOpen("i") || IsOpen("u") || IsOpen("em") ||
                            IsOpen("strong") || IsOpen("a")))
            return; // no paragraph inside a phrase
        if (name == "a") {
            if (IsOpen("a")) return;
            std::string href = AttributeValue(tag, after, "href");
            if (!SafeAddress(href)) return;
            out += "<a href=\"" + HtmlUtf8(href) + "\">";
            open.push_back(name);
            return;
        }
        out += "<" + name + ">";
        open.push_back(name);
    }
    void End(const std::string &name) {
        if (IsOpen(name.c_str())) CloseTo(name);
    }
};

} // namespace

std::string NoteMarkup(const std::string &text) {
    Writer w;
    size_t p = 0;
    while (p < text.size()) {
        size_t lt = text.find('<', p);
        if (lt == std::string::npos) {
            w.Text(text.substr(p));
            break;
        }
        // A tag is '<' then a name or '/' and a name; any other '<' is text.
        size_t n = lt + 1;
        bool fEnd = n < text.size() && text[n] == '/';
        if (fEnd) ++n;
        size_t e = n;
        while (e < text.size() && isalnum((unsigned char)text[e])) ++e;
        size_t gt = text.find('>', lt);
        bool fComment = text.compare(lt, 4, "<!--") == 0;
        if (fComment) {
            size_t end = text.find("-->", lt + 4);
            w.Text(text.substr(p, lt - p));
            p = end == std::string::npos ? text.size() : end + 3;
            continue;
        }
        if (e == n || !isalpha((unsigned char)text[n]) || gt == std::string::npos) {
            w.Text(text.substr(p, lt + 1 - p));
            p = lt + 1;
            continue;
        }
        w.Text(text.substr(p, lt - p));
        std::string name = Lower(text.substr(n, e - n));
        std::string tag = text.substr(lt, gt - lt + 1);
        p = gt + 1;
        // The text of a script or style is no text of the note.
        if (!fEnd && (name == "script" || name == "style")) {
            size_t close = Lower(text).find("</" + name, p);
            p = close == std::string::npos ? text.size() : text.find('>', close) + 1;
            if (p == 0) p = text.size();
            continue;
        }
        if (!Allowed(name)) continue;
        if (fEnd)
            w.End(name);
        else
            w.Start(name, tag, e - lt);
    }
    while (!w.open.empty()) w.CloseTo(w.open.front());
    return w.out;
}
