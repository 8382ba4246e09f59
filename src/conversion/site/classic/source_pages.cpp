// The classic source page and sources index (SOURCEPAGES=Y), in the layout of
// the family group pages: one preformatted block, written from their models
// (content/source_pages.cpp).
#include <string>

#include "conversion/site/content/content.h"

namespace {

// Writes the source page, the sources index and the repository page, each as one PRE block in
// which every newline is a visible line break. Link builds the anchors for all three; it escapes
// the address but not the text, so callers pass text that is already escaped or is a plain number.
// Optional fields are tested one by one, and an empty one leaves neither a label nor a blank line.
// Headings for notes, citations and sources appear only when their lists have entries.
std::string Link(PageRef self, PageRef to, const std::string &text) {
    return "<A HREF=\"" + HtmlText(strHref(self, to).c_str()) + "\">" + text + "</A>";
}

} // namespace

int16_t WriteClassicSourcePage(const SourceContent &c) {
    const PageRef self = PageOf(kPageSource, c.sourceno);
    const std::string title = HtmlText(c.title.c_str());
    FILE *fp = OpenPage(kPageSource, c.sourceno, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<PRE>\n<HR NOSHADE SIZE=3><B>%s</B>\n<HR NOSHADE SIZE=3>", title.c_str());
    if (!c.author.empty()) fprintf(fp, "%s: %s\n", sauthor, HtmlText(c.author.c_str()).c_str());
    if (!c.publ.empty()) fprintf(fp, "%s: %s\n", spublication, HtmlText(c.publ.c_str()).c_str());
    if (!c.text.empty()) fprintf(fp, "%s: %s\n", stext, HtmlText(c.text.c_str()).c_str());
    for (const SourceContent::Repository &r : c.repositories)
        fprintf(fp, "%s: %s\n", srepository, Link(self, r.page, HtmlText(r.name.c_str())).c_str());
    // The links are gathered first so that the label is printed only if there is a picture. Each
    // link brings a leading space, so slots 1 and 2 give " 1 2" right after the colon.
    std::string photoline;
    for (const PersonContent::Photo &ph : c.photos)
        photoline += " " + Link(self, PageOf(kPagePhoto, ph.photo), std::to_string(ph.slot));
    if (!photoline.empty()) fprintf(fp, "%s:%s\n", sphotos, photoline.c_str());
    if (!c.notes.empty()) {
        fprintf(fp, "<HR NOSHADE SIZE=1><B>%s</B>\n", snotes);
        for (const std::string &note : c.notes) fprintf(fp, "%s\n", HtmlText(note.c_str()).c_str());
    }
    if (!c.citedBy.empty()) {
        fprintf(fp, "<HR NOSHADE SIZE=1><B>%s</B>\n", scitedby);
        for (const SourceContent::CitedBy &by : c.citedBy) {
            // The optional parts follow the name with commas, as in "John Miller, entry 12, John
            // son of William Miller"; with neither part the line is the link alone.
            std::string line = Link(self, by.page, HtmlText(by.name.c_str()));
            if (!by.citedPage.empty()) line += ", " + HtmlText(by.citedPage.c_str());
            if (!by.text.empty()) line += ", " + HtmlText(by.text.c_str());
            fprintf(fp, "%s\n", line.c_str());
        }
    }
    fputs("<HR NOSHADE SIZE=1></PRE>\n", fp);
    return ClosePage(fp, self);
}

int16_t WriteClassicSourcesIndex(const SourcesIndexContent &c) {
    const PageRef self = PageOf(kPageSources);
    FILE *fp = OpenPage(kPageSources, 0, HtmlText(sallsources).c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<PRE>\n<B>%s</B>\n", sallsources);
    // The result is kept and not returned at once, because the file must still be finished and
    // closed. An error from the list then wins over the result of ClosePage.
    int16_t rc = c.forEach([&](const SourceEntry &e) -> int16_t {
        fprintf(fp, "%s\n", Link(self, e.page, HtmlText(e.title.c_str())).c_str());
        return RC_OK;
    });
    if (!c.repositories.empty()) fprintf(fp, "\n<B>%s</B>\n", srepositories);
    for (const SourceEntry &e : c.repositories)
        fprintf(fp, "%s\n", Link(self, e.page, HtmlText(e.title.c_str())).c_str());
    fputs("</PRE>\n", fp);
    int16_t closed = ClosePage(fp, self);
    return rc != RC_OK ? rc : closed;
}

int16_t WriteClassicRepositoryPage(const RepositoryContent &c) {
    const PageRef self = PageOf(kPageRepository, c.repono);
    const std::string name = HtmlText(c.name.c_str());
    FILE *fp = OpenPage(kPageRepository, c.repono, name.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<PRE>\n<HR NOSHADE SIZE=3><B>%s</B>\n<HR NOSHADE SIZE=3>", name.c_str());
    for (const std::string &line : {c.addr, c.phone, c.email})
        if (!line.empty()) fprintf(fp, "%s\n", HtmlText(line.c_str()).c_str());
    if (!c.www.empty()) {
        std::string www = HtmlText(c.www.c_str());
        // Only an address with fWeb set becomes a link; another, such as one beginning
        // "javascript:", stays plain text. The joined string lives until fprintf returns, so its
        // c_str is valid for the call.
        fprintf(fp, "%s\n",
                c.fWeb ? ("<A HREF=\"" + www + "\">" + www + "</A>").c_str() : www.c_str());
    }
    if (!c.sources.empty()) {
        fprintf(fp, "<HR NOSHADE SIZE=1><B>%s</B>\n", ssources);
        for (const SourceContent::Repository &s : c.sources)
            fprintf(fp, "%s\n", Link(self, s.page, HtmlText(s.name.c_str())).c_str());
    }
    fputs("<HR NOSHADE SIZE=1></PRE>\n", fp);
    return ClosePage(fp, self);
}
