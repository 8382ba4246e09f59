// The facts of individuals and families (christenings, burials, occupations, a
// family's divorce, ...): lines of two work files of their own, one store for
// individuals and one for families, kept and read as note lines are, so that a
// record with many facts costs no memory; and the citations of both, likewise.
#include "conversion/store/store_internal.h"

static LineStore aIndividualFacts = {WF_IFACT, WF_IFACTX, false, 0};
static LineStore aFamilyFacts = {WF_FFACT, WF_FFACTX, false, 0};
// Each reader has its own static record, valid until its next call.
static fact rIndvfact, rFamfact;
static LineStore aIndividualCitations = {WF_ICITE, WF_ICITEX, false, 0};
static LineStore aFamilyCitations = {WF_FCITE, WF_FCITEX, false, 0};
static citation rIndvcitation, rFamcitation;

void ResetFactStores() {
    aIndividualFacts.fWritten = aFamilyFacts.fWritten = false;
    aIndividualFacts.lastidxno = aFamilyFacts.lastidxno = 0;
    rIndvfact = rFamfact = fact{};
    aIndividualCitations.fWritten = aFamilyCitations.fWritten = false;
    aIndividualCitations.lastidxno = aFamilyCitations.lastidxno = 0;
    rIndvcitation = rFamcitation = citation{};
}

static void WriteFactLine(LineStore &st, int32_t idxno, int32_t recno, const fact *factrec) {
    uint8_t b[kFactSize];
    EncodeFact(factrec, b);
    WriteStoreLine(st, idxno, recno, b, sizeof b);
}

void WriteIndividualFactRecord(int32_t idxno, int32_t recno, const fact *factrec) {
    WriteFactLine(aIndividualFacts, idxno, recno, factrec);
}
void WriteFamilyFactRecord(int32_t idxno, int32_t recno, const fact *factrec) {
    WriteFactLine(aFamilyFacts, idxno, recno, factrec);
}

static const fact *ReadFactLine(const LineStore &st, int32_t owner, int32_t line, fact *out) {
    uint8_t b[kFactSize];
    if (!ReadStoreLine(st, owner, line, b, sizeof b)) return nullptr;
    DecodeFact(b, out);
    return out->ownerno == owner ? out : nullptr;
}

const fact *indvfact(int32_t inum, int32_t line) {
    return ReadFactLine(aIndividualFacts, inum, line, &rIndvfact);
}
const fact *famfact(int32_t fnum, int32_t line) {
    return ReadFactLine(aFamilyFacts, fnum, line, &rFamfact);
}

static void WriteCitationLine(LineStore &st, int32_t idxno, int32_t recno, const citation *c) {
    uint8_t b[kCitationSize];
    EncodeCitation(c, b);
    WriteStoreLine(st, idxno, recno, b, sizeof b);
}

void WriteIndividualCitation(int32_t idxno, int32_t recno, const citation *c) {
    WriteCitationLine(aIndividualCitations, idxno, recno, c);
}
void WriteFamilyCitation(int32_t idxno, int32_t recno, const citation *c) {
    WriteCitationLine(aFamilyCitations, idxno, recno, c);
}

static const citation *ReadCitationLine(const LineStore &st, int32_t owner, int32_t line,
                                        citation *out) {
    uint8_t b[kCitationSize];
    if (!ReadStoreLine(st, owner, line, b, sizeof b)) return nullptr;
    DecodeCitation(b, out);
    return out->ownerno == owner ? out : nullptr;
}

const citation *indvcitation(int32_t inum, int32_t line) {
    return ReadCitationLine(aIndividualCitations, inum, line, &rIndvcitation);
}
const citation *famcitation(int32_t fnum, int32_t line) {
    return ReadCitationLine(aFamilyCitations, fnum, line, &rFamcitation);
}
