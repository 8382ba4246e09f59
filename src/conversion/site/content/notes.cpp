// The content of the note pages: one page per individual note and one per
// family note, each linking back to the page where its individual or family is
// shown, and showing the note records the individual or family points at. Run
// after the family group pages when notes are published.
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

// The note lines that a line naming a note record stands for: that record's,
// unless a RESN restricts the record.
static bool RecordHasLines(int32_t recordno) {
    struct notes line;
    int32_t k = 1;
    for (; readnoteline(kRecordNotes, recordno, k, &line); ++k)
        if (line.type == kNoteLineRestricted) return false;
    return k > 1;
}

// The note's lines as runs: NOTE (52) and CONT (54) lines begin a run, CONC and
// other lines follow the text before them directly. A line that names a note
// record stands for that record's lines, begun like a NOTE line; one whose
// record has none (or is missing) stands for nothing. With a `limit`, the
// reading stops, and nothing comes back, once the text (a shared record's too)
// grows past it.
static std::vector<std::string> NoteRuns(NoteStoreKind store, int32_t noteno,
                                         size_t limit = SIZE_MAX) {
    std::vector<std::string> runs(1);
    size_t length = 0;
    // A line's text onto the runs, a new run first for a NOTE or CONT line.
    auto add = [&](const struct notes &l) {
        if (l.type == kNoteLineNote || l.type == kNoteLineCont) runs.emplace_back();
        runs.back() += l.note;
        length += strlen(l.note);
        return length <= limit;
    };
    struct notes line;
    for (int32_t k = 1; readnoteline(store, noteno, k, &line); ++k) {
        if (line.type == kNoteLinePointer) {
            if (!RecordHasLines(line.recordno)) continue;
            runs.emplace_back();
            struct notes shared;
            for (int32_t j = 1; readnoteline(kRecordNotes, line.recordno, j, &shared); ++j)
                if (!add(shared)) return {};
            continue;
        }
        if (!add(line)) return {};
    }
    return runs;
}

// Whether runs read in full are a short note's.
static bool fShortRuns(const std::vector<std::string> &runs) {
    size_t length = 0;
    for (const std::string &r : runs) length += r.size();
    return length <= kShortNote;
}

std::vector<std::string> ShortNoteRuns(NoteStoreKind store, int32_t noteno) {
    if (!fNoteShown(store, noteno)) return {};
    return NoteRuns(store, noteno, kShortNote);
}

namespace {

int16_t WriteNotePage(const NoteContent &c) {
    return Frame().note(c);
}

int16_t WriteIndividualNotePage(int32_t i, int32_t noteno) {
    NoteContent c;
    c.kind = kPageIndividualNotes;
    c.noteno = noteno;
    c.owner = format_name(ShownNameOf(i));
    // An individual page it links to is written by the names pages, later in the run.
    c.ownerPage = LandingPage(i);
    c.runs = NoteRuns(kIndividualNotes, noteno);
    c.fShort = fShortRuns(c.runs);
    c.structuredData = IndividualStructuredData(i);
    return WriteNotePage(c);
}

int16_t WriteFamilyNotePage(int32_t f, int32_t noteno) {
    NoteContent c;
    c.kind = kPageFamilyNotes;
    c.noteno = noteno;
    c.owner = strFamilyPageTitle(famhusb(f), famwife(f));
    c.ownerPage = PageOf(kPageFamily, f);
    c.runs = NoteRuns(kFamilyNotes, noteno);
    c.fShort = fShortRuns(c.runs);
    c.structuredData = FamilyStructuredData(f);
    return WriteNotePage(c);
}

} // namespace

bool fNoteShown(NoteStoreKind store, int32_t noteno) {
    if (noteno == 0) return false;
    struct notes line;
    for (int32_t k = 1; readnoteline(store, noteno, k, &line); ++k)
        if (line.type != kNoteLinePointer || RecordHasLines(line.recordno)) return true;
    return false;
}

int16_t BuildIndividualNotes() {
    long done = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        int32_t noteno = ShowPerson(i).r.noteno;
        if (!fNoteShown(kIndividualNotes, noteno)) continue;
        int16_t rc = WriteIndividualNotePage(i, noteno);
        if (rc != RC_OK) return rc;
        if (++done % 100 == 0) ReportProgress("Individual note pages", done);
    }
    ReportProgress("Individual note pages", done);
    return RC_OK;
}

int16_t BuildFamilyNotes() {
    long done = 0;
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        int32_t f = readfamrec(h);
        if (f == 0) continue;
        int32_t noteno = ShowFamily(f).r.noteno;
        if (!fNoteShown(kFamilyNotes, noteno)) continue;
        int16_t rc = WriteFamilyNotePage(f, noteno);
        if (rc != RC_OK) return rc;
        if (++done % 100 == 0) ReportProgress("Family note pages", done);
    }
    ReportProgress("Family note pages", done);
    return RC_OK;
}
