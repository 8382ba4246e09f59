// Citations of individuals and families (with `sources` 'Y'): every SOUR line of
// a name, birth, death, marriage or fact becomes a citation line of its owner,
// in the order of the file, with its PAGE and its TEXT (directly below it or
// under its DATA); each continuation line (CONC, CONT) joins the value of the
// line it stands under and nothing else, so the lines of a _FOOT or a NOTE never
// run into the page. A citation waits until what it cites is closed: a RESN
// under that event or fact keeps it, as the event, off the store.
#include <cstring>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

namespace {

void Append(char *to, size_t cap, const char *value, bool fNewLine) {
    if (fNewLine && to[0]) TextAppend(to, cap, " ");
    TextAppend(to, cap, value);
}

// The field a continuation line at rd.iCiteFieldLevel + 1 joins.
char *FieldText(size_t *cap) {
    citation &c = rd.wcite;
    switch (rd.cCiteField) {
    case 'W':
        *cap = sizeof c.words;
        return c.words;
    case 'P':
        *cap = sizeof c.page;
        return c.page;
    case 'T':
        *cap = sizeof c.text;
        return c.text;
    default:
        return nullptr;
    }
}

void Keep(std::vector<citation> &list, const citation &c) {
    // A structure cited more often than this keeps its first citations.
    if (list.size() < kCitationsPerStructure) list.push_back(c);
}

void CloseCitation() {
    if (!rd.fCiteOpen) return;
    rd.fCiteOpen = false;
    Keep(rd.wcite.of == kCitedFact ? rd.aFactCitations : rd.aEventCitations, rd.wcite);
}

void WriteCitation(const citation &c) {
    if (rd.cCurrentSection == 'I')
        WriteIndividualCitation(c.ownerno, ++rd.lIndividualCitationRecs, &c);
    else
        WriteFamilyCitation(c.ownerno, ++rd.lFamilyCitationRecs, &c);
}

// What a SOUR line of the current record cites, by the rules that give the
// record its birth, death, marriage and name: 0 for nothing shown.
int16_t CitedByLine() {
    if (facts == 'Y' && rd.fFactOpen && !rd.fFactDetailsOnly && rd.iLevel > rd.iFactLevel)
        return kCitedFact;
    if (rd.cCurrentSection == 'F')
        return rd.cEvent == 'M' ? FACT_MARR : rd.iLevel == 1 ? kCitedRecord : 0;
    if (rd.cEvent == 'B') return FACT_BIRT;
    if (rd.cEvent == 'D') return FACT_DEAT;
    if (rd.iLevel == 1 || rd.cEvent == 'N') return FACT_NAME;
    return 0;
}

// A line below the open citation; true when it was the citation's own.
bool CitationDetailLine() {
    const int16_t below = rd.iLevel - rd.iCiteLevel;
    const bool continuation = rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT;
    if (continuation && rd.iLevel == rd.iCiteFieldLevel + 1) {
        size_t cap = 0;
        if (char *to = FieldText(&cap)) Append(to, cap, Value(), rd.iTagType == TAG_CONT);
        return true;
    }
    if (below == 1 || (below == 2 && rd.fCiteData)) {
        if (below == 1) rd.fCiteData = false;
        rd.iCiteFieldLevel = rd.iLevel;
        if (strcmp(rd.strTag, "PAGE") == 0 && below == 1) {
            rd.cCiteField = 'P';
            TextCopy(rd.wcite.page, Value());
        } else if (strcmp(rd.strTag, "TEXT") == 0) {
            rd.cCiteField = 'T';
            TextCopy(rd.wcite.text, Value());
        } else if (strcmp(rd.strTag, "DATA") == 0 && below == 1) {
            rd.cCiteField = ' ';
            rd.fCiteData = true;
        } else if (rd.strTag[0] == '_' || strcmp(rd.strTag, "QUAY") == 0 ||
                   strcmp(rd.strTag, "DATE") == 0 || strcmp(rd.strTag, "EVEN") == 0 ||
                   strcmp(rd.strTag, "ROLE") == 0) {
            rd.cCiteField = ' '; // its continuation lines join nothing shown
        } else {
            rd.iCiteFieldLevel = -1;
            return false; // a NOTE or OBJE goes on to the record's rules
        }
        return true;
    }
    return false;
}

} // namespace

bool CitationLine() {
    if (sources != 'Y') return false;
    if (rd.fCiteOpen && rd.iLevel <= rd.iCiteLevel) CloseCitation();
    if (rd.fCiteOpen) return CitationDetailLine();
    if (rd.iTagType != TAG_SOUR || rd.iLevel < 1) return false;
    int16_t of = CitedByLine();
    if (of == 0) return false;
    rd.fCiteOpen = true;
    rd.fCiteData = false;
    rd.iCiteLevel = rd.iLevel;
    rd.wcite = citation{};
    rd.wcite.ownerno = rd.cCurrentSection == 'I' ? rd.lCurrentIndividual : rd.lCurrentFamily;
    rd.wcite.of = of;
    if (ValidateReferenceNumber(rd.strTextline)) {
        rd.wcite.sourceno = LineRecordNumber(kKindSource, rd.strTextline);
        rd.cCiteField = ' ';
    } else {
        TextCopy(rd.wcite.words, Value());
        rd.cCiteField = 'W'; // its CONC and CONT lines go on with its words
    }
    rd.iCiteFieldLevel = rd.iLevel;
    return false; // the record's rules still see the SOUR line
}

void CloseEventCitations() {
    if (rd.fCiteOpen && rd.iLevel <= rd.iCiteLevel) CloseCitation();
    if (rd.iLevel > 1) return;
    if (!rd.fEventRestricted)
        for (const citation &c : rd.aEventCitations) WriteCitation(c);
    rd.aEventCitations.clear();
}

void WriteFactCitations(int32_t factline) {
    if (rd.fCiteOpen && rd.wcite.of == kCitedFact) CloseCitation();
    for (citation &c : rd.aFactCitations) {
        c.factline = factline;
        if (factline > 0) WriteCitation(c);
    }
    rd.aFactCitations.clear();
}

} // namespace reader
