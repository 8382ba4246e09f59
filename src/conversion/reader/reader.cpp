// ReadGedcom, the first stage of a conversion run: a first pass over the GEDCOM
// file gives every identifier its record number; the second reads it line by line
// and writes every individual, family, note line, source, photo and multimedia
// record to the record store as soon as it is complete. Each line is first put
// into one spacing (level, identifier, tag, value, one blank apart), then taken
// apart by columns (tag from 2, value after the tag); unknown lines are skipped.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace {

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
};

struct TagCode {
    const char *tag; // the four characters of the tag column
    int16_t code;
};
// SNOTE: GEDCOM 7 points at its shared notes (0 @N1@ SNOTE) with it.
constexpr TagCode aTagCodes[] = {
    {"SOUR", TAG_SOUR}, {"NAME", TAG_NAME}, {"SEX ", TAG_SEX},  {"BIRT", TAG_BIRT},
    {"DEAT", TAG_DEAT}, {"FAMS", TAG_FAMS}, {"FAMC", TAG_FAMC}, {"DATE", TAG_DATE},
    {"PLAC", TAG_PLAC}, {"NOTE", TAG_NOTE}, {"CONC", TAG_CONC}, {"CONT", TAG_CONT},
    {"TITL", TAG_TITL}, {"ABBR", TAG_ABBR}, {"HUSB", TAG_HUSB}, {"WIFE", TAG_WIFE},
    {"MARR", TAG_MARR}, {"FILE", TAG_FILE}, {"CHIL", TAG_CHIL}, {"CHAN", TAG_CHAN},
    {"OBJE", TAG_OBJE}, {"RESN", TAG_RESN}, {"SNOT", TAG_NOTE},
};

// Lines between two progress reports.
constexpr long kProgressLines = 4096;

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
    char cCurrentSection; // 'I', 'F', 'N', 'S', 'O' (multimedia record) or ' '
    char cCurrentTopic;   // 'B', 'D', 'M', 'N', 'O', 'S' or ' '
    int16_t iTopicLevel;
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
    bool fFactOpen;
    int16_t iFactLevel;
    fact wfact;
    char strFactAddress[121];
    int32_t lIndividualFactRecsCount, lFamilyFactRecsCount;
    // The PAGEs of the citations of the record's name, birth, death or marriage,
    // written as fact lines of their own when the record ends.
    char strNamePage[121], strBirthPage[121], strDeathPage[121], strMarriagePage[121];
    // The citation whose PAGE may follow: the page text it goes to and the level
    // of its SOUR line; nullptr when none.
    char *pCitationPage;
    size_t iCitationPageCap;
    int16_t iCitationLevel;
    // A line longer than the line buffer comes in pieces. fPieceFollows: the
    // piece just read goes on with the line before. cPieceOf: what that line
    // was ('N' a NAME, 'T' a note text line, ' ' anything else); fContinuation:
    // the piece is read as part of it. cContinued: what the second pass did
    // with it ('N' took the name, kept whole in strLongName; 'T' wrote a note
    // line to the store cNoteStore; ' ' nothing), so its pieces do the same.
    bool fPieceFollows, fContinuation;
    char cPieceOf, cContinued, cNoteStore;
    char strLongName[4 * kLineCapacity];
};

ReaderState rd;
GedcomFile gedcom;

