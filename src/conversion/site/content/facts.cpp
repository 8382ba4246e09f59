// The facts on the pages, with `facts` 'Y': the lines of a person's christening,
// burial, occupation and other facts, and of a family's divorce, engagement and
// other events, in the aligned layout of the birth and death lines, each with
// its footnote marks; and the PAGEs cited for a name, birth, death or marriage.
// The lines are read from the record store one at a time.
#include <cstring>
#include <string>

#include "conversion/site/site.h"

namespace {

using FactReader = const fact *(*)(int32_t owner, int32_t line);

CitedPages CitedPagesOf(FactReader read, int32_t owner) {
    CitedPages pages;
    if (facts != 'Y' || owner <= 0) return pages;
    for (int32_t line = 1;; ++line) {
        const fact *f = read(owner, line);
        if (!f) break;
        switch (f->kind) {
        case FACT_NAME:
            pages.name = f->page[0];
            break;
        case FACT_BIRT:
            pages.birth = f->page[0];
            break;
        case FACT_DEAT:
            pages.death = f->page[0];
            break;
        case FACT_MARR:
            pages.marriage = f->page[0];
            break;
        default:
            break;
        }
    }
    return pages;
}

// The marks of a fact's citations, numbered in their order: the first with the
// blank in front that the role's birth mark has, the next after a comma, and a
// blank after the last.
std::string FactMarks(const fact &f, bool fBlankBefore) {
    std::string marks;
    if (sources != 'Y') return marks;
    for (int k = 0; k < kFactSources; ++k) {
        if (f.sourceno[k] == 0) continue;
        if (!marks.empty()) marks += ",";
        marks += strFootnoteMark(f.sourceno[k], marks.empty() && fBlankBefore, false, f.page[k]);
    }
    if (!marks.empty()) marks += " ";
    return marks;
}

// One fact as a line: its label (an event's TYPE, else the label text of its
// kind), its value before its date, its place and its marks.
std::string FactLine(const fact &f, const FactKind &kind, bool fBlankBefore) {
    std::string label = kind.label;
    if (strcmp(kind.tag, "EVEN") == 0 && f.type[0]) label = HtmlText(f.type);
    std::string what = f.value;
    if (!what.empty() && f.date[0]) what += " ";
    what += f.date;
    // A label wider than the 7 columns of Born and Died ("Christened") takes its
    // extra columns from the date's 17, so that "at:" stays under theirs; a value
    // wider than what is left keeps a blank before "at:" (DateAndPlaceLine).
    size_t labelWidth = ShownLength(label.c_str());
    size_t width = labelWidth <= 7 ? 17 : labelWidth - 7 >= 17 ? 0 : 17 - (labelWidth - 7);
    std::string marks = FactMarks(f, fBlankBefore);
    return DateAndPlaceLine(label.c_str(), what.c_str(), sat, f.place, marks.c_str(), width);
}

std::string FactLinesOf(FactReader read, int32_t owner, bool fBlankBefore) {
    std::string lines;
    if (owner <= 0) return lines;
    for (int32_t line = 1;; ++line) {
        const fact *f = read(owner, line);
        if (!f) break;
        const FactKind *kind = FactKindOf(f->kind);
        if (kind) lines += FactLine(*f, *kind, fBlankBefore);
    }
    return lines;
}

} // namespace

CitedPages PersonCitedPages(int32_t person) {
    return CitedPagesOf(indvfact, person);
}
CitedPages FamilyCitedPages(int32_t fam) {
    return CitedPagesOf(famfact, fam);
}

std::string PersonFactLines(int32_t person, bool fBlankBefore) {
    if (!fPersonFactsShown(person)) return std::string();
    return FactLinesOf(indvfact, person, fBlankBefore);
}
std::string FamilyFactLines(int32_t fam, bool fBlankBefore) {
    if (!fFamilyFactsShown(fam)) return std::string();
    return FactLinesOf(famfact, fam, fBlankBefore);
}
