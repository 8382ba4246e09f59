// The citations on the pages: each citation line of what a row shows becomes
// a footnote of the page, in the order of the file. People and families are
// asked through the view of what may be shown, sources through fSourceShown.
#include <algorithm>

#include "conversion/site/content/content.h"
#include "conversion/site/shown.h"

namespace {

using CitationReader = const citation *(*)(int32_t owner, int32_t line);

std::vector<int16_t> MarksOf(CitationReader read, int32_t owner, int16_t of, int32_t factline) {
    std::vector<int16_t> marks;
    if (sources != 'Y' || owner <= 0) return marks;
    for (int32_t line = 1;; ++line) {
        const citation *c = read(owner, line);
        if (!c) break;
        if (c->of != of || (of == kCitedFact && c->factline != factline)) continue;
        if (c->sourceno != 0 && !fSourceShown(c->sourceno)) continue;
        // Two citations that read the same on the page are one mark.
        int16_t n = FootnoteOf(*c);
        if (std::find(marks.begin(), marks.end(), n) == marks.end()) marks.push_back(n);
    }
    return marks;
}

} // namespace

std::vector<int16_t> PersonCitationMarks(int32_t person, int16_t of, int32_t factline) {
    if (person <= 0 || ShowPerson(person).fPrivate) return {};
    return MarksOf(indvcitation, person, of, factline);
}

std::vector<int16_t> FamilyCitationMarks(int32_t fam, int16_t of, int32_t factline) {
    if (fam <= 0) return {};
    const ShownFamily shown = ShowFamily(fam);
    if (shown.fPrivate || shown.r.fresn == 'Y') return {};
    return MarksOf(famcitation, fam, of, factline);
}
