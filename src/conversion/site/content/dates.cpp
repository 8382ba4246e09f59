// Dates and places in words, for the modern pages: the GEDCOM qualifiers (ABT,
// BEF, AFT, BET ... AND ..., FROM ... TO ..., EST, CAL, INT) and the month
// abbreviations as their label texts ("about 1850", "between 30 January 1727
// and 30 January 1728"); a date of another calendar (@#DHEBREW@, @#DFRENCH R@,
// @#DJULIAN@, or GEDCOM 7's HEBREW, FRENCH_R, JULIAN before it) with that
// calendar's months and the calendar named after it ("2 Tevet 5758 (Hebrew)");
// a date that is not understood keeps its text as written. A place loses its empty parts
// ("Brookline, , Norfolk" reads "Brookline, Norfolk").
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "conversion/site/site.h"

namespace {

const char *const aMonthTags[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
char *const aMonthWords[12] = {sjanuary, sfebruary, smarch,     sapril,   smay,      sjune,
                               sjuly,    saugust,   sseptember, soctober, snovember, sdecember};

std::string Upper(const std::string &s) {
    std::string out;
    for (char c : s) out += (char)toupper((unsigned char)c);
    return out;
}

// The calendars a date may name, with their months as the file writes them and
// in words; the Gregorian calendar is the one of the labels above.
enum Calendar { kGregorian, kJulian, kHebrew, kFrench, kCalendars };
struct CalendarMonths {
    const char *tags[13];
    const char *words[13]; // nullptr: the month labels
};
const CalendarMonths aCalendarMonths[kCalendars] = {
    {{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}, {}},
    {{"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}, {}},
    {{"TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"},
     {"Tishrei", "Cheshvan", "Kislev", "Tevet", "Shevat", "Adar", "Adar II", "Nisan", "Iyar",
      "Sivan", "Tammuz", "Av", "Elul"}},
    {{"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER",
      "FRUC", "COMP"},
     {"Vend\xE9miaire", "Brumaire", "Frimaire", "Niv\xF4se", "Pluvi\xF4se", "Vent\xF4se",
      "Germinal",
      "Flor\xE9"
      "al",
      "Prairial", "Messidor", "Thermidor", "Fructidor", "jour compl\xE9mentaire"}},
};

// The calendar a token names ("@#DHEBREW@", "HEBREW"), or -1 for none.
int CalendarOf(const std::string &token) {
    static const struct {
        const char *escape, *word;
        Calendar calendar;
    } names[] = {{"@#DGREGORIAN@", "GREGORIAN", kGregorian},
                 {"@#DJULIAN@", "JULIAN", kJulian},
                 {"@#DHEBREW@", "HEBREW", kHebrew},
                 {"@#DFRENCH_R@", "FRENCH_R", kFrench}};
    std::string u;
    for (char c : token) u += (char)toupper((unsigned char)c);
    for (const auto &n : names)
        if (u == n.escape || u == n.word) return n.calendar;
    return -1;
}

// The calendar of the date being read: its months, and the one named after it.
Calendar calendarNow = kGregorian;
int calendarNamed = kGregorian;

bool AllDigits(const std::string &s, size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t k = from; k < to; ++k)
        if (!isdigit((unsigned char)s[k])) return false;
    return true;
}

// A year: one to four digits, or a dual year "1727/28"; "B.C." may follow as a token.
bool IsYear(const std::string &t) {
    size_t slash = t.find('/');
    if (slash == std::string::npos) return t.size() <= 4 && AllDigits(t, 0, t.size());
    return slash <= 4 && AllDigits(t, 0, slash) && t.size() - slash - 1 >= 1 &&
           t.size() - slash - 1 <= 4 && AllDigits(t, slash + 1, t.size());
}

int MonthOf(const std::string &t) {
    std::string u = Upper(t);
    if (!u.empty() && u.back() == '.') u.pop_back();
    const CalendarMonths &c = aCalendarMonths[calendarNow];
    for (int m = 0; m < 13 && c.tags[m]; ++m)
        if (u == c.tags[m]) return m;
    return -1;
}

// A date's words, as the blanks between them part them.
std::vector<std::string> DateTokens(const std::string &text) {
    std::vector<std::string> tokens;
    size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && isspace((unsigned char)text[p])) ++p;
        size_t q = p;
        while (q < text.size() && !isspace((unsigned char)text[q])) ++q;
        if (q > p) tokens.push_back(text.substr(p, q - p));
        p = q;
    }
    return tokens;
}

std::string MonthWords(int m) {
    const CalendarMonths &c = aCalendarMonths[calendarNow];
    return c.words[m] ? c.words[m] : aMonthWords[m];
}

// [day] [month] year [B.C.], in words; false when the tokens are no such date.
bool SimpleDate(const std::vector<std::string> &t, size_t from, size_t to, std::string *out) {
    calendarNow = kGregorian;
    if (from < to && CalendarOf(t[from]) >= 0) {
        calendarNow = (Calendar)CalendarOf(t[from]);
        // One date of a range may name its calendar, the other not; the other
        // calendars are named after the whole date, and two names are no date.
        if (calendarNow != kGregorian) {
            if (calendarNamed != kGregorian && calendarNamed != calendarNow) return false;
            calendarNamed = calendarNow;
        }
        ++from;
    }
    size_t n = to - from;
    bool fBc = false;
    if (n >= 2) {
        std::string last = Upper(t[to - 1]);
        if (last == "B.C." || last == "BC" || last == "BCE" || last == "(B.C.)") {
            fBc = true;
            --to;
            --n;
        }
    }
    std::string words;
    if (n == 1 && IsYear(t[from])) {
        words = t[from];
    } else if (n == 2 && MonthOf(t[from]) >= 0 && IsYear(t[from + 1])) {
        words = MonthWords(MonthOf(t[from])) + " " + t[from + 1];
    } else if (n == 3 && t[from].size() <= 2 && AllDigits(t[from], 0, t[from].size()) &&
               atoi(t[from].c_str()) >= 1 && atoi(t[from].c_str()) <= 31 &&
               MonthOf(t[from + 1]) >= 0 && IsYear(t[from + 2])) {
        words = std::to_string(atoi(t[from].c_str())) + " " + MonthWords(MonthOf(t[from + 1])) +
                " " + t[from + 2];
    } else {
        return false;
    }
    if (fBc) words += " B.C.";
    *out = words;
    return true;
}

bool Is(const std::string &token, const char *word) {
    std::string u = Upper(token);
    if (!u.empty() && u.back() == '.') u.pop_back();
    return u == word;
}

// The position of the first token from `from` that is `word`, or npos.
size_t Find(const std::vector<std::string> &t, size_t from, const char *word) {
    for (size_t k = from; k < t.size(); ++k)
        if (Is(t[k], word)) return k;
    return std::string::npos;
}

bool Words(const std::vector<std::string> &t, std::string *out) {
    size_t n = t.size();
    if (n == 0) return false;
    std::string a, b;
    struct Prefix {
        const char *tag;
        const char *words;
    } prefixes[] = {{"ABT", sabout},
                    {"CAL", scalculated},
                    {"EST", sestimated},
                    {"BEF", sbefore},
                    {"AFT", safter}};
    for (const Prefix &p : prefixes)
        if (Is(t[0], p.tag)) {
            if (!SimpleDate(t, 1, n, &a)) return false;
            *out = std::string(p.words) + " " + a;
            return true;
        }
    if (Is(t[0], "BET")) {
        size_t k = Find(t, 1, "AND");
        if (k == std::string::npos || !SimpleDate(t, 1, k, &a) || !SimpleDate(t, k + 1, n, &b))
            return false;
        *out = std::string(sbetween) + " " + a + " " + sand + " " + b;
        return true;
    }
    if (Is(t[0], "FROM")) {
        size_t k = Find(t, 1, "TO");
        if (k == std::string::npos) {
            if (!SimpleDate(t, 1, n, &a)) return false;
            *out = std::string(sfrom) + " " + a;
            return true;
        }
        if (!SimpleDate(t, 1, k, &a) || !SimpleDate(t, k + 1, n, &b)) return false;
        *out = std::string(sfrom) + " " + a + " " + sto + " " + b;
        return true;
    }
    if (Is(t[0], "TO")) {
        if (!SimpleDate(t, 1, n, &a)) return false;
        *out = std::string(sto) + " " + a;
        return true;
    }
    return SimpleDate(t, 0, n, out);
}

} // namespace