const char *Value() {
    return rd.strTextline + rd.iValuePos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Puts the line into the one spacing that the rules read, in place: the level,
// one blank, the identifier and one blank when there is one, the tag, then one
// blank and the value as written. Exporters that align or indent their lines
// ("1   NAME", tabs) then read like any other. Sets the level, the tag column
// (four characters from the first word after the level) and the value position.
// Only one-digit levels are understood: a line that begins with no such level
// ("10 NAME", an empty line) keeps its text and the fixed columns, and its first
// character gives its level.
void TakeLineApart() {
    char *line = rd.strTextline;
    size_t indent = 0; // tabs too indent a line
    while (IsBlank(line[indent])) ++indent;
    if (indent) memmove(line, line + indent, strlen(line + indent) + 1);
    size_t len = strlen(line);
    const char *p = line;
    if (isdigit((unsigned char)*p)) ++p;
    if (p == line || (*p && !IsBlank(*p))) {
        rd.iLevel = (int16_t)((unsigned char)line[0] - '0');
        TextCopy(rd.strTag, mid(line, 2, 4));
        rd.iValuePos = (int16_t)(len > 7 ? 7 : len);
        return;
    }
    char out[kLineCapacity];
    size_t o = (size_t)(p - line);
    memcpy(out, line, o);
    // The identifier (when the first word is one) and the tag, one blank apart.
    size_t tagPos = 0;
    for (int word = 0; word < 2; ++word) {
        while (IsBlank(*p)) ++p;
        if (!*p) break;
        out[o++] = ' ';
        if (word == 0) tagPos = o;
        bool identifier = *p == '@';
        while (*p && !IsBlank(*p)) out[o++] = *p++;
        if (!identifier) break;
    }
    size_t valuePos = o;
    if (*p) { // one blank (or tab) ends the tag; the value follows as written
        ++p;
        out[o++] = ' ';
        valuePos = o;
        size_t rest = strlen(p);
        memcpy(out + o, p, rest);
        o += rest;
    }
    out[o] = '\0';
    memcpy(line, out, o + 1);
    rd.iLevel = (int16_t)(line[0] - '0');
    TextCopy(rd.strTag, tagPos ? mid(line, (int16_t)tagPos, 4) : "");
    rd.iValuePos = (int16_t)valuePos;
}

// The value of a NOTE or OBJE line names a record: the pointer test of SOUR
// lines, or a value that is one identifier alone (a long one included).
bool PointerValue() {
    if (ValidateReferenceNumber(rd.strTextline)) return true;
    const char *v = Value();
    while (IsBlank(*v)) ++v; // "1   NOTE   @N1@": aligned values too
    size_t n = strlen(v);
    while (n > 0 && IsBlank(v[n - 1])) --n;
    if (n < 3 || v[0] != '@' || v[n - 1] != '@') return false;
    for (size_t k = 1; k + 1 < n; ++k)
        if (v[k] == '@' || IsBlank(v[k])) return false;
    return true;
}

int16_t TagTypeOf(const char *tag) {
    for (const TagCode &t : aTagCodes)
        if (strcmp(tag, t.tag) == 0) return t.code;
    return TAG_NONE;
}

// The one place a photo is stored: when its object topic ends, under its own number.
void StoreOpenPhoto() {
    if (rd.cCurrentTopic == 'O') WritePhotoRecord(rd.photo.photono, rd.photo.photono, &rd.photo);
}

void OpenTopic(char topic, bool takesNoteLines = false) {
    // A topic opened inside an object (a NOTE or SOUR below its OBJE) replaces
    // it; the photo is stored first, else it would be lost while its owner
    // still lists it.
    StoreOpenPhoto();
    rd.cCurrentTopic = topic;
    rd.iTopicLevel = rd.iLevel;
    rd.fNoteTakesLines = takesNoteLines;
}

void CloseTopic() {
    rd.cCurrentTopic = ' ';
    rd.iTopicLevel = 0;
    rd.fNoteTakesLines = false;
}

// Puts n into the first free (0) entry; a full list drops it.
void AddToList(int32_t *list, int32_t n) {
    for (int k = 0; k < kSlots; ++k) {
        if (list[k] == 0) {
            list[k] = n;
            return;
        }
    }
}

// Writes `text` as the next line of the current note in the store of `store`:
// 'I' individuals, 'F' families, 'R' note records. A line that starts a note, and
// every line of a note record, takes the current note number; a CONC or CONT
// inside a record keeps that of the line before. `recordno` is the note record
// that a pointer line names.
void WriteNoteLine(char store, const char *text, int16_t type, bool takesCurrentNote,
                   int32_t recordno = 0) {
    if (type != kNoteLinePointer) {
        rd.cContinued = 'T';
        rd.cNoteStore = store;
    }
    TextCopy(rd.strData, text);
    struct notes &rec = store == 'I' ? rd.inote : store == 'F' ? rd.fnote : rd.rnote;
    if (takesCurrentNote) rec.noteno = rd.lCurrentNote;
    rec.type = type;
    rec.recordno = recordno;
    TextCopy(rec.note, rd.strData);
    char counted = store == 'R' ? rd.noteown : store;
    if (type != kNoteLinePointer)
        ++(counted == 'I' ? rd.lIndividualNoteLines : rd.lFamilyNoteLines);
    if (store == 'I') {
        WriteIndividualNoteRecord(rd.lCurrentNote, ++rd.lIndividualNoteRecsCount, &rec);
    } else if (store == 'F') {
        WriteFamilyNoteRecord(rd.lCurrentNote, ++rd.lFamilyNoteRecsCount, &rec);
    } else {
        WriteNoteRecordLine(rd.lCurrentNote, ++rd.lRecordNoteRecsCount, &rec);
    }
}

// The source number of a SOUR line: a pointer opens the topic 'S', text is
// looked up (or stored) by addsource.
int32_t SourceOfLine() {
    if (ValidateReferenceNumber(rd.strTextline)) {
        OpenTopic('S');
        return LineRecordNumber(kKindSource, rd.strTextline);
    }
    return addsource(Value());
}

// A NOTE line inside an individual or family record. The record's note has the
// record's own number and holds all its notes in the order given: the text of a
// NOTE line, its CONC and CONT lines, and for a pointer a line that names the
// note record, whose lines the note page shows in its place. So a note record
// reaches every individual and family that points at it, and never takes the
// place of an inline note.
void NoteOfRecord(int32_t *noteno, int32_t ownNumber, char store) {
    bool pointer = PointerValue();
    OpenTopic('N', !pointer);
    rd.lCurrentNote = ownNumber;
    if (*noteno == 0) ++rd.lNoteRecs;
    *noteno = rd.lCurrentNote;
    if (pointer)
        WriteNoteLine(store, "", kNoteLinePointer, true,
                      LineRecordNumber(kKindNote, rd.strTextline));
    else
        WriteNoteLine(store, Value(), rd.iTagType, true);
}

bool NoteContinues() {
    return notes == 'Y' && rd.cCurrentTopic == 'N' && rd.fNoteTakesLines;
}

// Only the first NAME line of a record counts. A name too long for its field
// (letters outside Windows ANSI take a character reference of up to 8 bytes each)
// keeps "/surname/" whole, so the person is still filed under the surname: what
// follows the surname is cut first, then the end of the given names; only a
// surname part too long by itself is cut, and keeps its closing slash.
void TakeName(const char *value) {
    individual &indv = rd.indv;
    if (indv.name[0] != '\0') return;
    const char *first = strchr(value, '/');
    const char *second = first ? strchr(first + 1, '/') : nullptr;
    if (!second) {
        TextCopy(indv.name, 96, value);
        TextAppend(indv.name, " / /");
        return;
    }
    constexpr size_t room = sizeof indv.name - 1;
    size_t given = (size_t)(first - value), surname = (size_t)(second - first) + 1;
    if (given + surname <= room) {
        TextCopy(indv.name, value);
    } else if (surname < room) {
        // The given names keep what is left, and a blank before the slash.
        TextCopyN(indv.name, room - surname, value, given);
        if (indv.name[0] && !IsBlank(indv.name[strlen(indv.name) - 1])) TextAppend(indv.name, " ");
        TextCopyN(indv.name + strlen(indv.name), surname + 1, first, surname);
    } else {
        TextCopy(indv.name, "/");
        TextCopyN(indv.name + 1, room - 1, first + 1, surname - 2);
        TextAppend(indv.name, "/");
    }
}

// The FILE of an object: the value as written (for finding the picture), and
// its bare name in lower case, the name the photo page shows. The directories
// go before the cut to the field. StripPath works within a field of that size
// and a FILE value can be longer, so the path is cut here.
void TakePhotoFile(struct photos &photo) {
    TextCopy(photo.path, Value());
    const char *name = Value();
    for (const char *p = name; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    TextCopy(photo.filename, name);
    MakeLowercase(photo.filename);
}

// ---------------------------------------------------------------- facts (`facts` 'Y')

constexpr int16_t kNoFactLevel = 99;

// A PAGE of the citation that stands above it, and its CONC and CONT lines;
// true when the line was one of them.
bool CitationLine() {
    if (!rd.pCitationPage) return false;
    if (rd.iLevel == rd.iCitationLevel + 1 && strcmp(rd.strTag, "PAGE") == 0) {
        TextCopy(rd.pCitationPage, rd.iCitationPageCap, Value());
        return true;
    }
    if (rd.iLevel == rd.iCitationLevel + 2 &&
        (rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT)) {
        if (rd.iTagType == TAG_CONT) TextAppend(rd.pCitationPage, rd.iCitationPageCap, " ");
        TextAppend(rd.pCitationPage, rd.iCitationPageCap, Value());
        return true;
    }
    return false;
}

void AwaitPage(char *page, size_t cap) {
    page[0] = '\0';
    rd.pCitationPage = page;
    rd.iCitationPageCap = cap;
    rd.iCitationLevel = rd.iLevel;
}

void WriteFact(char store, const fact *f) {
    if (store == 'I')
        WriteIndividualFactRecord(f->ownerno, ++rd.lIndividualFactRecsCount, f);
    else
        WriteFamilyFactRecord(f->ownerno, ++rd.lFamilyFactRecsCount, f);
}

// Writes the open fact; its address goes before its place.
void CloseFact() {
    if (!rd.fFactOpen) return;
    rd.fFactOpen = false;
    rd.iFactLevel = kNoFactLevel;
    rd.pCitationPage = nullptr; // it may point into the fact
    fact &f = rd.wfact;
    if (rd.strFactAddress[0]) {
        char place[sizeof f.place];
        TextCopy(place, rd.strFactAddress);
        if (f.place[0]) {
            TextAppend(place, ", ");
            TextAppend(place, f.place);
        }
        TextCopy(f.place, place);
    }
    WriteFact(rd.cCurrentSection, &f);
}

// A fact line that holds only the PAGE cited for a record's name, birth, death
// or marriage.
void WriteCitationPage(char store, int32_t owner, int16_t kind, const char *page) {
    if (!page[0]) return;
    fact f{};
    f.ownerno = owner;
    f.kind = kind;
    TextCopy(f.page[0], page);
    WriteFact(store, &f);
}

// The end of an individual or family record: its open fact and its citation pages.
void FinishFacts() {
    if (rd.cCurrentSection == 'I') {
        CloseFact();
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_NAME, rd.strNamePage);
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_BIRT, rd.strBirthPage);
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_DEAT, rd.strDeathPage);
    } else if (rd.cCurrentSection == 'F') {
        CloseFact();
        WriteCitationPage('F', rd.lCurrentFamily, FACT_MARR, rd.strMarriagePage);
    }
    rd.fFactOpen = false;
    rd.iFactLevel = kNoFactLevel;
    rd.pCitationPage = nullptr;
    rd.strNamePage[0] = rd.strBirthPage[0] = rd.strDeathPage[0] = rd.strMarriagePage[0] = '\0';
}

