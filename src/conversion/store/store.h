// The record store's public interface: the record types and the vocabulary of
// their fields, the counters, the writers (the reader's appends and the in-place
// rewrites), the lookups by number, the cached field accessors, note and fact
// lines, the name sort's keys and the marks of written pages. Its inside (work
// files, block cache, codec) is store_internal.h, for store/ and the run alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/common.h"

// ---------------------------------------------------------------- record types
// In memory each record keeps the fields of its on-disk layout, whose offsets
// store/layout.h names; store/codec.cpp turns them into the packed little-endian
// bytes of the work files and back.
//
// A list of a record (an individual's spouse families, child families and
// photos, a family's children) is the record's kSlots slots, where an empty (0)
// slot is passed over, and then the entries past them, lines of a store of their
// own, where the first 0 ends it: a list has any length, and the accessors
// (indvfams, famchild, ...) answer entry k of it for any k >= 0.
constexpr int kSlots = 25;
// True once a walk of a list is past it: entry k answered 0 beyond the slots.
inline bool fPastList(int32_t k, int32_t entry) {
    return k >= kSlots && entry == 0;
}
// Entry k of a list of a record held in memory (one the view has changed, say):
// its slot, or past the slots the store's line, read through the list's accessor.
inline int32_t ListAt(const int32_t (&slots)[kSlots], int32_t owner, int32_t k,
                      int32_t (*accessor)(int32_t, int32_t)) {
    if (k < 0) return 0;
    return k < kSlots ? slots[k] : accessor(owner, k);
}

// A date, place, fact value or citation page keeps the whole value of its GEDCOM
// line: the line holds at most 255 characters, so no value a file can give is cut.
constexpr size_t kValueCapacity = 256;

