// ReadGedcom, the first stage of a conversion run: a first pass over the GEDCOM
// file gives every identifier its record number; the second reads it line by line
// and writes every individual, family, note line, source, photo and multimedia
// record to the record store as soon as it is complete. Each line is first put
// into one spacing (level, identifier, tag, value, one blank apart), then taken
// apart by columns (tag from 2, value after the tag); unknown lines are skipped.
// This file holds ReadGedcom and the second pass's dispatch: each line goes to
// the rules of the record and topic it stands in.
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

int32_t lRepeatedRecords;

namespace reader {

ReaderState rd;
GedcomFile gedcom;

void OpenTopic(char topic, bool takesNoteLines) {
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

namespace {

// The field of the source being read that a CONC or CONT line goes on with.
char *SourceField(size_t *cap) {
    sourcetype &s = rd.source;
    switch (rd.cSourceField) {
    case 'A':
        *cap = sizeof s.author;
        return s.author;
    case 'P':
        *cap = sizeof s.publ;
        return s.publ;
    case 'T':
        *cap = sizeof s.text;
        return s.text;
    case 'N':
        *cap = sizeof s.note;
        return s.note;
    default:
        return nullptr;
    }
}

// The AUTH, PUBL, TEXT or NOTE of the source record being read, and their CONC
// and CONT lines; the repositories that hold it.
void SourceFieldLine() {
    if (rd.iLevel == 1 && rd.iTagType == TAG_REPO && PointerValue()) {
        int32_t repo = LineRecordNumber(kKindRepository, rd.strTextline);
        for (int32_t &slot : rd.source.repo)
            if (slot == 0 || slot == repo) {
                slot = repo;
                break;
            }
    }
    sourcetype &s = rd.source;
    if (rd.iLevel == 1) {
        const bool pointer = PointerValue();
        rd.cSourceField = strcmp(rd.strTag, "AUTH") == 0                      ? 'A'
                          : strcmp(rd.strTag, "PUBL") == 0                    ? 'P'
                          : strcmp(rd.strTag, "TEXT") == 0                    ? 'T'
                          : rd.iTagType == TAG_NOTE && !pointer && !s.note[0] ? 'N'
                                                                              : ' ';
        if (rd.iTagType == TAG_NOTE && pointer && s.noterecord == 0)
            s.noterecord = LineRecordNumber(kKindNote, rd.strTextline);
        size_t cap = 0;
        if (char *to = SourceField(&cap)) TextCopy(to, cap, Value());
        return;
    }
    size_t cap = 0;
    char *to = SourceField(&cap);
    if (rd.iLevel == 2 && to && (rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT)) {
        if (rd.iTagType == TAG_CONT && to[0]) TextAppend(to, cap, " ");
        TextAppend(to, cap, Value());
    }
}

void SourceRecordLine() {
    // A picture of the source: its FILE and TITL are the picture's, not the source's.
    if (rd.cCurrentTopic == 'O' && rd.iLevel > rd.iTopicLevel) {
        PhotoDetailLine();
        return;
    }
    if (rd.iTagType == TAG_OBJE && rd.iLevel == 1 && rd.lOpenSource != 0) {
        OpenPhoto();
        rd.photo.sourceno = rd.lOpenSource;
        for (int32_t &slot : rd.source.photo)
            if (slot == 0) {
                slot = lPhotoCount;
                break;
            }
        return;
    }
    SourceFieldLine();
    if ((rd.iTagType == TAG_TITL || rd.iTagType == TAG_ABBR) && sources == 'Y' &&
        rd.lCurrentSource != 0) {
        StoreSourceRecord(rd.lCurrentSource, Value(), rd.fSourceRestricted ? 'Y' : '\0');
        rd.lOpenSourceRecno = lSourceCount;
        rd.lCurrentSource = 0;
    }
    // RESN after the title marks the record stored; before it, the title takes it.
    if (rd.iTagType == TAG_RESN && rd.iLevel == 1 && fRestrictingResn(Value()) && sources == 'Y' &&
        rd.lOpenSource != 0) {
        rd.fSourceRestricted = true;
        if (rd.lOpenSourceRecno != 0) {
            sourcetype s;
            readsource(rd.lOpenSource, &s);
            s.fresn = 'Y';
            WriteSourceRecord(rd.lOpenSource, rd.lOpenSourceRecno, &s);
        }
    }
}

// One without a title is stored all the same, to be named by its author or as an
// untitled source, and to have its page.
void FinishSourceRecord() {
    const bool fDetails = rd.source.author[0] || rd.source.publ[0] || rd.source.repo[0] ||
                          rd.source.text[0] || rd.source.note[0] || rd.source.noterecord ||
                          rd.source.photo[0];
    if (sources == 'Y' && rd.lOpenSourceRecno == 0 && rd.lCurrentSource != 0) {
        StoreSourceRecord(rd.lCurrentSource, "", rd.fSourceRestricted ? 'Y' : '\0');
        rd.lOpenSourceRecno = lSourceCount;
    }
    if (fDetails && rd.lOpenSourceRecno != 0) {
        sourcetype s;
        readsource(rd.lOpenSource, &s);
        TextCopy(s.author, rd.source.author);
        TextCopy(s.publ, rd.source.publ);
        for (int k = 0; k < kSourceRepositories; ++k) s.repo[k] = rd.source.repo[k];
        TextCopy(s.text, rd.source.text);
        TextCopy(s.note, rd.source.note);
        s.noterecord = rd.source.noterecord;
        for (int k = 0; k < kSlots; ++k) s.photo[k] = rd.source.photo[k];
        WriteSourceRecord(rd.lOpenSource, rd.lOpenSourceRecno, &s);
    }
    rd.source = sourcetype{};
    rd.cSourceField = ' ';
    rd.lOpenSource = rd.lOpenSourceRecno = 0;
    rd.fSourceRestricted = false;
}

} // namespace

// The part of a record line whose words name the records it starts: all of it,
// but for a note record only what comes before NOTE, so that a note mentioning
// an INDIan or a FAMily starts no record of its own.
const char *RecordWords(const char *line) {
    static char head[kLineCapacity];
    int16_t notePos = instr(line, "NOTE", 1);
    return TextCopyN(head, sizeof head, line, notePos >= 0 ? (size_t)notePos : sizeof head);
}

// A repository record: its identifier, then REPO.
bool IsRepositoryRecordLine(const char *line) {
    const char *id;
    size_t len;
    return LineIdentifier(line, &id, &len) && strncmp(id + len + 1, " REPO", 5) == 0;
}

namespace {

// A line of a repository record: its name, address (with its CONT and CONC
// lines, or its parts), phone, e-mail and web address.
void RepositoryLine() {
    repository &r = rd.repo;
    const char *tag = rd.strTag;
    const char *v = Value();
    if (rd.iLevel == 1) {
        rd.fInAddress = strcmp(tag, "ADDR") == 0;
        if (strcmp(tag, "NAME") == 0) TextCopy(r.name, v);
        if (rd.fInAddress) TextCopy(r.addr, v);
    }
    if (rd.iLevel == 1 || (rd.iLevel == 2 && rd.fInAddress)) {
        if (strcmp(tag, "PHON") == 0 && !r.phone[0]) TextCopy(r.phone, v);
        if ((strcmp(tag, "EMAI") == 0 || strcmp(tag, "_EMA") == 0) && !r.email[0])
            TextCopy(r.email, v);
        if ((strncmp(tag, "WWW", 3) == 0 || strcmp(tag, "_URL") == 0) && !r.www[0])
            TextCopy(r.www, v);
    }
    if (rd.iLevel == 2 && rd.fInAddress) {
        bool part = strcmp(tag, "ADR1") == 0 || strcmp(tag, "ADR2") == 0 ||
                    strcmp(tag, "CITY") == 0 || strcmp(tag, "STAE") == 0 ||
                    strcmp(tag, "POST") == 0 || strcmp(tag, "CTRY") == 0;
        // The parts repeat what the lines of the address said, when it has them.
        if (rd.iTagType == TAG_CONT || rd.iTagType == TAG_CONC || (part && !rd.fAddressLines)) {
            if (rd.iTagType != TAG_CONC && r.addr[0] && v[0]) TextAppend(r.addr, ", ");
            TextAppend(r.addr, v);
            if (!part) rd.fAddressLines = true;
        }
    }
}

} // namespace

// A multimedia record: its identifier, then OBJE.
bool IsMultimediaRecordLine(const char *line) {
    const char *id;
    size_t len;
    return LineIdentifier(line, &id, &len) && strncmp(id + len + 1, " OBJE", 5) == 0;
}

namespace {

// A record whose identifier an earlier record of its kind has: the first one is
// kept, and this one is left unread, with a line in the log.
bool fRepeatedRecord(RecordKind kind, const char *line) {
    const char *id;
    size_t len;
    int times;
    if (!LineIdentifier(line, &id, &len) || MarkDefinition(kind, id, len, &times)) return false;
    ++lRepeatedRecords;
    int shown = len > 60 ? 60 : (int)len;
    if (times == 2)
        LogFormat("@%.*s@ is defined twice: the second record, line %ld, was not read.", shown, id,
                  rd.lLineNumber);
    else
        LogFormat("@%.*s@ is defined again: record %d of it, line %ld, was not read.", shown, id,
                  times, rd.lLineNumber);
    return true;
}

// A name longer than its field, which kept its surname: the record and the line
// of its NAME, and what is kept.
void LogCutName() {
    rd.fNameCut = false;
    LogFormat("The name of @%.60s@, line %ld, is longer than its field: \"%.100s\" is kept.",
              rd.strIndividualId, rd.lNameLine, rd.indv.name);
}

// A level-0 line: finishes the open record and starts those its words name. The
// same record line again with nothing between (a file with every line doubled)
// goes on with the record it repeats.
void RecordLine() {
    if (!rd.fLinesInRecord && strcmp(rd.strTextline, rd.strRecordLine) == 0) return;
    TextCopy(rd.strRecordLine, rd.strTextline);
    rd.fLinesInRecord = false;
    if (facts == 'Y') FinishFacts();
    if (rd.cCurrentSection == 'F') WriteFamilyRecord(rd.lCurrentFamily, lFamilyCount, &rd.fam);
    if (rd.cCurrentSection == 'I') {
        FinishName();
        if (rd.fNameCut) LogCutName();
        WriteIndividualRecord(rd.lCurrentIndividual, lIndividualCount, &rd.indv);
    }
    if (rd.cCurrentSection == 'O') {
        WriteMultimediaRecord(rd.lCurrentMultimedia, CountMultimediaRecord(), &rd.media);
    }
    if (rd.cCurrentSection == 'S') FinishSourceRecord();
    if (rd.cCurrentSection == 'R')
        WriteRepositoryRecord(rd.repo.repono, CountRepositoryRecord(), &rd.repo);
    rd.cCurrentSection = ' ';
    rd.cResumeTopic = ' ';
    rd.iEventAge = kNoEvent;
    rd.fFirstNameRead = false;
    rd.lRecordFactLines = 0;
    CloseTopic();

    const char *line = rd.strTextline;
    const char *words = RecordWords(line);
    if (instr(words, "INDI", 1) >= 0 && !fRepeatedRecord(kKindIndividual, line)) {
        rd.lCurrentIndividual = LineRecordNumber(kKindIndividual, line);
        const char *id = "";
        size_t len = 0;
        if (!LineIdentifier(line, &id, &len)) len = 0;
        TextCopyN(rd.strIndividualId, sizeof rd.strIndividualId, id, len);
        rd.fNameCut = false;
        CountIndividualRecord();
        rd.indv = individual{};
        rd.indv.indvno = rd.lCurrentIndividual;
        rd.indv.sex = ' ';
        rd.cCurrentSection = 'I';
    }
    if (instr(words, "FAM", 1) >= 0 && !fRepeatedRecord(kKindFamily, line)) {
        rd.lCurrentFamily = LineRecordNumber(kKindFamily, line);
        CountFamilyRecord();
        rd.fam = family{};
        rd.fam.famno = rd.lCurrentFamily;
        rd.cCurrentSection = 'F';
    }
    int16_t notePos = instr(line, "NOTE", 1);
    if (notePos >= 0 && !fRepeatedRecord(kKindNote, line)) { // NOTE, and GEDCOM 7's SNOTE
        rd.lCurrentNote = LineRecordNumber(kKindNote, line);
        rd.noteown = instr(line, "@NI", 1) > 0 || instr(line, "@T", 1) > 0 ? 'I' : 'F';
        OpenTopic('N', true);
        rd.cCurrentSection = 'N';
        // The text starts after the blank that follows NOTE; a single character
        // there is not taken.
        if (strlen(line) >= (size_t)notePos + 7)
            WriteNoteLine('R', line + notePos + 5, kNoteLineRecord, true);
    }
    if (instr(words, "SOUR", 1) >= 0 && !fRepeatedRecord(kKindSource, line)) {
        rd.lCurrentSource = rd.lOpenSource = LineRecordNumber(kKindSource, line);
        rd.lOpenSourceRecno = 0;
        rd.fSourceRestricted = false;
        rd.cCurrentSection = 'S';
    }
    if (IsRepositoryRecordLine(line) && !fRepeatedRecord(kKindRepository, line)) {
        rd.repo = repository{};
        rd.repo.repono = LineRecordNumber(kKindRepository, line);
        rd.fInAddress = rd.fAddressLines = false;
        rd.cCurrentSection = 'R';
    }
    if (IsMultimediaRecordLine(line) && !fRepeatedRecord(kKindMultimedia, line)) {
        rd.lCurrentMultimedia = LineRecordNumber(kKindMultimedia, line);
        rd.media = {};
        rd.media.photono = rd.lCurrentMultimedia;
        rd.iFileLevel = -1;
        rd.cCurrentSection = 'O';
    }
}

// A further piece of a line too long for the buffer: it completes the NAME that
// was taken (a long name in letters outside Windows ANSI finds its surname
// here), or goes on with the note line written, as a CONC line would.
void ContinuedLine() {
    if (rd.cContinued == 'N') {
        // The head takes whole pieces while they fit; past it the last two pieces
        // are kept, so that a name of any length still ends with its surname.
        if (!rd.fNameTail &&
            strlen(rd.strLongName) + strlen(rd.strTextline) < sizeof rd.strLongName) {
            TextAppend(rd.strLongName, rd.strTextline);
        } else {
            if (rd.fNameTail) TextCopy(rd.aNameTail[0], rd.aNameTail[1]);
            TextCopy(rd.aNameTail[1], rd.strTextline);
            rd.fNameTail = true;
        }
        std::string whole = rd.strLongName;
        if (rd.fNameTail) whole = whole + " " + rd.aNameTail[0] + rd.aNameTail[1];
        rd.indv.name[0] = '\0';
        TakeName(whole.c_str());
    } else if (rd.cContinued == 'T' && rd.strTextline[0]) {
        WriteNoteLine(rd.cNoteStore, rd.strTextline, TAG_CONC, rd.cNoteStore == 'R');
    }
}

// One line of the file; answers RC_LONG_TAGS when the file uses long tag names.
int16_t ProcessLine() {
    if (PrepareLine() != RC_OK) return RC_LONG_TAGS;
    if (rd.fContinuation) {
        ContinuedLine();
        return RC_OK;
    }
    rd.cContinued = ' ';
    ++rd.lLineNumber;

    if (rd.iTopicLevel >= rd.iLevel) {
        StoreOpenPhoto();
        CloseTopic();
        if (rd.cResumeTopic != ' ' && rd.cResumeTopic && rd.iLevel > rd.iResumeLevel) {
            rd.cCurrentTopic = rd.cResumeTopic;
            rd.iTopicLevel = rd.iResumeLevel;
        }
        rd.cResumeTopic = ' ';
    }

    if (rd.cCurrentSection == 'I' || rd.cCurrentSection == 'F') CloseEventCitations();
    if (places == 'Y') PlaceMapLine();
    if (rd.iLevel == 0) {
        RecordLine();
        return RC_OK;
    }
    rd.fLinesInRecord = true;
    if (rd.iLevel == 1 && rd.cCurrentSection == 'I') FinishName();
    if (rd.iLevel == 1) {
        bool fFamily = rd.cCurrentSection == 'F';
        rd.cEvent = !fFamily && rd.iTagType == TAG_BIRT                         ? 'B'
                    : !fFamily && rd.iTagType == TAG_DEAT                       ? 'D'
                    : fFamily && rd.iTagType == TAG_MARR                        ? 'M'
                    : !fFamily && rd.iTagType == TAG_NAME && !rd.fFirstNameRead ? 'N'
                                                                                : ' ';
        if (rd.cEvent == 'N') rd.fFirstNameRead = true;
        rd.fEventRestricted = false;
    }
    switch (rd.cCurrentSection) {
    case 'I':
    case 'F':
        if (rd.iLevel < 1) break;
        EventYearLine(rd.cCurrentSection == 'F');
        if (CitationLine()) break;
        if (facts == 'Y' && FactLine(rd.cCurrentSection == 'F')) break;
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
    case 'R':
        RepositoryLine();
        break;
    default:
        break;
    }
    return RC_OK;
}

} // namespace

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

namespace {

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

} // namespace reader

using namespace reader;

// Opens the GEDCOM file. One that is there but cannot be opened (too many open
// files, no permission, a folder) is named with its reason.
static bool OpenGedcom() {
    if (OpenGedcomFile(&gedcom, gedfile)) return true;
    if (errno != ENOENT && errno != ENOTDIR)
        LogError("Unable to open %s: %s.", gedfile, strFileError(errno));
    return false;
}

// A GEDCOM file starts with a record line: level 0, a blank, the rest. A picture,
// a page or random bytes given as the GEDCOM file do not.
static bool fRecordLine(const char *line) {
    return line[0] == '0' && line[1] == ' ';
}

int16_t ReadGedcom() {
    rd = ReaderState{};
    rd.cCurrentSection = rd.cCurrentTopic = rd.noteown = ' ';
    rd.iUtf8Bytes = -1;
    rd.iCharacterSetType = kCharsetNone;
    rd.iFactLevel = kNoFactLevel;
    ResetSourceNumbering();
    ResetRecordCounts();
    lRepeatedRecords = 0;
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
    if (places == 'Y' && !OpenPlaceMaps()) {
        CloseGedcomFile(&gedcom);
        return RC_WORK_FILE_FAILED;
    }

    long lines = 0;
    struct stat st;
    long size = fstat(gedcom.fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
    bool fFirstLine = true;
    try {
        while (NextLine()) {
            if (++lines % kProgressLines == 0) ReportReading("Reading", lines, size);
            if (ProcessLine() != RC_OK) {
                ClosePlaceMaps();
                CloseGedcomFile(&gedcom);
                return RC_LONG_TAGS;
            }
            if (fFirstLine && rd.strTextline[0]) {
                fFirstLine = false;
                if (!fRecordLine(rd.strTextline)) {
                    ClosePlaceMaps();
                    CloseGedcomFile(&gedcom);
                    // A picture or a page chosen by mistake ends the run before anything in
                    // "html" is touched, as a file that holds no people does.
                    return RefuseGedcomFile("is not a GEDCOM file");
                }
            }
        }
    } catch (...) { // out of memory: the run ends, the file is not left open
        ClosePlaceMaps();
        CloseGedcomFile(&gedcom);
        throw;
    }
    CloseGedcomFile(&gedcom);
    if (!ClosePlaceMaps()) return RC_WORK_FILE_FAILED;
    ReportProgress("Reading", lines, lines);
    ResolvePhotoObjects();
    LogCounts();
    return RC_OK;
}
