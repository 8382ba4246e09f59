// The indexes of a modern site, over the individual records in the order the
// name sort left them: the names pages (every named person under a heading per
// surname, a letter bar across all of them, previous and next links), the
// surnames page (every surname once, trimmed and without regard to case, under
// its letter) and the home page (the tree's title, its totals, the most frequent
// surnames, the way to every index). A names page lists kNamesPerPage people at
// most: a surname that would not fit begins the next page, and one of more
// people goes on over the pages that follow. A first walk counts the surnames
// (a few numbers each) and places them, the second writes the pages.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "conversion/site/modern/modern.h"

namespace {

constexpr int32_t kNamesPerPage = 500;
constexpr size_t kTopSurnames = 20;
constexpr size_t kEarliest = 5; // the earliest-born people the home page leads to

// One surname of the tree: as first spelt, how many records bear it, the names
// page that lists it and its heading's id there.
struct SurnameGroup {
    std::string shown;
    std::string key;
    long count = 0;
    long named = 0; // of them, whom the names page lists: everyone, the nameless as SNONAME
    int32_t page = 0; // its first names page
    long id = 0;
};

// Where the names pages break; both walks place the names alike through it.
struct NamesPager {
    int32_t page = 1;
    int32_t count = 0; // the entries of the page
    // Whether a surname of `named` entries begins the next page.
    bool fBreakBeforeGroup(long named) const { return count > 0 && count + named > kNamesPerPage; }
    // Whether the next entry does, the page being full.
    bool fBreakBeforeEntry() const { return count == kNamesPerPage; }
    void Turn() {
        ++page;
        count = 0;
    }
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
std::string NamesFile(int32_t n) {
    return strHref(PageOf(kPageSurnames), PageOf(kPageNames, n));
}

struct IndexBuild {
    long individuals = 0, families = 0; // the totals
    std::vector<SurnameGroup> groups;
    // Each letter with the first surname filed under it (its page and heading).
    std::vector<std::pair<std::string, size_t>> letters;
    int minYear = 0, maxYear = 0;
    // The earliest-born people shown, the earliest first (in name order at a tie).
    std::vector<IndexEntry> earliest;
    // The names page being filled.
    std::string body;
    NamesPager pager;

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

    void Earliest(const IndexEntry &e) {
        if (!e.birthyear || e.name.empty()) return;
        auto later = std::upper_bound(
            earliest.begin(), earliest.end(), e.birthyear,
            [](int16_t year, const IndexEntry &other) { return year < other.birthyear; });
        if ((size_t)(later - earliest.begin()) >= kEarliest) return;
        earliest.insert(later, e);
        if (earliest.size() > kEarliest) earliest.pop_back();
    }

    // The first walk's end: the spelling most of a surname's people bear, the
    // page each surname begins on, the letters.
    void Place(std::vector<std::map<std::string, long>> &spellings) {
        NamesPager plan;
        for (size_t k = 0; k < groups.size(); ++k) {
            SurnameGroup &g = groups[k];
            long best = 0;
            for (const auto &s : spellings[k])
                if (s.second > best) {
                    best = s.second;
                    g.shown = s.first;
                }
            if (!g.named) continue;
            if (plan.fBreakBeforeGroup(g.named)) plan.Turn();
            g.page = plan.page;
            for (long n = 0; n < g.named; ++n, ++plan.count)
                if (plan.fBreakBeforeEntry()) plan.Turn();
            std::string letter = LetterOf(g.key);
            if (letters.empty() || letters.back().first != letter) letters.push_back({letter, k});
        }
    }

    int16_t WritePage(bool fNext) {
        int32_t page = pager.page;
        ModernPage p;
        p.title = std::string(sallnames) + " " + std::to_string(page);
        p.description = p.title;
        FILE *fp = OpenModernPage(PageOf(kPageNames, page), p);
        if (!fp) return RC_OUTPUT_NOT_CREATED;
        fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(p.title).c_str());
        if (!letters.empty()) {
            fputs("<ul class=\"letters\">\n", fp);
            for (const auto &l : letters) {
                const SurnameGroup &g = groups[l.second];
                std::string to = "#s-" + std::to_string(g.id);
                if (g.page != page) to = NamesFile(g.page) + to;
                fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", HtmlUtf8(to).c_str(),
                        HtmlUtf8(l.first).c_str());
            }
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
        return CloseModernPage(fp, p);
    }

