// ValidateGedcom, the stage after the reader: every family-individual link the
// page builders will follow must lead to a stored record. Each dangling link is
// logged where it stands, and the run then stops with result 5; with DROPLINKS
// the links are taken out of their records instead and the run goes on.
#include <initializer_list>

#include "conversion/reader/reader_internal.h"

static long lBrokenLinks; // logged by the last validation

long BrokenLinkCount() {
    return lBrokenLinks;
}
void ResetBrokenLinkCount() {
    lBrokenLinks = 0;
}

static bool GoodIndividual(int32_t n) {
    return indvno(n) == n;
}
static bool GoodFamily(int32_t n) {
    return famno(n) == n;
}

static void CheckIndividualLink(int32_t n, int32_t f) {
    if (n <= 0 || GoodIndividual(n)) return;
    TextFormat(strErrorString, sizeof strErrorString,
               "INDV rec %ld from FAM rec %ld does not exist", (long)n, (long)f);
    Log(strErrorString);
    ++lBrokenLinks;
}

static void CheckFamilyLink(int32_t n, int32_t i) {
    if (n <= 0 || GoodFamily(n)) return;
    TextFormat(strErrorString, sizeof strErrorString, "FAM rec %ld for INDV rec %ld does not exist",
               (long)n, (long)i);
    Log(strErrorString);
    ++lBrokenLinks;
}

// Keeps the good links of a record's list in their order, from the front: the
// slots so that the first 0 still ends them, the entries past them the same way
// (a 0 after the last one kept); answers how many went.
template <typename Good>
static long KeepGood(int32_t *list, ListField field, int32_t owner, Good good) {
    int kept = 0;
    long dropped = 0;
    for (int j = 0; j < kSlots; ++j) {
        int32_t n = list[j];
        if (n == 0) continue;
        if (n > 0 && !good(n)) {
            ++dropped;
            continue;
        }
        list[kept++] = n;
    }
    for (int j = kept; j < kSlots; ++j) list[j] = 0;
    int32_t keptPast = 0, line = 1;
    for (int32_t n; (n = ListEntry(field, owner, line)) != 0; ++line) {
        if (n > 0 && !good(n)) {
            ++dropped;
            continue;
        }
        ReplaceListEntry(field, owner, ++keptPast, n);
    }
    if (keptPast + 1 < line) ReplaceListEntry(field, owner, keptPast + 1, 0);
    return dropped;
}

static long DropFamilyLinks(int32_t f) {
    family rec;
    readfam(f, &rec);
    long dropped = 0;
    for (int32_t *spouse : {&rec.husb, &rec.wife}) {
        if (*spouse > 0 && !GoodIndividual(*spouse)) {
            *spouse = 0;
            ++dropped;
        }
    }
    dropped += KeepGood(rec.child, kListChildren, f, GoodIndividual);
    if (dropped > 0) ReplaceFamilyRecord(&rec);
    return dropped;
}

static long DropIndividualLinks(int32_t i) {
    individual rec;
    readindv(i, &rec);
    long dropped =
        KeepGood(rec.fams, kListFams, i, GoodFamily) + KeepGood(rec.famc, kListFamc, i, GoodFamily);
    if (dropped > 0) ReplaceIndividualRecord(&rec);
    return dropped;
}

int16_t ValidateGedcom() {
    lBrokenLinks = 0;
    const bool drop = droplinks == 'Y';
    long dropped = 0;
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        // A family stored with number 0 is examined like any other.
        int32_t f = readfamrec(h);
        long before = lBrokenLinks;
        CheckIndividualLink(famhusb(f), f);
        CheckIndividualLink(famwife(f), f);
        for (int32_t j = 0, n; !fPastList(j, n = famchild(f, j)); ++j) CheckIndividualLink(n, f);
        if (drop && lBrokenLinks > before) dropped += DropFamilyLinks(f);
    }
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        long before = lBrokenLinks;
        for (int32_t j = 0, n; !fPastList(j, n = indvfams(i, j)); ++j) CheckFamilyLink(n, i);
        for (int32_t j = 0, n; !fPastList(j, n = indvfamc(i, j)); ++j) CheckFamilyLink(n, i);
        if (drop && lBrokenLinks > before) dropped += DropIndividualLinks(i);
    }
    if (drop && lBrokenLinks > 0) LogFormat("Broken links removed=%ld", dropped);
    return lBrokenLinks > 0 && !drop ? RC_INVALID_GEDCOM : RC_OK;
}
