// The footnote table of the page being written: the citations it shows, in the
// order first cited. Family group pages and individual pages number their marks
// through FootnoteOf and list the table at the foot of the page. A footnote
// names its source (a source record, or the words of a citation given as text,
// which no source record's number can stand for); with `facts` or `sourcepages`
// 'Y' also the source's author and publication and the citation's PAGE and TEXT,
// and two citations of a source that differ in them are two footnotes.
#include "conversion/site/content/content.h"
#include "conversion/site/shown.h"

std::vector<Footnote> aFootnotes;

void ClearFootnotes() {
    aFootnotes.clear();
}

bool fCitationDetail() {
    return facts == 'Y' || sourcepages == 'Y';
}

static bool fSameFootnote(const Footnote &a, const Footnote &b) {
    if (a.sourceno != b.sourceno || a.words != b.words) return false;
    return !fCitationDetail() || (a.page == b.page && a.text == b.text);
}

int16_t FootnoteOf(const citation &c) {
    Footnote f;
    f.sourceno = c.sourceno;
    if (c.sourceno == 0) f.words = c.words;
    if (fCitationDetail()) {
        f.page = c.page;
        f.text = c.text;
    }
    for (size_t k = 0; k < aFootnotes.size(); ++k)
        if (fSameFootnote(aFootnotes[k], f)) return (int16_t)(k + 1);
    // A page cites at most the citations of the people it shows, each bounded
    // by its record; the numbers stay within what a mark can carry.
    if (aFootnotes.size() >= INT16_MAX) return INT16_MAX;
    aFootnotes.push_back(f);
    return (int16_t)aFootnotes.size();
}

int16_t getsource(int32_t num, const char *page) {
    citation c{};
    c.sourceno = num;
    TextCopy(c.page, page ? page : "");
    return FootnoteOf(c);
}

std::string strSourceTitle(int32_t sourceno) {
    const char *name = sourcename(sourceno);
    if (name[0]) return name;
    const char *author = sourceauthor(sourceno);
    return author[0] ? author : suntitledsource;
}

PageRef SourcePageOf(int32_t sourceno) {
    if (sourcepages != 'Y' || !fSourceShown(sourceno) || !fSourceStored(sourceno) ||
        sourcefromtext(sourceno) == 'Y')
        return kNoPage;
    return PageOf(kPageSource, sourceno);
}

namespace {

// What follows the source's name in a footnote (plain text).
std::vector<std::string> FootnoteDetails(const Footnote &f) {
    std::vector<std::string> parts;
    if (!fCitationDetail()) return parts;
    if (f.sourceno != 0) {
        // An untitled source is named by its author: not twice.
        if (sourcename(f.sourceno)[0] && sourceauthor(f.sourceno)[0])
            parts.push_back(sourceauthor(f.sourceno));
        if (sourcepubl(f.sourceno)[0]) parts.push_back(sourcepubl(f.sourceno));
    }
    if (!f.page.empty()) parts.push_back(f.page);
    if (!f.text.empty()) parts.push_back(f.text);
    return parts;
}

std::string FootnoteName(const Footnote &f) {
    if (f.sourceno != 0) return strSourceTitle(f.sourceno);
    return f.words.empty() ? std::string(suntitledsource) : f.words;
}

} // namespace

std::vector<Citation> PageCitations() {
    std::vector<Citation> out;
    if (sources != 'Y') return out;
    for (const Footnote &f : aFootnotes)
        out.push_back({FootnoteName(f), FootnoteDetails(f), f.sourceno, fCitationDetail(),
                       SourcePageOf(f.sourceno)});
    return out;
}
