// Pieces of the GEDCOM reader shared by its files: the line source (line.cpp),
// the source numbering (sources.cpp), and the state and rules the two passes
// share (namespace reader). Only reader/ includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"

// A line as the reader sees it: kLineCapacity (common.h) with its zero.
constexpr size_t kLinePiece = kLineCapacity - 1;

// What the first bytes of the file showed. A UTF-8 byte-order mark and UTF-16
// (by its mark, or by the zero bytes of its first characters) make the whole
// file UTF-8 text for the reader.
enum GedcomEncoding : uint8_t {
    kEncodingBytes, // 8-bit text; the CHAR line names its character set
    kEncodingUtf8Bom, // UTF-8, its byte-order mark skipped
    kEncodingUtf16LE, // UTF-16, decoded to UTF-8 as it is read
    kEncodingUtf16BE,
};

// The GEDCOM file, read front to back through a buffer of its own.
struct GedcomFile {
    int fd = -1;
    size_t pos = 0, len = 0; // unread bytes are buf[pos..len)
    bool atEnd = false; // end of file or a read error: nothing more comes
    unsigned char pairEnd = 0; // second byte of a two-byte line end, skipped if next
    GedcomEncoding encoding = kEncodingBytes;
    // The piece handed out last did not end its line: the next piece goes on with
    // it (an empty one when the line end came right after the full piece).
    bool fContinues = false;
    // UTF-16: the UTF-8 bytes of the character being handed out, and a unit
    // that broke a surrogate pair and is read again.
    unsigned char u8[4];
    uint8_t u8pos = 0, u8len = 0;
    bool fHeldUnit = false;
    uint32_t heldUnit = 0;
    // UTF-8 conversion: the open sequence, and the converted character that did
    // not fit into the last piece and begins the next.
    Utf8Decoder utf8{};
    char carry[kAnsiFormCapacity];
    uint8_t carryLen = 0;
    unsigned char buf[64 * 1024];
};

// Opens a regular file for reading and looks at its first bytes (`encoding`);
// false when it cannot be opened or is no file.
bool OpenGedcomFile(GedcomFile *gf, const char *path);
// Fills `line` (kLineCapacity bytes) with the next line without its line end and
// answers true, or answers false at the end of the file. CR LF, LF, CR and LF CR
// all end a line; NUL bytes are dropped; a line longer than 268 characters comes
// in pieces of 269 characters. With fUtf8 the text is converted from UTF-8 to
// Windows ANSI first (ConvertUtf8ToAnsi) and the converted line is cut: a piece
// ends before a character whose form ("&#322;") would not fit whole.
bool ReadGedcomLine(GedcomFile *gf, char *line, bool fUtf8 = false);
void CloseGedcomFile(GedcomFile *gf);

// True when the file's bytes, read from its start, are valid UTF-8 holding at
// least one multi-byte character. Reads the file once with reads of its own; the
// line source's position does not move.
bool LooksLikeUtf8(const GedcomFile *gf);

// Stores a source record's title under its own number as the next source
// (`lSourceCount` + 1 is its record number) and keeps the numbering in step.
void StoreSourceRecord(int32_t sourceno, const char *title, char fresn = '\0');
// Forgets what the numbering remembers; the reader calls it when it starts.
void ResetSourceNumbering();

// Exposed for the tests of the reader.
int16_t ValidateReferenceNumber(const char *strTextline);
int32_t addsource(const char *s);
// The count BrokenLinkCount gives back to 0 (validate.cpp); ResetReader calls it.
void ResetBrokenLinkCount();

