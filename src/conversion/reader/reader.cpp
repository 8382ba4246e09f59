// ReadGedcom, the first stage of a conversion run: a first pass over the GEDCOM
// file gives every identifier its record number; the second reads it line by line
// and writes every individual, family, note line, source and photo to the record
// store as soon as it is complete. Lines are taken apart by fixed
// columns (level at 0, tag at 2 to 5, value from 7); unknown lines are skipped.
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
    TAG_NOTE = 52,
    TAG_CONC = 53,
    TAG_CONT = 54,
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
constexpr TagCode aTagCodes[] = {
    {"SOUR", TAG_SOUR}, {"NAME", TAG_NAME}, {"SEX ", TAG_SEX},  {"BIRT", TAG_BIRT},
    {"DEAT", TAG_DEAT}, {"FAMS", TAG_FAMS}, {"FAMC", TAG_FAMC}, {"DATE", TAG_DATE},
    {"PLAC", TAG_PLAC}, {"NOTE", TAG_NOTE}, {"CONC", TAG_CONC}, {"CONT", TAG_CONT},
    {"TITL", TAG_TITL}, {"ABBR", TAG_ABBR}, {"HUSB", TAG_HUSB}, {"WIFE", TAG_WIFE},
    {"MARR", TAG_MARR}, {"FILE", TAG_FILE}, {"CHIL", TAG_CHIL}, {"CHAN", TAG_CHAN},
    {"OBJE", TAG_OBJE}, {"RESN", TAG_RESN},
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
    int16_t iCharacterSetType;
    // The file's first bytes showed Unicode: what its bytes are is known, and a
    // CHAR line (often "UNICODE", now and then a wrong name) changes nothing.
    bool fCharsetFixed;
    char cCurrentSection; // 'I', 'F', 'N', 'S' or ' '
    char cCurrentTopic;   // 'B', 'D', 'M', 'N', 'O', 'S' or ' '
    int16_t iTopicLevel;
    // The open note topic takes CONC and CONT lines: only a NOTE with text opens
    // such a topic. After a NOTE pointer they would land in some earlier note.
    bool fNoteTakesLines;
    char noteown; // 'I' or 'F': the store of the current note record
    int32_t lCurrentIndividual, lCurrentFamily, lCurrentNote, lCurrentSource;
    individual indv;
    family fam;
    struct notes inote, fnote;
    struct photos photo;
    int32_t lIndividualNoteRecsCount, lFamilyNoteRecsCount, lNoteRecs;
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
};

ReaderState rd;
GedcomFile gedcom;

const char *Value() {
    return strlen(rd.strTextline) > 7 ? rd.strTextline + 7 : "";
}

int16_t TagTypeOf(const char *tag) {
    for (const TagCode &t : aTagCodes)
        if (strcmp(tag, t.tag) == 0) return t.code;
    return TAG_NONE;
}

