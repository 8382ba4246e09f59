// The latest year each person can have been born in, from their family, for the
// privacy stage (living.cpp), which calls TightenBirthBounds before it judges
// who may be living. A bound goes up the tree (a child born by 1900 had parents
// born by 1885), down it (parents born by 1700 had children born by 1760, a
// father dead in 1415 children born by 1416), between spouses and among
// siblings, in passes over the family records, with the ages of store.h. Each
// bound is kept in its person's record (`bornby`), none in memory; a pass that
// lowers none ends the walk. Where someone is their own ancestor the bounds of
// the loop would fall with every pass: after kBoundPasses passes one more marks
// each bound that still falls, and those are forgotten, so the walk ends and
// nobody is judged dead by it.
#include <algorithm>

#include "conversion/site/site_internal.h"

// Enough for a bound to cross a line of undated generations in either order of
// the records: the passes go through the families forwards and backwards in turn.
static constexpr int kBoundPasses = 12;

namespace {

constexpr int kUnknown = 0;

// A bound moved by `years`; unknown stays unknown, and no bound goes below year 1.
int Moved(int bound, int years) {
    return bound > 0 ? std::max(1, bound + years) : kUnknown;
}

int Tighter(int a, int b) {
    if (a <= 0) return b;
    if (b <= 0) return a;
    return std::min(a, b);
}

// The year of a death that is no later than its date says, 0 for none.
int DeathYear(const individual &r) {
    return fOpenEndedDate(r.deathdate) ? kUnknown : DateYear(r.deathdate);
}

// A year of birth of their own (not open at its end) is the person's bound,
// whatever the family's dates say: they are the estimate, the birth the record.
bool fOwnBirthYear(const individual &r) {
    return r.birthyear > 0 && !fOpenEndedDate(r.birthdate);
}

} // namespace

int BirthBound(const individual &r) {
    return fOwnBirthYear(r) ? Tighter(r.bornby, r.birthyear) : r.bornby;
}

namespace {

// How a pass treats a bound it lowers: only lowers it, or marks it as still falling.
enum PassKind { kLowering, kMarking };

// What a pass did: lowered a bound, marked one not marked before.
struct PassResult {
    bool fLowered = false, fMarked = false;
};

bool Lower(individual *r, int bound, PassKind kind, PassResult *result) {
    if (r->indvno == 0 || bound <= 0 || fOwnBirthYear(*r)) return false;
    if (r->bornby > 0 && r->bornby <= bound) return false;
    r->bornby = (int16_t)bound;
    result->fLowered = true;
    if (kind == kMarking && r->fbornbyfell != 'Y') {
        r->fbornbyfell = 'Y';
        result->fMarked = true;
    }
    return true;
}

// A record the family names, or the zero record where it names none.
individual Member(int32_t no) {
    individual r{};
    if (no > 0) readindv(no, &r);
    r.bornby = (int16_t)BirthBound(r);
    return r;
}

// A spouse's bound by the other: born at most kSpouseAgeGap years apart, and
// married (at kYoungestMarriageAge at the youngest) before the other died.
int SpouseBound(const individual &other) {
    return Tighter(Moved(other.bornby, kSpouseAgeGap),
                   Moved(DeathYear(other), -kYoungestMarriageAge));
}

// One family: the parents' bounds from the family's own dates, each other's and
// the children's; then the children's from the parents' and from each other's
// (siblings are born within the parents' fertile years). True when a record changed.
void TightenFamily(int32_t recno, PassKind kind, PassResult *result) {
    family f;
    readfamdat(recno, &f);
    if (f.famno == 0) return;
    int eldestChild = kUnknown;
    for (int32_t k = 0, no; !fPastList(k, no = ListAt(f.child, f.famno, k, famchild)); ++k)
        if (no > 0) eldestChild = Tighter(eldestChild, Member(no).bornby);
    const int parents = Tighter(f.bornby, Moved(eldestChild, -kGenerationGapMin));
    const bool fFamilyDated = f.bornby > 0 || f.marriedyear > 0;

    individual husb = Member(f.husb), wife = Member(f.wife);
    for (individual *spouse : {&husb, &wife}) {
        const individual &other = spouse == &husb ? wife : husb;
        bool fChanged = Lower(spouse, Tighter(parents, SpouseBound(other)), kind, result);
        if (fFamilyDated && spouse->indvno > 0 && spouse->fdated != 'Y') {
            spouse->fdated = 'Y'; // the marriage is a date of their own
            fChanged = result->fLowered = true;
        }
        if (fChanged) ReplaceIndividualRecord(spouse);
    }

    int children =
        Tighter(Moved(husb.bornby, kGenerationGapMax), Moved(wife.bornby, kGenerationGapMax));
    // A father may die before his child is born, never long before.
    children = Tighter(children, Tighter(Moved(DeathYear(husb), 1), Moved(DeathYear(wife), 1)));
    children = Tighter(children, Moved(eldestChild, kGenerationGapMax - kGenerationGapMin));
    for (int32_t k = 0, no; !fPastList(k, no = ListAt(f.child, f.famno, k, famchild)); ++k) {
        if (no <= 0) continue;
        individual child = Member(no);
        if (Lower(&child, children, kind, result)) ReplaceIndividualRecord(&child);
    }
}

} // namespace

// One pass over the families, forwards or backwards.
static PassResult BoundPass(int pass, PassKind kind) {
    PassResult result;
    for (int32_t k = 1; k <= lFamilyCount; ++k) {
        TightenFamily(pass % 2 == 0 ? k : lFamilyCount + 1 - k, kind, &result);
        if (k % 1000 == 0) ReportProgress("Living people", k, lFamilyCount);
    }
    return result;
}

// The bounds marked as still falling are forgotten: those people are kept
// private unless a death, burial or cremation line says they died. Answers how
// many they are.
static long ForgetFallingBounds() {
    long lForgotten = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        individual r;
        readindvdat(h, &r);
        if (r.indvno == 0 || r.fbornbyfell != 'Y') continue;
        r.bornby = kUnknown;
        r.fbornbyfell = '\0';
        ReplaceIndividualRecord(&r);
        ++lForgotten;
    }
    return lForgotten;
}

int TightenBirthBounds() {
    int pass = 0;
    for (; pass < kBoundPasses; ++pass)
        if (!BoundPass(pass, kLowering).fLowered) return pass + 1;
    // Still falling: a loop, each of whose people falls at least once a lap of
    // it. The marks spread until two passes, one each way, mark no one new.
    int quiet = 0;
    for (int k = 0; k < kBoundPasses && quiet < 2; ++k, ++pass) {
        PassResult result = BoundPass(pass, kMarking);
        quiet = result.fMarked ? 0 : quiet + 1;
        if (!result.fLowered) break;
    }
    long lForgotten = ForgetFallingBounds();
    LogFormat("Living people: the latest years of birth of %ld people still fell after %d passes "
              "(someone their own ancestor?); they are kept private unless they have a death line.",
              lForgotten, kBoundPasses);
    return pass;
}
