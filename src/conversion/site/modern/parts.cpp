// Pieces every modern page writer uses: labels as words, the footnote marks that
// link their own entries, the row of one event, and the list of the page's sources.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/site/modern/modern.h"

// A label that is a setting's text and differs from its default, or has no default, is returned
// untouched, capitals and all. Other labels are recased when they are wholly in capitals.
std::string ModernLabel(const char *label) {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (row.text == label && (!row.deflt || strcmp(label, row.deflt) != 0)) return label;
    }
    bool fLower = false, fUpper = false;
    for (const char *p = label; *p; ++p) {
        fLower = fLower || islower((unsigned char)*p);
        fUpper = fUpper || isupper((unsigned char)*p);
    }
    // One small letter shows that the label is already cased; without a capital there is nothing
    // to lower.
    if (fLower || !fUpper) return label;
    std::string out = label;
    bool fStart = true;
    for (char &c : out) {
        // A capital stays at the start and after a blank or hyphen: "BIRTH-PLACE NAME" becomes
        // "Birth-Place Name". Bytes outside A to Z are left alone.
        if (c >= 'A' && c <= 'Z' && !fStart) c = (char)(c - 'A' + 'a');
        fStart = c == ' ' || c == '-';
    }
    return out;
}

// Mark n links to the id src-n, which WriteModernSourceList gives to its nth citation, so marks
// count from 1 and the two must change together.
std::string ModernMarks(const std::vector<int16_t> &marks) {
    std::string out;
    for (int16_t n : marks) {
        std::string k = std::to_string(n);
        out += "<sup class=\"fn\"><a href=\"#src-" + k + "\">" + k + "</a></sup>";
    }
    return out;
}

// Each piece is escaped as it is collected, since the joining below adds markup around them. The
// marks follow the last piece without a comma.
std::string ModernEventRow(const EventRow &row, PageRef self) {
    std::vector<std::string> parts;
    if (!row.value.empty()) parts.push_back(HtmlUtf8(row.value));
    if (!row.date.empty())
        parts.push_back("<span class=\"date\">" + HtmlUtf8(DateInWords(row.date.c_str())) +
                        "</span>");
    std::string place = PlaceInWords(row.place.c_str());
    // From `self` the place links its page (PLACES=Y).
    if (!place.empty() && row.placePage.fPage() && self.fPage())
        parts.push_back("<a class=\"place\" href=\"" + HtmlUtf8(strHref(self, row.placePage)) +
                        "\">" + HtmlName(place) + "</a>");
    else if (!place.empty())
        parts.push_back("<span class=\"place\">" + HtmlName(place) + "</span>");
    for (const std::string &d : row.details) parts.push_back(HtmlUtf8(d));
    if (!row.after.empty())
        parts.push_back("<span class=\"age\">" + HtmlUtf8(row.after) + "</span>");
    std::string what;
    for (const std::string &p : parts) what += (what.empty() ? "" : ", ") + p;
    return "<div><dt>" + HtmlUtf8(row.label) + "</dt><dd>" + what + ModernMarks(row.marks) +
           "</dd></div>\n";
}

void WriteModernEvents(FILE *fp, const std::vector<const EventRow *> &given, PageRef self) {
    // In the order of their dates; those without one after, as they came.
    std::vector<const EventRow *> rows = given;
    // A negative sort key stands for no usable date and is moved to the largest value, or it would
    // sort first.
    auto key = [](const EventRow *r) {
        int32_t k = DateSortKey(r->date.c_str());
        return k < 0 ? INT32_MAX : k;
    };
    // The sort must be stable: rows with equal keys, the undated among them, keep the order given.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const EventRow *a, const EventRow *b) { return key(a) < key(b); });
    bool fAny = false;
    for (const EventRow *row : rows) {
        if (row->Empty()) continue;
        // The list opens at the first row that has content, so a page whose rows are all empty
        // gets no empty dl.
        if (!fAny) fputs("<dl class=\"events\">\n", fp);
        fAny = true;
        fputs(ModernEventRow(*row, self).c_str(), fp);
    }
    if (fAny) fputs("</dl>\n", fp);
}

// The items are written as they are: the caller must have escaped them.
void WriteModernList(FILE *fp, const char *cls, const std::vector<std::string> &items) {
    if (items.empty()) return;
    fprintf(fp, "<ul class=\"%s\">\n", cls);
    for (const std::string &item : items) fprintf(fp, "<li>%s</li>\n", item.c_str());
    fputs("</ul>\n", fp);
}

// Trims blanks at both ends; a name that is empty or all blanks gives snoname.
std::string ShownNameOr(const std::string &name) {
    size_t b = name.find_first_not_of(' ');
    if (b == std::string::npos) return snoname;
    size_t e = name.find_last_not_of(' ');
    return name.substr(b, e - b + 1);
}

// The year of a GEDCOM date: its last run of three or four digits, "" when none.
static std::string YearOf(const std::string &date) {
    // Later runs replace earlier ones: "BET 1900 AND 1910" gives 1910. In "12 MAY 850" the day is
    // too short to count, and 850 is taken.
    std::string year;
    for (size_t k = 0; k < date.size();) {
        size_t e = k;
        while (e < date.size() && isdigit((unsigned char)date[e])) ++e;
        if (e - k >= 3 && e - k <= 4) year = date.substr(k, e - k);
        // Skips the whole run, or one character where there is none. Stepping by one inside a run
        // would take 8500 out of 18500.
        k = e > k ? e : k + 1;
    }
    return year;
}

// With one year known the dash still stands, as in "1850&#8211;", which tells a birth from a
// death. With neither, the name is alone.
std::string ModernPersonTitle(const PersonContent &p) {
    std::string title = IsolatedText(ShownNameOr(p.name));
    std::string born = YearOf(p.birth.date), died = YearOf(p.death.date);
    if (!born.empty() || !died.empty()) title += " " + born + "&#8211;" + died;
    return title;
}

void WriteModernSourceList(FILE *fp, const ModernPage &page,
                           const std::vector<Citation> &citations) {
    if (citations.empty()) return;
    fprintf(fp, "<section>\n<h2>%s</h2>\n<ol class=\"sources\">\n",
            HtmlUtf8(ModernLabel(ssources)).c_str());
    for (size_t k = 0; k < citations.size(); ++k) {
        std::string text = HtmlUtf8(citations[k].source);
        if (citations[k].sourcePage.fPage())
            text = "<a href=\"" + ModernLink(page, citations[k].sourcePage) + "\">" + text + "</a>";
        for (const std::string &part : citations[k].details) text += ", " + HtmlUtf8(part);
        // The number is the citation's place in the vector plus 1, so reordering the citations
        // would send the marks to other entries.
        fprintf(fp, "<li id=\"src-%d\">%s</li>\n", (int)(k + 1), text.c_str());
    }
    fputs("</ol>\n</section>\n", fp);
}
