// The site's shared pieces, used by every page builder: page names and links,
// the display forms of names, the footnote table, the one HTML escaper for
// GEDCOM text, and the one page frame (head, body tag, links line, credit line).
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "conversion/kinloom.h"
#include "conversion/site/page_kinds.h"

// ---------------------------------------------------------------- names and links (naming.cpp)
// A page is named by what it is (PageRef: a kind and a number); the frame in use
// (frames.h) says where it lives. Every output that names a page goes through
// strPagePath or strHref, and every link to a person through LandingPage.
// The path of a page below "html", its folders joined by "/": fam/fam00012.htm
// with SUBDIRS, fam00012.htm without, fam/012/fam012345.htm in the modern frame
// (numbered pages in folders of 1,000 whatever SUBDIRS says); "" for no page.
std::string strPagePath(PageRef page);
// The relative address by which page `from` links page `to` ("" for no page):
// the bare name within one folder, else the way up from `from`'s folder to the
// top of the site and the path of `to`.
std::string strHref(PageRef from, PageRef to);
// The page every link to individual i goes to: the page of their first spouse
// family, else of their first child family, else their own page (only the first
// slot of each list counts); no page for no one.
PageRef LandingPage(int32_t i);
// The page a visitor starts from: the surnames page, or a modern site's home page.
PageRef SiteEntryPage();
// prefix + number (the frame's digits at least) + "." + extension, e.g. fam00012.htm.
const char *strGenFilename(const char *prefix, int32_t n);
// subdir + "/" + filename when `subdirs` is 'Y', else filename.
const char *strSubdir(const char *subdir, const char *filename);
// The path to create: "html/" [subdir "/"] s.
const char *pathname(const char *subdir, const char *s);

// A modern site's home page: index.html, or home.htm (with the extension
// setting) when the site holds an index.html that no run wrote; decided by
// PrepareModernSite (modern/site_files.cpp).
PageRef HomePage();
// The way from page `from`'s folder up to the top of the site: "", "../", "../../".
std::string strUpToTop(PageRef from);

// ---------------------------------------------------------------- navigation (navigation.cpp)
// The navigation every page carries, one row per entry in the order shown: the
// classic links line and the modern <nav> both write these rows. An entry is a
// page of the site (`page`) or an address written as it is (`address`, "" for
// none); it is left out while its option is off, in a frame that does not show
// it, and when its address is empty (but for fClassicAlways, which the classic
// line writes whatever it holds).
struct NavEntry {
    const char *label; // the label text shown
    const char *option; // shown only while this option is 'Y'; nullptr: always
    bool fClassic, fModern; // the frames that show it
    PageRef (*page)(); // the page of the site it links, or nullptr
    std::string (*address)(); // else the address it links
    bool fClassicAlways;
};
extern const NavEntry aNavEntries[];
extern const size_t nNavEntries;
// Whether the frame in use shows the entry (its option, its frame, an address).
bool fNavShown(const NavEntry &e);

// ---------------------------------------------------------------- names (names.cpp)
// Plain text (not escaped): write them through HtmlText.
// The parts of a stored name around its first two slashes: the given part
// before the first, the surname part between them, the suffix after the second
// (fSuffix only when something follows it).
struct NameParts {
    char given[100];
    char surname[100];
    char suffix[100];
    bool fSuffix;
};
void SplitName(const char *s, NameParts *parts);
const char *uppercase(const char *s);
const char *format_name(const char *s);
const char *strSurname(const char *s);
// True when the name's surname holds more than blanks (only such a name has a
// Soundex code).
bool fHasSurname(const char *s);
const char *strFamilyPageTitle(int32_t lHusband, int32_t lWife);

