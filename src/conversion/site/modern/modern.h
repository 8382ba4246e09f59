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
    std::string description; // plain text; empty: the title
    std::string structuredData; // the JSON-LD block of the people it shows, or ""
    PageRef ref; // the page itself, from which its links go; set by OpenModernPage
    std::string self; // the page's path below "html", "surnames.htm"; set by OpenModernPage
};

// Creates the page `self` where the modern frame puts it (a numbered page in
// its folder of 1,000, the folders made as needed) and writes the frame up to
// <main>. When the page cannot be created it logs "Unable to create new <kind>
// file." and why, and answers nullptr; the writer then returns 6.
FILE *OpenModernPage(PageRef self, ModernPage &page);
// </main>, the footer (the footer fragment and the credit line), the end; then
// the checked close of ClosePage.
int16_t CloseModernPage(FILE *fp, const ModernPage &page);
// The link from the page to another, ready for an attribute.
std::string ModernLink(const ModernPage &page, PageRef to);

// ---------------------------------------------------------------- parts of pages (parts.cpp)
// A label as a visitor reads it: one still holding the first version's default
// in capitals ("SURNAMES", "FAMILY NOTES"), as the classic pages print it, reads
// as words ("Surnames", "Family Notes"), and so does a word of the program's own
// in capitals; a label the user wrote is shown as written.
std::string ModernLabel(const char *label);
// Footnote marks, each linking its own entry of the source list ("#src-3").
std::string ModernMarks(const std::vector<int16_t> &marks);
// One event as a row of the events list: label, then what it says, its date and
// its place in words, and its marks.
std::string ModernEventRow(const EventRow &row, PageRef self = kNoPage);
// The rows that say something, as one events list in the order of their dates
// (those without one after, in the order given); nothing when none does.
void WriteModernEvents(FILE *fp, const std::vector<const EventRow *> &rows, PageRef self = kNoPage);
// A <ul> of the given class with one item each (markup); nothing when empty.
void WriteModernList(FILE *fp, const char *cls, const std::vector<std::string> &items);
// The display name, or SNONAME ("[no name]") for a person without one: a heading
// or a link is never empty.
std::string ShownNameOr(const std::string &name);
// "Peter THORNBURY 1912–1944": the name and the years of birth and death there are.
std::string ModernPersonTitle(const PersonContent &p);
// A note's text through the allow-list of markup (p, br, b, i, u, em, strong, ul,
// ol, li, and a with an http, https or mailto address): every other tag is
// dropped and its text kept, no attribute but href survives, the elements are
// closed in order; line ends become breaks. The text as UTF-8 markup.
std::string NoteMarkup(const std::string &text);
// A note's runs of lines as a note page shows them, in its own division (note_page.cpp).
std::string ModernNote(const std::vector<std::string> &runs);
// The sources cited on the page, an entry with its id per footnote; nothing
// when `sources` is off or the page cites none.
void WriteModernSourceList(FILE *fp, const ModernPage &page,
                           const std::vector<Citation> &citations);

// The rules of meta.htm's style elements, which kinloom.css carries at its end in
// place of the pages ("" when it has none).
std::string MetaStyleRules(const std::string &meta);

// ---------------------------------------------------------------- navigation (nav.cpp)
// The <nav> of every modern page, from the site's one table of navigation entries.
void WriteNav(FILE *fp, const ModernPage &page);

// ---------------------------------------------------------------- the site (site_files.cpp)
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
