// Note lines: those of individuals and families (a NOTE line with its CONC
// and CONT lines, or a pointer to a note record) and the lines of note records,
// each written to its note store as it is read.
#include <cctype>
#include <cstring>
#include <string>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

namespace {

// Where a reference the file split over a CONC line begins at the end of the
// line before ("&eac", "&#6", "&"): the position of its '&', or -1.
int SplitReferenceStart(const char *line) {
    size_t n = strlen(line);
    for (size_t k = n; k > 0 && n - k < 34; --k) {
        char c = line[k - 1];
        if (c == '&') return (int)(k - 1);
        if (!isalnum((unsigned char)c) && c != '#') return -1;
    }
    return -1;
}

// A CONC line that ends a reference the line before began: the reference is
// read whole, once, and stands at the start of this line (the line before,
// already stored, is written again without its start). Answers the text to store.
std::string JoinSplitReference(struct notes &before, int32_t recno, char store, const char *text) {
    int at = SplitReferenceStart(before.note);
    const char *semi = strchr(text, ';');
    if (at < 0 || !semi || semi - text > 33) return text;
    for (const char *p = text; p < semi; ++p)
        if (!isalnum((unsigned char)*p)) return text;
    std::string joined =
        std::string(before.note + at) + std::string(text, (size_t)(semi - text) + 1);
    if (CharacterReferenceLength(joined.c_str()) != joined.size()) return text;
    char decoded[kLineCapacity];
    TextCopy(decoded, joined.c_str());
    DecodeCharacterReferences(decoded, sizeof decoded);
    std::string rest = semi + 1;
    uint32_t cp;
    if (strcmp(decoded, "&") == 0 && StoredReferenceLength(("&" + rest).c_str(), &cp))
        TextCopy(decoded, "&#38;"); // an ampersand before "#digits;" stays one
    before.note[at] = '\0';
    if (store == 'I')
        WriteIndividualNoteRecord(before.noteno, recno, &before);
    else if (store == 'F')
        WriteFamilyNoteRecord(before.noteno, recno, &before);
    else
        WriteNoteRecordLine(before.noteno, recno, &before);
    return decoded + rest;
}

} // namespace

// Writes `text` as the next line of the current note in the store of `store`:
// 'I' individuals, 'F' families, 'R' note records. A line that starts a note, and
// every line of a note record, takes the current note number; a CONC or CONT
// inside a record keeps that of the line before. `recordno` is the note record
// that a pointer line names.
void WriteNoteLine(char store, const char *text, int16_t type, bool takesCurrentNote,
                   int32_t recordno) {
    bool fText = type != kNoteLinePointer && type != kNoteLineRestricted;
    if (fText) {
        rd.cContinued = 'T';
        rd.cNoteStore = store;
    }
    struct notes &rec = store == 'I' ? rd.inote : store == 'F' ? rd.fnote : rd.rnote;
    int32_t &written = store == 'I'   ? rd.lIndividualNoteRecsCount
                       : store == 'F' ? rd.lFamilyNoteRecsCount
                                      : rd.lRecordNoteRecsCount;
    std::string joined;
    if (type == kNoteLineConc && written > 0 && rec.noteno == rd.lCurrentNote &&
        rec.type != kNoteLinePointer && rec.type != kNoteLineRestricted) {
        joined = JoinSplitReference(rec, written, store, text);
        text = joined.c_str();
    }
    TextCopy(rd.strData, text);
    if (takesCurrentNote) rec.noteno = rd.lCurrentNote;
    rec.type = type;
    rec.recordno = recordno;
    TextCopy(rec.note, rd.strData);
    char counted = store == 'R' ? rd.noteown : store;
    if (fText) ++(counted == 'I' ? rd.lIndividualNoteLines : rd.lFamilyNoteLines);
    if (store == 'I') {
        WriteIndividualNoteRecord(rd.lCurrentNote, ++written, &rec);
    } else if (store == 'F') {
        WriteFamilyNoteRecord(rd.lCurrentNote, ++written, &rec);
    } else {
        WriteNoteRecordLine(rd.lCurrentNote, ++written, &rec);
    }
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

void NoteRecordLine() {
    if ((rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT) && notes == 'Y')
        WriteNoteLine('R', Value(), rd.iTagType, true);
    // The record's lines are written as they come: a line of its own marks them
    // all as shown nowhere, whether it comes before or after them.
    if (rd.iTagType == TAG_RESN && rd.iLevel == 1 && notes == 'Y' && fRestrictingResn(Value()))
        WriteNoteLine('R', "", kNoteLineRestricted, true);
}

} // namespace reader
