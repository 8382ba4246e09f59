// The markup check of the fuzz targets and the hostile-input tests: a page may
// hold only the tags the page builders write, each with its quotes in pairs.
// Anything else is text of the GEDCOM file that reached the page unescaped.
// Header only, so that the fuzz targets use it without GoogleTest.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The first tag of `html` that no page builder writes, or whose quotes do not
// pair (a quote from the file ending an attribute value early); empty when none.
inline std::string ForeignMarkup(const std::string &html) {
    static const std::set<std::string> aPageTags = {"A",    "B",   "BODY", "BR",   "CENTER",
                                                    "FONT", "H1",  "HEAD", "HR",   "HTML",
                                                    "I",    "IMG", "PRE",  "TITLE"};
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        size_t p = lt + 1;
        if (p < html.size() && html[p] == '/') ++p;
        std::string name;
        while (p < html.size() && isalnum((unsigned char)html[p]))
            name += (char)toupper((unsigned char)html[p++]);
        size_t gt = html.find('>', p);
        std::string tag =
            html.substr(lt, gt == std::string::npos ? std::string::npos : gt - lt + 1);
        bool quotesPair = std::count(tag.begin(), tag.end(), '"') % 2 == 0;
        if (!aPageTags.count(name) || gt == std::string::npos || !quotesPair ||
            tag.find('<', 1) != std::string::npos)
            return tag.empty() ? "<" : tag;
    }
    return "";
}

// One start tag of a page as a browser's tokenizer reads it: the element's name
// and its attributes (names in lower case, values with their references read).
struct PageTag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text; // of a script or style element
};

// An attribute value's numeric and basic named references read as a browser
// reads them; any other named reference is kept as "&?name;", which no address
// of the pages holds, so that a check sees it.
inline std::string AttributeText(const std::string &v) {
    std::string out;
    for (size_t k = 0; k < v.size(); ++k) {
        if (v[k] != '&') {
            out += v[k];
            continue;
        }
        size_t semi = v.find(';', k);
        std::string ref = semi == std::string::npos ? "" : v.substr(k + 1, semi - k - 1);
        long cp = -1;
        if (ref.size() > 1 && ref[0] == '#')
            cp = (ref[1] == 'x' || ref[1] == 'X') ? strtol(ref.c_str() + 2, nullptr, 16)
                                                  : strtol(ref.c_str() + 1, nullptr, 10);
        else if (ref == "amp")
            cp = '&';
        else if (ref == "lt")
            cp = '<';
        else if (ref == "gt")
            cp = '>';
        else if (ref == "quot")
            cp = '"';
        else if (ref == "apos")
            cp = '\'';
        if (cp >= 0 && cp < 0x80) {
            out += (char)cp;
            k = semi;
        } else if (cp >= 0x80) {
            out += '?'; // a letter: no part of a scheme
            k = semi;
        } else {
            out += "&?";
        }
    }
    return out;
}

// The start tags of a page in their order, as HTML tokenizes it: comments and
// declarations skipped, the text of script and style elements taken whole.
inline std::vector<PageTag> PageTags(const std::string &html) {
    std::vector<PageTag> tags;
    auto lower = [](std::string s) {
        for (char &c : s) c = (char)tolower((unsigned char)c);
        return s;
    };
    size_t p = 0;
    while ((p = html.find('<', p)) != std::string::npos) {
        if (html.compare(p, 4, "<!--") == 0) {
            size_t e = html.find("-->", p + 4);
            p = e == std::string::npos ? html.size() : e + 3;
            continue;
        }
        if (p + 1 < html.size() &&
            (html[p + 1] == '!' || html[p + 1] == '?' || html[p + 1] == '/')) {
            size_t e = html.find('>', p);
            p = e == std::string::npos ? html.size() : e + 1;
            continue;
        }
        if (p + 1 >= html.size() || !isalpha((unsigned char)html[p + 1])) {
            ++p;
            continue;
        }
        size_t q = p + 1;
        PageTag tag;
        while (q < html.size() && !isspace((unsigned char)html[q]) && html[q] != '/' &&
               html[q] != '>')
            tag.name += (char)tolower((unsigned char)html[q++]);
        for (;;) {
            while (q < html.size() && (isspace((unsigned char)html[q]) || html[q] == '/')) ++q;
            if (q >= html.size() || html[q] == '>') break;
            size_t n = q;
            while (q < html.size() && !isspace((unsigned char)html[q]) && html[q] != '/' &&
                   html[q] != '>' && (html[q] != '=' || q == n))
                ++q;
            std::string name = lower(html.substr(n, q - n)), value;
            while (q < html.size() && isspace((unsigned char)html[q])) ++q;
            if (q < html.size() && html[q] == '=') {
                ++q;
                while (q < html.size() && isspace((unsigned char)html[q])) ++q;
                if (q < html.size() && (html[q] == '"' || html[q] == '\'')) {
                    size_t e = html.find(html[q], q + 1);
                    if (e == std::string::npos) e = html.size();
                    value = html.substr(q + 1, e - q - 1);
                    q = e + 1;
                } else {
                    size_t v = q;
                    while (q < html.size() && !isspace((unsigned char)html[q]) && html[q] != '>')
                        ++q;
                    value = html.substr(v, q - v);
                }
            }
            tag.attributes.push_back({name, AttributeText(value)});
        }
        p = q;
        if (tag.name == "script" || tag.name == "style") {
            size_t e = lower(html).find("</" + tag.name, p);
            if (e == std::string::npos) e = html.size();
            tag.text = html.substr(p + 1 < html.size() ? p + 1 : p, e - p - 1);
            p = e;
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

// A tag's kind for comparing two sites: its name and the names of its
// attributes, sorted ("a href", "img alt loading src").
inline std::string TagSignature(const PageTag &tag) {
    std::vector<std::string> names;
    for (const auto &a : tag.attributes) names.push_back(a.first);
    std::sort(names.begin(), names.end());
    std::string s = tag.name;
    for (const std::string &n : names) s += " " + n;
    return s;
}

} // namespace testsupport
