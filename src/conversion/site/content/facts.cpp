// The facts on the pages, with `facts` 'Y': the rows of a person's christening,
// burial, occupation and other facts, and of a family's divorce, engagement and
// other events, each with its footnote numbers; and the PAGEs cited for a name,
// birth, death or marriage. The facts are read from the record store one at a time.
#include <cstring>
#include <string>

#include "conversion/site/content/content.h"
#include "conversion/site/shown.h"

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

// One fact as a row: its label (an event's TYPE, else the label text of its
// kind), its value, date and place, and its citations numbered in their order.
EventRow FactRow(const fact &f, const FactKind &kind) {
    EventRow row;
    row.label = kind.label;
    if (strcmp(kind.tag, "EVEN") == 0 && f.type[0]) {
        row.label = f.type;
        row.fLabelFromGedcom = true;
    }
    row.value = f.value;
    row.date = f.date;
    row.place = f.place;
    if (sources == 'Y')
        for (int k = 0; k < kFactSources; ++k)
            if (fSourceShown(f.sourceno[k]))
                row.marks.push_back(getsource(f.sourceno[k], f.page[k]));
    return row;
}

std::vector<EventRow> FactRowsOf(FactReader read, int32_t owner) {
    std::vector<EventRow> rows;
    if (owner <= 0) return rows;
    for (int32_t line = 1;; ++line) {
        const fact *f = read(owner, line);
        if (!f) break;
        const FactKind *kind = FactKindOf(f->kind);
        if (kind) rows.push_back(FactRow(*f, *kind));
    }
    return rows;
}

} // namespace

CitedPages PersonCitedPages(int32_t person) {
    return CitedPagesOf(indvfact, person);
}
CitedPages FamilyCitedPages(int32_t fam) {
    return CitedPagesOf(famfact, fam);
}

std::vector<EventRow> PersonFactRows(int32_t person) {
    if (!fPersonFactsShown(person)) return {};
    return FactRowsOf(indvfact, person);
}
std::vector<EventRow> FamilyFactRows(int32_t fam) {
    if (!fFamilyFactsShown(fam)) return {};
    return FactRowsOf(famfact, fam);
}

std::string PersonFactLines(int32_t person, bool fBlankBefore) {
    return ClassicFactLines(PersonFactRows(person), fBlankBefore);
}
std::string FamilyFactLines(int32_t fam, bool fBlankBefore) {
    return ClassicFactLines(FamilyFactRows(fam), fBlankBefore);
}
