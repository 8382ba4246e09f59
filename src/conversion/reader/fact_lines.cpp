// Facts of individuals and families (with `facts` 'Y'): each fact line with
// its date, place, type, address and citations becomes a fact line of its
// owner (their citations are citation lines: citation_lines.cpp).
#include <cstring>

#include "conversion/reader/reader_internal.h"

namespace reader {

namespace {

void WriteFact(char store, const fact *f) {
    WriteFactCitations(++rd.lRecordFactLines);
    if (store == 'I')
        WriteIndividualFactRecord(f->ownerno, ++rd.lIndividualFactRecsCount, f);
    else
        WriteFamilyFactRecord(f->ownerno, ++rd.lFamilyFactRecsCount, f);
}

// Writes the open fact; its address goes before its place.
void CloseFact() {
    if (!rd.fFactOpen) return;
    rd.fFactOpen = false;
    if (rd.fFactRestricted) { // RESN: the fact is kept off every output
        rd.iFactLevel = kNoFactLevel;
        WriteFactCitations(0);
        return;
    }
    rd.iFactLevel = kNoFactLevel;
    fact &f = rd.wfact;
    // Details of an event that has none are no line.
    if (rd.fFactDetailsOnly && !f.value[0] && !f.type[0] && !f.cause[0] && !f.age[0] &&
        !f.agency[0])
        return;
    if (rd.strFactAddress[0]) {
        char place[sizeof f.place];
        TextCopy(place, rd.strFactAddress);
        if (f.place[0]) {
            TextAppend(place, ", ");
            TextAppend(place, f.place);
        }
        TextCopy(f.place, place);
    }
    WriteFact(rd.cCurrentSection, &f);
}

} // namespace

// The end of an individual or family record: its open fact and its citation pages.
void FinishFacts() {
    if (rd.cCurrentSection == 'I') {
        CloseFact();
    } else if (rd.cCurrentSection == 'F') {
        CloseFact();
    }
    rd.fFactOpen = false;
    rd.iFactLevel = kNoFactLevel;
    rd.fBirthSeen = rd.fDeathSeen = rd.fMarriageSeen = rd.fNameSeen = rd.fInFirstName = false;
}

namespace {

// The value of a fact line: the text after its tag, whose column a three-letter
// tag ("1 CHR") ends one place early. "Y" only says that the event took place.
const char *FactValue() {
    const char *line = rd.strTextline;
    size_t at = rd.strTag[3] == ' ' ? 6 : 7;
    if (strlen(line) <= at) return "";
    return strcmp(line + at, "Y") == 0 ? "" : line + at;
}

// A line directly below the open fact; true when it was one of the fact's own.
bool FactDetailLine() {
    fact &f = rd.wfact;
    if (strcmp(rd.strTag, "CAUS") == 0) {
        TextCopy(f.cause, Value());
        return true;
    }
    // A three-letter tag's column holds the blank after it.
    if (strcmp(rd.strTag, "AGE ") == 0 || strcmp(rd.strTag, "AGE") == 0) {
        TextCopy(f.age, Value());
        return true;
    }
    if (strcmp(rd.strTag, "AGNC") == 0) {
        TextCopy(f.agency, Value());
        return true;
    }
    if (strcmp(rd.strTag, "TYPE") == 0) {
        TextCopy(f.type, Value());
        return true;
    }
    if (rd.fFactDetailsOnly) {
        // The event's own rules read the rest; a RESN keeps its details off too.
        if (rd.iTagType == TAG_RESN && fRestrictingResn(Value())) rd.fFactRestricted = true;
        if (rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT) {
            if (rd.iTagType == TAG_CONT && f.value[0]) TextAppend(f.value, " ");
            TextAppend(f.value, Value());
            return true;
        }
        return false;
    }
    switch (rd.iTagType) {
    case TAG_RESN:
        if (fRestrictingResn(Value())) rd.fFactRestricted = true;
        return true;
    case TAG_DATE:
        TextCopy(f.date, Value());
        return true;
    case TAG_PLAC:
        TextCopy(f.place, Value());
        return true;
    case TAG_SOUR: {
        int k = 0;
        while (k < kFactSources && f.sourceno[k] != 0) ++k;
        if (k == kFactSources) return true; // the first citations are kept
        f.sourceno[k] = SourceOfLine();
        return true;
    }
    case TAG_CONC:
    case TAG_CONT:
        if (rd.iTagType == TAG_CONT && f.value[0]) TextAppend(f.value, " ");
        TextAppend(f.value, Value());
        return true;
    default:
        break;
    }
    if (strcmp(rd.strTag, "ADDR") == 0) {
        TextCopy(rd.strFactAddress, Value());
        return true;
    }
    return false;
}

} // namespace

namespace {

void OpenFact(bool fFamily, int16_t code, const char *value, bool fDetailsOnly = false) {
    rd.fFactOpen = true;
    rd.fFactRestricted = false;
    rd.fFactDetailsOnly = fDetailsOnly;
    rd.iFactLevel = rd.iLevel;
    rd.wfact = fact{};
    rd.wfact.ownerno = fFamily ? rd.lCurrentFamily : rd.lCurrentIndividual;
    rd.wfact.kind = code;
    TextCopy(rd.wfact.value, value);
    rd.strFactAddress[0] = '\0';
}

// A name as it reads: the slashes around the surname go, and the blanks they leave.
void NameAsRead(char (&out)[kValueCapacity], const char *name) {
    size_t n = 0;
    for (const char *p = name; *p && n + 1 < sizeof out; ++p) {
        char c = *p == '/' ? ' ' : *p;
        if (IsBlank(c) && (n == 0 || IsBlank(out[n - 1]))) continue;
        out[n++] = c;
    }
    while (n > 0 && IsBlank(out[n - 1])) --n;
    out[n] = '\0';
}

// A birth, death or marriage after the first of its record, or a NAME after the
// first, opens a fact; the first goes on to the record's own rules. Below the
// first NAME a NICK is a fact and a citation gives the name its source.
bool RepeatedOrNameLine(bool fFamily) {
    if (rd.iLevel == 1) rd.fInFirstName = false;
    if (rd.iLevel == 2 && rd.fInFirstName) {
        if (strcmp(rd.strTag, "NICK") == 0) {
            OpenFact(false, kFactNickname, Value());
            return true;
        }
        if (rd.iTagType == TAG_SOUR && rd.indv.nsourceno == 0) {
            rd.indv.nsourceno = SourceOfLine();
            return true;
        }
        return false;
    }
    if (rd.iLevel != 1) return false;
    bool *pfSeen = nullptr;
    int16_t code = 0, details = 0;
    if (fFamily && rd.iTagType == TAG_MARR) {
        pfSeen = &rd.fMarriageSeen;
        code = kFactRepeatedMarriage;
        details = kFactMarriageDetails;
    } else if (!fFamily && rd.iTagType == TAG_BIRT) {
        pfSeen = &rd.fBirthSeen;
        code = kFactRepeatedBirth;
        details = kFactBirthDetails;
    } else if (!fFamily && rd.iTagType == TAG_DEAT) {
        pfSeen = &rd.fDeathSeen;
        code = kFactRepeatedDeath;
        details = kFactDeathDetails;
    } else if (!fFamily && rd.iTagType == TAG_NAME) {
        if (!rd.fNameSeen) {
            rd.fNameSeen = rd.fInFirstName = true;
            return false;
        }
        char name[kValueCapacity];
        NameAsRead(name, Value());
        OpenFact(false, kFactAlsoKnownAs, name);
        return true;
    }
    if (!pfSeen) return false;
    if (!*pfSeen) {
        *pfSeen = true;
        // The record's own rules take the line; its details are gathered beside.
        OpenFact(fFamily, details, FactValue(), true);
        return false;
    }
    OpenFact(fFamily, code, FactValue());
    return true;
}

} // namespace

// Reads the facts of an individual or family record. True when the line was a
// fact's own (the fact line, its date, place, type, address, citations and
// their PAGEs); every other line, a fact's NOTE or OBJE among them, goes on to
// the record's own rules.
bool FactLine(bool fFamily) {
    if (rd.fFactOpen && rd.iLevel <= rd.iFactLevel) CloseFact();
    if (rd.fFactOpen) return rd.iLevel == rd.iFactLevel + 1 && FactDetailLine();
    if (RepeatedOrNameLine(fFamily)) return true;
    if (rd.iLevel != 1) return false;
    const FactKind *kind = FindFactKind(rd.strTag, fFamily);
    if (!kind) return false;
    OpenFact(fFamily, kind->code, FactValue());
    return true;
}

} // namespace reader
