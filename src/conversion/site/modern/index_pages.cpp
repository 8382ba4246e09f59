// The indexes of a modern site, over the individual records in the order the
// name sort left them: the names pages (every named person under a heading per
// surname, a letter bar, previous and next links), the surnames page (every
// surname once, trimmed and without regard to case, under its letter) and the
// home page (the tree's title, its totals, the most frequent surnames, the way
// to every index). A surname is never split over two names pages.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "conversion/site/modern/modern.h"

namespace {

constexpr int32_t kNamesPerPage = 1000;
constexpr size_t kTopSurnames = 20;

// One surname of the tree: as first spelt, how many records bear it, the names
// page that lists it and its heading's id there.
struct SurnameGroup {
    std::string shown;
    std::string key;
    long count = 0;
    long named = 0; // of them with a name, whom the names page lists
    int16_t page = 0;
    long id = 0;
};

std::string Trimmed(const char *s) {
    std::string t = s ? s : "";
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

std::string Folded(const std::string &s) {
    std::string out;
    for (const char *p = NormalizeSpecialAnsiChars(s.c_str()); *p; ++p)
        out += (char)toupper((unsigned char)*p);
    return out;
}

// The letter a surname is filed under: A to Z, or "#" for any other beginning.
std::string LetterOf(const std::string &key) {
    if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') return std::string(1, key[0]);
    return "#";
}
std::string LetterId(const std::string &letter) {
    return letter == "#" ? "L-other" : "L-" + letter;
}

// The link to names page n from another page at the top of the site.
std::string NamesFile(int16_t n) {
    return strHref(PageOf(kPageSurnames), PageOf(kPageNames, n));
}

struct IndexBuild {
    long individuals = 0, families = 0; // the totals
    std::vector<SurnameGroup> groups;
    int minYear = 0, maxYear = 0;
    // The names page being filled: its entries, and the letters and groups it holds.
    std::string body;
    std::vector<std::pair<std::string, long>> letters; // letter, id of its first group here
    int16_t page = 1;
    int32_t count = 0;

    // Every year a date names (three or four digits) widens the span.
    void Year(const char *date) {
        for (const char *p = date; *p;) {
            const char *e = p;
            while (isdigit((unsigned char)*e)) ++e;
            if (e - p >= 3 && e - p <= 4) {
                int y = atoi(std::string(p, e - p).c_str());
                if (!minYear || y < minYear) minYear = y;
                if (y > maxYear) maxYear = y;
            }
            p = e > p ? e : p + 1;
        }
    }

    int16_t WritePage(bool fNext) {
        ModernPage p;
        p.title = std::string(sallnames) + " " + std::to_string(page);
        p.description = p.title;
        FILE *fp = OpenModernPage(PageOf(kPageNames, page), p);
        if (!fp) return RC_OUTPUT_NOT_CREATED;
        fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(p.title).c_str());
        if (!letters.empty()) {
            fputs("<ul class=\"letters\">\n", fp);
            for (const auto &l : letters)
                fprintf(fp, "<li><a href=\"#s-%ld\">%s</a></li>\n", l.second,
                        HtmlUtf8(l.first).c_str());
            fputs("</ul>\n", fp);
        }
        fputs(body.c_str(), fp);
        fputs("<div class=\"pager\">\n", fp);
        if (page > 1)
            fprintf(fp, "<a href=\"%s\" rel=\"prev\">&larr; %d</a>\n",
                    HtmlUtf8(NamesFile(page - 1)).c_str(), page - 1);
        if (fNext)
            fprintf(fp, "<a href=\"%s\" rel=\"next\">%d &rarr;</a>\n",
                    HtmlUtf8(NamesFile(page + 1)).c_str(), page + 1);
        fputs("</div>\n", fp);
        body.clear();
        letters.clear();
        return CloseModernPage(fp, p);
    }

    // The entries of the surname being listed: its heading is written when it
    // ends, with the spelling most of its people bear; a group of the unnamed
    // only has no heading and no entry in the surnames page.
    std::string groupBody;
    std::map<std::string, long> spellings;

    void Heading(SurnameGroup &g) {
        g.page = page;
        g.id = (long)groups.size();
        groupBody.clear();
        spellings.clear();
    }

    void EndGroup() {
        if (groups.empty()) return;
        SurnameGroup &g = groups.back();
        if (!g.named) return;
        long best = 0;
        for (const auto &s : spellings)
            if (s.second > best) {
                best = s.second;
                g.shown = s.first;
            }
        std::string letter = LetterOf(g.key);
        if (letters.empty() || letters.back().first != letter) letters.push_back({letter, g.id});
        std::string shown = g.shown.empty() ? snosurname : g.shown;
        body += "<h2 id=\"s-" + std::to_string(g.id) + "\">" + HtmlUtf8(shown) +
                "</h2>\n<ul class=\"names\">\n" + groupBody + "</ul>\n";
        groupBody.clear();
    }

    void Entry(const IndexEntry &e, const std::string &link, const std::string &spelling) {
        ++groups.back().named;
        ++spellings[spelling];
        groupBody += "<li><a href=\"" + HtmlUtf8(link) + "\">" +
                     HtmlUtf8(namesname(e.name.c_str())) + "</a>";
        const char *birth = e.birth.c_str(), *death = e.death.c_str();
        if (*birth || *death)
            groupBody += " <span class=\"lifespan\">" + HtmlUtf8(DateInWords(birth)) + " &ndash; " +
                         HtmlUtf8(DateInWords(death)) + "</span>";
        groupBody += "</li>\n";
    }
};

int16_t WriteSurnamesPage(const IndexBuild &w) {
    ModernPage p;
    p.title = sallsurnames;
    p.description = p.title;
    FILE *fp = OpenModernPage(PageOf(kPageSurnames), p);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(sallsurnames).c_str());
    std::vector<std::string> letters;
    for (const SurnameGroup &g : w.groups)
        if (g.named && (letters.empty() || letters.back() != LetterOf(g.key)))
            letters.push_back(LetterOf(g.key));
    if (!letters.empty()) {
        fputs("<ul class=\"letters\">\n", fp);
        for (const std::string &l : letters)
            fprintf(fp, "<li><a href=\"#%s\">%s</a></li>\n", LetterId(l).c_str(),
                    HtmlUtf8(l).c_str());
        fputs("</ul>\n", fp);
    }
    std::string letter;
    for (const SurnameGroup &g : w.groups) {
        if (!g.named) continue;
        if (LetterOf(g.key) != letter) {
            if (!letter.empty()) fputs("</ul>\n", fp);
            letter = LetterOf(g.key);
            fprintf(fp, "<h2 id=\"%s\">%s</h2>\n<ul class=\"surnames columns\">\n",
                    LetterId(letter).c_str(), HtmlUtf8(letter).c_str());
        }
        fprintf(fp, "<li><a href=\"%s#s-%ld\">%s</a> (%ld)</li>\n",
                HtmlUtf8(NamesFile(g.page)).c_str(), g.id,
                HtmlUtf8(g.shown.empty() ? snosurname : g.shown).c_str(), g.count);
    }
    if (!letter.empty()) fputs("</ul>\n", fp);
    return CloseModernPage(fp, p);
}

