// The note pages: one page per individual note and one per family note, each
// linking back to the page where its individual or family is shown, and showing
// the note records the individual or family points at. Run after the family
// group pages when notes are published.
#include <string>

#include "conversion/site/site.h"

// The note lines that a line naming a note record stands for: that record's.
static bool RecordHasLines(int32_t recordno) {
    struct notes first;
    return readnoteline(kRecordNotes, recordno, 1, &first);
}

namespace {

// The note's lines: NOTE (52) and CONT (54) lines begin with a break, CONC and
// other lines follow the text before them directly. A line that names a note
// record stands for that record's lines, begun with a break like a NOTE line;
// one whose record has none (or is missing) stands for nothing. Text that runs
// on is escaped as one piece, so a reference split over two lines stays whole.
void WriteNoteLines(FILE *fp, NoteStoreKind store, int32_t noteno) {
    std::string run;
    auto Break = [&] {
        fputs(HtmlText(run.c_str()).c_str(), fp);
        run.clear();
        fputs("<BR>\n", fp);
    };
    struct notes line;
    for (int32_t k = 1; readnoteline(store, noteno, k, &line); ++k) {
        if (line.type == kNoteLinePointer) {
            if (!RecordHasLines(line.recordno)) continue;
            Break();
            struct notes shared;
            for (int32_t j = 1; readnoteline(kRecordNotes, line.recordno, j, &shared); ++j) {
                if (shared.type == kNoteLineNote || shared.type == kNoteLineCont) Break();
                run += shared.note;
            }
            continue;
        }
        if (line.type == kNoteLineNote || line.type == kNoteLineCont) Break();
        run += line.note;
    }
    fputs(HtmlText(run.c_str()).c_str(), fp);
}

void WriteNoteHeader(FILE *fp, const std::string &link, const std::string &shown) {
    fprintf(fp, "<CENTER><B>%s <A HREF=\"%s\">%s</A></B></CENTER>\n", snotesfor,
            HtmlText(link.c_str()).c_str(), shown.c_str());
    fputs("<HR NOSHADE SIZE=3>\n", fp);
}

// The one note page writer: note `noteno` of `store` on its page of `kind`,
// titled and headed by `shown` (markup), its header linking to `link`, the page
// that shows the note's owner.
int16_t WriteNotePage(PageKindId kind, NoteStoreKind store, int32_t noteno,
                      const std::string &shown, const std::string &link) {
    FILE *fp = OpenPage(kind, noteno, ("Notes for " + shown).c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteNoteHeader(fp, link, shown);
    WriteNoteLines(fp, store, noteno);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, 'Y', "../");
}

int16_t WriteIndividualNotePage(int32_t i, int32_t noteno) {
    // An individual page it links to is written by the names pages, later in the run.
    return WriteNotePage(kPageIndividualNotes, kIndividualNotes, noteno,
                         HtmlText(format_name(ShownNameOf(i))),
                         strLandingLink(i, kPageIndividualNotes));
}

int16_t WriteFamilyNotePage(int32_t f, int32_t noteno) {
    return WriteNotePage(kPageFamilyNotes, kFamilyNotes, noteno,
                         HtmlText(strFamilyPageTitle(famhusb(f), famwife(f))),
                         strPageLink(kPageFamily, f, kPageFamilyNotes));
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
    Log(">BuildIndividualNotes");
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
    Log("<BuildIndividualNotes");
    return RC_OK;
}

int16_t BuildFamilyNotes() {
    Log(">BuildFamilyNotes");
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
    Log("<BuildFamilyNotes");
    return RC_OK;
}