struct individual {
    int32_t indvno;
    char name[100];
    int32_t nsourceno;
    char sex;
    char birthplace[kValueCapacity];
    int32_t bsourceno;
    char deathplace[kValueCapacity];
    int32_t dsourceno;
    int32_t fams[kSlots];
    int32_t famc[kSlots];
    int32_t noteno; // the individual's own number when it has a note
    int32_t photo[kSlots];
    char fdeathline; // 'Y' when the record holds a DEAT, BURI or CREM line
    char fresn; // 'Y' for RESN confidential or privacy
    int16_t birthyear; // last four-digit year of the birth date, 0 none
    char living; // 'Y' once judged living (PRIVACY on)
    char birthdate[kValueCapacity];
    char deathdate[kValueCapacity];
    // The latest year the person can have been born in, 0 while unknown: the
    // reader takes it from their own dated events, the privacy stage lowers it
    // by their family's (living_bounds.cpp).
    int16_t bornby;
    char fdated; // 'Y' when an event of their own carries a year
    char fbornbyfell; // 'Y' when `bornby` still fell in the last pass allowed
    // 'Y' when the record holds its BIRT, DEAT line (with or without a date or
    // place, "1 DEAT Y") that no RESN keeps off the site: the event is shown.
    char fborn;
    char fdied;
};
struct family {
    int32_t famno;
    int32_t husb;
    int32_t wife;
    char marriedplace[kValueCapacity];
    int32_t msourceno;
    int32_t child[kSlots];
    int32_t noteno; // the family's own number when it has a note
    int16_t marriedyear; // last four-digit year of the marriage date, 0 none
    char marrieddate[kValueCapacity];
    // The latest year either spouse can have been born in by the family's own
    // dated events (the marriage, a divorce, ...), 0 when none gives one.
    int16_t bornby;
    char fresn; // 'Y' for RESN confidential or privacy: no marriage, note or fact shown
    char fmarried; // 'Y' when it holds a MARR line no RESN keeps off: the marriage is shown
    int32_t photo[kSlots]; // the family's pictures (OBJE in its record), 0 for none
};
// `notes` and `photos` are settings too (common.h): write these two types as
// `struct notes` and `struct photos`.
struct notes { // one line of a note
    int32_t noteno;
    int16_t type; // a kNoteLine... value
    char note[270];
    int32_t recordno; // kNoteLinePointer: the note record it names
};
// The `type` of a note line: how it joins the line before it on the page.
enum : int16_t {
    kNoteLineRecord = 0, // the text on the record line of a note record
    kNoteLinePointer = 1, // an individual's or family's NOTE @N1@: the lines of that record
    kNoteLineRestricted = 2, // a note record's RESN confidential or privacy: shown nowhere
    kNoteLineNote = 52, // the text on a NOTE line inside a record
    kNoteLineConc = 53, // CONC: runs on directly
    kNoteLineCont = 54, // CONT: a new line
};
// A citation's or a source's TEXT keeps this much; its CONC and CONT lines join it.
constexpr size_t kLongTextCapacity = 1024;
constexpr int kSourceRepositories = 4; // repositories kept per source
struct sourcetype {
    int32_t sourceno;
    char name[270]; // the title, else the abbreviation; a text citation's words
    char fresn; // 'Y' for RESN confidential or privacy: cited nowhere
    char author[kValueCapacity];
    char publ[kValueCapacity];
    char fromtext; // 'Y': stored for a citation given as text, no source record
    int32_t repo[kSourceRepositories]; // the repositories that hold it (REPO @R1@), 0 none
    char text[kLongTextCapacity]; // its TEXT, with its CONC and CONT lines
    char note[kLongTextCapacity]; // its NOTE given as text, likewise
    int32_t noterecord; // its NOTE @N1@: the note record, 0 none
    int32_t photo[kSlots]; // its pictures (OBJE in the source record), 0 for none
};
// A repository record (0 @R1@ REPO), kept in a store of its own under its number.
struct repository {
    int32_t repono;
    char name[kValueCapacity];
    char addr[2 * kValueCapacity]; // ADDR with its CONT lines, or its parts, joined
    char phone[kValueCapacity];
    char email[kValueCapacity];
    char www[kValueCapacity];
};
// One citation of an individual's or a family's name, birth, death, marriage or
// fact, in the order of the GEDCOM file: lines of a store of their own per owner
// kind, kept and read as fact lines are.
// `of`: a fact line, the family record itself (a SOUR of its own at level 1),
// else FACT_NAME, FACT_BIRT, FACT_DEAT, FACT_MARR.
enum : int16_t { kCitedFact = 1, kCitedRecord = 2 };
struct citation {
    int32_t ownerno; // the individual's or family's number
    int16_t of; // what it cites
    int32_t factline; // with kCitedFact: the owner's fact line (1-based)
    int32_t sourceno; // the source record, 0 for a citation given as text
    char words[kValueCapacity]; // a citation given as text: its words
    char page[kValueCapacity]; // its PAGE
    char text[kLongTextCapacity]; // its DATA TEXT (or TEXT)
};
// Also the record type of multimedia records (0 @M1@ OBJE), kept in a store of
// their own under their number, with `indvno` and `objeno` 0.
struct photos {
    int32_t photono;
    int32_t indvno;
    char filename[150]; // without directories, in lower case
    char title[200];
    int32_t objeno; // OBJE @M1@: the multimedia record, 0 inline
    char path[270]; // the FILE value as the GEDCOM wrote it
    char fresn; // 'Y' for RESN confidential or privacy: shown, copied and titled nowhere
    // A picture of a family or of a source record (`indvno` 0), else 0.
    int32_t famno;
    int32_t sourceno;
};
// One fact of an individual or a family (a christening, an occupation, a
// divorce, ...). A record's facts are lines of their own
// work file, one after another in the order of the GEDCOM file, as note lines are.
constexpr int kFactSources = 3; // citations kept per fact
struct fact {
    int32_t ownerno; // the individual's or family's number
    int16_t kind; // the kind's code (fact_kinds.cpp)
    char type[kValueCapacity]; // the TYPE: an EVEN's label, else a detail of the fact
    char value[kValueCapacity]; // the occupation, the title, the event's text
    char date[kValueCapacity];
    char place[2 * kValueCapacity]; // the address, if any, and the place: two whole values
    int32_t sourceno[kFactSources]; // cited sources, 0 for none
    char page[kFactSources][kValueCapacity]; // the PAGE of each citation
    char cause[kValueCapacity]; // its CAUS
    char age[41]; // its AGE: the age of the person at the event
    char agency[kValueCapacity]; // its AGNC: who recorded it
};

// ---------------------------------------------------------------- record store (store/)
// The records stored of each kind; the store alone counts them (the Count...
// calls) and sets them back to 0 (ResetRecordCounts, ResetRecordStore).
extern int32_t lIndividualCount, lFamilyCount, lSourceCount, lPhotoCount;
// Multimedia records stored (0 @M1@ OBJE), numbered 1 to this in file order.
extern int32_t lMultimediaCount;
// Repository records stored, numbered 1 to this in file order.
extern int32_t lRepositoryCount;
int32_t CountRepositoryRecord();
// One more record of the kind: its record number in the data file, the new count.
int32_t CountIndividualRecord();
int32_t CountFamilyRecord();
int32_t CountSourceRecord();
int32_t CountPhotoRecord();
int32_t CountMultimediaRecord();