// ---------------------------------------------------------------- notes and photos shown
// True when photo p was stored with a file name (an object without FILE, or one
// naming a missing multimedia record, has none) and its owner is not shown
// privately: only such photos get a page, a link, and their picture copied into
// the site (content/shown.cpp).
bool fPhotoShown(int32_t p);
// The thumbnail that stands for a picture on the modern pages, its name
// relative to the picture's own folder ("thumbs/anna.jpg").
struct PhotoThumbnail {
    std::string name;
    int width = 0, height = 0;
};
// At most this many pixels each way.
constexpr int kThumbnailSide = 300;
// Where the picture of photo p stands, once CopyPhotoFiles has copied it into
// the site beside its page (photo_files.cpp): absent (not found, or not
// copied), copied, with `thumb` also with the thumbnail it then makes, or on
// the web.
enum PhotoInSite { kPhotoAbsent, kPhotoCopied, kPhotoWithThumbnail, kPhotoOnWeb };
PhotoInSite PhotoPicture(int32_t p, PhotoThumbnail *thumb);
// A picture not at its written path, looked for by its file name (whatever its
// case) below the GEDCOM file's folder and PHOTODIR; the path of the file whose
// path ends with the longest tail of `written` comes back in `found`, and the
// answer is how many files match that well (0: none; above 1: no one answer).
// The folders are listed at the first call of a run (picture_search.cpp);
// ForgetPictureListing lets that listing go.
int FindPictureByName(const char *written, std::string *found);
void ForgetPictureListing();
// A web address the photo page can show as a picture: its path ends as a
// picture's does (.jpg, .png, ...). Any other address is linked.
bool fWebImage(const char *url);
// The pictures a page of the run shows (copied_pictures.cpp): each is the run's
// own file of the site (ClaimSiteFile), the picture and its thumbnail alike; a
// copy no page shows is deleted at the end of a run that built its site.
void NoteShownPicture(const char *name);
// Makes thumbs/ beside the photo pages and in it the thumbnail of the picture
// there, unless the one there is Kinloom's and was made from the picture as
// `source` is now. false, with one log line, when the picture cannot be read or
// the thumbnail not written (a file of the user's at its name) (thumbnails.cpp).
bool MakePhotoThumbnail(const char *picture, const struct stat &source, PhotoThumbnail *out);
// True when `name`'s extension names a picture, sound, video or PDF and the
// file's first n bytes (head) show that kind (picture_kinds.cpp).
bool fPictureOfItsKind(const char *name, const unsigned char *head, size_t n);
// True when `name`'s extension names such a kind.
bool fPictureName(const char *name);
// A FILE that is a web address (http or https): the photo page shows it from
// there, and nothing is copied.
bool fWebPicture(const char *path);

// ---------------------------------------------------------------- footnotes (footnotes.cpp)
// One footnote of the page being written: the source record it names, or (0)
// the words of a citation given as text; with the details (fCitationDetail) the
// citation's PAGE and TEXT.
struct Footnote {
    int32_t sourceno = 0;
    std::string words, page, text;
};
// The footnotes of the page being written; slot k is footnote k + 1.
extern std::vector<Footnote> aFootnotes;
void ClearFootnotes();
// With `facts` or `sourcepages` 'Y' a footnote shows the source's author and
// publication and the citation's PAGE and TEXT, and each mark links its entry.
bool fCitationDetail();
// The footnote number of a citation on the current page; a citation that reads
// as an earlier one keeps its number.
struct citation;
int16_t FootnoteOf(const citation &c);
// The footnote number of source record `num` cited at `page`.
int16_t getsource(int32_t num, const char *page = "");
// What names a source record: its title (or abbreviation), else its author,
// else the label `suntitledsource`.
std::string strSourceTitle(int32_t sourceno);
// The citations of the page being written, for its model (content/content.h).
struct Citation;
std::vector<Citation> PageCitations();
// The page of source record `sourceno` (SOURCEPAGES=Y), kNoPage when it has none:
// no such record, one a RESN keeps off, or a citation given as text.
PageRef SourcePageOf(int32_t sourceno);

// ---------------------------------------------------------------- facts (facts.cpp)
// The lines of a person's or a family's facts in the order of the GEDCOM file,
// each as WriteDateAndPlace writes it, with its footnote marks (numbered now, so
// in the order the lines are shown); `fBlankBefore` as for the birth's mark.
std::string PersonFactLines(int32_t person, bool fBlankBefore);
std::string FamilyFactLines(int32_t fam, bool fBlankBefore);

