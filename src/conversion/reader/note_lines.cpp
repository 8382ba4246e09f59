// Note lines: those of individuals and families (a NOTE line with its CONC
// and CONT lines, or a pointer to a note record) and the lines of note records,
// each written to its note store as it is read.
#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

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
    TextCopy(rd.strData, text);
    struct notes &rec = store == 'I' ? rd.inote : store == 'F' ? rd.fnote : rd.rnote;
    if (takesCurrentNote) rec.noteno = rd.lCurrentNote;
    rec.type = type;
    rec.recordno = recordno;
    TextCopy(rec.note, rd.strData);
    char counted = store == 'R' ? rd.noteown : store;
    if (fText) ++(counted == 'I' ? rd.lIndividualNoteLines : rd.lFamilyNoteLines);
    if (store == 'I') {
        WriteIndividualNoteRecord(rd.lCurrentNote, ++rd.lIndividualNoteRecsCount, &rec);
    } else if (store == 'F') {
        WriteFamilyNoteRecord(rd.lCurrentNote, ++rd.lFamilyNoteRecsCount, &rec);
    } else {
        WriteNoteRecordLine(rd.lCurrentNote, ++rd.lRecordNoteRecsCount, &rec);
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