int16_t WriteHomePage(const IndexBuild &w) {
    ModernPage p;
    p.title = streetitle;
    std::string meta;
    p.description = std::string(streetitle) + ": " + stotals1 + " " +
                    std::to_string(w.individuals) + " " + stotals2 + " " +
                    std::to_string(w.families) + " " + stotals3;
    FILE *fp = OpenModernPage(HomePage(), p);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(streetitle).c_str());
    std::string totals = std::string(stotals1) + " " + std::to_string(w.individuals) + " " +
                         stotals2 + " " + std::to_string(w.families) + " " + stotals3;
    fprintf(fp, "<p class=\"totals\">%s</p>\n<ul>\n", HtmlUtf8(totals).c_str());
    fprintf(fp, "<li>%s: %zu</li>\n", HtmlUtf8(ssurnames).c_str(), w.groups.size());
    if (w.minYear) fprintf(fp, "<li>%d &ndash; %d</li>\n", w.minYear, w.maxYear);
    fputs("</ul>\n", fp);
    // The most frequent surnames, the most frequent first, ties in the index's order.
    std::vector<const SurnameGroup *> top;
    for (const SurnameGroup &g : w.groups)
        if (!g.shown.empty() && g.named) top.push_back(&g);
    std::stable_sort(top.begin(), top.end(), [](const SurnameGroup *a, const SurnameGroup *b) {
        return a->count > b->count;
    });
    if (top.size() > kTopSurnames) top.resize(kTopSurnames);
    if (!top.empty()) {
        fprintf(fp, "<h2>%s</h2>\n<ul class=\"inline\">\n", HtmlUtf8(ssurnames).c_str());
        for (const SurnameGroup *g : top)
            fprintf(fp, "<li><a href=\"%s#s-%ld\">%s</a> (%ld)</li>\n",
                    HtmlUtf8(NamesFile(g->page)).c_str(), g->id, HtmlUtf8(g->shown).c_str(),
                    g->count);
        fputs("</ul>\n", fp);
    }
    // The way to every index: the site's own entries of the navigation.
    fputs("<ul class=\"links\">\n", fp);
    for (size_t k = 0; k < nNavEntries; ++k) {
        const NavEntry &e = aNavEntries[k];
        if (!e.page || !fNavShown(e) || e.page() == p.ref) continue;
        fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", ModernLink(p, e.page()).c_str(),
                HtmlUtf8(e.label).c_str());
    }
    fputs("</ul>\n", fp);
    return CloseModernPage(fp, p);
}

} // namespace

int16_t WriteModernIndexes(const IndexContent &c) {
    IndexBuild w;
    w.individuals = c.individuals;
    w.families = c.families;
    std::string held; // the key of the surname being listed
    bool fAny = false;
    // An individual page that failed ends the run.
    int16_t irc =
        c.forEach(1, (int32_t)c.individuals, {true, true}, [&](const IndexEntry &e) -> int16_t {
            std::string shown = Trimmed(strSurname(e.name.c_str()));
            std::string key = Folded(shown);
            if (!fAny || key != held) {
                w.EndGroup();
                if (w.count > kNamesPerPage) {
                    int16_t rc = w.WritePage(true);
                    if (rc != RC_OK) return rc;
                    ++w.page;
                    w.count = 0;
                }
                fAny = true;
                held = key;
                SurnameGroup g;
                g.shown = shown;
                g.key = key;
                w.Heading(g);
                w.groups.push_back(g);
            }
            ++w.count;
            ++w.groups.back().count;
            w.Year(e.birth.c_str());
            w.Year(e.death.c_str());
            std::string link = strHref(PageOf(kPageNames, w.page), e.page);
            if (!e.name.empty()) w.Entry(e, link, shown);
            return RC_OK;
        });
    if (irc != RC_OK) return irc;
    w.EndGroup();
    // The navigation links names1 on every page: it is there even for a tree of none.
    int16_t rc = w.WritePage(false);
    if (rc != RC_OK) return rc;
    rc = WriteSurnamesPage(w);
    if (rc == RC_OK) rc = WriteHomePage(w);
    if (rc != RC_OK) return rc;
    return RC_OK;
}
