// The content models of the page kinds: what a page shows, filled from the store
// (through the privacy view) with no markup, for the classic and the modern
// writers to render. Texts are plain, as the store holds them; links are targets
// (a kind and a number), footnotes their numbers on the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conversion/site/site.h"

// A footnote of the page, k + 1 of its list: the source as the list names it,
// what follows it (author, publication, the citation's page and text, each
// plain), the source record it names (0: a citation given as text), and whether
// the entry has an anchor of its own that its marks link (else the list's).
struct Citation {
    std::string source;
    std::vector<std::string> details;
    int32_t sourceno = 0;
    bool fOwnAnchor = false;
    PageRef sourcePage; // the source's page (SOURCEPAGES=Y), else kNoPage
};
// The source list at the foot of a classic page (classic/fact_lines.cpp): the
// anchor SRC, the `ssources` heading and "n) source, details" per citation
// (after its anchor SRCn when it has its own); nothing when there are none.
// A source with a page of its own is named by a link to it from page `self`.
void WriteSourceList(FILE *fp, const std::vector<Citation> &citations, PageRef self);

// One event or fact: its label, what it says (an occupation, a title), its date
// and place, and the footnote numbers of its citations.
struct EventRow {
    std::string label;
    bool fLabelFromGedcom = false; // an event's TYPE: text of the tree, not a label text
    std::string value, date, place;
    PageRef placePage; // the place's page (PLACES=Y), else kNoPage
    std::vector<int16_t> marks;
    // What follows the date and place (FACTS=Y): the description of a birth,
    // death or marriage, a TYPE that is not the label, the cause, the age, the
    // agency ("cause: fever", "aged 42y"), each plain.
    std::vector<std::string> details;
    std::string after; // words after the date and place: a death's age ("aged 68"), modern only
    // The file records the event, if with nothing more ("1 DEAT Y", a bare "1 MARR"):
    // it is shown with its label alone.
    bool fRecorded = false;
    bool Empty() const {
        return !fRecorded && value.empty() && date.empty() && place.empty() && marks.empty() &&
               details.empty();
    }
};

// A GEDCOM date in words from the label texts ("about 1850", "between 30 January
// 1727 and 30 January 1728"), or the date as written when it is not understood;
// a place without its empty parts (content/dates.cpp). Plain text.
std::string DateInWords(const char *date);
std::string PlaceInWords(const char *place);
// The age at death from a birth and a death date, in words ("aged 68", or "aged
// about 68" when either date is a year, a month or about one); "" when the dates
// cannot tell it (before, after, between, another calendar, out of order).
std::string AgeAtDeath(const char *birth, const char *death);
// A number that orders dates: year, month and day of the first date the text
// gives (YYYYMMDD, 0 for a month or day not given; "BET 1840 AND 1850" and
// "ABT 1840" as 1840); -1 for a text with no such date, or one of a calendar
// whose years are not counted from the same start.
int32_t DateSortKey(const char *date);

// The facts of a person (or of a family) with `facts` 'Y', in the order of the
// GEDCOM file, footnotes numbered now (content/facts.cpp).
std::vector<EventRow> PersonFactRows(int32_t person);
std::vector<EventRow> FamilyFactRows(int32_t fam);
// The details of a person's own birth or death (kFactBirthDetails, ...) or a
// family's marriage, as the view shows them, added to `row`.
void AddPersonEventDetails(EventRow &row, int32_t person, int16_t kind);
void AddFamilyEventDetails(EventRow &row, int32_t fam);

// The footnote numbers of the citations of an individual's or a family's name,
// birth, death or marriage (`of` FACT_NAME, ...), or of its fact line
// `factline` (`of` kCitedFact), in the order of the file, numbered now; none for
// a person or family the site shows privately, none of a restricted source
// (content/citations.cpp).
std::vector<int16_t> PersonCitationMarks(int32_t person, int16_t of, int32_t factline = 0);
std::vector<int16_t> FamilyCitationMarks(int32_t fam, int16_t of, int32_t factline = 0);

enum Role { kHusband, kWife, kChild };

