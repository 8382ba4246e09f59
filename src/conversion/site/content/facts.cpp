// The facts on the pages, with `facts` 'Y': the rows of a person's christening,
// burial, occupation and other facts, and of a family's divorce, engagement and
// other events, each with the footnote numbers of its citations. The facts are
// read from the record store one at a time.
#include <cstring>
#include <string>

#include "conversion/site/content/content.h"
#include "conversion/site/places.h"
#include "conversion/site/shown.h"

namespace {

// The details of fact f after its date and place; `fTypeShown`: its TYPE is
// already its label.
void AddDetails(std::vector<std::string> &details, const fact &f, bool fTypeShown) {
    if (f.type[0] && !fTypeShown) details.push_back(f.type);
    if (f.cause[0]) details.push_back(std::string(scause) + ": " + f.cause);
    if (f.age[0]) details.push_back(std::string(saged) + " " + f.age);
    if (f.agency[0]) details.push_back(std::string(sagency) + ": " + f.agency);
}

using FactReader = const fact *(*)(int32_t owner, int32_t line);
using MarksReader = std::vector<int16_t> (*)(int32_t owner, int16_t of, int32_t factline);

// One fact as a row: its label (an event's TYPE, else the label text of its
// kind), its value, date and place, and its citations numbered in their order.
EventRow FactRow(const fact &f, const FactKind &kind, MarksReader marks, int32_t line) {
    EventRow row;
    row.fRecorded = true; // a fact line is there however little it says ("1 DIV Y")
    row.label = kind.label;
    if ((strcmp(kind.tag, "EVEN") == 0 || strcmp(kind.tag, "FACT") == 0) && f.type[0]) {
        row.label = f.type;
        row.fLabelFromGedcom = true;
    }
    AddDetails(row.details, f, row.fLabelFromGedcom);
    row.value = f.value;
    row.date = f.date;
    row.place = f.place;
    row.placePage = PlacePage(f.place);
    row.marks = marks(f.ownerno, kCitedFact, line);
    return row;
}

std::vector<EventRow> FactRowsOf(FactReader read, MarksReader marks, int32_t owner) {
    std::vector<EventRow> rows;
    if (owner <= 0) return rows;
    for (int32_t line = 1;; ++line) {
        const fact *f = read(owner, line);
        if (!f) break;
        const FactKind *kind = FactKindOf(f->kind);
        if (kind) rows.push_back(FactRow(*f, *kind, marks, line));
    }
    return rows;
}

// The details line of kind `kind` of the owner, added to `row`.
void AddEventDetails(EventRow &row, FactReader read, int32_t owner, int16_t kind) {
    for (int32_t line = 1; owner > 0; ++line) {
        const fact *f = read(owner, line);
        if (!f) break;
        if (f->kind != kind) continue;
        if (f->value[0]) row.details.push_back(f->value);
        AddDetails(row.details, *f, false);
        return;
    }
}

} // namespace

void AddPersonEventDetails(EventRow &row, int32_t person, int16_t kind) {
    if (fPersonFactsShown(person)) AddEventDetails(row, indvfact, person, kind);
}
void AddFamilyEventDetails(EventRow &row, int32_t fam) {
    if (fFamilyFactsShown(fam)) AddEventDetails(row, famfact, fam, kFactMarriageDetails);
}

std::vector<EventRow> PersonFactRows(int32_t person) {
    if (!fPersonFactsShown(person)) return {};
    return FactRowsOf(indvfact, PersonCitationMarks, person);
}
std::vector<EventRow> FamilyFactRows(int32_t fam) {
    if (!fFamilyFactsShown(fam)) return {};
    return FactRowsOf(famfact, FamilyCitationMarks, fam);
}

std::string PersonFactLines(int32_t person, bool fBlankBefore) {
    return ClassicFactLines(PersonFactRows(person), fBlankBefore);
}
std::string FamilyFactLines(int32_t fam, bool fBlankBefore) {
    return ClassicFactLines(FamilyFactRows(fam), fBlankBefore);
}
