// Facts of individuals and families (with `facts` 'Y'): each fact line with
// its date, place, type, address and citations becomes a fact line of its
// owner, and the PAGEs cited for a name, birth, death or marriage one of their own.
#include <cstring>

#include "conversion/reader/reader_internal.h"

namespace reader {

namespace {

// A PAGE of the citation that stands above it, and its CONC and CONT lines;
// true when the line was one of them.
bool CitationLine() {
    if (!rd.pCitationPage) return false;
    if (rd.iLevel == rd.iCitationLevel + 1 && strcmp(rd.strTag, "PAGE") == 0) {
        TextCopy(rd.pCitationPage, rd.iCitationPageCap, Value());
        return true;
    }
    if (rd.iLevel == rd.iCitationLevel + 2 &&
        (rd.iTagType == TAG_CONC || rd.iTagType == TAG_CONT)) {
        if (rd.iTagType == TAG_CONT) TextAppend(rd.pCitationPage, rd.iCitationPageCap, " ");
        TextAppend(rd.pCitationPage, rd.iCitationPageCap, Value());
        return true;
    }
    return false;
}

void AwaitPage(char *page, size_t cap) {
    page[0] = '\0';
    rd.pCitationPage = page;
    rd.iCitationPageCap = cap;
    rd.iCitationLevel = rd.iLevel;
}

void WriteFact(char store, const fact *f) {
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
        rd.pCitationPage = nullptr;
        return;
    }
    rd.iFactLevel = kNoFactLevel;
    rd.pCitationPage = nullptr; // it may point into the fact
    fact &f = rd.wfact;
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

// A fact line that holds only the PAGE cited for a record's name, birth, death
// or marriage.
void WriteCitationPage(char store, int32_t owner, int16_t kind, const char *page) {
    if (!page[0]) return;
    fact f{};
    f.ownerno = owner;
    f.kind = kind;
    TextCopy(f.page[0], page);
    WriteFact(store, &f);
}

} // namespace

// The end of an individual or family record: its open fact and its citation pages.
void FinishFacts() {
    if (rd.cCurrentSection == 'I') {
        CloseFact();
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_NAME, rd.strNamePage);
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_BIRT, rd.strBirthPage);
        WriteCitationPage('I', rd.lCurrentIndividual, FACT_DEAT, rd.strDeathPage);
    } else if (rd.cCurrentSection == 'F') {
        CloseFact();
        WriteCitationPage('F', rd.lCurrentFamily, FACT_MARR, rd.strMarriagePage);
    }
    rd.fFactOpen = false;
    rd.iFactLevel = kNoFactLevel;
    rd.pCitationPage = nullptr;
    rd.strNamePage[0] = rd.strBirthPage[0] = rd.strDeathPage[0] = rd.strMarriagePage[0] = '\0';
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
        AwaitPage(f.page[k], sizeof f.page[k]);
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
    if (strcmp(rd.strTag, "TYPE") == 0) {
        TextCopy(f.type, Value());
        return true;
    }
    if (strcmp(rd.strTag, "ADDR") == 0) {
        TextCopy(rd.strFactAddress, Value());
        return true;
    }
    return false;
}

} // namespace

namespace {

void OpenFact(bool fFamily, int16_t code, const char *value) {
    rd.fFactOpen = true;
    rd.fFactRestricted = false;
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
            AwaitPage(rd.strNamePage, sizeof rd.strNamePage);
            return true;
        }
        return false;
    }
    if (rd.iLevel != 1) return false;
    bool *pfSeen = nullptr;
    int16_t code = 0;
    if (fFamily && rd.iTagType == TAG_MARR) {
        pfSeen = &rd.fMarriageSeen;
        code = kFactRepeatedMarriage;
    } else if (!fFamily && rd.iTagType == TAG_BIRT) {
        pfSeen = &rd.fBirthSeen;
        code = kFactRepeatedBirth;
    } else if (!fFamily && rd.iTagType == TAG_DEAT) {
        pfSeen = &rd.fDeathSeen;
        code = kFactRepeatedDeath;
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
    if (rd.pCitationPage && rd.iLevel <= rd.iCitationLevel) rd.pCitationPage = nullptr;
    if (rd.fFactOpen && rd.iLevel <= rd.iFactLevel) CloseFact();
    if (CitationLine()) return true;
    if (rd.fFactOpen) return rd.iLevel == rd.iFactLevel + 1 && FactDetailLine();
    if (RepeatedOrNameLine(fFamily)) return true;
    if (rd.iLevel != 1) return false;
    const FactKind *kind = FindFactKind(rd.strTag, fFamily);
    if (!kind) return false;
    OpenFact(fFamily, kind->code, FactValue());
    return true;
}

// The PAGE of a birth, death, name or marriage citation: which one a SOUR line
// cites, by the same rules that give its source number.
void AwaitRecordCitation() {
    if (rd.iTagType != TAG_SOUR || rd.fEventRestricted) return;
    if (rd.cCurrentSection == 'I') {
        if (rd.cCurrentTopic == 'B')
            AwaitPage(rd.strBirthPage, sizeof rd.strBirthPage);
        else if (rd.cCurrentTopic == 'D')
            AwaitPage(rd.strDeathPage, sizeof rd.strDeathPage);
        else if (rd.iLevel == 1)
            AwaitPage(rd.strNamePage, sizeof rd.strNamePage);
    } else if (rd.cCurrentSection == 'F' && rd.cCurrentTopic == 'M') {
        AwaitPage(rd.strMarriagePage, sizeof rd.strMarriagePage);
    }
}

} // namespace reader