// One person's section of a family group page.
struct PersonContent {
    int32_t person = 0; // 0: nobody in this role
    std::string name; // the display form (format_name)
    bool fSoundex = false; // the husband's and wife's name carry their Soundex code
    std::string soundex;
    int32_t ownFamily = 0; // a child: the first family of its own, its name's link
    std::vector<int16_t> nameMarks;
    EventRow birth, marriage, death; // a wife has no marriage row
    std::vector<EventRow> facts, familyFacts; // familyFacts: in the husband's section
    int32_t parents = 0, father = 0, mother = 0;
    std::string fatherName, motherName; // display forms, as the view shows them
    struct Spouse {
        int32_t family, partner; // partner 0: unknown
        std::string partnerName;
    };
    std::vector<Spouse> spouses;
    struct Sibling {
        std::string name; // the display form
        PageRef page; // their landing page
    };
    std::vector<Sibling> siblings; // a partner's: the other children of their parents
    int32_t noteno = 0; // a note to link, 0 for none
    std::vector<std::string> shortNote; // a short note's runs, for pages that show it here
    bool fPedigree = false;
    bool fDescendants = false; // the person has a descendant chart
    struct Photo {
        int32_t slot; // counted from 1, as the links show it
        int32_t photo;
    };
    std::vector<Photo> photos;
    // An individual page's own: its footnotes and its JSON-LD block ("" without SITEURL).
    std::vector<Citation> citations;
    std::string structuredData;
};

struct FamilyContent {
    int32_t family = 0;
    PersonContent husband, wife;
    bool fChildrenHeading = false; // the first child slot is taken
    std::vector<int16_t> marks; // the family record's own citations, numbered after the rest
    std::vector<PersonContent::Photo> photos; // the family's own pictures (`photos` 'Y')
    bool fChildren = false; // a child is shown
    // Hands the children to `each` one at a time, in their order, and stops at
    // the first result that is not RC_OK; the page's footnotes are numbered as
    // they come, so `citations` is asked after them.
    std::function<int16_t(const std::function<int16_t(const PersonContent &)> &each)> forEachChild;
    int32_t noteno = 0; // the family's note to link, 0 for none
    std::vector<std::string> shortNote; // a short note's runs, for pages that show it here
    std::string title; // the classic title: "John SMITH/Mary JONES"
    std::function<std::vector<Citation>()> citations; // the page's footnotes, in their order
    std::string structuredData; // the JSON-LD block, "" without SITEURL
};

// The page of a person who belongs to no family group: name, birth, death and
// facts, footnotes numbered in that order, and the note and photo links.
PersonContent IndividualPageContent(int32_t i);
int16_t WriteClassicIndividualPage(const PersonContent &p);
int16_t WriteModernIndividualPage(const PersonContent &p);

// A note page: whose note it is, the page that shows its owner, and its text as
// runs of lines, a break between two runs (a NOTE or CONT line, or a shared
// note, begins a run).
struct NoteContent {
    PageKindId kind; // kPageIndividualNotes or kPageFamilyNotes
    int32_t noteno = 0;
    std::string owner; // the individual's display name, or the family's title
    PageRef ownerPage; // the owner's page: a family's or an individual's
    std::vector<std::string> runs;
    // Short enough to be shown on its owner's pages (a modern site shows it there
    // and writes no page of it).
    bool fShort = false;
    std::string structuredData; // the owner's JSON-LD block, "" without SITEURL
};
int16_t WriteClassicNotePage(const NoteContent &c);
int16_t WriteModernNotePage(const NoteContent &c);

// A photo page: the picture or file, its title, its owner and the owner's page.
struct PhotoContent {
    int32_t photo = 0;
    std::string title;
    int32_t owner = 0;
    std::string ownerName;
    PageRef ownerPage; // the owner's landing page
    std::string picture; // the web address, or the file's name beside the page
    bool fWeb = false;
    bool fImage = true; // false: a file no browser shows as a picture (PDF, sound, ...)
    // On modern pages: where the copied picture stands, and its thumbnail.
    PhotoInSite in = kPhotoCopied;
    PhotoThumbnail thumb;
    std::string structuredData; // the owner's JSON-LD block, "" without SITEURL
};
PhotoContent PhotoPageContent(int32_t p);
int16_t WriteClassicPhotoPage(const PhotoContent &c);
int16_t WriteModernPhotoPage(const PhotoContent &c);