namespace reader {

// Conversion of every line after the CHAR line. UTF-8 is also chosen by the
// file's first bytes (a byte-order mark, or UTF-16), and then from the first line.
enum : int16_t { kCharsetNone = 0, kCharsetIbmpc = 1, kCharsetAnsel = 2, kCharsetUtf8 = 3 };

// Tag codes; a note line keeps the code of the line it came from as its type.
enum : int16_t {
    TAG_NONE = 0,
    TAG_SOUR = 8,
    TAG_NAME = 21,
    TAG_SEX = 23,
    TAG_BIRT = 24,
    TAG_DEAT = 28,
    TAG_FAMS = 32,
    TAG_FAMC = 34,
    TAG_DATE = 48,
    TAG_PLAC = 51,
    TAG_NOTE = kNoteLineNote, // 52: a note line keeps its tag code as its type
    TAG_CONC = kNoteLineConc, // 53
    TAG_CONT = kNoteLineCont, // 54
    TAG_TITL = 55,
    TAG_ABBR = 56,
    TAG_HUSB = 82,
    TAG_WIFE = 85,
    TAG_MARR = 86,
    TAG_FILE = 96,
    TAG_CHIL = 97,
    TAG_CHAN = 98,
    TAG_OBJE = 99,
    TAG_RESN = 100,
    TAG_REPO = 101,
};

// Lines between two progress reports.
constexpr long kProgressLines = 4096;

// iFactLevel while no fact is open.
constexpr int16_t kNoFactLevel = 99;
// iEventAge while the level-1 line read last is no event.
constexpr int16_t kNoEvent = -1;
// Citations kept per event or fact.
constexpr size_t kCitationsPerStructure = 200;

// NPFX, GIVN, SPFX, SURN, NSFX below a NAME (name_pieces.cpp).
constexpr int kNamePieces = 5;

// Everything the reader knows; it starts afresh with every call of ReadGedcom.
struct ReaderState {
    char strTextline[kLineCapacity];
    char strTag[5];
    char strData[kLineCapacity];
    int16_t iLevel;
    int16_t iTagType;
    int16_t iValuePos; // where the value begins in strTextline
    int16_t iCharacterSetType;
    // The file's first bytes showed Unicode: what its bytes are is known, and a
    // CHAR line (often "UNICODE", now and then a wrong name) changes nothing.
    bool fCharsetFixed;
    // A CHAR line was read: it names the character set, nothing is guessed.
    bool fCharLine;
    // The header is being read; its GEDC structure is open (GEDCOM 7 has no CHAR
    // line: its VERS 7 means UTF-8).
    bool fInHeader, fInGedc;
    // The first record after the header has begun: the character set is settled.
    bool fCharsetSettled;
    // Whether the file's bytes are valid UTF-8 with letters beyond ASCII: -1 not
    // yet looked at (the bytes are read once, for both passes).
    int8_t iUtf8Bytes;
    char cCurrentSection; // 'I', 'F', 'N', 'S', 'O' (multimedia record), 'R' (repository) or ' '
    char cCurrentTopic; // 'B', 'D', 'M', 'N', 'O', 'S' or ' '
    int16_t iTopicLevel;
    // A family's picture inside its marriage: the marriage goes on once the
    // picture ends ('M' from iResumeLevel, ' ' for none).
    char cResumeTopic;
    int16_t iResumeLevel;
    // The record's level-1 birth, death or marriage being read ('B', 'D', 'M',
    // else ' '), and whether a RESN confidential or privacy under it keeps its
    // date, place and citation off the store (its citation opens a topic of its
    // own, so the topic cannot tell).
    char cEvent; // also 'N' for the record's first NAME
    bool fEventRestricted;
    // The open note topic takes CONC and CONT lines: only a NOTE with text opens
    // such a topic. After a NOTE pointer they would land in some earlier note.
    bool fNoteTakesLines;
    // 'I' or 'F': the note lines of the current note record are counted in the
    // log with those of individuals (identifiers with "@NI" or "@T") or families,
    // where older versions stored them; they are stored with the note records.
    char noteown;
    // Level of the FILE line of the open object, -1 when the last line directly
    // under the object was no FILE: a TITL one level deeper belongs to that FILE.
    int16_t iFileLevel;
    int32_t lCurrentIndividual, lCurrentFamily, lCurrentNote, lCurrentSource, lCurrentMultimedia;
    // The source record being read, the record number its title was stored at
    // (0 while none), and whether a RESN restricts it.
    int32_t lOpenSource, lOpenSourceRecno;
    bool fSourceRestricted;
    // Its author and publication as read so far, and which of them a CONC or
    // CONT line goes on with ('A', 'P', ' ').
    sourcetype source;
    char cSourceField;
    // The repository record being read; whether its ADDR is open, and whether
    // that address came with lines of its own (CONT), which its parts repeat.
    repository repo;
    bool fInAddress, fAddressLines;
    individual indv;
    family fam;
    struct notes inote, fnote, rnote;
    struct photos photo, media;
    // Lines written to each note store: also the record number of its last line.
    int32_t lIndividualNoteRecsCount, lFamilyNoteRecsCount, lRecordNoteRecsCount, lNoteRecs;
    // The note lines the log counts for individuals and families: text lines only.
    int32_t lIndividualNoteLines, lFamilyNoteLines;
    long lEstimatedFiles;
    // With `facts` 'Y': the fact being read (open while fFactOpen, from its line
    // at iFactLevel), its address, and the fact lines written to each store.
    bool fFactOpen, fFactRestricted; // a fact under RESN is not written
    // The open fact only gathers the details of the record's own birth, death or
    // marriage (its description, TYPE, CAUS, AGE, AGNC): every other line below
    // it goes on to the record's rules.
    bool fFactDetailsOnly;
    int16_t iFactLevel;
    fact wfact;
    char strFactAddress[kValueCapacity];
    int32_t lIndividualFactRecsCount, lFamilyFactRecsCount;
    int32_t lListLines[kListFields]; // the lines written to each store of list entries
    // The youngest age for the event of the record's last level-1 line, whose
    // level-2 DATE bounds the birth year (event_years.cpp); kNoEvent when none.
    int16_t iEventAge;
    // The record's first birth, death, marriage and name were read: a further one
    // is a fact line. fInFirstName: the lines below the first NAME are being read.
    bool fBirthSeen, fDeathSeen, fMarriageSeen, fNameSeen, fInFirstName;
    // With `sources` 'Y' (citation_lines.cpp): the citation being read (open
    // while fCiteOpen, from its SOUR line at iCiteLevel; its DATA open), the
    // field its continuation lines join ('W' a text citation's words, 'P' its
    // PAGE, 'T' its TEXT, ' ' none) from the line at iCiteFieldLevel; the closed
    // citations of the open level-1 event and of the open fact, written when
    // they close; the citation lines written to each store; the fact lines of
    // the record written so far; whether the record's first NAME was read.
    bool fCiteOpen, fCiteData;
    int16_t iCiteLevel, iCiteFieldLevel;
    char cCiteField;
    citation wcite;
    std::vector<citation> aEventCitations, aFactCitations;
    int32_t lIndividualCitationRecs, lFamilyCitationRecs;
    int32_t lRecordFactLines;
    bool fFirstNameRead;
    // A line longer than the line buffer comes in pieces. fPieceFollows: the
    // piece just read goes on with the line before. cPieceOf: what that line
    // was ('N' a NAME, 'T' a note text line, ' ' anything else); fContinuation:
    // the piece is read as part of it. cContinued: what the second pass did
    // with it ('N' took the name, kept whole in strLongName; 'T' wrote a note
    // line to the store cNoteStore; ' ' nothing), so its pieces do the same.
    bool fPieceFollows, fContinuation;
    char cPieceOf, cContinued, cNoteStore;
    char strLongName[4 * kLineCapacity];
    // A NAME longer than strLongName: its last two pieces, where its surname
    // ends, which TakeName sees after the head (fNameTail: there are some).
    char aNameTail[2][kLineCapacity];
    bool fNameTail;
    bool fNameCut; // the record's name did not fit its field whole (logged at its end)
    long lNameLine; // the line of its NAME
    char strIndividualId[64]; // the identifier of the individual being read, cut
    long lLineNumber; // of the line being read in the second pass, pieces not counted
    // With `places` 'Y' (place_maps.cpp): the PLAC being read (from its line at
    // iMapPlaceLevel, -1 while none), whether its MAP is open, and the LATI and
    // LONG read under it, written as the place's coordinates when it ends.
    int16_t iMapPlaceLevel;
    bool fInMap;
    char strMapPlace[kValueCapacity];
    char strLatitude[kValueCapacity], strLongitude[kValueCapacity];
    // The last level-0 line, and whether any line has come after it.
    char strRecordLine[kLineCapacity];
    bool fLinesInRecord;
    // The pieces below the record's first NAME (NPFX, GIVN, SPFX, SURN, NSFX,
    // name_pieces.cpp), joined into the name when it closes; fNameOpen: it has
    // not closed yet.
    char aNamePieces[kNamePieces][100];
    bool fNameOpen;
};

// name_pieces.cpp: the pieces of the first NAME, and the name made whole when
// it closes (at the next level-1 line or the end of the record).
bool NamePieceLine();
void FinishName();

// The reader's state and the file it reads (reader.cpp).
extern ReaderState rd;
extern GedcomFile gedcom;

// reader.cpp: topics, record lines, progress.
void OpenTopic(char topic, bool takesNoteLines = false);
void CloseTopic();
const char *RecordWords(const char *line);
bool IsMultimediaRecordLine(const char *line);
bool IsRepositoryRecordLine(const char *line);
void ReportReading(const char *stage, long lines, long size);

// prepare_line.cpp: the line as both passes see it.
const char *Value();
bool IsBlank(char c);
bool PointerValue();
int16_t PrepareLine();
bool NextLine();
void StartCharset();

// individual_family.cpp: individual and family records.
int32_t SourceOfLine();
void TakeName(const char *value);
void IndividualLine();
void FamilyLine();

// note_lines.cpp: note lines and note records.
void WriteNoteLine(char store, const char *text, int16_t type, bool takesCurrentNote,
                   int32_t recordno = 0);
void NoteOfRecord(int32_t *noteno, int32_t ownNumber, char store);
bool NoteContinues();
void NoteRecordLine();

// multimedia.cpp: photos and multimedia records.
// A new picture of the record being read (an OBJE line): topic 'O', the next
// photo number; its owner is set by the caller.
void OpenPhoto();
// A line below the open picture (its FILE, its TITL): true when it was one.
bool PhotoDetailLine();
void StoreOpenPhoto();
void TakePhotoFile(struct photos &photo);
void MultimediaRecordLine();
void ResolvePhotoObjects();

// event_years.cpp: the years of a record's own events, read with any `facts`.
void EventYearLine(bool fFamily);

// fact_lines.cpp: facts (`facts` 'Y').
void FinishFacts();
bool FactLine(bool fFamily);

// citation_lines.cpp: citations (`sources` 'Y').
// A level-1 or deeper line of an individual or family: opens a citation on a
// SOUR line (which still goes on to the record's rules) and takes its own lines
// below it; true when the line was one of them.
bool CitationLine();
// Before each line: closes the citation it ends, and on a line of level 0 or 1
// writes the citations of the level-1 event it ends (none of one under RESN).
void CloseEventCitations();
// The open fact was written as the record's fact line `factline` (0: kept off
// the store): its citations are written with that line, or dropped.
void WriteFactCitations(int32_t factline);

// place_maps.cpp: the coordinates of places (`places` 'Y'), written to the work
// file plcmap.srt as "place TAB LATI TAB LONG", as written, for the place pages.
// Opens it empty (false when it cannot be), takes every line, closes it (false
// when it could not be written).
bool OpenPlaceMaps();
void PlaceMapLine();
bool ClosePlaceMaps();

// numbering.cpp: the first pass.
void NumberRecords();

} // namespace reader