void OpenTopic(char topic, bool takesNoteLines = false) {
    // A topic opened inside an object (a NOTE or SOUR below its OBJE) replaces
    // it; the photo is stored first, else it would be lost while its owner
    // still lists it.
    if (rd.cCurrentTopic == 'O') WritePhotoRecord(rd.photo.photono, rd.photo.photono, &rd.photo);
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

// Writes `text` as the next line of the current note in the store of `store`.
// A line that starts a note, and every line of a note record, takes the current
// note number; a CONC or CONT inside a record keeps that of the line before.
void WriteNoteLine(char store, const char *text, int16_t type, bool takesCurrentNote) {
    TextCopy(rd.strData, text);
    struct notes &rec = store == 'I' ? rd.inote : rd.fnote;
    if (takesCurrentNote) rec.noteno = rd.lCurrentNote;
    rec.type = type;
    TextCopy(rec.note, rd.strData);
    if (store == 'I') {
        WriteIndividualNoteRecord(rd.lCurrentNote, ++rd.lIndividualNoteRecsCount, &rec);
    } else {
        WriteFamilyNoteRecord(rd.lCurrentNote, ++rd.lFamilyNoteRecsCount, &rec);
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

// A NOTE line inside an individual or family record.
void NoteOfRecord(int32_t *noteno, int32_t ownNumber, char store) {
    if (ValidateReferenceNumber(rd.strTextline)) {
        OpenTopic('N');
        if (*noteno == 0) ++rd.lNoteRecs;
        *noteno = LineRecordNumber(kKindNote, rd.strTextline);
        return;
    }
    OpenTopic('N', true);
    rd.lCurrentNote = ownNumber;
    if (*noteno == 0) ++rd.lNoteRecs;
    *noteno = rd.lCurrentNote;
    WriteNoteLine(store, Value(), rd.iTagType, true);
}

bool NoteContinues() {
    return notes == 'Y' && rd.cCurrentTopic == 'N' && rd.fNoteTakesLines;
}

void TakeName() {
    individual &indv = rd.indv;
    if (indv.name[0] != '\0') return;
    TextCopy(indv.name, Value());
    int slashes = 0;
    for (const char *p = indv.name; *p; ++p) slashes += *p == '/';
    if (slashes >= 2) return;
    TextCopy(indv.name, 96, Value());
    TextAppend(indv.name, " / /");
}

void TakePhotoFile() {
    // The directories go before the cut to the field. StripPath works within a
    // field of that size and a FILE value can be longer, so the path is cut here.
    const char *name = Value();
    for (const char *p = name; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    TextCopy(rd.photo.filename, name);
    MakeLowercase(rd.photo.filename);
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
    switch (rd.iTagType) {
    case TAG_NAME:
        TakeName();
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
        ++lPhotoCount;
        rd.photo = {};
        rd.photo.photono = lPhotoCount;
        rd.photo.indvno = rd.lCurrentIndividual;
        AddToList(indv.photo, lPhotoCount);
        break;
    case TAG_FILE:
        if (rd.cCurrentTopic == 'O' && underTopic) TakePhotoFile();
        break;
    case TAG_TITL:
        if (rd.cCurrentTopic == 'O' && underTopic) TextCopy(rd.photo.title, Value());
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
        WriteNoteLine(rd.noteown, Value(), rd.iTagType, true);
}

void SourceRecordLine() {
    if ((rd.iTagType == TAG_TITL || rd.iTagType == TAG_ABBR) && sources == 'Y' &&
        rd.lCurrentSource != 0) {
        StoreSourceRecord(rd.lCurrentSource, Value());
        rd.lCurrentSource = 0;
    }
}

// A level-0 line: finishes the open record and starts those its words name.
void RecordLine() {
    if (facts == 'Y') FinishFacts();
    if (rd.cCurrentSection == 'F') WriteFamilyRecord(rd.lCurrentFamily, lFamilyCount, &rd.fam);
    if (rd.cCurrentSection == 'I')
        WriteIndividualRecord(rd.lCurrentIndividual, lIndividualCount, &rd.indv);
    rd.cCurrentSection = ' ';
    CloseTopic();

    const char *line = rd.strTextline;
    if (instr(line, "INDI", 1) >= 0) {
        rd.lCurrentIndividual = LineRecordNumber(kKindIndividual, line);
        ++lIndividualCount;
        rd.indv = individual{};
        rd.indv.indvno = rd.lCurrentIndividual;
        rd.indv.sex = ' ';
        rd.cCurrentSection = 'I';
    }
    if (instr(line, "FAM", 1) >= 0) {
        rd.lCurrentFamily = LineRecordNumber(kKindFamily, line);
        ++lFamilyCount;
        rd.fam = family{};
        rd.fam.famno = rd.lCurrentFamily;
        rd.cCurrentSection = 'F';
    }
    int16_t notePos = instr(line, "NOTE", 1);
    if (notePos >= 0) {
        rd.lCurrentNote = LineRecordNumber(kKindNote, line);
        rd.noteown = instr(line, "@NI", 1) > 0 || instr(line, "@T", 1) > 0 ? 'I' : 'F';
        OpenTopic('N', true);
        rd.cCurrentSection = 'N';
        // The text starts after the blank that follows NOTE; a single character
        // there is not taken.
        if (strlen(line) >= (size_t)notePos + 7)
            WriteNoteLine(rd.noteown, line + notePos + 5, rd.iTagType, true);
    }
    if (instr(line, "SOUR", 1) >= 0) {
        rd.lCurrentSource = LineRecordNumber(kKindSource, line);
        rd.cCurrentSection = 'S';
    }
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

// Makes the line ready for both passes: converted, trimmed, its level, tag and
// tag code taken, the CHAR line seen. Answers RC_LONG_TAGS when the file uses long
// tag names.
int16_t PrepareLine() {
    char *line = rd.strTextline;
    ConvertLine();
    TextCopy(line, kLineCapacity, ltrim(line));
    if (line[0] == '\r') memmove(line, line + 1, strlen(line));
    if (instr(line, "FAMILY_SPOUSE", 1) > 0 || instr(line, "FAMILY_CHILD", 1) > 0)
        return RC_LONG_TAGS;

    rd.iLevel = (int16_t)((unsigned char)line[0] - '0');
    TextCopy(rd.strTag, mid(line, 2, 4));
    if (strcmp(rd.strTag, "CHAR") == 0 && !rd.fCharsetFixed) {
        if (instr(line, "IBMPC", 1) > 0) rd.iCharacterSetType = kCharsetIbmpc;
        if (instr(line, "ANSEL", 1) > 0) rd.iCharacterSetType = kCharsetAnsel;
        if (instr(line, "UTF-8", 1) > 0 || instr(line, "UTF8", 1) > 0)
            rd.iCharacterSetType = kCharsetUtf8;
    }
    rd.iTagType = TagTypeOf(rd.strTag);
    return RC_OK;
}

// One line of the file; answers RC_LONG_TAGS when the file uses long tag names.
int16_t ProcessLine() {
    if (PrepareLine() != RC_OK) return RC_LONG_TAGS;

    if (rd.iTopicLevel >= rd.iLevel) {
        if (rd.cCurrentTopic == 'O') WritePhotoRecord(lPhotoCount, lPhotoCount, &rd.photo);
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
    const char *line = rd.strTextline;
    if (rd.iLevel == 0) {
        if (instr(line, "INDI", 1) >= 0) NoteLineIdentifier(kKindIndividual);
        if (instr(line, "FAM", 1) >= 0) NoteLineIdentifier(kKindFamily);
        if (instr(line, "NOTE", 1) >= 0) NoteLineIdentifier(kKindNote);
        if (instr(line, "SOUR", 1) >= 0) NoteLineIdentifier(kKindSource);
        const char *id;
        size_t len;
        if (LineIdentifier(line, &id, &len) && strncmp(id + len + 1, " OBJE", 5) == 0)
            NoteIdentifier(kKindMultimedia, id, len);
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
        if (ValidateReferenceNumber(line)) NoteLineIdentifier(kKindNote);
        break;
    case TAG_SOUR:
        if (ValidateReferenceNumber(line)) NoteLineIdentifier(kKindSource);
        break;
    case TAG_OBJE:
        if (ValidateReferenceNumber(line)) NoteLineIdentifier(kKindMultimedia);
        break;
    default:
        break;
    }
}

// The character set as the file's first bytes show it; a CHAR line may change it.
void StartCharset() {
    rd.iCharacterSetType = kCharsetNone;
    rd.fCharsetFixed = false;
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
    while (ReadGedcomLine(&gedcom, rd.strTextline, rd.iCharacterSetType == kCharsetUtf8)) {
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
    LogFormat("Ind Note lines Written=%ld", (long)rd.lIndividualNoteRecsCount);
    LogFormat("Fam Note lines Written=%ld", (long)rd.lFamilyNoteRecsCount);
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
        while (ReadGedcomLine(&gedcom, rd.strTextline, rd.iCharacterSetType == kCharsetUtf8)) {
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
    LogCounts();
    Log("<ReadGedcom");
    return RC_OK;
}
