// The cached field accessors the validation and the page builders read through.
// Each accessor owns one record, keyed by that record's own number field; asking
// for another number looks it up (one slot read, one record read) or gives the
// zero record. ResetRecordStore empties them all at the start of every run.
#include <initializer_list>

#include "conversion/store/record_numbers.h"
#include "conversion/store/store.h"

namespace {
struct IndividualCaches {
    individual no, name, birthdate, birthplace, deathdate, deathplace, fams, famc, noteno,
        nsourceno, bsourceno, dsourceno, photo, fdeathline, fresn, birthyear, living;
};
struct FamilyCaches {
    family no, husb, wife, marrieddate, marriedplace, child, noteno, msourceno, marriedyear;
};
struct OtherCaches {
    sourcetype name;
    struct photos filename, title, indvno;
};
} // namespace

// Zero-initialised at start: every cached record is the zero record.
static IndividualCaches ci;
static FamilyCaches cf;
static OtherCaches co;

void ResetAccessorCaches() {
    ci = IndividualCaches{};
    cf = FamilyCaches{};
    co = OtherCaches{};
}

static const individual &Indv(individual &c, int32_t n) {
    if (n != c.indvno) readindv(n, &c);
    return c;
}
static const family &Fam(family &c, int32_t n) {
    if (n != c.famno) readfam(n, &c);
    return c;
}
static const sourcetype &Src(sourcetype &c, int32_t n) {
    if (n != c.sourceno) readsource(n, &c);
    return c;
}
static const struct photos &Pho(struct photos &c, int32_t n) {
    if (n != c.photono) readphoto(n, &c);
    return c;
}
static bool SlotOk(int16_t slot) {
    return slot >= 0 && slot < kSlots;
}

// A record rewritten in place: every cached copy of it goes.
void ForgetCachedIndividual(int32_t n) {
    for (individual *c :
         {&ci.no, &ci.name, &ci.birthdate, &ci.birthplace, &ci.deathdate, &ci.deathplace, &ci.fams,
          &ci.famc, &ci.noteno, &ci.nsourceno, &ci.bsourceno, &ci.dsourceno, &ci.photo})
        if (c->indvno == n) *c = individual{};
}
void ForgetCachedFamily(int32_t n) {
    for (family *c : {&cf.no, &cf.husb, &cf.wife, &cf.marrieddate, &cf.marriedplace, &cf.child,
                      &cf.noteno, &cf.msourceno})
        if (c->famno == n) *c = family{};
}

void ResetRecordStore() {
    ResetAccessorCaches();
    ResetNoteStores();
    ResetRecordNumbers();
    ResetBlockCache();
}

int32_t indvno(int32_t inum) {
    return Indv(ci.no, inum).indvno;
}
const char *indvname(int32_t inum) {
    return Indv(ci.name, inum).name;
}
const char *indvbirthdate(int32_t inum) {
    return Indv(ci.birthdate, inum).birthdate;
}
const char *indvbirthplace(int32_t inum) {
    return Indv(ci.birthplace, inum).birthplace;
}
const char *indvdeathdate(int32_t inum) {
    return Indv(ci.deathdate, inum).deathdate;
}
const char *indvdeathplace(int32_t inum) {
    return Indv(ci.deathplace, inum).deathplace;
}
int32_t indvfams(int32_t inum, int16_t fnum) {
    return SlotOk(fnum) ? Indv(ci.fams, inum).fams[fnum] : 0;
}
int32_t indvfamc(int32_t inum, int16_t fnum) {
    return SlotOk(fnum) ? Indv(ci.famc, inum).famc[fnum] : 0;
}
int32_t indvnoteno(int32_t inum) {
    return Indv(ci.noteno, inum).noteno;
}
int32_t indvnsourceno(int32_t inum) {
    return Indv(ci.nsourceno, inum).nsourceno;
}
int32_t indvbsourceno(int32_t inum) {
    return Indv(ci.bsourceno, inum).bsourceno;
}
int32_t indvdsourceno(int32_t inum) {
    return Indv(ci.dsourceno, inum).dsourceno;
}
int32_t indvphoto(int32_t inum, int16_t pnum) {
    return SlotOk(pnum) ? Indv(ci.photo, inum).photo[pnum] : 0;
}
char indvfdeathline(int32_t inum) {
    return Indv(ci.fdeathline, inum).fdeathline;
}
char indvfresn(int32_t inum) {
    return Indv(ci.fresn, inum).fresn;
}
int16_t indvbirthyear(int32_t inum) {
    return Indv(ci.birthyear, inum).birthyear;
}
char indvliving(int32_t inum) {
    return Indv(ci.living, inum).living;
}

int32_t famno(int32_t fnum) {
    return Fam(cf.no, fnum).famno;
}
int32_t famhusb(int32_t fnum) {
    return Fam(cf.husb, fnum).husb;
}
int32_t famwife(int32_t fnum) {
    return Fam(cf.wife, fnum).wife;
}
const char *fammarrieddate(int32_t fnum) {
    return Fam(cf.marrieddate, fnum).marrieddate;
}
const char *fammarriedplace(int32_t fnum) {
    return Fam(cf.marriedplace, fnum).marriedplace;
}
int32_t famchild(int32_t fnum, int16_t cnum) {
    return SlotOk(cnum) ? Fam(cf.child, fnum).child[cnum] : 0;
}
int32_t famnoteno(int32_t fnum) {
    return Fam(cf.noteno, fnum).noteno;
}
int32_t fammsourceno(int32_t fnum) {
    return Fam(cf.msourceno, fnum).msourceno;
}
int16_t fammarriedyear(int32_t fnum) {
    return Fam(cf.marriedyear, fnum).marriedyear;
}

const char *sourcename(int32_t snum) {
    return Src(co.name, snum).name;
}
const char *photofilename(int32_t pnum) {
    return Pho(co.filename, pnum).filename;
}
const char *phototitle(int32_t pnum) {
    return Pho(co.title, pnum).title;
}
int32_t photoindvno(int32_t pnum) {
    return Pho(co.indvno, pnum).indvno;
}