// The value of a fact line: the text after its tag, whose column a three-letter
// tag ("1 CHR") ends one place early. "Y" only says that the event took place.
const char *FactValue() {
    const char *line = rd.strTextline;
    size_t at = rd.strTag[3] == ' ' ? 6 : 7;
    if (strlen(line) <= at) return "";
    return strcmp(line + at, "Y") == 0 ? "" : line + at;
}

// A line directly below the open fact; true when it was one of the fact's own.
bool FactDetailLine() {
    fact &f = rd.wfact;
    switch (rd.iTagType) {
    case TAG_DATE:
        TextCopy(f.date, Value());
        return true;
    case TAG_PLAC:
        TextCopy(f.place, Value());
        return true;
    case TAG_SOUR: {
        int k = 0;
        while (k < kFactSources && f.sourceno[k] != 0) ++k;
        if (k == kFactSources) return true; // the first citations are kept
        f.sourceno[k] = SourceOfLine();
        AwaitPage(f.page[k], sizeof f.page[k]);
        return true;
    }
    case TAG_CONC:
    case TAG_CONT:
        if (rd.iTagType == TAG_CONT && f.value[0]) TextAppend(f.value, " ");
        TextAppend(f.value, Value());
        return true;
    default:
        break;
    }
    if (strcmp(rd.strTag, "TYPE") == 0) {
        TextCopy(f.type, Value());
        return true;
    }
    if (strcmp(rd.strTag, "ADDR") == 0) {
        TextCopy(rd.strFactAddress, Value());
        return true;
    }
    return false;
}

