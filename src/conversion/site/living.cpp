// Who is living, for a site that keeps the living private (`privacy` 'Y'). The
// stage MarkLivingPeople runs after the validation: it lowers each person's
// latest year of birth by their family's dates (living_bounds.cpp), then judges
// every individual, and for each one kept private it keeps in the store only
// the private name ("Living SURNAME") and the family links, and drops the
// marriage (and family note) of every family with a living spouse, as the view
// of what may be shown (content/shown.cpp) has them. So no page can show what
// the store no longer holds; the outputs read the rest (the Soundex code, photo
// pages, the gendex.txt line) from that view.
#include <cstring>
#include <string>

#include "conversion/site/site_internal.h"

int ThisYear() {
    time_t t = RunMoment();
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) return 0;
    return tmLocal.tm_year + 1900;
}

namespace {

// Why a person is kept private, or that they are not.
enum Judgement { kDead, kRestricted, kByOwnDates, kByRelatives, kWithoutDates };

// The rule, in its order: a restriction keeps the person private whatever else
// is known; a death, burial or cremation line makes them dead; so does a latest
// year of birth, their own or their family's, kMaximumAge years ago or more.
Judgement Judge(const individual &r, int year) {
    if (r.fresn == 'Y') return kRestricted;
    if (r.fdeathline == 'Y') return kDead;
    const int bound = BirthBound(r);
    if (bound > 0 && bound <= year - kMaximumAge) return kDead;
    if (r.fdated == 'Y') return kByOwnDates;
    return bound > 0 ? kByRelatives : kWithoutDates;
}

// "individual 12, Anne /Mortimer/: ..." for --explain-privacy.
void ExplainPrivate(const individual &r, Judgement why, int year) {
    const int bound = BirthBound(r);
    char reason[160];
    if (why == kRestricted)
        TextCopy(reason, "RESN privacy or confidential");
    else if (why == kWithoutDates)
        TextCopy(reason, "no date of theirs or their family's tells when they were born");
    else if (bound <= 0)
        TextCopy(reason, "their own dates tell no year they were born by");
    else if (bound >= year)
        TextFormat(reason, sizeof reason, "%s dates allow a birth as late as %d",
                   why == kByOwnDates ? "their own" : "their family's", year);
    else
        TextFormat(reason, sizeof reason,
                   "%s dates allow a birth in %d, less than %d years before %d",
                   why == kByOwnDates ? "their own" : "their family's", bound, kMaximumAge, year);
    char line[400];
    TextFormat(line, sizeof line, "individual %ld, %s: %s", (long)r.indvno, r.name, reason);
    pfnPrivacyReason(line);
}

} // namespace

PrivacyReasonFn pfnPrivacyReason;

int16_t MarkLivingPeople() {
    const int year = ThisYear();
    TightenBirthBounds();
    long alKept[kWithoutDates + 1] = {};
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        individual r;
        readindvdat(h, &r);
        if (r.indvno == 0) continue;
        const Judgement why = Judge(r, year);
        if (why != kDead) {
            if (pfnPrivacyReason) ExplainPrivate(r, why, year);
            PrivateIndividual(&r);
            WriteIndividualRecord(r.indvno, h, &r);
            ++alKept[why];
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
    LogFormat(
        "%ld people kept private: %ld by their own dates, %ld by a relative's, %ld without "
        "any date in the family, %ld by RESN",
        alKept[kRestricted] + alKept[kByOwnDates] + alKept[kByRelatives] + alKept[kWithoutDates],
        alKept[kByOwnDates], alKept[kByRelatives], alKept[kWithoutDates], alKept[kRestricted]);
    return RC_OK;
}