// The work files, one row each: its id, its name in the working folder and its
// descriptor global (a POSIX descriptor, -1 while closed). The run creates them
// in this order (a data file before its index) and deletes them in it; tests,
// fuzz targets and --help read the names from aWorkFileNames. The .ids files and
// ids.dat/ids.idx are the identifier map (record_numbers.cpp), indv.key the name
// sort's keys (sortkeys.cpp), pages.dat the marks of the pages the run wrote
// (page_marks.cpp), rnote the note records, obje the multimedia records; the
// search index's words are sorted through words.txt and words.srt, which it
// writes and reads by name (site/outputs/search_index.cpp); icite and fcite the
// citations of individuals and families; the place pages' events, places,
// numbers and places below are sorted through plcev, plc, plcnum and plcsub,
// which site/place_gather.cpp writes and reads by name, and the coordinates of
// places, which the reader writes to plcmap.srt as it meets them and the
// gathering sorts by place into plcmap.txt; the source pages sort
// their lines through srclines.txt and srclines.srt (site/source_pages.cpp);
// fams, famc, iphoto and chil the entries of the lists past a record's slots
// (list_lines.cpp).
// clang-format off
#define KINLOOM_WORK_FILES(X) \
    X(WF_INDV, "indv.dat", fpindv) \
    X(WF_INDVX, "indv.idx", fpindvx) \
    X(WF_FAM, "fam.dat", fpfam) \
    X(WF_FAMX, "fam.idx", fpfamx) \
    X(WF_SRC, "src.dat", fpsrc) \
    X(WF_SRCX, "src.idx", fpsrcx) \
    X(WF_INOTE, "inote.dat", fpinote) \
    X(WF_INOTEX, "inote.idx", fpinotex) \
    X(WF_FNOTE, "fnote.dat", fpfnote) \
    X(WF_FNOTEX, "fnote.idx", fpfnotex) \
    X(WF_PHOTO, "photo.dat", fpphoto) \
    X(WF_PHOTOX, "photo.idx", fpphotox) \
    X(WF_INDVIDS, "indv.ids", fpindvids) \
    X(WF_FAMIDS, "fam.ids", fpfamids) \
    X(WF_NOTEIDS, "note.ids", fpnoteids) \
    X(WF_SRCIDS, "src.ids", fpsrcids) \
    X(WF_OBJEIDS, "obje.ids", fpobjeids) \
    X(WF_IDS, "ids.dat", fpids) \
    X(WF_IDSX, "ids.idx", fpidsx) \
    X(WF_SORTKEY, "indv.key", fpsortkey) \
    X(WF_IFACT, "ifact.dat", fpifact) \
    X(WF_IFACTX, "ifact.idx", fpifactx) \
    X(WF_FFACT, "ffact.dat", fpffact) \
    X(WF_FFACTX, "ffact.idx", fpffactx) \
    X(WF_PAGES, "pages.dat", fppages) \
    X(WF_RNOTE, "rnote.dat", fprnote) \
    X(WF_RNOTEX, "rnote.idx", fprnotex) \
    X(WF_OBJE, "obje.dat", fpobje) \
    X(WF_OBJEX, "obje.idx", fpobjex) \
    X(WF_WORDS, "words.txt", fpwords) \
    X(WF_WORDSSORTED, "words.srt", fpwordssorted) \
    X(WF_ICITE, "icite.dat", fpicite) \
    X(WF_ICITEX, "icite.idx", fpicitex) \
    X(WF_FCITE, "fcite.dat", fpfcite) \
    X(WF_FCITEX, "fcite.idx", fpfcitex) \
    X(WF_PLACEEVENTS, "plcev.txt", fpplcev) \
    X(WF_PLACEEVENTSIN, "plcev.srt", fpplcevin) \
    X(WF_PLACES, "plc.txt", fpplc) \
    X(WF_PLACESIN, "plc.srt", fpplcin) \
    X(WF_PLACENUMBERS, "plcnum.txt", fpplcnum) \
    X(WF_PLACESBELOW, "plcsub.txt", fpplcsub) \
    X(WF_SOURCELINES, "srclines.txt", fpsrclines) \
    X(WF_SOURCELINESSORTED, "srclines.srt", fpsrclinessorted) \
    X(WF_REPO, "repo.dat", fprepo) \
    X(WF_REPOX, "repo.idx", fprepox) \
    X(WF_REPOIDS, "repo.ids", fprepoids) \
    X(WF_PLACEMAPS, "plcmap.txt", fpplcmap) \
    X(WF_PLACEMAPSIN, "plcmap.srt", fpplcmapin) \
    X(WF_MOREFAMS, "fams.dat", fpmorefams) \
    X(WF_MOREFAMSX, "fams.idx", fpmorefamsx) \
    X(WF_MOREFAMC, "famc.dat", fpmorefamc) \
    X(WF_MOREFAMCX, "famc.idx", fpmorefamcx) \
    X(WF_MOREPHOTOS, "iphoto.dat", fpmorephotos) \
    X(WF_MOREPHOTOSX, "iphoto.idx", fpmorephotosx) \
    X(WF_MORECHILDREN, "chil.dat", fpmorechildren) \
    X(WF_MORECHILDRENX, "chil.idx", fpmorechildrenx) \
    /* the end of the rows: a new row goes above this line */