// Reads the facts of an individual or family record. True when the line was a
// fact's own (the fact line, its date, place, type, address, citations and
// their PAGEs); every other line, a fact's NOTE or OBJE among them, goes on to
// the record's own rules.
bool FactLine(bool fFamily) {
    if (rd.pCitationPage && rd.iLevel <= rd.iCitationLevel) rd.pCitationPage = nullptr;
    if (rd.fFactOpen && rd.iLevel <= rd.iFactLevel) CloseFact();
    if (CitationLine()) return true;
    if (rd.fFactOpen) return rd.iLevel == rd.iFactLevel + 1 && FactDetailLine();
    if (rd.iLevel != 1) return false;
    const FactKind *kind = FindFactKind(rd.strTag, fFamily);
    if (!kind) return false;
    rd.fFactOpen = true;
    rd.iFactLevel = rd.iLevel;
    rd.wfact = fact{};
    rd.wfact.ownerno = fFamily ? rd.lCurrentFamily : rd.lCurrentIndividual;
    rd.wfact.kind = kind->code;
    TextCopy(rd.wfact.value, FactValue());
    rd.strFactAddress[0] = '\0';
    return true;
}

// The PAGE of a birth, death, name or marriage citation: which one a SOUR line
// cites, by the same rules that give its source number.
void AwaitRecordCitation() {
    if (rd.iTagType != TAG_SOUR) return;
    if (rd.cCurrentSection == 'I') {
        if (rd.cCurrentTopic == 'B')
            AwaitPage(rd.strBirthPage, sizeof rd.strBirthPage);
        else if (rd.cCurrentTopic == 'D')
            AwaitPage(rd.strDeathPage, sizeof rd.strDeathPage);
        else if (rd.iLevel == 1)
            AwaitPage(rd.strNamePage, sizeof rd.strNamePage);
    } else if (rd.cCurrentSection == 'F' && rd.cCurrentTopic == 'M') {
        AwaitPage(rd.strMarriagePage, sizeof rd.strMarriagePage);
    }
}

void IndividualLine() {
    individual &indv = rd.indv;
    const bool underTopic = rd.iLevel == rd.iTopicLevel + 1;
    if (rd.cCurrentTopic == 'O' && underTopic && rd.iTagType != TAG_FILE) rd.iFileLevel = -1;
    switch (rd.iTagType) {
    case TAG_NAME:
        if (indv.name[0] == '\0') {
            TextCopy(rd.strLongName, Value());
            rd.cContinued = 'N';
        }
        TakeName(Value());
        break;
    case TAG_SEX:
        indv.sex = strlen(rd.strTextline) >= 7 ? rd.strTextline[7] : '\0';
        break;
    case TAG_BIRT:
        OpenTopic('B');
        break;
    case TAG_DEAT:
        OpenTopic('D');
        // A death line alone, without date or place, tells that the person died.
        if (rd.iLevel == 1) indv.fdeathline = 'Y';
        break;
    case TAG_RESN:
        if (rd.iLevel == 1 && fRestrictingResn(Value())) indv.fresn = 'Y';
        break;
    case TAG_DATE:
        // The year is taken from the whole value, before the date is cut to its field.
        if (rd.cCurrentTopic == 'B' && underTopic) indv.birthyear = DateYear(Value());
        if (rd.cCurrentTopic == 'B' && underTopic) TextCopy(indv.birthdate, Value());
        if (rd.cCurrentTopic == 'D' && underTopic) TextCopy(indv.deathdate, Value());
        break;
    case TAG_PLAC:
        if (rd.cCurrentTopic == 'B' && underTopic) TextCopy(indv.birthplace, Value());
        if (rd.cCurrentTopic == 'D' && underTopic) TextCopy(indv.deathplace, Value());
        break;
    case TAG_SOUR:
        if (rd.cCurrentTopic == 'B') {
            indv.bsourceno = SourceOfLine();
        } else if (rd.cCurrentTopic == 'D') {
            indv.dsourceno = SourceOfLine();
        } else if (rd.iLevel == 1) {
            indv.nsourceno = SourceOfLine();
        }
        break;
    case TAG_FAMS:
        AddToList(indv.fams, LineRecordNumber(kKindFamily, rd.strTextline));
        break;
    case TAG_FAMC:
        AddToList(indv.famc, LineRecordNumber(kKindFamily, rd.strTextline));
        break;
    case TAG_NOTE:
        if (notes == 'Y') NoteOfRecord(&indv.noteno, rd.lCurrentIndividual, 'I');
        break;
    case TAG_CONC:
    case TAG_CONT:
        if (NoteContinues()) WriteNoteLine('I', Value(), rd.iTagType, false);
        break;
    case TAG_OBJE:
        OpenTopic('O');
        CountPhotoRecord();
        rd.photo = {};
        rd.photo.photono = lPhotoCount;
        rd.photo.indvno = rd.lCurrentIndividual;
        // OBJE @M1@: the file and title come from that multimedia record once
        // the whole file is read (ResolvePhotoObjects).
        if (PointerValue()) rd.photo.objeno = LineRecordNumber(kKindMultimedia, rd.strTextline);
        rd.iFileLevel = -1;
        AddToList(indv.photo, lPhotoCount);
        break;
    case TAG_FILE:
        if (rd.cCurrentTopic == 'O' && underTopic) {
            TakePhotoFile(rd.photo);
            rd.iFileLevel = rd.iLevel;
        }
        break;
    case TAG_TITL:
        // Directly under the object, or under its FILE (GEDCOM 5.5.1 and 7).
        if (rd.cCurrentTopic == 'O' && underTopic)
            TextCopy(rd.photo.title, Value());
        else if (rd.cCurrentTopic == 'O' && rd.iFileLevel > 0 && rd.iLevel == rd.iFileLevel + 1 &&
                 !rd.photo.title[0])
            TextCopy(rd.photo.title, Value());
        break;
    default:
        break; // CHAN and every other tag
    }
}

