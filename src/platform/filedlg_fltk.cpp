// The file-open dialog of the FLTK backend: Fl_Native_File_Chooser with FLTK's own
// chooser (not GTK's, so it behaves the same on every desktop). Paths are passed as
// the file system's bytes, unconverted.
#include <FL/Fl_Native_File_Chooser.H>
#include <cstring>

#include "platform/model.h"
#include "platform/widgets_fltk.h"

// "Gedcom Files(*.GED)" with "*.ged" becomes "Gedcom Files\t*.ged": FLTK adds the
// pattern to the description itself.
static std::string ChooserFilter(const char *pairs) {
    std::string out;
    for (const char *p = pairs; p && *p;) {
        std::string description = p;
        p += strlen(p) + 1;
        if (!*p) break;
        std::string pattern = p;
        p += strlen(p) + 1;
        size_t paren = description.find('(');
        if (paren != std::string::npos && paren > 0) description.erase(paren);
        while (!description.empty() && description.back() == ' ') description.pop_back();
        if (!out.empty()) out += '\n';
        out += AnsiToUtf8(description) + "\t" + pattern;
    }
    return out;
}

bool FltkOpenFile(const OPENFILENAME *ofn, std::string *path) {
    if (!OpenFltkDisplay()) return false;
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(ofn->lpstrTitle ? ofn->lpstrTitle : "Open");
    std::string filter = ChooserFilter(ofn->lpstrFilter);
    if (!filter.empty()) {
        chooser.filter(filter.c_str());
        if (ofn->nFilterIndex > 0) chooser.filter_value(static_cast<int>(ofn->nFilterIndex) - 1);
    }
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) chooser.directory(ofn->lpstrInitialDir);
    if (chooser.show() != 0) return false; // cancelled, or the chooser failed
    const char *chosen = chooser.filename();
    if (!chosen || !*chosen) return false;
    *path = chosen;
    return true;
}
