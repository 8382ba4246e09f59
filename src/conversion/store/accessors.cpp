// The cached field accessors the validation and the page builders read through.
// Each accessor owns one record, keyed by that record's own number field; asking
// for another number looks it up (one slot read, one record read) or gives the
// zero record. ResetRecordStore empties them all at the start of every run.
// Beneath them a few records last decoded are shared by all accessors, so the
// dozen accessors a page asks about one person decode that person once.
#include <initializer_list>

#include "conversion/store/record_numbers.h"
#include "conversion/store/store_internal.h"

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
    struct photos filename, title, indvno, path;
};
} // namespace

// Zero-initialised at start: every cached record is the zero record.
static IndividualCaches ci;
static FamilyCaches cf;
static OtherCaches co;

// The records last decoded, found by their own number. Only records that were
// found are kept (a number without one is looked up again, as the accessors
// do); any write to their data or index file empties the set.
template <class R, int N> struct RecentRecords {
    R rec[N];
    int count = 0; // rec[0] to rec[count - 1] are kept
    int next = 0;  // the one replaced next once all are in use
    void Clear() { count = next = 0; }
};
static RecentRecords<individual, 16> recentIndividuals;
static RecentRecords<family, 8> recentFamilies;

void ForgetRecentRecords(WorkFileId f) {
    if (f == WF_INDV || f == WF_INDVX) recentIndividuals.Clear();
    if (f == WF_FAM || f == WF_FAMX) recentFamilies.Clear();
}

void ResetAccessorCaches() {
    ci = IndividualCaches{};
    cf = FamilyCaches{};
    co = OtherCaches{};
    recentIndividuals.Clear();
    recentFamilies.Clear();
}

template <class R, int N>
static void ReadRecent(RecentRecords<R, N> &recent, int32_t n, R &into, void (*read)(int32_t, R *),
                       int32_t R::*number) {
    for (int k = 0; k < recent.count; ++k)
        if (recent.rec[k].*number == n) {
            into = recent.rec[k];
            return;
        }
    read(n, &into);
    if (n == 0 || into.*number != n) return;
    if (recent.count < N) {
        recent.rec[recent.count++] = into;
        return;
    }
    recent.rec[recent.next] = into;
    recent.next = (recent.next + 1) % N;
}

static const individual &Indv(individual &c, int32_t n) {
    if (n != c.indvno) ReadRecent(recentIndividuals, n, c, readindv, &individual::indvno);
    return c;
}
static const family &Fam(family &c, int32_t n) {
    if (n != c.famno) ReadRecent(recentFamilies, n, c, readfam, &family::famno);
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
    ResetFactStores();
    ResetBlockCache();
    ResetRecordCounts();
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
const char *photopath(int32_t pnum) {
    return Pho(co.path, pnum).path;
}
int32_t photoindvno(int32_t pnum) {
    return Pho(co.indvno, pnum).indvno;
}
