// The cached field accessors the validation and the page builders read through.
// Each accessor owns one record, keyed by that record's own number field; asking
// for another number looks it up (one slot read, one record read) or gives the
// zero record. ResetRecordStore empties them all at the start of every run.
// Beneath them a few records last decoded are shared by all accessors, so the
// dozen accessors a page asks about one person decode that person once.
#include <initializer_list>

#include "conversion/store/record_numbers.h"
#include "conversion/store/store_internal.h"

// Every cached accessor of an individual and of a family, one line each: its
// name, what it answers and the field it answers from (FIELD), or the field whose
// slot it answers (SLOT). From these lines come the accessors, one cached record
// for each, and the forgetting of every cached copy of a replaced record; a new
// accessor is one more line.
#define INDIVIDUAL_ACCESSORS(FIELD, SLOT)                                                          \
    FIELD(indvno, int32_t, indvno)                                                                 \
    FIELD(indvname, const char *, name)                                                            \
    FIELD(indvbirthdate, const char *, birthdate)                                                  \
    FIELD(indvbirthplace, const char *, birthplace)                                                \
    FIELD(indvdeathdate, const char *, deathdate)                                                  \
    FIELD(indvdeathplace, const char *, deathplace)                                                \
    SLOT(indvfams, fams, kListFams)                                                                \
    SLOT(indvfamc, famc, kListFamc)                                                                \
    FIELD(indvnoteno, int32_t, noteno)                                                             \
    FIELD(indvnsourceno, int32_t, nsourceno)                                                       \
    FIELD(indvbsourceno, int32_t, bsourceno)                                                       \
    FIELD(indvdsourceno, int32_t, dsourceno)                                                       \
    SLOT(indvphoto, photo, kListPhotos)                                                            \
    FIELD(indvfdeathline, char, fdeathline)                                                        \
    FIELD(indvfresn, char, fresn)                                                                  \
    FIELD(indvbirthyear, int16_t, birthyear)                                                       \
    FIELD(indvliving, char, living)
#define FAMILY_ACCESSORS(FIELD, SLOT)                                                              \
    FIELD(famno, int32_t, famno)                                                                   \
    FIELD(famhusb, int32_t, husb)                                                                  \
    FIELD(famwife, int32_t, wife)                                                                  \
    FIELD(fammarrieddate, const char *, marrieddate)                                               \
    FIELD(fammarriedplace, const char *, marriedplace)                                             \
    SLOT(famchild, child, kListChildren)                                                           \
    FIELD(famnoteno, int32_t, noteno)                                                              \
    FIELD(fammsourceno, int32_t, msourceno)                                                        \
    FIELD(fammarriedyear, int16_t, marriedyear)                                                    \
    FIELD(famfresn, char, fresn)

#define CACHE_OF_FIELD(accessor, type, field) kCache_##accessor,
#define CACHE_OF_SLOT(accessor, field, list) kCache_##accessor,
enum IndividualCache { INDIVIDUAL_ACCESSORS(CACHE_OF_FIELD, CACHE_OF_SLOT) kIndividualCaches };
enum FamilyCache { FAMILY_ACCESSORS(CACHE_OF_FIELD, CACHE_OF_SLOT) kFamilyCaches };
#undef CACHE_OF_FIELD
#undef CACHE_OF_SLOT

namespace {
struct IndividualCaches {
    individual rec[kIndividualCaches];
};
struct FamilyCaches {
    family rec[kFamilyCaches];
};
struct OtherCaches {
    sourcetype name, author, publ;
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
    int next = 0; // the one replaced next once all are in use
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

// A record rewritten in place: every cached copy of it goes.
void ForgetCachedIndividual(int32_t n) {
    for (individual &c : ci.rec)
        if (c.indvno == n) c = individual{};
}
void ForgetCachedFamily(int32_t n) {
    for (family &c : cf.rec)
        if (c.famno == n) c = family{};
}

void ForgetCachedPhoto(int32_t n) {
    for (struct photos *c : {&co.filename, &co.title, &co.path, &co.indvno})
        if (c->photono == n) *c = (struct photos){};
}

void ResetRecordStore() {
    ResetAccessorCaches();
    ResetNoteStores();
    ResetRecordNumbers();
    ResetFactStores();
    ResetListStores();
    ResetBlockCache();
    ResetRecordCounts();
}

#define INDIVIDUAL_FIELD(accessor, type, field)                                                    \
    type accessor(int32_t inum) {                                                                  \
        return Indv(ci.rec[kCache_##accessor], inum).field;                                        \
    }
// Entry `slot` of a list: one of the record's slots, or a line past them.
#define INDIVIDUAL_SLOT(accessor, field, list)                                                     \
    int32_t accessor(int32_t inum, int32_t slot) {                                                 \
        if (slot < 0) return 0;                                                                    \
        if (slot >= kSlots) return ListEntry(list, inum, slot - kSlots + 1);                       \
        return Indv(ci.rec[kCache_##accessor], inum).field[slot];                                  \
    }
#define FAMILY_FIELD(accessor, type, field)                                                        \
    type accessor(int32_t fnum) {                                                                  \
        return Fam(cf.rec[kCache_##accessor], fnum).field;                                         \
    }
#define FAMILY_SLOT(accessor, field, list)                                                         \
    int32_t accessor(int32_t fnum, int32_t slot) {                                                 \
        if (slot < 0) return 0;                                                                    \
        if (slot >= kSlots) return ListEntry(list, fnum, slot - kSlots + 1);                       \
        return Fam(cf.rec[kCache_##accessor], fnum).field[slot];                                   \
    }
INDIVIDUAL_ACCESSORS(INDIVIDUAL_FIELD, INDIVIDUAL_SLOT)
FAMILY_ACCESSORS(FAMILY_FIELD, FAMILY_SLOT)
#undef INDIVIDUAL_FIELD
#undef INDIVIDUAL_SLOT
#undef FAMILY_FIELD
#undef FAMILY_SLOT

const char *sourcename(int32_t snum) {
    return Src(co.name, snum).name;
}
const char *sourceauthor(int32_t snum) {
    return Src(co.author, snum).author;
}
const char *sourcepubl(int32_t snum) {
    return Src(co.publ, snum).publ;
}
char sourcefromtext(int32_t snum) {
    return Src(co.name, snum).fromtext;
}
char sourcefresn(int32_t snum) {
    return Src(co.name, snum).fresn;
}
char photofresn(int32_t pnum) {
    return Pho(co.filename, pnum).fresn;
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
int32_t photofamno(int32_t pnum) {
    return Pho(co.indvno, pnum).famno;
}
int32_t photosourceno(int32_t pnum) {
    return Pho(co.indvno, pnum).sourceno;
}