// ---------------------------------------------------------------- assets
// The files of assets/ that sites carry (the search script), compiled in by
// tools/embed_assets.cmake; `text` is the concatenation of its pieces.
struct EmbeddedAsset {
    const char *name;
    const char *text;
    size_t length;
};
extern const EmbeddedAsset aEmbeddedAssets[];
extern const size_t nEmbeddedAssets;
// The asset of that name, or nullptr.
const EmbeddedAsset *FindAsset(const char *name);

// ---------------------------------------------------------------- escaping (escape.cpp)
// The one escaper for text that comes from the GEDCOM file: < > " become
// entities, & becomes &amp; unless it already begins a character reference.
std::string HtmlText(const char *s);
// A Windows ANSI text (references shown as their characters) as a quoted string
// of JSON and JavaScript that is safe inside a <script> element: only printable
// ASCII, the rest as \u escapes, "<", ">" and "&" among them.
std::string ScriptString(const char *s);
// Text inside an XML element or attribute (the sitemaps): & < > " ' as entities.
std::string XmlText(const char *s);
// The search index's folded form of a text (lower case, accents and ligatures
// removed; letters it has no plain form for are left out), and its letters and
// digits alone, by which the index is cut (outputs/search_fold.cpp).
std::string SearchFold(const char *text);
std::string SearchKey(const std::string &folded);
// A file name as a relative address: every byte but letters, digits and -._~/
// percent-encoded, so that a blank, '#', '?', '%' or ':' in a picture's name
// neither breaks its link nor makes it an address of a scheme. Safe in an
// attribute as it is.
std::string UrlPathText(const char *s);
// The escaper of the modern pages: the same text in UTF-8, each letter written as
// itself (the Windows ANSI bytes and the numeric references of the store become
// their characters), < > " & escaped as HtmlText does, controls dropped.
std::string HtmlUtf8(const char *s);
inline std::string HtmlUtf8(const std::string &s) {
    return HtmlUtf8(s.c_str());
}
// A name or a place for a modern page, as the store holds it, between the
// Unicode isolates FSI and PDI (written as the store's references) when it holds
// a letter written right to left or a direction control: whatever it opens is
// closed at its end, and it turns no text around it. Other text stays as it is.
std::string IsolatedText(const std::string &s);
// A name or a place in a modern page: HtmlUtf8 of IsolatedText (never an address).
inline std::string HtmlName(const std::string &s) {
    return HtmlUtf8(IsolatedText(s));
}
// Characters a browser shows for already-escaped text (an entity counts as one).
size_t ShownLength(const char *html);

// ---------------------------------------------------------------- the page frame (frame.cpp)
// Every page and gendex.txt is opened and closed by this pair. OpenPage creates
// page n of `kind` (in its folder with `subdirs` 'Y') and, when `title` (markup)
// is given, writes the start of the frame up to the body. When the file cannot
// be created it logs "Unable to create new <kind> file." and "Unable to write
// <path>: <reason>." and answers nullptr; the builder then returns 6.
FILE *OpenPage(PageKindId kind, int32_t n, const char *title);
// WriteLinksLine, "</BODY>\n</HTML>\n", then the checked close. Returns 0, or 6
// after logging "Unable to write <path>." when a write, a fragment or the close failed.
int16_t ClosePage(FILE *fp, PageRef self);
// The checked close alone, for gendex.txt, which has no frame.
int16_t ClosePage(FILE *fp);
// Closes, unchecked, every page still open: memory ran out in the middle of one.
void AbandonOpenPages();
// Beneath the pair: creates any output file (nullptr and errno when it cannot be
// created), and closes one with the result and log line of ClosePage.
FILE *CreatePageFile(const char *path);
int16_t CloseOutputFile(FILE *fp, const char *path);
// Writes the credit line's date (strCreditDate) into the open page fp and notes
// where it stands: a page that differs from its file only there is not written.
void WriteCreditDate(FILE *fp);

