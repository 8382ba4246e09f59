// The note pages: one page per individual note and one per family note, each
// linking back to the page where its individual or family is shown. Run after
// the family group pages when notes are published.
#include <string>

#include "conversion/site/site.h"

namespace {

using NoteText = const char *(*)(int32_t, int32_t);
using NoteType = int32_t (*)(int32_t, int32_t);

// The note's lines: NOTE (52) and CONT (54) lines begin with a break, CONC and
// other lines follow the text before them directly. Text that runs on is
// escaped as one piece, so a reference split over two lines stays whole.
void WriteNoteLines(FILE *fp, int32_t noteno, NoteText text, NoteType type) {
    std::string run;
    for (int32_t k = 1;; ++k) {
        const char *line = text(noteno, k);
        if (!line) break;
        std::string piece = line; // the next call replaces the line's area
        int32_t t = type(noteno, k);
        if (t == 52 || t == 54) {
            fputs(HtmlText(run.c_str()).c_str(), fp);
            run.clear();
            fputs("<BR>\n", fp);
        }
        run += piece;
    }
    fputs(HtmlText(run.c_str()).c_str(), fp);
}

void WriteNoteHeader(FILE *fp, const std::string &link, const std::string &shown) {
    fprintf(fp, "<CENTER><B>%s <A HREF=\"%s\">%s</A></B></CENTER>\n", snotesfor,
            HtmlText(link.c_str()).c_str(), shown.c_str());
    fputs("<HR NOSHADE SIZE=3>\n", fp);
}

int16_t WriteIndividualNotePage(int32_t i, int32_t noteno) {
    std::string shown = HtmlText(format_name(indvname(i)));
    FILE *fp =
        OpenPage("nti", strGenFilename("nti", noteno), "NTI", ("Notes for " + shown).c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    // An individual page it links to is written by the names pages, later in the run.
    std::string link = strLandingLink(i, "../fam", "../ind");
    WriteNoteHeader(fp, link, shown);
    WriteNoteLines(fp, noteno, inote, inotetype);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, 'Y', "../");
}

int16_t WriteFamilyNotePage(int32_t f, int32_t noteno) {
    std::string title = HtmlText(strFamilyPageTitle(famhusb(f), famwife(f)));
    FILE *fp =
        OpenPage("ntf", strGenFilename("ntf", noteno), "NTF", ("Notes for " + title).c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    WriteNoteHeader(fp, strSubdir("../fam", strGenFilename("fam", f)), title);
    WriteNoteLines(fp, noteno, fnote, fnotetype);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, 'Y', "../");
}

} // namespace

int16_t BuildIndividualNotes() {
    Log(">BuildIndividualNotes");
    long done = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        int32_t noteno = indvnoteno(i);
        if (noteno == 0) continue;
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
        int32_t noteno = famnoteno(f);
        if (noteno == 0) continue;
        int16_t rc = WriteFamilyNotePage(f, noteno);
        if (rc != RC_OK) return rc;
        if (++done % 100 == 0) ReportProgress("Family note pages", done);
    }
    ReportProgress("Family note pages", done);
    Log("<BuildFamilyNotes");
    return RC_OK;
}
