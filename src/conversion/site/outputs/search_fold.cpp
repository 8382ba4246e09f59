// The folded form of names in the search index: lower case, accents and
// ligatures removed ("Müller" gives "muller", "Ø" "o", "ß" "ss"), by the same
// table as the search page's script (assets/search.js) folds what a visitor
// types; testdata/search/fold_cases.txt holds the cases both are tested by.
#include <cstring>
#include <map>

#include "conversion/site/site.h"

namespace {

struct FoldRow {
    const char *letters; // UTF-8
    const char *plain;
};
const FoldRow aFoldRows[] = {
    {"ÀÁÂÃÄÅàáâãäåĀāĂăĄąǍǎȦȧ", "a"},
    {"ÇçĆćĈĉĊċČč", "c"},
    {"ĎďĐđÐð", "d"},
    {"ÈÉÊËèéêëĒēĔĕĖėĘęĚěẼẽ", "e"},
    {"ĜĝĞğĠġĢģ", "g"},
    {"ĤĥĦħ", "h"},
    {"ÌÍÎÏìíîïĨĩĪīĬĭĮįİı", "i"},
    {"Ĵĵ", "j"},
    {"Ķķĸ", "k"},
    {"ĹĺĻļĽľĿŀŁł", "l"},
    {"ÑñŃńŅņŇňŉŊŋ", "n"},
    {"ÒÓÔÕÖØòóôõöøŌōŎŏŐőǑǒ", "o"},
    {"ŔŕŖŗŘř", "r"},
    {"ŚśŜŝŞşŠšȘș", "s"},
    {"ŢţŤťŦŧȚț", "t"},
    {"ÙÚÛÜùúûüŨũŪūŬŭŮůŰűŲųǓǔ", "u"},
    {"Ŵŵ", "w"},
    {"ÝýÿŶŷŸ", "y"},
    {"ŹźŻżŽž", "z"},
    {"Ææ", "ae"},
    {"Œœ", "oe"},
    {"Ĳĳ", "ij"},
    {"Þþ", "th"},
    {"ß", "ss"},
    {"ﬀ", "ff"},
    {"ﬁ", "fi"},
    {"ﬂ", "fl"},
};

// The code point of the UTF-8 sequence at p (the table's own text, well formed).
uint32_t Utf8At(const char *p, size_t *pLen) {
    unsigned char c = (unsigned char)p[0];
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)p[k] & 0x3F);
    *pLen = n;
    return cp;
}

const std::map<uint32_t, const char *> &FoldTable() {
    static const std::map<uint32_t, const char *> table = [] {
        std::map<uint32_t, const char *> m;
        for (const FoldRow &row : aFoldRows) {
            size_t len = 0;
            for (const char *p = row.letters; *p; p += len) m[Utf8At(p, &len)] = row.plain;
        }
        return m;
    }();
    return table;
}

} // namespace

std::string SearchFold(const char *text) {
    std::string out;
    if (!text) return out;
    const auto &table = FoldTable();
    size_t len = 0;
    for (const char *p = text; *p; p += len) {
        uint32_t cp = AnsiCodePoint(p, &len);
        if (cp < 0x80) {
            out += (char)(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
            continue;
        }
        auto it = table.find(cp);
        if (it != table.end()) out += it->second; // letters without a plain form are left out
    }
    return out;
}

std::string SearchKey(const std::string &folded) {
    std::string key;
    for (char c : folded)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    return key;
}