// ---------------------------------------------------------------- the site record
// (site_record.cpp)
extern const char strSiteRecordFile[]; // "html-record.txt"
extern const char strSiteChangesFile[]; // "html-changes.txt"
// Starts the run's list of the files it commits (at the start of a run): 0, or 8
// when its work file cannot be made.
int16_t BeginSiteRecord();
// Makes `data` the file `path` under "html": written (a new file, or one renamed
// over the old) unless the file there holds the same bytes, or the same but for
// the credit date at dateAt (dateLength 0 when there is none), which it then
// keeps. A link, FIFO or folder of that name is never written through: 6, after
// "Unable to create new <kind> file." (when `kind` is given) and "Unable to write
// <path>: <reason>.".
int16_t CommitSiteFile(const char *path, const std::string &data, size_t dateAt, size_t dateLength,
                       const char *kind);
// The threads that write the site's files, from JOBS: empty is the number of
// processors up to 8; -1 when JOBS is no number from 1 to kMaxFileWriters.
int JobCount();
// With n above 1, CommitSiteFile hands its files to n threads from now on and
// answers 0 at once; WaitForSiteWrites waits until they are written and logs,
// in the order they were committed, those that could not be (then 6).
// StopSiteWriters waits and ends the threads; commits are made at once again.
void StartSiteWriters(int n);
int16_t WaitForSiteWrites();
void StopSiteWriters();
// The same for a page made in the file `spill` beside it (one too large to keep
// in memory): renamed over the page, or deleted when the page holds the same.
int16_t CommitSpilledFile(const char *path, const std::string &spill, const char *kind);
// At the end of a run that built its site (after the stale pages went): writes
// the record of every file under "html" and the list of what was added, changed
// or deleted since the last one, and logs the counts. 0, or 8 when they cannot
// be written.
int16_t FinishSiteRecord();
// The run ended otherwise: the last record stays, and the list of the files the
// run wrote is kept, so that the next run knows them for Kinloom's.
void AbandonSiteRecord();
// Deletes the run's own files of the record; safe in a signal handler.
void DeleteSiteRecordFilesNow();
// Deletes the staging files of the search index's shards that may be there
// (html/search/.s12.js.part.kltmp); safe in a signal handler.
void DeleteSearchStagingNow();
// Whether the file `path` under "html" that is there may be replaced: one of
// Kinloom's own (own_files.cpp: in the last record as Kinloom's and still as
// recorded, `content` its bytes when they were read), one a run cut short was
// writing, or one this run has written or claimed. Safe on any thread. With
// *pErr (when given): the errno value of why the record could not be read.
// `known`, when given, is the file's stat as it was read.
bool fOwnSiteFile(const char *path, const std::string *content = nullptr, int *pErr = nullptr,
                  const struct stat *known = nullptr);
// Notes, before it is written, that the run makes or replaces `path` with bytes
// of this hash and size: the proof a run cut short leaves that the file is
// Kinloom's while it holds them. A copy (a picture, a thumbnail) is recorded with
// its time, so that later runs know it without reading it.
void NoteSiteFileComing(const char *path, const std::string &hash, long long size,
                        bool fCopy = false);
// `path` under "html", as it is, is a file of this run's site (a copied picture
// that a page shows, its thumbnail, the background picture): it stays, and goes
// into the record as Kinloom's.
void ClaimSiteFile(const char *path);
// A file the run would write is the user's: it stays, and the run ends with 6.
void NoteRefusedSiteFile(const char *path);

// ---------------------------------------------------------------- Kinloom's own files
// (own_files.cpp) The last record's lines of Kinloom's files (and kinloom.pic's),
// sorted into a work file at the start of a run.
extern const char strPictureRecord[]; // "kinloom.pic", read from older versions' sites
struct OwnedEntry {
    std::string hash; // "-": a copy of kinloom.pic, known by its size and time only
    std::string size, time; // time in nanoseconds, "0" when the record has none
};
// 0, or the errno value of why kinloom.pic's list cannot be made.
int BeginOwnFiles();
void EndOwnFiles();
void DeleteOwnFilesNow(); // safe in a signal handler
// The sorted list of record lines the lookups use: html-record.txt, or a work
// file when the record is out of order or kinloom.pic is folded in.
const char *strOwnedFileList();
// The record's entry of Kinloom's file `path` (below html/): 0, ENOENT when the
// record names no such file of Kinloom's, or the errno value of why it cannot be read.
int FindOwnedEntry(const std::string &path, OwnedEntry *entry);
// Reads the list's samples (and logs the lines of no use) unless done: 0 or an errno value.
int SampleOwnFiles();
// Whether a line of the record is whole: a plain path, a hash, a size, a time and
// an owner (none in an older version's record).
bool fRecordLine(const std::string &line);
// The entry of a line of the record when it names one of Kinloom's files.
bool fKinloomLine(const std::string &line, OwnedEntry *entry);
// Whether `path` ("html/...") still holds what the entry recorded.
bool fStillAsRecorded(const char *path, const OwnedEntry &entry, const std::string *content,
                      const struct stat *known = nullptr);