// clang-format on
#define KINLOOM_WORK_FILE_DESCRIPTOR(id, name, fd) extern int fd;
KINLOOM_WORK_FILES(KINLOOM_WORK_FILE_DESCRIPTOR)
#undef KINLOOM_WORK_FILE_DESCRIPTOR
#define KINLOOM_WORK_FILE_NAME(id, name, fd) name,
inline constexpr const char *aWorkFileNames[] = {KINLOOM_WORK_FILES(KINLOOM_WORK_FILE_NAME)};
#undef KINLOOM_WORK_FILE_NAME
inline constexpr int kWorkFileCount = int(sizeof aWorkFileNames / sizeof *aWorkFileNames);

// Creates every work file empty (result 8, logged, when one cannot be), closes
// and deletes those this run created, or only deletes them (safe in a signal
// handler: unlink alone). A name this run could not create is left alone.
int16_t CreateWorkFiles();
void CloseWorkFiles();
void UnlinkWorkFilesNow();
// True while any work file is open.
bool fAnyWorkFileOpen();
// For tests: the n-th positioned read or write from now (1 = the next) fails as a
// full disk would; 0 turns the injection off.
void InjectWorkFileFailure(long n);

// Empties every cached record and the note bookkeeping; the counters go to 0.
void ResetRecordStore();
// The counters alone back to 0, as the reader starts.
void ResetRecordCounts();
// Forgets the records the field accessors keep, for a stage that rewrote records.
void ResetAccessorCaches();
// The name of the first work file whose read or write failed since the last
// ClearWorkFileFailure, or nullptr. The run turns it into result 8.
const char *WorkFileFailure();
void ClearWorkFileFailure();

void WriteIndividualRecord(int32_t idxno, int32_t recno, const individual *indvrec);
void WriteFamilyRecord(int32_t idxno, int32_t recno, const family *famrec);
// True when source number idxno has been written (not only counted).
bool fSourceStored(int32_t idxno);
void WriteSourceRecord(int32_t idxno, int32_t recno, const sourcetype *source);
void WritePhotoRecord(int32_t idxno, int32_t recno, const struct photos *photo);
void WriteIndividualNoteRecord(int32_t idxno, int32_t recno, const struct notes *noterec);
void WriteFamilyNoteRecord(int32_t idxno, int32_t recno, const struct notes *noterec);
// Note records (0 @N1@ NOTE) have a store of their own: individuals and families
// point at them, and their numbers never meet those of inline notes.
void WriteNoteRecordLine(int32_t idxno, int32_t recno, const struct notes *noterec);
void WriteMultimediaRecord(int32_t idxno, int32_t recno, const struct photos *media);
// Rewrites the stored record of the record's own number in place (the index and
// the record numbers stay); a number without a record is left alone.
void ReplaceIndividualRecord(const individual *indvrec);
void ReplaceFamilyRecord(const family *famrec);
void ReplacePhotoRecord(const struct photos *photo);
// One fact line of individual or family `idxno` at record number `recno`; the
// index slot is written as for note lines.
void WriteIndividualFactRecord(int32_t idxno, int32_t recno, const fact *factrec);
void WriteFamilyFactRecord(int32_t idxno, int32_t recno, const fact *factrec);
// One citation line of individual or family `idxno` at record number `recno`.
void WriteIndividualCitation(int32_t idxno, int32_t recno, const citation *c);
void WriteFamilyCitation(int32_t idxno, int32_t recno, const citation *c);

