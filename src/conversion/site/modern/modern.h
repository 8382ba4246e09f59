// What the modern writers share: the modern frame (MODERN=Y) that opens and closes
// every modern page (HTML5 in UTF-8, the stylesheet, header, the navigation, main,
// footer with the credit line), the table of navigation entries, and the stage
// that prepares a modern site (its stylesheet and the name of its home page).
// A writer opens its page with OpenModernPage, writes its content as HTML5 with
// HtmlUtf8 for every text of the tree, and ends it with CloseModernPage.
#pragma once

#include <string>

#include "conversion/site/content/content.h"

// One modern page as its frame needs it.
struct ModernPage {
    std::string title; // plain text as the store holds it (written through HtmlUtf8)
    std::string description; // plain text; empty: no description
    // The way from the page's folder to the top of the site: "../../" for a
    // numbered page, "" for a page at the top. Set by OpenModernPage.
    const char *root = "";
    std::string self; // the page's path below "html", "surnames.htm"; set by OpenModernPage
};

// Page n of a numbered kind ("fam", "ind", ...) in its folder of 1,000
// (strPageFolder), the folders made as needed; with prefix nullptr the page
// `name` at the top of the site. Writes the frame up to <main>. When the page
// cannot be created it logs "Unable to create new <kind> file." and why, and
// answers nullptr; the writer then returns 6.
FILE *OpenModernPage(const char *prefix, int32_t n, const char *name, const char *kind,
                     ModernPage &page);
// </main>, the footer (the footer fragment and the credit line), the end; then
// the checked close of ClosePage.
int16_t CloseModernPage(FILE *fp, const ModernPage &page);

// ---------------------------------------------------------------- parts of pages (parts.cpp)
// Footnote marks, each linking its own entry of the source list ("#src-3").
std::string ModernMarks(const std::vector<int16_t> &marks);
// One event as a row of the events list: label, then what it says, its date and
// its place in words, and its marks.
std::string ModernEventRow(const EventRow &row);
// The rows that say something, as one events list; nothing when none does.
void WriteModernEvents(FILE *fp, const std::vector<const EventRow *> &rows);
// A <ul> of the given class with one item each (markup); nothing when empty.
void WriteModernList(FILE *fp, const char *cls, const std::vector<std::string> &items);
// The display name, or "?" for a person without one (a page's heading never is empty).
std::string ShownNameOr(const std::string &name);
// "Peter THORNBURY 1912–1944": the name and the years of birth and death there are.
std::string ModernPersonTitle(const PersonContent &p);
// A note's text through the allow-list of markup (p, br, b, i, u, em, strong, ul,
// ol, li, and a with an http, https or mailto address): every other tag is
// dropped and its text kept, no attribute but href survives, the elements are
// closed in order; line ends become breaks. The text as UTF-8 markup.
std::string NoteMarkup(const std::string &text);
// The sources cited on the page, an entry with its id per footnote; nothing
// when `sources` is off or the page cites none.
void WriteModernSourceList(FILE *fp);

// ---------------------------------------------------------------- navigation (nav.cpp)
// One entry of the <nav> every modern page carries, in the order shown. A page
// kind that later gets an index of its own adds its row here, with the option
// that switches it on.
struct NavEntry {
    const char *label; // the label text shown
    const char *option; // shown only while this option is 'Y'; nullptr: always
    // The target: a page of the site (a path below "html", without the way up),
    // or (fSitePage false) an address written as it is; "" when there is none.
    std::string (*target)();
    bool fSitePage;
};
extern const NavEntry aNavEntries[];
extern const size_t nNavEntries;
void WriteNav(FILE *fp, const ModernPage &page);

// ---------------------------------------------------------------- the site (site_files.cpp)
// The home page's name: "index.html", or "home.htm" (with the extension setting)
// when the site holds an index.html that no run wrote. Decided by PrepareModernSite.
const char *strHomePage();
// The mark a modern page carries in its head, by which a later run knows its own
// index.html from the user's.
extern const char strGeneratorMeta[];
// The CSS string of a text (for url("...")): quotes, backslashes, line ends and
// < escaped as CSS escapes.
std::string CssString(const char *s);
// The stylesheet: the installed assets/kinloom.css with the colour and background
// settings put in, as the text written to html/kinloom.css; false (and `why`)
// when the installed file cannot be read.
bool MakeStylesheet(std::string *css, std::string *why);