// Fills the model of family F's page; footnotes are numbered in the order the
// classic page has always numbered them: the husband's name, birth, the
// marriage, the family's facts, his death and facts, then the wife, then each child.
FamilyContent FamilyPageContent(int32_t F);
// The details of a row as one text: "cause: fever, aged 42y".
std::string JoinedDetails(const EventRow &row);
// The classic forms: a footnote mark "[ ]<A HREF=\"#SRC\"><FONT SIZE=-1>n</FONT></A>[ ]",
// and fact rows as aligned lines (classic/fact_lines.cpp).
std::string ClassicMark(int16_t n, bool fBlankBefore, bool fBlankAfter);
// Every mark of a row: the first with the blank in front, the next after a
// comma, a blank after the last when asked.
std::string ClassicMarks(const std::vector<int16_t> &marks, bool fBlankBefore, bool fBlankAfter);
// `self`: the page they stand on, from which each place links its page.
std::string ClassicFactLines(const std::vector<EventRow> &rows, bool fBlankBefore,
                             PageRef self = kNoPage);
// The writers (classic/family_pages.cpp, modern/family_page.cpp).
int16_t WriteClassicFamilyPage(const FamilyContent &c);
int16_t WriteModernFamilyPage(const FamilyContent &c);

// A source record's page (SOURCEPAGES=Y, content/source_pages.cpp): what names
// it, its author and publication, and each citation of it by a person or a
// family the site shows, with the page it names and its text, linked to where
// the person or family is shown.
struct SourceContent {
    int32_t sourceno = 0;
    std::string title, author, publ, text;
    std::vector<std::string> notes; // its note given as text, then its note record's text
    struct Repository {
        PageRef page;
        std::string name;
    };
    std::vector<Repository> repositories;
    struct CitedBy {
        PageRef page;
        std::string name, citedPage, text;
    };
    std::vector<CitedBy> citedBy;
    std::vector<PersonContent::Photo> photos; // its pictures (`photos` 'Y')
};
int16_t WriteClassicSourcePage(const SourceContent &c);
// A repository's page: its name (else the label `srepository`), address, phone,
// e-mail, web address (`fWeb`: an http or https address, shown as a link) and
// the sources it holds that have pages.
struct RepositoryContent {
    int32_t repono = 0;
    std::string name, addr, phone, email, www;
    bool fWeb = false;
    std::vector<SourceContent::Repository> sources; // each source's page and name
};
int16_t WriteClassicRepositoryPage(const RepositoryContent &c);
int16_t WriteModernRepositoryPage(const RepositoryContent &c);
int16_t WriteModernSourcePage(const SourceContent &c);

// The sources index: the sources shown, in the order of their names, handed to
// the writer one at a time (sorted on disk, none held in memory).
struct SourceEntry {
    PageRef page;
    std::string title;
};
struct SourcesIndexContent {
    // Calls each(entry) for every entry in order; the first result not RC_OK
    // ends the walk and is returned.
    std::function<int16_t(const std::function<int16_t(const SourceEntry &)> &each)> forEach;
    // The repositories that hold none of those sources, in the order of their
    // records: no source page leads to them.
    std::vector<SourceEntry> repositories;
};
int16_t WriteClassicSourcesIndex(const SourcesIndexContent &c);
int16_t WriteModernSourcesIndex(const SourcesIndexContent &c);

// The search page (SEARCH=Y): a box answered by the search script from the index
// under search/, and for a browser without JavaScript the way to the surnames.
struct SearchContent {
    PageRef surnames; // where everyone is listed without the script
    PageRef script; // search.js
    std::vector<std::string> index; // the index's first files, as the page loads them
};
int16_t WriteClassicSearchPage(const SearchContent &c);
int16_t WriteModernSearchPage(const SearchContent &c);