    // A surname's heading: with its anchor where it begins, again without one at
    // the top of each further page it fills.
    void Heading(const SurnameGroup &g, bool fFirst) {
        std::string shown = g.shown.empty() ? snosurname : g.shown;
        body += fFirst ? "<h2 id=\"s-" + std::to_string(g.id) + "\">" : std::string("<h2>");
        body += HtmlUtf8(shown) + "</h2>\n<ul class=\"names\">\n";
    }

    void Entry(const IndexEntry &e, const std::string &link) {
        body += "<li><a href=\"" + HtmlUtf8(link) + "\">" +
                HtmlName(ShownNameOr(namesname(e.name.c_str()))) + "</a>";
        const char *birth = e.birth.c_str(), *death = e.death.c_str();
        if (*birth || *death)
            body += " <span class=\"lifespan\">" + HtmlUtf8(DateInWords(birth)) + " &ndash; " +
                    HtmlUtf8(DateInWords(death)) + "</span>";
        body += "</li>\n";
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
                HtmlName(g.shown.empty() ? snosurname : g.shown).c_str(), g.count);
    }
    if (!letter.empty()) fputs("</ul>\n", fp);
    return CloseModernPage(fp, p);
}

// "New: A and B, C (12)": the first pages listed, then how many there are.
std::string ChangedList(const ModernPage &p, const char *label,
                        const std::vector<ChangedPage> &pages, long count) {
    std::string list = HtmlUtf8(label) + ":";
    for (size_t k = 0; k < pages.size(); ++k)
        list += std::string(k ? ", " : " ") + "<a href=\"" + ModernLink(p, pages[k].page) + "\">" +
                HtmlUtf8(pages[k].name.empty() ? snoname : pages[k].name) + "</a>";
    return list + " (" + std::to_string(count) + ")";
}

int16_t WriteHomePage(const IndexBuild &w, const HomeChanges &changes) {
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
    fprintf(fp, "<li>%s: %zu</li>\n", HtmlUtf8(ModernLabel(ssurnames)).c_str(), w.groups.size());
    if (w.minYear)
        fprintf(fp, "<li>%s: %d &ndash; %d</li>\n", HtmlUtf8(ModernLabel(syears)).c_str(),
                w.minYear, w.maxYear);
    fputs("</ul>\n", fp);
    // Where the tree begins: its earliest-born people, into their descendant charts.
    if (!w.earliest.empty()) {
        fprintf(fp, "<h2>%s</h2>\n<ul class=\"earliest\">\n", HtmlUtf8(searliest).c_str());
        for (const IndexEntry &e : w.earliest) {
            std::string name = e.shownName.empty() ? snoname : e.shownName;
            fprintf(
                fp,
                "<li><a href=\"%s\">%s</a> <span class=\"lifespan\">%s &ndash; %s</span></li>\n",
                ModernLink(p, e.chart.fPage() ? e.chart : e.page).c_str(), HtmlUtf8(name).c_str(),
                HtmlUtf8(DateInWords(e.birth.c_str())).c_str(),
                HtmlUtf8(DateInWords(e.death.c_str())).c_str());
        }
        fputs("</ul>\n", fp);
    }
    // The most frequent surnames, the most frequent first, ties in the index's order.
    std::vector<const SurnameGroup *> top;
    for (const SurnameGroup &g : w.groups)
        if (!g.shown.empty() && g.named) top.push_back(&g);
    std::stable_sort(top.begin(), top.end(), [](const SurnameGroup *a, const SurnameGroup *b) {
        return a->count > b->count;
    });
    if (top.size() > kTopSurnames) top.resize(kTopSurnames);
    if (!top.empty()) {
        fprintf(fp, "<h2>%s</h2>\n<ul class=\"inline\">\n",
                HtmlUtf8(ModernLabel(ssurnames)).c_str());
        for (const SurnameGroup *g : top)
            fprintf(fp, "<li><a href=\"%s#s-%ld\">%s</a> (%ld)</li>\n",
                    HtmlUtf8(NamesFile(g->page)).c_str(), g->id, HtmlName(g->shown).c_str(),
                    g->count);
        fputs("</ul>\n", fp);
    }
    // What the last update changed, from the pages it wrote.
    if (changes.added || changes.updated) {
        fprintf(fp, "<h2>%s</h2>\n<ul class=\"changes\">\n", HtmlUtf8(schanges).c_str());
        if (changes.added)
            fprintf(fp, "<li>%s</li>\n",
                    ChangedList(p, snewpages, changes.firstAdded, changes.added).c_str());
        if (changes.updated)
            fprintf(fp, "<li>%s</li>\n",
                    ChangedList(p, supdated, changes.firstUpdated, changes.updated).c_str());
        fputs("</ul>\n", fp);
    }
    // The way to every index: the site's own entries of the navigation.
    fputs("<ul class=\"links\">\n", fp);
    for (size_t k = 0; k < nNavEntries; ++k) {
        const NavEntry &e = aNavEntries[k];
        if (!e.page || !fNavShown(e) || e.page() == p.ref) continue;
        fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", ModernLink(p, e.page()).c_str(),
                HtmlUtf8(ModernLabel(e.label)).c_str());
    }
    fputs("</ul>\n", fp);
    return CloseModernPage(fp, p);
}

} // namespace