void FamilyLine() {
    family &fam = rd.fam;
    switch (rd.iTagType) {
    case TAG_HUSB:
        if (rd.iLevel == 1) fam.husb = LineRecordNumber(kKindIndividual, rd.strTextline);
        break;
    case TAG_WIFE:
        if (rd.iLevel == 1) fam.wife = LineRecordNumber(kKindIndividual, rd.strTextline);
        break;
    case TAG_CHIL:
        AddToList(fam.child, LineRecordNumber(kKindIndividual, rd.strTextline));
        break;
    case TAG_MARR:
        OpenTopic('M');
        break;
    case TAG_DATE:
        if (rd.cCurrentTopic == 'M' && rd.iLevel == rd.iTopicLevel + 1) {
            TextCopy(fam.marrieddate, Value());
            fam.marriedyear = DateYear(Value());
        }
        break;
    case TAG_PLAC:
        if (rd.cCurrentTopic == 'M') TextCopy(fam.marriedplace, Value());
        break;
    case TAG_SOUR:
        if (rd.cCurrentTopic == 'M') fam.msourceno = SourceOfLine();
        break;
    case TAG_NOTE:
        if (notes == 'Y') NoteOfRecord(&fam.noteno, rd.lCurrentFamily, 'F');
        break;
    case TAG_CONC:
    case TAG_CONT:
        if (NoteContinues()) WriteNoteLine('F', Value(), rd.iTagType, false);
        break;
    default:
        break;
    }
}

void NoteRecordLine() {
    if ((rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT) && notes == 'Y')
        WriteNoteLine('R', Value(), rd.iTagType, true);
}

// A line of a multimedia record (0 @M1@ OBJE): its first FILE, and the first
// TITL, given at level 1 (GEDCOM 5.5) or under a FILE (5.5.1 and 7).
void MultimediaRecordLine() {
    struct photos &m = rd.media;
    if (rd.iLevel == 1) rd.iFileLevel = rd.iTagType == TAG_FILE ? 1 : -1;
    if (rd.iTagType == TAG_FILE && rd.iLevel == 1 && !m.path[0]) TakePhotoFile(m);
    bool underFile = rd.iLevel == 2 && rd.iFileLevel == 1;
    if (rd.iTagType == TAG_TITL && (rd.iLevel == 1 || underFile) && !m.title[0])
        TextCopy(m.title, Value());
}

// A photo that points at a multimedia record takes the record's file, and its
// title unless the pointer gave one of its own. A photo whose record is missing
// keeps no file name, so it is shown nowhere.
void ResolvePhotoObjects() {
    if (lMultimediaCount == 0) return;
    for (int32_t p = 1; p <= lPhotoCount; ++p) {
        struct photos photo, media;
        readphoto(p, &photo);
        if (photo.photono != p || photo.objeno == 0) continue;
        readmultimedia(photo.objeno, &media);
        if (media.photono != photo.objeno) continue;
        if (!photo.filename[0]) {
            TextCopy(photo.filename, media.filename);
            TextCopy(photo.path, media.path);
        }
        if (!photo.title[0]) TextCopy(photo.title, media.title);
        WritePhotoRecord(p, p, &photo);
    }
}

void SourceRecordLine() {
    if ((rd.iTagType == TAG_TITL || rd.iTagType == TAG_ABBR) && sources == 'Y' &&
        rd.lCurrentSource != 0) {
        StoreSourceRecord(rd.lCurrentSource, Value());
        rd.lCurrentSource = 0;
    }
}

// The part of a record line whose words name the records it starts: all of it,
// but for a note record only what comes before NOTE, so that a note mentioning
// an INDIan or a FAMily starts no record of its own.
const char *RecordWords(const char *line) {
    static char head[kLineCapacity];
    int16_t notePos = instr(line, "NOTE", 1);
    return TextCopyN(head, sizeof head, line, notePos >= 0 ? (size_t)notePos : sizeof head);
}

// A multimedia record: its identifier, then OBJE.
bool IsMultimediaRecordLine(const char *line) {
    const char *id;
    size_t len;
    return LineIdentifier(line, &id, &len) && strncmp(id + len + 1, " OBJE", 5) == 0;
}