std::string DateInWords(const char *date) {
    std::string text = date ? date : "";
    // An interpreted date keeps its phrase after it; a phrase alone is shown as it is.
    std::string phrase;
    size_t open = text.find('(');
    if (open != std::string::npos && !text.empty() && text.back() == ')') {
        phrase = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    for (size_t at = text.find("@#DFRENCH R@"); at != std::string::npos;
         at = text.find("@#DFRENCH R@", at))
        text[at + 9] = '_'; // one token, as GEDCOM 7 writes it
    std::vector<std::string> tokens = DateTokens(text);
    if (tokens.empty()) return phrase.empty() ? std::string(date ? date : "") : phrase;
    if (Is(tokens[0], "INT")) tokens.erase(tokens.begin());
    calendarNamed = kGregorian;
    std::string words;
    if (!Words(tokens, &words)) return date ? date : "";
    static char *const aCalendarWords[kCalendars] = {nullptr, sjulian, shebrew, sfrenchr};
    if (calendarNamed != kGregorian)
        words += std::string(" (") + aCalendarWords[calendarNamed] + ")";
    if (!phrase.empty()) words += " (" + phrase + ")";
    return words;
}

std::string PlaceInWords(const char *place) {
    std::string out;
    const char *p = place ? place : "";
    while (*p) {
        const char *comma = strchr(p, ',');
        size_t len = comma ? (size_t)(comma - p) : strlen(p);
        size_t b = 0, e = len;
        while (b < e && isspace((unsigned char)p[b])) ++b;
        while (e > b && isspace((unsigned char)p[e - 1])) --e;
        if (e > b) {
            if (!out.empty()) out += ", ";
            out.append(p + b, e - b);
        }
        if (!comma) break;
        p = comma + 1;
    }
    return out;
}

namespace {

// A date the age at death can be reckoned from: its year, and its month and day
// when given (0 when not); `fAbout` when it is only roughly that day.
struct DayOfDate {
    int year = 0, month = 0, day = 0;
    bool fAbout = false;
};

bool ReadDayOfDate(const char *date, DayOfDate *out) {
    std::vector<std::string> t = DateTokens(date ? date : "");
    size_t from = 0;
    if (from < t.size() && Upper(t[from]) == "@#DGREGORIAN@") ++from;
    if (from < t.size() && (Is(t[from], "ABT") || Is(t[from], "EST") || Is(t[from], "CAL"))) {
        out->fAbout = true;
        ++from;
    }
    size_t n = t.size() - from;
    if (n < 1 || n > 3) return false;
    const std::string &y = t[t.size() - 1];
    size_t slash = y.find('/');
    // A dual year ("1731/32") is the later of the two for this reckoning: about it.
    std::string whole = slash == std::string::npos ? y : y.substr(0, slash);
    if (whole.empty() || whole.size() > 4 || !AllDigits(whole, 0, whole.size())) return false;
    out->year = atoi(whole.c_str()) + (slash == std::string::npos ? 0 : 1);
    if (slash != std::string::npos) out->fAbout = true;
    calendarNow = kGregorian;
    if (n >= 2) {
        out->month = MonthOf(t[t.size() - 2]) + 1;
        if (out->month == 0) return false;
    }
    if (n == 3) {
        const std::string &d = t[from];
        if (d.size() > 2 || !AllDigits(d, 0, d.size())) return false;
        out->day = atoi(d.c_str());
        if (out->day < 1 || out->day > 31) return false;
    }
    return out->year > 0;
}

} // namespace

std::string AgeAtDeath(const char *birth, const char *death) {
    DayOfDate b, d;
    if (!ReadDayOfDate(birth, &b) || !ReadDayOfDate(death, &d)) return "";
    int age = d.year - b.year;
    bool fExact = !b.fAbout && !d.fAbout && b.day && d.day;
    if (fExact && (d.month < b.month || (d.month == b.month && d.day < b.day))) --age;
    // Older than anyone has lived, or dead before born: dates to leave alone.
    if (age < 0 || age > 122) return "";
    return std::string(saged) + " " + (fExact ? "" : std::string(sabout) + " ") +
           std::to_string(age);
}

int32_t DateSortKey(const char *date) {
    std::vector<std::string> t = DateTokens(date ? date : "");
    calendarNow = kGregorian;
    for (const std::string &w : t) {
        int calendar = CalendarOf(w);
        // Years of other calendars, or before Christ, are not years of this count.
        if (calendar >= 0 && calendar != kGregorian && calendar != kJulian) return -1;
        if (Is(w, "B.C") || Is(w, "BC") || Is(w, "(B.C.)")) return -1;
    }
    for (size_t k = 0; k < t.size(); ++k) {
        std::string y = t[k].substr(0, t[k].find('/'));
        if (y.empty() || y.size() > 4 || !AllDigits(y, 0, y.size())) continue;
        // A number before a month is its day, not its year.
        if (k + 1 < t.size() && MonthOf(t[k + 1]) >= 0 && y.size() <= 2) continue;
        int year = atoi(y.c_str()), month = 0, day = 0;
        if (k >= 1 && MonthOf(t[k - 1]) >= 0) {
            month = MonthOf(t[k - 1]) + 1;
            if (k >= 2 && t[k - 2].size() <= 2 && AllDigits(t[k - 2], 0, t[k - 2].size()))
                day = atoi(t[k - 2].c_str());
        }
        return year * 10000 + month * 100 + day;
    }
    return -1;
}
