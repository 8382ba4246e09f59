// ValidateGedcom, the stage after the reader: every family-individual link the
// page builders will follow must lead to a stored record. Each dangling link is
// logged where it stands, and the run then stops with result 5.
#include "conversion/kinloom.h"

static bool GoodIndividual(int32_t n) {
    return indvno(n) == n;
}
static bool GoodFamily(int32_t n) {
    return famno(n) == n;
}

static void CheckIndividualLink(int32_t n, int32_t f, int16_t *rc) {
    if (n <= 0 || GoodIndividual(n)) return;
    TextFormat(strErrorString, sizeof strErrorString,
               "INDV rec %ld from FAM rec %ld does not exist", (long)n, (long)f);
    Log(strErrorString);
    *rc = RC_INVALID_GEDCOM;
}

static void CheckFamilyLink(int32_t n, int32_t i, int16_t *rc) {
    if (n <= 0 || GoodFamily(n)) return;
    TextFormat(strErrorString, sizeof strErrorString, "FAM rec %ld for INDV rec %ld does not exist",
               (long)n, (long)i);
    Log(strErrorString);
    *rc = RC_INVALID_GEDCOM;
}

int16_t ValidateGedcom() {
    Log(">IsValidGedcom");
    int16_t rc = RC_OK;
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        // A family stored with number 0 is examined like any other.
        int32_t f = readfamrec(h);
        CheckIndividualLink(famhusb(f), f, &rc);
        CheckIndividualLink(famwife(f), f, &rc);
        for (int16_t j = 0; j < kSlots; ++j) CheckIndividualLink(famchild(f, j), f, &rc);
    }
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (i == 0) continue;
        for (int16_t j = 0; j < kSlots; ++j) CheckFamilyLink(indvfams(i, j), i, &rc);
        for (int16_t j = 0; j < kSlots; ++j) CheckFamilyLink(indvfamc(i, j), i, &rc);
    }
    Log("<IsValidGedcom");
    return rc;
}
