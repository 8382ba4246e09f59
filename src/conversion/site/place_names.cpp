// Places read as their parts, their keys, the numbers of their pages and the
// sortable form of an event's date (places.h).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "conversion/site/places.h"

namespace {

// Lower case of a letter of Windows ANSI, the accented capitals too.
char Lower(char c) {
    // Read as unsigned, since an accented capital such as 0xC9 can be negative in a plain char and
    // would then miss both ranges.
    unsigned char u = (unsigned char)c;
    if (u >= 'A' && u <= 'Z') return (char)(u + 32);
    // 0xC9 becomes 0xE9; 0xD7, the multiplication sign amid the capitals, has no lower case and
    // stays as it is.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return (char)(u + 32);
    return c;
}

bool Blank(char c) {
    return c == ' ' || ((unsigned char)c < 0x20);
}

const char *const aMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

// Cuts at the commas, trims each piece, drops the empty ones and turns the order around:
// "Dover,,Kent,England" gives England, Kent, Dover. A null place has no parts.
std::vector<std::string> PlaceParts(const char *place) {
    std::vector<std::string> parts;
    if (!place) return parts;
    const char *p = place;
    for (;;) {
        const char *end = strchr(p, ',');
        const char *stop = end ? end : p + strlen(p);
        const char *a = p, *b = stop;
        while (a < b && Blank(*a)) ++a;
        while (b > a && Blank(b[-1])) --b;
        if (b > a) {
            std::string part;
            // Control characters inside a part become spaces, so the byte 0x1F that joins the
            // parts of a key cannot come from a part itself.
            for (const char *q = a; q < b; ++q) part += Blank(*q) ? ' ' : *q;
            parts.push_back(part);
        }
        if (!end) break;
        p = end + 1;
    }
    // Widest first; a place of very many parts keeps its widest ones, the rest
    // read as one narrowest part.
    std::vector<std::string> widest(parts.rbegin(), parts.rend());
    if (widest.size() > kMaxPlaceParts) {
        std::string rest = parts[0];
        // With 14 parts and a limit of 12, k takes 1 and 2: the three narrowest become one part,
        // "a, b, c", in the twelfth place.
        for (size_t k = 1; k + kMaxPlaceParts <= parts.size(); ++k) rest += ", " + parts[k];
        widest.resize(kMaxPlaceParts);
        widest.back() = rest;
    }
    return widest;
}

// The depth counts from the widest part; 0, or more than there are, takes them all. A place's key
// thus starts with the key of each place around it and the joining byte, by which BuildPlacePages
// keeps its stack.
std::string PlaceKey(const std::vector<std::string> &parts, size_t depth) {
    if (depth == 0 || depth > parts.size()) depth = parts.size();
    std::string key;
    for (size_t k = 0; k < depth; ++k) {
        if (k > 0) key += kPlaceKeyJoin;
        for (char c : parts[k]) key += Lower(c);
    }
    return key;
}

int32_t PlaceNumberOf(const std::string &key) {
    uint32_t h = 2166136261u; // FNV-1a
    for (char c : key) {
        h ^= (unsigned char)c;
        h *= 16777619u;
    }
    // Gives 1 to 999999. Two keys can meet in one number, so the number alone does not tell places
    // apart.
    return (int32_t)(h % 999999u) + 1;
}

std::string PlaceDateKey(const char *date) {
    int year = 0, month = 0, day = 0;
    const char *p = date ? date : "";
    // The first date of a range or a qualified date is the one it is sorted by.
    while (*p && !year) {
        while (*p == ' ') ++p;
        const char *start = p;
        while (*p && *p != ' ') ++p;
        std::string t(start, (size_t)(p - start));
        if (t.empty()) break;
        std::string u;
        for (char c : t) u += (char)toupper((unsigned char)c);
        bool digits = u.size() <= 4;
        for (char c : u) digits = digits && isdigit((unsigned char)c);
        for (int m = 0; m < 12; ++m)
            if (u.rfind(aMonths[m], 0) == 0 && u.size() <= 4) month = m + 1;
        size_t slash = u.find('/');
        // A double year counts as its first one: "1727/28" is read as 1727.
        if (slash != std::string::npos && slash > 0 && slash <= 4) {
            digits = true;
            for (size_t k = 0; k < slash; ++k) digits = digits && isdigit((unsigned char)u[k]);
            if (digits) u = u.substr(0, slash);
        }
        if (!digits) continue;
        int v = atoi(u.c_str());
        // A number before a month is its day; after one, or alone, the year.
        const char *next = p;
        while (*next == ' ') ++next;
        bool monthNext = false;
        for (int m = 0; m < 12; ++m)
            if (strncasecmp(next, aMonths[m], 3) == 0) monthNext = true;
        // In "3 MAR 1850" the 3 has a month after it and is the day, MAR sets the month, and 1850
        // is the year, which ends the loop.
        if (!month && monthNext && v >= 1 && v <= 31)
            day = v;
        else
            year = v;
    }
    // As text, "9" sorts after the keys of all years up to 8999.
    if (!year) return "9";
    char key[40];
    // A missing month or day stays 00, so "1850" gives 18500000 and comes before the dated days of
    // its year.
    snprintf(key, sizeof key, "%04d%02d%02d", year % 10000, month, day);
    return key;
}

bool PlaceCoordinate(const char *text, bool fLatitude, std::string *out) {
    const char *p = text ? text : "";
    while (*p == ' ' || *p == '\t') ++p;
    bool fNegative = false;
    char h = (char)toupper((unsigned char)*p);
    if (h == (fLatitude ? 'N' : 'E') || h == (fLatitude ? 'S' : 'W')) {
        fNegative = h == (fLatitude ? 'S' : 'W');
        ++p;
    } else if (*p == '+' || *p == '-') {
        fNegative = *p == '-';
        ++p;
    }
    // Then digits, with one point among or after them, and blanks to the end.
    std::string whole, fraction;
    while (isdigit((unsigned char)*p)) whole += *p++;
    if (*p == '.') {
        ++p;
        while (isdigit((unsigned char)*p)) fraction += *p++;
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Anything left over refuses the text, as in "42.3N" or "42,3". Digits on one side of the
    // point are enough: ".5" is read, "N" is not.
    if (*p || (whole.empty() && fraction.empty())) return false;
    size_t lead = 0;
    while (lead + 1 < whole.size() && whole[lead] == '0') ++lead;
    whole = whole.empty() ? "0" : whole.substr(lead);
    // Further decimals are cut off, not rounded.
    if (fraction.size() > kCoordinateDecimals) fraction.resize(kCoordinateDecimals);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Past the pole or the date line: refused, never wrapped.
    const long limit = fLatitude ? 90 : 180;
    // The leading zeros are gone by now, so more than three digits is past either limit, and atol
    // gets only short numbers. "90.0" passes because its fraction has been emptied.
    if (whole.size() > 3 || atol(whole.c_str()) > limit ||
        (atol(whole.c_str()) == limit && !fraction.empty()))
        return false;
    // Zero loses its sign, so "-0.000" and "N0" give the same "0".
    bool fZero = whole == "0" && fraction.empty();
    *out = (fNegative && !fZero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    return true;
}

// Expects a value as PlaceCoordinate writes it: the sign turns into the letter, "-33.8688" into
// "33.8688 S", and "0" gets no letter.
std::string CoordinateText(const std::string &value, bool fLatitude, const char *degree) {
    bool fNegative = !value.empty() && value[0] == '-';
    std::string digits = fNegative ? value.substr(1) : value;
    if (digits == "0") return "0" + std::string(degree);
    const char *hemisphere = fLatitude ? (fNegative ? "S" : "N") : (fNegative ? "W" : "E");
    return digits + degree + " " + hemisphere;
}

int PlaceLetterOf(const std::string &key) {
    if (key.empty()) return kPlaceLetters;
    char first[2] = {key[0], '\0'};
    char c = NormalizeSpecialAnsiChars(first)[0];
    c = Lower(c);
    return c >= 'a' && c <= 'z' ? c - 'a' + 1 : kPlaceLetters;
}

std::string PlaceLetterName(int letter) {
    return letter >= 1 && letter < kPlaceLetters ? std::string(1, (char)('A' + letter - 1)) : "#";
}