// A path the record may name: relative, inside "html", no empty, "." or ".."
// part, no control character or backslash.
bool fPlainSitePath(const std::string &path);
std::string SiteBytesHash(const char *data, size_t size);
std::string SiteFileHash(const char *path); // "" when it cannot be read
std::string SiteFdHash(int fd); // of the open file, from its start; "" when it cannot be read

// `date` and `place` are GEDCOM text (escaped here, padded by their shown width);
// `desc`, `at` and the footnote mark `src` are written as they are.
// With `placeHref` the place is a link to its page.
// `details` (plain, "cause: fever, aged 42y") follow the place in parentheses.
void WriteDateAndPlace(FILE *fp, const char *desc, const char *date, const char *at,
                       const char *place, const char *src, const std::string &placeHref = "",
                       const std::string &details = "");
// The same line as a text, for lines composed before they are written; a label
// wider than its 7 columns may take columns of the date's `dateWidth`.
std::string DateAndPlaceLine(const char *desc, const char *date, const char *at, const char *place,
                             const char *src, size_t dateWidth = 17,
                             const std::string &placeHref = "", const std::string &details = "");
// The moment behind it: SOURCE_DATE_EPOCH when it holds a number, else now.
time_t RunMoment();
// `text` filled with blanks in front (PadLeft, like "%7s") or behind (PadRight,
// like "%-17s") to `width` columns as shown, so an entity counts as one column.
std::string PadLeft(const char *text, size_t width);
std::string PadRight(const char *text, size_t width);

// ---------------------------------------------------------------- pedigree charts
// (content/pedigree.cpp) Generations on the way up of the chart being drawn.
extern int32_t lPedigreeDepth;
// One line of a chart: the drawing in front ("|  +--", "" for the chart's
// person), the person as shown with their page, and whether the line carries
// the anchor a repeat links to (fAnchor), stands for someone drawn higher up
// (fRepeated), or for someone who is their own ancestor (fLoop, a link to #i<n>).
struct PedigreeLine {
    std::string prefix;
    int32_t person = 0;
    std::string name, birth, death; // plain text, as shown
    PageRef page;
    bool fAnchor = false, fRepeated = false, fLoop = false;
};
// The model of a chart page: whose chart it is, and its lines, which are made as
// the writer asks for them (forEachLine calls `emit` with each in order), so
// that no chart is held in memory whole.
// One box of the modern chart: the ancestor at `slot` (1 the chart's person,
// 2n the father and 2n + 1 the mother of slot n) of generation `generation` (0
// for the chart's person), as shown. Someone who stands in an earlier box is a
// repeat of it (`repeatOf`, that box's slot) and the chart climbs no further
// there; a box of the last generation with parents links the chart of its
// person (`onward`) when there is one.
struct PedigreeBox {
    int32_t slot = 1;
    int16_t generation = 0;
    int32_t person = 0;
    std::string name, birthplace, deathplace; // plain text, as shown
    int16_t born = 0, died = 0; // years, 0 unknown
    PageRef page;
    int32_t repeatOf = 0;
    PageRef onward;
};
// The model of a chart page: whose chart it is, and its lines, which are made as
// the writer asks for them (forEachLine calls `emit` with each in order), so
// that no chart is held in memory whole. forEachBox hands the boxes of the
// CHARTDEPTH generations (`generations`) person first, each followed by the
// father's side and then the mother's: a walk that stops at the chart's edge,
// so a chart costs the same however deep the tree above it.
struct PedigreeChartContent {
    int32_t person = 0;
    std::string name; // the display name of the chart's person
    std::function<void(const std::function<void(const PedigreeLine &)> &emit)> forEachLine;
    int16_t generations = 5;
    std::function<void(const std::function<void(const PedigreeBox &)> &emit)> forEachBox;
    std::string structuredData; // the person's JSON-LD block, "" without SITEURL
};
// The writers (classic/pedigree_chart.cpp, modern/pedigree_chart.cpp).
int16_t WriteClassicPedigreeChart(const PedigreeChartContent &c);
int16_t WriteModernPedigreeChart(const PedigreeChartContent &c);
// Writes the chart page of one individual. Returns 0, 6, or 7 when someone on
// it is their own ancestor (the page is written whole then, the repeat marked).
int16_t PedigreeChart(int32_t lIndvID);
// Empties the table of chart nodes, the way up, the loops found and the counts.
void ResetPedigreeCharts();
// Makes the lines of lIndvID and their ancestors, father's side above,
// mother's below.
void ClimbPedigree(int32_t lIndvID, const std::function<void(const PedigreeLine &)> &emit);