int16_t WriteModernIndexes(const IndexContent &c) {
    IndexBuild w;
    w.individuals = c.individuals;
    w.families = c.families;
    const int32_t count = (int32_t)c.individuals;
    // The first walk: the surnames, how many each names, the spellings they take.
    std::vector<std::map<std::string, long>> spellings;
    int16_t rc = c.forEach(1, count, {false, false}, [&](const IndexEntry &e) -> int16_t {
        std::string shown = Trimmed(strSurname(e.name.c_str()));
        std::string key = Folded(shown);
        if (w.groups.empty() || key != w.groups.back().key) {
            w.groups.push_back(SurnameGroup{});
            w.groups.back().key = key;
            w.groups.back().id = (long)w.groups.size() - 1;
            spellings.emplace_back();
        }
        SurnameGroup &g = w.groups.back();
        ++g.count;
        w.Year(e.birth.c_str());
        w.Year(e.death.c_str());
        // Someone without a name is listed too, as SNONAME among those without a
        // surname: no other page may lead to their own.
        ++g.named;
        if (!e.name.empty()) ++spellings.back()[shown];
        w.Earliest(e);
        return RC_OK;
    });
    if (rc != RC_OK) return rc;
    w.Place(spellings);
    spellings.clear();
    // The second walk writes the names pages, and the individual pages on its way.
    size_t next = 0; // the surname the walk comes to next
    const SurnameGroup *held = nullptr;
    std::string heldKey;
    rc = c.forEach(1, count, {true, true}, [&](const IndexEntry &e) -> int16_t {
        std::string key = Folded(Trimmed(strSurname(e.name.c_str())));
        if (!held || key != heldKey) {
            if (held && held->named) w.body += "</ul>\n";
            held = next < w.groups.size() ? &w.groups[next++] : nullptr;
            heldKey = key;
            if (held && held->named) {
                if (w.pager.fBreakBeforeGroup(held->named)) {
                    int16_t prc = w.WritePage(true);
                    if (prc != RC_OK) return prc;
                    w.pager.Turn();
                }
                w.Heading(*held, true);
            }
        }
        if (!held) return RC_OK;
        if (w.pager.fBreakBeforeEntry()) {
            w.body += "</ul>\n";
            int16_t prc = w.WritePage(true);
            if (prc != RC_OK) return prc;
            w.pager.Turn();
            w.Heading(*held, false);
        }
        ++w.pager.count;
        w.Entry(e, strHref(PageOf(kPageNames, w.pager.page), e.page));
        return RC_OK;
    });
    if (rc != RC_OK) return rc;
    if (held && held->named) w.body += "</ul>\n";
    // The navigation links names1 on every page: it is there even for a tree of none.
    rc = w.WritePage(false);
    if (rc == RC_OK) rc = WriteSurnamesPage(w);
    HomeChanges changes;
    if (rc == RC_OK && c.changes) rc = c.changes(&changes);
    if (rc == RC_OK) rc = WriteHomePage(w, changes);
    return rc;
}
