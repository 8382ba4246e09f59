// The modern note page: a heading naming the note's owner with a link to the
// owner's page, and the note's text with its markup kept through the
// allow-list, written from the page's content model (content/notes.cpp).
#include <string>

#include "conversion/site/modern/modern.h"

std::string ModernNote(const std::vector<std::string> &runs) {
    std::string text;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) text += "\n";
        text += runs[k];
    }
    // The first line of a note begins a run of its own: no break before it.
    size_t b = text.find_first_not_of('\n');
    text = b == std::string::npos ? "" : text.substr(b);
    return "<div class=\"note\">\n" + NoteMarkup(text) + "\n</div>\n";
}

int16_t WriteModernNotePage(const NoteContent &c) {
    if (c.fShort) return RC_OK; // its owner's pages show it
    ModernPage page;
    std::string owner = IsolatedText(ShownNameOr(c.owner));
    page.title = std::string(snotesfor) + " " + owner;
    page.description = page.title;
    page.structuredData = c.structuredData;
    FILE *fp = OpenModernPage(PageOf(c.kind, c.noteno), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s <a href=\"%s\">%s</a></h1>\n", HtmlUtf8(snotesfor).c_str(),
            ModernLink(page, c.ownerPage).c_str(), HtmlUtf8(owner).c_str());
    fputs(ModernNote(c.runs).c_str(), fp);
    return CloseModernPage(fp, page);
}