// A level-0 line: finishes the open record and starts those its words name.
void RecordLine() {
    if (facts == 'Y') FinishFacts();
    if (rd.cCurrentSection == 'F') WriteFamilyRecord(rd.lCurrentFamily, lFamilyCount, &rd.fam);
    if (rd.cCurrentSection == 'I')
        WriteIndividualRecord(rd.lCurrentIndividual, lIndividualCount, &rd.indv);
    if (rd.cCurrentSection == 'O') {
        WriteMultimediaRecord(rd.lCurrentMultimedia, CountMultimediaRecord(), &rd.media);
    }
    rd.cCurrentSection = ' ';
    CloseTopic();

    const char *line = rd.strTextline;
    const char *words = RecordWords(line);
    if (instr(words, "INDI", 1) >= 0) {
        rd.lCurrentIndividual = LineRecordNumber(kKindIndividual, line);
        CountIndividualRecord();
        rd.indv = individual{};
        rd.indv.indvno = rd.lCurrentIndividual;
        rd.indv.sex = ' ';
        rd.cCurrentSection = 'I';
    }
    if (instr(words, "FAM", 1) >= 0) {
        rd.lCurrentFamily = LineRecordNumber(kKindFamily, line);
        CountFamilyRecord();
        rd.fam = family{};
        rd.fam.famno = rd.lCurrentFamily;
        rd.cCurrentSection = 'F';
    }
    int16_t notePos = instr(line, "NOTE", 1);
    if (notePos >= 0) { // NOTE, and GEDCOM 7's SNOTE
        rd.lCurrentNote = LineRecordNumber(kKindNote, line);
        rd.noteown = instr(line, "@NI", 1) > 0 || instr(line, "@T", 1) > 0 ? 'I' : 'F';
        OpenTopic('N', true);
        rd.cCurrentSection = 'N';
        // The text starts after the blank that follows NOTE; a single character
        // there is not taken.
        if (strlen(line) >= (size_t)notePos + 7)
            WriteNoteLine('R', line + notePos + 5, kNoteLineRecord, true);
    }
    if (instr(words, "SOUR", 1) >= 0) {
        rd.lCurrentSource = LineRecordNumber(kKindSource, line);
        rd.cCurrentSection = 'S';
    }
    if (IsMultimediaRecordLine(line)) {
        rd.lCurrentMultimedia = LineRecordNumber(kKindMultimedia, line);
        rd.media = {};
        rd.media.photono = rd.lCurrentMultimedia;
        rd.iFileLevel = -1;
        rd.cCurrentSection = 'O';
    }
}
// Whether the file's bytes are valid UTF-8 holding letters beyond ASCII; read
// once, the first time a pass asks.
bool Utf8Bytes() {
    if (rd.iUtf8Bytes < 0) rd.iUtf8Bytes = LooksLikeUtf8(&gedcom) ? 1 : 0;
    return rd.iUtf8Bytes == 1;
}

// The character set of the lines to come, from the header: a CHAR line names it
// and decides; without one, GEDCOM 7 (GEDC VERS 7) is UTF-8; without either, when
// the header ends, a file whose bytes are all valid UTF-8 and hold some letter
// beyond ASCII is read as UTF-8, any other as Windows ANSI.
void FollowCharset() {
    if (rd.fCharsetFixed) return;
    if (strcmp(rd.strTag, "CHAR") == 0) {
        const char *line = rd.strTextline;
        int16_t named = kCharsetNone;
        if (instr(line, "IBMPC", 1) > 0) named = kCharsetIbmpc;
        if (instr(line, "ANSEL", 1) > 0) named = kCharsetAnsel;
        if (instr(line, "UTF-8", 1) > 0 || instr(line, "UTF8", 1) > 0) named = kCharsetUtf8;
        // UNICODE names UTF-16, which the first bytes would have shown: in an
        // 8-bit file it says nothing, and the bytes decide.
        if (instr(line, "UNICODE", 1) > 0) return;
        rd.iCharacterSetType = named;
        rd.fCharLine = true;
        return;
    }
    if (rd.iLevel == 0) {
        if (!rd.fInHeader && !rd.fCharsetSettled && !rd.fCharLine &&
            rd.iCharacterSetType == kCharsetNone && Utf8Bytes()) {
            rd.iCharacterSetType = kCharsetUtf8;
            // This line was read before the choice: its letters are converted
            // here (its level, identifier and tag are ASCII and keep their places).
            char converted[kLineCapacity];
            ConvertUtf8ToAnsi(converted, sizeof converted, rd.strTextline);
            TextCopy(rd.strTextline, converted);
        }
        rd.fCharsetSettled = !rd.fInHeader;
        return;
    }
    if (!rd.fInHeader) return;
    if (rd.iLevel == 1) rd.fInGedc = strcmp(rd.strTag, "GEDC") == 0;
    if (rd.fInGedc && rd.iLevel == 2 && strcmp(rd.strTag, "VERS") == 0 && Value()[0] == '7' &&
        !rd.fCharLine)
        rd.iCharacterSetType = kCharsetUtf8;
}

void ConvertLine() {
    switch (rd.iCharacterSetType) {
    case kCharsetIbmpc:
        ConvertIbmpcToAnsi(rd.strTextline);
        break;
    case kCharsetAnsel:
        ConvertAnselToAnsi(rd.strTextline);
        break;
    case kCharsetUtf8:
        // Converted by the line source already: the converted line is what is
        // cut to the line length, so that no letter is split.
        break;
    default:
        break;
    }
}

