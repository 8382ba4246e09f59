// The footnote table of the page being written: the sources it cites, in the
// order first cited. Family group pages and individual pages number their
// source marks through getsource and list the table at the foot of the page.
// With `facts` 'Y' a citation's PAGE is part of its footnote: the same source
// cited at two pages gets two footnotes.
#include "conversion/site/content/content.h"
#include "conversion/site/shown.h"

std::vector<int32_t> sour(100, 0);
// The PAGE of each footnote, beside `sour`; empty for a citation without one.
static std::vector<std::string> sourpage(100);

void ClearFootnotes() {
    sour.assign(100, 0);
    sourpage.assign(100, std::string());
}

int16_t getsource(int32_t num, const char *page) {
    if (!page) page = "";
    size_t k = 0;
    for (; k < sour.size() && sour[k] > 0; ++k)
        if (sour[k] == num && sourpage[k] == page) return (int16_t)(k + 1);
    // A page may cite more sources than the table first holds; it grows.
    if (k == sour.size()) {
        sour.push_back(num);
        sourpage.push_back(page);
    } else {
        sour[k] = num;
        sourpage[k] = page;
    }
    return (int16_t)(k + 1);
}

std::string strFootnoteMark(int32_t num, bool fBlankBefore, bool fBlankAfter, const char *page) {
    char mark[80];
    TextFormat(mark, sizeof mark, "%s<A HREF=\"#SRC\"><FONT SIZE=-1>%d</FONT></A>%s",
               fBlankBefore ? " " : "", (int)getsource(num, page), fBlankAfter ? " " : "");
    return mark;
}

std::string FootnotePage(size_t k) {
    return k < sourpage.size() ? sourpage[k] : std::string();
}

std::vector<Citation> PageCitations() {
    std::vector<Citation> out;
    if (sources != 'Y') return out;
    for (size_t k = 0; k < sour.size() && sour[k] > 0; ++k)
        out.push_back({sourcename(sour[k]), FootnotePage(k)});
    return out;
}
