// Who is living, for a site that keeps the living private (`privacy` 'Y'). The
// stage MarkLivingPeople runs after the validation: it judges every individual,
// and for each one judged living it keeps in the store only the private name
// ("Living SURNAME") and the family links, and drops the marriage (and family
// note) of every family with a living spouse, as the view of what may be shown
// (content/shown.cpp) has them. So no page can show what the store no longer
// holds; the outputs read the rest (the Soundex code, photo pages, the
// gendex.txt line) from that view.
#include <cstring>
#include <string>

#include "conversion/site/site_internal.h"

// A person with no death line is taken as living unless born this many years
// ago or more, or, without a birth year, married or a parent this many years ago.
static constexpr int kBirthYears = 100;
static constexpr int kFamilyYears = 80;

int ThisYear() {
    time_t t = RunMoment();
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) return 0;
    return tmLocal.tm_year + 1900;
}

// The rule, in its order: a restriction makes the person living whatever else
// is known; a death line makes them dead; then the birth year decides (a birth
// open at its end, AFT 1900, is one of any year since); without
// one, a marriage year of theirs; without either, a child's birth year.
static bool JudgedLiving(const individual &r, int year) {
    if (r.fresn == 'Y') return true;
    if (r.fdeathline == 'Y') return false;
    // "AFT 1900" tells a birth since 1900: possibly this year.
    if (r.birthyear > 0) return r.birthyear > year - kBirthYears || fOpenEndedDate(r.birthdate);
    bool fMarriageYear = false;
    for (int k = 0; k < kSlots; ++k) {
        int32_t f = r.fams[k];
        if (f <= 0) continue;
        int16_t married = fammarriedyear(f);
        if (married <= 0) continue;
        fMarriageYear = true;
        if (married <= year - kFamilyYears) return false;
    }
    if (fMarriageYear) return true;
    for (int k = 0; k < kSlots; ++k) {
        int32_t f = r.fams[k];
        if (f <= 0) continue;
        for (int16_t c = 0; c < kSlots; ++c) {
            int32_t child = famchild(f, c);
            if (child <= 0) continue;
            int16_t born = indvbirthyear(child);
            if (born > 0 && born <= year - kFamilyYears && !fOpenEndedDate(indvbirthdate(child)))
                return false;
        }
    }
    return true;
}

int16_t MarkLivingPeople() {
    int year = ThisYear();
    long lLiving = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        individual r;
        readindvdat(h, &r);
        if (r.indvno == 0) continue;
        if (JudgedLiving(r, year)) {
            PrivateIndividual(&r);
            WriteIndividualRecord(r.indvno, h, &r);
            ++lLiving;
        }
        if (h % 1000 == 0) ReportProgress("Living people", h);
    }
    ResetAccessorCaches(); // they may hold records from before
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        family f;
        readfamdat(h, &f);
        if (f.famno == 0) continue;
        if (!fFamilyShownPrivately(f.husb, f.wife)) continue;
        PrivateFamily(&f);
        WriteFamilyRecord(f.famno, h, &f);
    }
    ResetAccessorCaches();
    LogFormat("Living people=%ld", lLiving);
    return RC_OK;
}