// What a line is for the pieces that may follow it: a NAME, a note text line.
char PiecesOf() {
    if (rd.iTagType == TAG_NAME) return 'N';
    if (rd.iTagType == TAG_NOTE || rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT) return 'T';
    if (rd.iLevel == 0 && instr(rd.strTextline, "NOTE", 1) >= 0) return 'T';
    return ' ';
}

// Makes the line ready for both passes: converted, trimmed, put into one
// spacing, its level, tag and tag code taken, the character set followed. A
// further piece of a NAME or note line is left as it is (fContinuation). Answers
// RC_LONG_TAGS when the file uses long tag names.
int16_t PrepareLine() {
    char *line = rd.strTextline;
    ConvertLine();
    rd.fContinuation = rd.fPieceFollows && rd.cPieceOf != ' ';
    if (rd.fContinuation)
        return instr(line, "FAMILY_SPOUSE", 1) >= 0 || instr(line, "FAMILY_CHILD", 1) >= 0
                   ? RC_LONG_TAGS
                   : RC_OK;
    TextCopy(line, kLineCapacity, ltrim(line));
    if (line[0] == '\r') memmove(line, line + 1, strlen(line));
    if (instr(line, "FAMILY_SPOUSE", 1) > 0 || instr(line, "FAMILY_CHILD", 1) > 0)
        return RC_LONG_TAGS;

    TakeLineApart();
    if (rd.iLevel == 0) rd.fInHeader = strcmp(rd.strTag, "HEAD") == 0;
    FollowCharset();
    rd.iTagType = TagTypeOf(rd.strTag);
    rd.cPieceOf = PiecesOf();
    return RC_OK;
}

// A further piece of a line too long for the buffer: it completes the NAME that
// was taken (a long name in letters outside Windows ANSI finds its surname
// here), or goes on with the note line written, as a CONC line would.
void ContinuedLine() {
    if (rd.cContinued == 'N') {
        TextAppend(rd.strLongName, rd.strTextline);
        rd.indv.name[0] = '\0';
        TakeName(rd.strLongName);
    } else if (rd.cContinued == 'T' && rd.strTextline[0]) {
        WriteNoteLine(rd.cNoteStore, rd.strTextline, TAG_CONC, rd.cNoteStore == 'R');
    }
}

// The next line or piece of the file into strTextline; false at its end.
bool NextLine() {
    rd.fPieceFollows = gedcom.fContinues;
    return ReadGedcomLine(&gedcom, rd.strTextline, rd.iCharacterSetType == kCharsetUtf8);
}

// One line of the file; answers RC_LONG_TAGS when the file uses long tag names.
int16_t ProcessLine() {
    if (PrepareLine() != RC_OK) return RC_LONG_TAGS;
    if (rd.fContinuation) {
        ContinuedLine();
        return RC_OK;
    }
    rd.cContinued = ' ';

    if (rd.iTopicLevel >= rd.iLevel) {
        StoreOpenPhoto();
        CloseTopic();
    }

    if (rd.iLevel == 0) {
        RecordLine();
        return RC_OK;
    }
    switch (rd.cCurrentSection) {
    case 'I':
    case 'F':
        if (rd.iLevel < 1) break;
        if (facts == 'Y') {
            if (FactLine(rd.cCurrentSection == 'F')) break;
            AwaitRecordCitation();
        }
        if (rd.cCurrentSection == 'I')
            IndividualLine();
        else
            FamilyLine();
        break;
    case 'N':
        NoteRecordLine();
        break;
    case 'S':
        SourceRecordLine();
        break;
    case 'O':
        MultimediaRecordLine();
        break;
    default:
        break;
    }
    return RC_OK;
}

void NoteLineIdentifier(RecordKind kind) {
    const char *id;
    size_t len;
    if (LineIdentifier(rd.strTextline, &id, &len)) NoteIdentifier(kind, id, len);
}

// A line of the first pass: every identifier the second pass may ask for, with the
// kind it asks for. Record lines are recognised by the same words as there; a
// pointer by its tag, wherever it stands (a few more than the second pass reads).
void ScanLine() {
    if (rd.fContinuation) return;
    const char *line = rd.strTextline;
    if (rd.iLevel == 0) {
        const char *words = RecordWords(line);
        if (instr(words, "INDI", 1) >= 0) NoteLineIdentifier(kKindIndividual);
        if (instr(words, "FAM", 1) >= 0) NoteLineIdentifier(kKindFamily);
        if (instr(line, "NOTE", 1) >= 0) NoteLineIdentifier(kKindNote);
        if (instr(words, "SOUR", 1) >= 0) NoteLineIdentifier(kKindSource);
        if (IsMultimediaRecordLine(line)) NoteLineIdentifier(kKindMultimedia);
        return;
    }
    switch (rd.iTagType) {
    case TAG_HUSB:
    case TAG_WIFE:
    case TAG_CHIL:
        NoteLineIdentifier(kKindIndividual);
        break;
    case TAG_FAMS:
    case TAG_FAMC:
        NoteLineIdentifier(kKindFamily);
        break;
    case TAG_NOTE:
        if (PointerValue()) NoteLineIdentifier(kKindNote);
        break;
    case TAG_SOUR:
        if (ValidateReferenceNumber(line)) NoteLineIdentifier(kKindSource);
        break;
    case TAG_OBJE:
        if (PointerValue()) NoteLineIdentifier(kKindMultimedia);
        break;
    default:
        break;
    }
}