// ---------------------------------------------------------------- index pages (index_pages.cpp)
// (content/indexes.cpp) One person of the index pages, as the view shows them.
struct IndexEntry {
    int32_t position = 0; // in name order, from 1
    int32_t person = 0;
    std::string name; // the stored name as shown ("Given /SURNAME/ suffix"), "" for none
    std::string birth, death; // the dates as shown
    std::string shownName; // the name as a page shows it ("Given SURNAME suffix")
    int16_t birthyear = 0; // the year of birth as shown, 0 for none
    PageRef page; // the landing page
    PageRef chart; // the person's descendant chart, kNoPage for none
};
// How a walk of the index goes: whether it writes the individual pages of the
// people it lists (the walk of the names pages, once per run), and whether it
// reports its progress (the walk of the whole index).
struct IndexWalk {
    bool fPages, fProgress;
};
// The model of the index pages: the totals, and the people at positions 1 to
// `count` in name order, which forEach hands to `emit` from `low` to `high`
// (empty positions left out). A walk ends at the first code other than 0 that
// emit or an individual page returns, and returns it.
struct IndexContent {
    long individuals = 0, families = 0;
    int16_t (*forEach)(int32_t low, int32_t high, IndexWalk how,
                       const std::function<int16_t(const IndexEntry &)> &emit) = nullptr;
    // What the last run that changed the pages of people added and updated, once
    // the walk of the names pages is done (a modern home page shows it): a
    // non-zero result is the run's, from the pages written before.
    int16_t (*changes)(struct HomeChanges *out) = nullptr;
};
// A page of people the home page names: where it is and whose it is.
struct ChangedPage {
    PageRef page;
    std::string name; // the family's partners or the person, as the view shows them
};
struct HomeChanges {
    long added = 0, updated = 0; // pages, of which the first few are listed
    std::vector<ChangedPage> firstAdded, firstUpdated;
};
// The writers (classic/index_pages.cpp, modern/index_pages.cpp).
int16_t WriteClassicIndexes(const IndexContent &c);
int16_t WriteModernIndexes(const IndexContent &c);
// The index form "SURNAME[, SUFFIX], Given" of a stored name; plain text, " "
// for an empty name (classic/index_pages.cpp).
const char *namesname(const char *s);

// ---------------------------------------------------------------- the name sort (name_sort.cpp)
// Sorts the individual records at positions l to r on disk by sortname.
void QsortIndividuals(int32_t l, int32_t r);

// ---------------------------------------------------------------- structured data
// (outputs/structured_data.cpp) With SITEURL: the address of a link from "html"
// under SITEURL (one "/" between them), and the JSON-LD block of schema.org
// Person for the people a family group page or an individual page shows in
// full, written at the start of its body; nothing while SITEURL is empty.
std::string strSiteAddress(const std::string &link);
// The block, which the page's model carries for its writer to write as it is.
std::string FamilyStructuredData(int32_t f);
std::string IndividualStructuredData(int32_t i);