// The entries of a list past the record's slots (list_lines.cpp): the reader
// appends them as it meets them (`recno` counts the store's lines from 1),
// ListEntry answers entry `line` (1-based) past the slots of owner `owner`, 0
// when there is none, and ReplaceListEntry rewrites one in place (0 ends the
// list there), for the validation's dropped links.
enum ListField { kListFams, kListFamc, kListPhotos, kListChildren, kListFields };
void WriteListEntry(ListField field, int32_t owner, int32_t recno, int32_t value);
int32_t ListEntry(ListField field, int32_t owner, int32_t line);
void ReplaceListEntry(ListField field, int32_t owner, int32_t line, int32_t value);

void readindv(int32_t idxno, individual *indvrec);
void readfam(int32_t idxno, family *famrec);
void readsource(int32_t idxno, sourcetype *source);
// The source stored at record number `recno` (1 to lSourceCount); false for none.
bool readsourcedat(int32_t recno, sourcetype *source);
void WriteRepositoryRecord(int32_t idxno, int32_t recno, const repository *r);
// By number; the zero record when there is none. By record number: false for none.
void readrepository(int32_t idxno, repository *r);
bool readrepositorydat(int32_t recno, repository *r);
void readphoto(int32_t idxno, struct photos *photo);
void readmultimedia(int32_t idxno, struct photos *media);
void readindvdat(int32_t recno, individual *indvrec);
void readfamdat(int32_t recno, family *famrec);
int32_t readindvrec(int32_t recno);
int32_t readfamrec(int32_t recno);

// Cached field accessors: each keeps the one record it read last.
int32_t indvno(int32_t inum);
const char *indvname(int32_t inum);
const char *indvbirthdate(int32_t inum);
const char *indvbirthplace(int32_t inum);
const char *indvdeathdate(int32_t inum);
const char *indvdeathplace(int32_t inum);
int32_t indvfams(int32_t inum, int32_t fnum);
int32_t indvfamc(int32_t inum, int32_t fnum);
int32_t indvnoteno(int32_t inum);
int32_t indvnsourceno(int32_t inum);
int32_t indvbsourceno(int32_t inum);
int32_t indvdsourceno(int32_t inum);
int32_t indvphoto(int32_t inum, int32_t pnum);
int32_t famno(int32_t fnum);
int32_t famhusb(int32_t fnum);
int32_t famwife(int32_t fnum);
const char *fammarrieddate(int32_t fnum);
const char *fammarriedplace(int32_t fnum);
int32_t famchild(int32_t fnum, int32_t cnum);
int32_t famnoteno(int32_t fnum);
int32_t fammsourceno(int32_t fnum);
const char *sourcename(int32_t snum);
const char *sourceauthor(int32_t snum);
const char *sourcepubl(int32_t snum);
char sourcefresn(int32_t snum);
char sourcefromtext(int32_t snum);
char photofresn(int32_t pnum);
const char *photofilename(int32_t pnum);
const char *phototitle(int32_t pnum);
int32_t photoindvno(int32_t pnum);
int32_t photofamno(int32_t pnum); // the family whose picture it is, 0 none
int32_t photosourceno(int32_t pnum); // the source record whose picture it is, 0 none
const char *photopath(int32_t pnum); // the FILE value as written
char indvfdeathline(int32_t inum);
char indvfresn(int32_t inum);
int16_t indvbirthyear(int32_t inum);
char indvliving(int32_t inum);
int16_t fammarriedyear(int32_t fnum);
char famfresn(int32_t fnum);

// Uncached: the name stored at a record number (for the name sort).
const char *indvdatname(int32_t recnum);
// The name sort's key of the record at a record number, kept beside it in
// "indv.key" so that a comparison reads no record. A slot holds the key's first
// kSortKeyKept bytes; *pfCut tells that the key is longer. ReadSortKey gives ""
// (not cut) where no key was written.
constexpr size_t kSortKeyKept = 63;
void WriteSortKey(int32_t recnum, const char *key);
void ReadSortKey(int32_t recnum, char (&key)[kSortKeyKept + 1], bool *pfCut);
// Exchanges two slots, as the sort exchanges the records at those numbers.
void SwapSortKeys(int32_t i, int32_t j);
// Note lines, 1-based; nullptr / 0 when the note has no such line.
const char *inote(int32_t noteno, int32_t line);
const char *fnote(int32_t noteno, int32_t line);
int32_t inotetype(int32_t noteno, int32_t line);
int32_t fnotetype(int32_t noteno, int32_t line);
// Fact lines, 1-based, uncached; nullptr when the individual or family has no
// such line. The record stays valid until the next call of the same reader.
const fact *indvfact(int32_t inum, int32_t line);
const fact *famfact(int32_t fnum, int32_t line);
// Citation lines, 1-based, uncached, as fact lines.
const citation *indvcitation(int32_t inum, int32_t line);
const citation *famcitation(int32_t fnum, int32_t line);
// Line `line` (1-based) of note `noteno` of one of the three note stores, whole;
// false (and `out` untouched) when the note has no such line.
enum NoteStoreKind { kIndividualNotes, kFamilyNotes, kRecordNotes };
bool readnoteline(NoteStoreKind store, int32_t noteno, int32_t line, struct notes *out);

