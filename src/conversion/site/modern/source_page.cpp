// The modern source page and sources index (SOURCEPAGES=Y): the source's name as
// the heading, its author and publication as rows, and the people and families
// that cite it, each with the page and text of the citation; the index as a
// list of links. Written from their models (content/source_pages.cpp).
#include <string>

#include "conversion/site/content/content.h"
#include "conversion/site/modern/modern.h"

// Each block below the heading is written only when the model has data for it, so a source with
// nothing but a title gives a page of its heading alone. Title and description are set first
// because OpenModernPage takes them with the page.
int16_t WriteModernSourcePage(const SourceContent &c) {
    ModernPage page;
    page.title = c.title;
    // The comma belongs to the author: "Parish register" by "County Office" gives "Parish
    // register, County Office", and without an author the title stands alone.
    page.description = c.title + (c.author.empty() ? "" : ", " + c.author);
    FILE *fp = OpenModernPage(PageOf(kPageSource, c.sourceno), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(c.title).c_str());
    // This test names every kind of row written inside, so the list is never opened empty; a new
    // kind of row has to be added here too.
    if (!c.author.empty() || !c.publ.empty() || !c.text.empty() || !c.repositories.empty()) {
        fputs("<dl class=\"events\">\n", fp);
        if (!c.author.empty())
            fprintf(fp, "<div><dt>%s</dt><dd>%s</dd></div>\n", HtmlUtf8(sauthor).c_str(),
                    HtmlUtf8(c.author).c_str());
        if (!c.publ.empty())
            fprintf(fp, "<div><dt>%s</dt><dd>%s</dd></div>\n", HtmlUtf8(spublication).c_str(),
                    HtmlUtf8(c.publ).c_str());
        if (!c.text.empty())
            fprintf(fp, "<div><dt>%s</dt><dd>%s</dd></div>\n", HtmlUtf8(stext).c_str(),
                    HtmlUtf8(c.text).c_str());
        for (const SourceContent::Repository &r : c.repositories)
            fprintf(fp, "<div><dt>%s</dt><dd><a href=\"%s\">%s</a></dd></div>\n",
                    HtmlUtf8(srepository).c_str(), ModernLink(page, r.page).c_str(),
                    HtmlUtf8(r.name).c_str());
        fputs("</dl>\n", fp);
    }
    if (!c.photos.empty()) {
        // Each link brings its own leading space, so slots 1 and 2 follow the label's colon as ":
        // 1 2". The slot is only the text shown; the address comes from the photo number.
        std::string list;
        for (const PersonContent::Photo &ph : c.photos)
            list += " <a href=\"" + ModernLink(page, PageOf(kPagePhoto, ph.photo)) + "\">" +
                    std::to_string(ph.slot) + "</a>";
        WriteModernList(fp, "links", {HtmlUtf8(ModernLabel(sphotos)) + ":" + list});
    }
    if (!c.notes.empty()) {
        fprintf(fp, "<section>\n<h2>%s</h2>\n", HtmlUtf8(ModernLabel(snotes)).c_str());
        for (const std::string &note : c.notes) fprintf(fp, "<p>%s</p>\n", HtmlUtf8(note).c_str());
        fputs("</section>\n", fp);
    }
    if (!c.citedBy.empty()) {
        fprintf(fp, "<section>\n<h2>%s</h2>\n<ul class=\"links\">\n", HtmlUtf8(scitedby).c_str());
        for (const SourceContent::CitedBy &by : c.citedBy) {
            // The item is built as finished markup, each part escaped as it is added. Page and
            // text bring their own comma, so a citation with page "p. 12" and no text ends in ",
            // p. 12".
            std::string item = "<a href=\"" + ModernLink(page, by.page) + "\">" +
                               HtmlUtf8(ShownNameOr(by.name)) + "</a>";
            if (!by.citedPage.empty()) item += ", " + HtmlUtf8(by.citedPage);
            if (!by.text.empty()) item += ", " + HtmlUtf8(by.text);
            fprintf(fp, "<li>%s</li>\n", item.c_str());
        }
        fputs("</ul>\n</section>\n", fp);
    }
    return CloseModernPage(fp, page);
}

int16_t WriteModernSourcesIndex(const SourcesIndexContent &c) {
    ModernPage page;
    page.title = sallsources;
    FILE *fp = OpenModernPage(PageOf(kPageSources), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n<ul class=\"index\">\n", HtmlUtf8(sallsources).c_str());
    // The callback returns RC_OK for every entry, so any other value in rc comes from forEach
    // itself.
    int16_t rc = c.forEach([&](const SourceEntry &e) -> int16_t {
        fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", ModernLink(page, e.page).c_str(),
                HtmlUtf8(e.title).c_str());
        return RC_OK;
    });
    fputs("</ul>\n", fp);
    // The heading and list open under the same condition that closes the list after the loop; the
    // two must stay alike.
    if (!c.repositories.empty())
        fprintf(fp, "<h2>%s</h2>\n<ul class=\"index\">\n", HtmlUtf8(srepositories).c_str());
    for (const SourceEntry &e : c.repositories)
        fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", ModernLink(page, e.page).c_str(),
                HtmlUtf8(e.title).c_str());
    if (!c.repositories.empty()) fputs("</ul>\n", fp);
    // The page is closed before rc is looked at, so a failed listing still leaves no open file;
    // its error then goes before the result of closing.
    int16_t closed = CloseModernPage(fp, page);
    return rc != RC_OK ? rc : closed;
}

int16_t WriteModernRepositoryPage(const RepositoryContent &c) {
    ModernPage page;
    page.title = c.name;
    FILE *fp = OpenModernPage(PageOf(kPageRepository, c.repono), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n", HtmlUtf8(c.name).c_str());
    // Lines are escaped on the way in, since the web address may add a link that must not be
    // escaped again when they are joined.
    std::vector<std::string> lines;
    for (const std::string &line : {c.addr, c.phone, c.email})
        if (!line.empty()) lines.push_back(HtmlUtf8(line));
    if (!c.www.empty()) {
        std::string www = HtmlUtf8(c.www);
        // Only an address flagged fWeb becomes a link; any other stays plain text.
        lines.push_back(c.fWeb ? "<a href=\"" + www + "\">" + www + "</a>" : www);
    }
    if (!lines.empty()) {
        fputs("<address>", fp);
        // The break goes before every line but the first, so three lines get two breaks.
        for (size_t k = 0; k < lines.size(); ++k)
            fprintf(fp, "%s%s", k ? "<br>\n" : "", lines[k].c_str());
        fputs("</address>\n", fp);
    }
    if (!c.sources.empty()) {
        fprintf(fp, "<section>\n<h2>%s</h2>\n<ul class=\"links\">\n",
                HtmlUtf8(ModernLabel(ssources)).c_str());
        // The Repository type serves here as a plain pair of page and name, holding a source.
        for (const SourceContent::Repository &s : c.sources)
            fprintf(fp, "<li><a href=\"%s\">%s</a></li>\n", ModernLink(page, s.page).c_str(),
                    HtmlUtf8(s.name).c_str());
        fputs("</ul>\n</section>\n", fp);
    }
    return CloseModernPage(fp, page);
}