// ---------------------------------------------------------------- written pages
// (written_pages.cpp) Marks a file the run created under "html" (CreatePageFile calls it).
void NoteWrittenPage(const char *path);
// Calls fn with the link (from "html") of every page this run wrote, by kind
// and number: the surnames page, the names pages, then each numbered kind.
void ForEachWrittenPage(const std::function<void(const std::string &link)> &fn);
// The pages of people (family group and individual pages) a run added or changed:
// how many, and the first kShownChanges of each by kind and number, so that the
// home page can say what changed without a list per person. NotePageChanged is
// told of every file a writer wrote (safe on any thread); fNew: none was there.
constexpr size_t kShownChanges = 10;
struct PageChanges {
    long added = 0, updated = 0;
    std::vector<PageRef> firstAdded, firstUpdated;
    bool fAny() const { return added || updated; }
};
void NotePageChanged(const char *path, bool fNew);
PageChanges PeopleChangedSoFar();
void ForgetPageChanges();
// The changes of the last run that changed any, kept beside the site record
// ("html-record.people") so that a run that changes nothing shows them again:
// Save replaces it (false when it cannot be written), Load reads it (nothing
// when it is missing or not of Kinloom's form).
bool SavePageChanges(const PageChanges &changes);
PageChanges LoadPageChanges();
// Whether this run wrote the page (its mark is set).
bool fPageWrittenThisRun(PageRef page);

// ---------------------------------------------------------------- descendant charts
// (content/descendants.cpp) A person as a descendant chart shows them, read
// from the store as the site shows them (a private person by the private name,
// without years), and their families, each with the spouse (indv 0 for none)
// and the children in birth order. `onward`: at the chart's edge, the
// person's own descendant chart when they have one.
struct DescendantFamily;
struct DescendantPerson {
    int32_t indv = 0;
    std::string name, years; // years: markup ("1850&ndash;1920")
    PageRef page, onward; // the person's landing page; their chart at the edge, or no page
    std::vector<DescendantFamily> families;
};
struct DescendantFamily {
    int32_t fam = 0;
    DescendantPerson spouse;
    std::vector<DescendantPerson> children;
    // A family stands once in a chart: where it comes again (a child who is also
    // a spouse of it, cousins who married) it links to where it stands, which
    // carries the anchor.
    bool fRepeat = false, fAnchor = false;
};
constexpr int kMinChartDepth = 2, kMaxChartDepth = 10;
// CHARTDEPTH as a number, within kMinChartDepth and kMaxChartDepth.
int ChartDepth();
// Whether i has a child in one of their families.
bool HasChildren(int32_t i);
// Whether the site has a descendant chart of i: DESCENDANTS on, children, and i
// not kept private.
bool HasDescendantChart(int32_t i);
struct ShownPerson;
bool HasDescendantChart(int32_t i, const ShownPerson &shown);
// The chart of `root`: ChartDepth() generations, the root's the first.
DescendantPerson DescendantTree(int32_t root);
// The model of a descendant chart page: whose chart it is and the tree.
struct DescendantChart {
    int32_t person = 0;
    std::string name; // the display name of the chart's person
    DescendantPerson tree;
    std::string structuredData; // the person's JSON-LD block, "" without SITEURL
};
// The writers (classic/descendant_pages.cpp, modern/descendant_page.cpp).
int16_t WriteClassicDescendantPage(const DescendantChart &c);
int16_t WriteModernDescendantPage(const DescendantChart &c);

// ---------------------------------------------------------------- pedigree list
// (pedigree_list.cpp) The list holds at most 99 characters, so at most 50 numbers.
constexpr int16_t kPedigreeListMax = 50;
int16_t fInPedigreeList(int32_t lIndvID);
// Reads a pedigree list text into at most `max` numbers; returns how many.
int16_t ReadPedigreeList(const char *list, int32_t *out, int16_t max);
void ResetPedigreeListCache();

// ---------------------------------------------------------------- fragments and individual pages
// The page frame keeps the fragment files "meta.htm", "header.htm" and
// "footer.htm" it read; after this the next page reads them afresh (frame.cpp).
void ForgetFragments();
// The page of individual i (individual_page.cpp); the names pages write it.
int16_t BuildIndividualPage(int32_t i);