// ---------------------------------------------------------------- derived fields
// (derived_fields.cpp) How the reader derives `birthyear`, `marriedyear` and `fresn` from GEDCOM
// text; the privacy stage judges by the same rules. The last four-digit year written in a GEDCOM
// date ("ABT 1850", "BET 1840 AND 1850" and "12 MAR 1850/51" give 1850), or 0 when it holds none.
int16_t DateYear(const char *date);
// A date whose year is only where it begins, the end open: AFT 1900, FROM 1900
// without TO, BET 1900 without AND. The person may have been born any year
// since, so the year is no evidence of a birth long ago.
bool fOpenEndedDate(const char *date);
// True when the RESN value restricts the record: confidential or privacy, in any
// case, also as one word of a list ("CONFIDENTIAL, LOCKED").
bool fRestrictingResn(const char *value);
// The ages, in years, by which the privacy stage judges who may be living, in
// the style of other genealogy programs: with them a year of a relative's
// becomes a latest year of birth for a person (living_bounds.cpp).
constexpr int kMaximumAge = 110; // born this long ago or more, a person is dead
constexpr int kYoungestMarriageAge = 12; // a marriage, or any family event, at 12 at the youngest
constexpr int kGenerationGapMin = 15; // a parent is at least this much older than a child
constexpr int kGenerationGapMax = 60; // and at most this much (a father at 60)
constexpr int kSpouseAgeGap = 30; // spouses were born at most this far apart

// ---------------------------------------------------------------- marks of written pages
// The marks of written pages (store/page_marks.cpp): one bit for each number of
// each of kPageMarkSlots kinds of page, in the work file "pages.dat", so that the
// run's memory does not grow with its site. Nothing is marked while the work
// files are closed. PageWritten answers 1 or 0, or -1 when the mark cannot be read.
// kPageMarkSlots (site/page_kinds.h) counts them from the kinds of page.
void MarkWrittenPage(int16_t slot, int32_t no);
int16_t PageWritten(int16_t slot, int32_t no);
// One more than the highest number a mark may have been set for (0 when none).
int32_t PageMarkLimit();

// ---------------------------------------------------------------- kinds of fact (fact_kinds.cpp)
// The facts read with `facts` 'Y': each kind's tag, its code in fact lines, the
// label it shows with and whether it belongs to a family or to an individual.
struct FactKind {
    const char *tag; // the tag without blanks: "CHR", "OCCU", ...
    int16_t code;
    const char *label; // one of the label texts (schristened, ...)
    bool fFamily;
};
// What a citation line cites besides a fact (citation::of): a name, birth, death
// or marriage of the record's own; no fact line has these kinds.
enum : int16_t { FACT_NAME = 21, FACT_BIRT = 24, FACT_DEAT = 28, FACT_MARR = 86 };
// Facts that no tag of their own names: a NICK below a NAME, a NAME after the
// first, and a birth, death or marriage after the first of its record.
enum : int16_t {
    kFactNickname = 160,
    kFactAlsoKnownAs = 161,
    kFactRepeatedBirth = 162,
    kFactRepeatedDeath = 163,
    kFactRepeatedMarriage = 164,
    // The details of the record's own birth, death or marriage (its
    // description, TYPE, cause, age, agency): no row of their own, they follow
    // that event's date and place.
    kFactBirthDetails = 165,
    kFactDeathDetails = 166,
    kFactMarriageDetails = 167,
};
// The kind of a level-1 tag (its first four characters, trailing blanks ignored)
// in an individual's (fFamily false) or a family's record; nullptr for none.
const FactKind *FindFactKind(const char *tag, bool fFamily);
// The kind of a stored code; nullptr for the citation-page lines and unknown codes.
const FactKind *FactKindOf(int16_t code);