// The character set as the file's first bytes show it; a CHAR line may change it.
void StartCharset() {
    rd.iCharacterSetType = kCharsetNone;
    rd.fCharsetFixed = rd.fCharLine = rd.fInHeader = rd.fInGedc = rd.fCharsetSettled = false;
    rd.fPieceFollows = rd.fContinuation = false;
    rd.cPieceOf = rd.cContinued = ' ';
    if (gedcom.encoding != kEncodingBytes) {
        rd.iCharacterSetType = kCharsetUtf8;
        rd.fCharsetFixed = true;
    }
}

// How far a pass through the file is: the bytes read, less those still waiting in the
// buffer, of the file's size.
void ReportReading(const char *stage, long lines, long size) {
    if (!pfnProgress) return;
    off_t at = lseek(gedcom.fd, 0, SEEK_CUR);
    long done = at < 0 ? 0 : static_cast<long>(at) - static_cast<long>(gedcom.len - gedcom.pos);
    int percent = -1;
    if (size > 0)
        percent = done >= size ? 100 : done <= 0 ? 0 : static_cast<int>(done * 100 / size);
    pfnProgress(stage, lines, percent);
}

// The first pass: every identifier of the file into the map of record numbers, so
// that the second pass knows each record's number at its first mention. It ends
// where the second pass would stop (long tag names).
void NumberRecords() {
    struct stat sb;
    long size = fstat(gedcom.fd, &sb) == 0 ? static_cast<long>(sb.st_size) : 0;
    StartRecordNumbers(fstat(gedcom.fd, &sb) == 0 ? (int64_t)sb.st_size : 0);
    StartCharset();
    long lines = 0;
    while (NextLine()) {
        if (++lines % kProgressLines == 0) ReportReading("Numbering", lines, size);
        if (PrepareLine() != RC_OK) break;
        ScanLine();
    }
    FinishRecordNumbers();
}

void LogCounts() {
    rd.lEstimatedFiles = (long)lFamilyCount + 2 + lIndividualCount / 1000 + 1;
    if (notes == 'Y') rd.lEstimatedFiles += rd.lNoteRecs;
    if (photos == 'Y') rd.lEstimatedFiles += lPhotoCount;
    if (pedigreeall == 'Y') rd.lEstimatedFiles += lIndividualCount;
    Log(strEquals);
    LogFormat("Ind recs Written=%ld", (long)lIndividualCount);
    LogFormat("Fam recs Written=%ld", (long)lFamilyCount);
    LogFormat("Ind Note lines Written=%ld", (long)rd.lIndividualNoteLines);
    LogFormat("Fam Note lines Written=%ld", (long)rd.lFamilyNoteLines);
    LogFormat("Note recs Written=%ld", (long)rd.lNoteRecs);
    LogFormat("Src recs Written=%ld", (long)lSourceCount);
    LogFormat("Photo recs Written=%ld", (long)lPhotoCount);
    if (facts == 'Y') {
        LogFormat("Ind Fact lines Written=%ld", (long)rd.lIndividualFactRecsCount);
        LogFormat("Fam Fact lines Written=%ld", (long)rd.lFamilyFactRecsCount);
    }
    LogFormat("Estimated Files=%ld", rd.lEstimatedFiles);
    Log(strEquals);
}

} // namespace

// Opens the GEDCOM file. One that is there but cannot be opened (too many open
// files, no permission, a folder) is named with its reason.
static bool OpenGedcom() {
    if (OpenGedcomFile(&gedcom, gedfile)) return true;
    if (errno != ENOENT && errno != ENOTDIR)
        LogError("Unable to open %s: %s.", gedfile, strFileError(errno));
    return false;
}

int16_t ReadGedcom() {
    rd = ReaderState{};
    rd.cCurrentSection = rd.cCurrentTopic = rd.noteown = ' ';
    rd.iUtf8Bytes = -1;
    rd.iCharacterSetType = kCharsetNone;
    rd.iFactLevel = kNoFactLevel;
    ResetSourceNumbering();
    Log(">ReadGedcom");
    ResetRecordCounts();
    if (!OpenGedcom()) return RC_GEDCOM_NOT_OPENED;
    try {
        NumberRecords();
    } catch (...) { // out of memory: the run ends, the file is not left open
        CloseGedcomFile(&gedcom);
        throw;
    }
    CloseGedcomFile(&gedcom);
    if (!OpenGedcom()) return RC_GEDCOM_NOT_OPENED;
    StartCharset();

    long lines = 0;
    struct stat st;
    long size = fstat(gedcom.fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
    try {
        while (NextLine()) {
            if (++lines % kProgressLines == 0) ReportReading("Reading", lines, size);
            if (ProcessLine() != RC_OK) {
                CloseGedcomFile(&gedcom);
                return RC_LONG_TAGS;
            }
        }
    } catch (...) { // out of memory: the run ends, the file is not left open
        CloseGedcomFile(&gedcom);
        throw;
    }
    CloseGedcomFile(&gedcom);
    ReportProgress("Reading", lines, lines);
    ResolvePhotoObjects();
    LogCounts();
    Log("<ReadGedcom");
    return RC_OK;
}
