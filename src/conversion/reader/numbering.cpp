// The first pass over the GEDCOM file: every identifier into the map of
// record numbers, so that the second pass knows each record's number at its
// first mention.
#include <sys/stat.h>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

namespace {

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
        if (IsRepositoryRecordLine(line)) NoteLineIdentifier(kKindRepository);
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
    case TAG_REPO:
        if (PointerValue()) NoteLineIdentifier(kKindRepository);
        break;
    default:
        break;
    }
}

} // namespace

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

} // namespace reader
