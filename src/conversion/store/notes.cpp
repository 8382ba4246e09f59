// Note lines of individuals, families and note records, the line stores beneath them and
// beneath the facts (facts.cpp), and the uncached name read of the name sort.
// An owner's index slot points at its first line; the lines follow it one record
// after another, and a line belongs to the owner only if it says so.
#include "conversion/store/store_internal.h"

static LineStore aIndividualNotes = {WF_INOTE, WF_INOTEX, false, 0};
static LineStore aFamilyNotes = {WF_FNOTE, WF_FNOTEX, false, 0};
static LineStore aRecordNotes = {WF_RNOTE, WF_RNOTEX, false, 0};
// Each reader has its own static record: a text returned by one stays valid
// while the others are called.
static struct notes nInote, nFnote, nInotetype, nFnotetype;
static individual rIndvdatname;

void ResetNoteStores() {
    aIndividualNotes.fWritten = aFamilyNotes.fWritten = aRecordNotes.fWritten = false;
    aIndividualNotes.lastidxno = aFamilyNotes.lastidxno = aRecordNotes.lastidxno = 0;
    nInote = nFnote = nInotetype = nFnotetype = {};
    rIndvdatname = individual{};
}

void WriteStoreLine(LineStore &st, int32_t idxno, int32_t recno, const uint8_t *b, size_t size) {
    WriteDataRecord(st.dat, recno, b, size);
    if (!st.fWritten || idxno != st.lastidxno) {
        WriteIndexSlot(st.idx, idxno, recno);
        st.lastidxno = idxno;
        st.fWritten = true;
    }
}

bool ReadStoreLine(const LineStore &st, int32_t idxno, int32_t line, uint8_t *b, size_t size) {
    int32_t first = ReadIndexSlot(st.idx, idxno);
    int64_t recno = (int64_t)first + line - 1;
    if (first == 0 || line < 1 || recno > INT32_MAX) return false;
    return ReadDataRecord(st.dat, (int32_t)recno, b, size);
}

static void WriteNoteLine(LineStore &st, int32_t idxno, int32_t recno,
                          const struct notes *noterec) {
    uint8_t b[kNotesSize];
    EncodeNotes(noterec, b);
    WriteStoreLine(st, idxno, recno, b, sizeof b);
}

void WriteIndividualNoteRecord(int32_t idxno, int32_t recno, const struct notes *noterec) {
    WriteNoteLine(aIndividualNotes, idxno, recno, noterec);
}
void WriteFamilyNoteRecord(int32_t idxno, int32_t recno, const struct notes *noterec) {
    WriteNoteLine(aFamilyNotes, idxno, recno, noterec);
}
void WriteNoteRecordLine(int32_t idxno, int32_t recno, const struct notes *noterec) {
    WriteNoteLine(aRecordNotes, idxno, recno, noterec);
}

// Line `line` of note `noteno` into `out`; false when the note has no such line.
static bool ReadNoteLine(const LineStore &st, int32_t noteno, int32_t line, struct notes *out) {
    uint8_t b[kNotesSize];
    if (!ReadStoreLine(st, noteno, line, b, sizeof b)) return false;
    DecodeNotes(b, out);
    return out->noteno == noteno;
}

bool readnoteline(NoteStoreKind store, int32_t noteno, int32_t line, struct notes *out) {
    const LineStore &st = store == kIndividualNotes ? aIndividualNotes
                          : store == kFamilyNotes   ? aFamilyNotes
                                                    : aRecordNotes;
    struct notes rec;
    if (!ReadNoteLine(st, noteno, line, &rec)) return false;
    *out = rec;
    return true;
}

const char *inote(int32_t noteno, int32_t line) {
    return ReadNoteLine(aIndividualNotes, noteno, line, &nInote) ? nInote.note : nullptr;
}
const char *fnote(int32_t noteno, int32_t line) {
    return ReadNoteLine(aFamilyNotes, noteno, line, &nFnote) ? nFnote.note : nullptr;
}
int32_t inotetype(int32_t noteno, int32_t line) {
    return ReadNoteLine(aIndividualNotes, noteno, line, &nInotetype) ? nInotetype.type : 0;
}
int32_t fnotetype(int32_t noteno, int32_t line) {
    return ReadNoteLine(aFamilyNotes, noteno, line, &nFnotetype) ? nFnotetype.type : 0;
}

// The name sort asks for a name at every comparison: only the number and the name
// are read and decoded, once the last byte shows that the whole record is there
// (a record cut short by the end of the file is no record, as for readindvdat).
const char *indvdatname(int32_t recnum) {
    uint8_t b[IndividualAt::head], last;
    int64_t at = ((int64_t)recnum - 1) * kIndividualSize;
    if (recnum >= 1 && ReadWorkFile(WF_INDV, at + kIndividualSize - 1, &last, 1) &&
        ReadWorkFile(WF_INDV, at, b, sizeof b))
        DecodeIndividualHead(b, &rIndvdatname);
    else
        rIndvdatname = individual{};
    return rIndvdatname.name;
}
