// The content of a family group page: the couple with their births, marriage and
// deaths and facts, their parents and other families, the children with their
// own marriages, and the note, chart and photo links; the first page stage of a
// run, which hands each page to the writer of the frame in use.
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/places.h"
#include "conversion/site/shown.h"

namespace {

EventRow Event(const char *label, const char *date, const char *place) {
    EventRow row;
    row.label = label;
    row.date = date;
    row.place = place;
    row.placePage = PlacePage(place);
    return row;
}

// The marriage: the page's own family for the husband, the first own family for
// a child; the wife has none.
void FillMarriage(PersonContent &p, Role role, int32_t F) {
    int32_t fam = 0;
    if (role == kHusband)
        fam = F;
    else if (role == kChild && indvfams(p.person, 0) > 0)
        fam = indvfams(p.person, 0);
    p.marriage = Event(smarried, "", "");
    if (fam == 0) return;
    const ShownFamily shown = ShowFamily(fam);
    p.marriage.date = shown.r.marrieddate;
    p.marriage.place = shown.r.marriedplace;
    p.marriage.placePage = PlacePage(shown.r.marriedplace);
    p.marriage.marks = FamilyCitationMarks(fam, FACT_MARR);
    p.marriage.fRecorded = shown.r.fmarried == 'Y';
    AddFamilyEventDetails(p.marriage, fam);
}

void FillSpouses(PersonContent &p, Role role, int32_t F) {
    int32_t person = p.person;
    for (int32_t k = 0;; ++k) {
        int32_t fam = indvfams(person, k);
        if (fPastList(k, fam)) break;
        if (fam == F) continue;
        if (role == kChild ? fam <= 0 : fam == 0) continue;
        int32_t partner;
        if (role == kHusband)
            partner = famwife(fam);
        else if (role == kWife)
            partner = famhusb(fam);
        else
            partner = famhusb(fam) == person ? famwife(fam) : famhusb(fam);
        p.spouses.push_back({fam, partner, partner != 0 ? format_name(ShownNameOf(partner)) : ""});
    }
}

void FillLinks(PersonContent &p, const ShownPerson &shown) {
    const individual &r = shown.r;
    int32_t person = p.person;
    if (notes == 'Y' && fNoteShown(kIndividualNotes, r.noteno)) {
        p.noteno = r.noteno;
        p.shortNote = ShortNoteRuns(kIndividualNotes, r.noteno);
    }
    p.fPedigree = fInPedigreeList(person) == 1;
    p.fDescendants = HasDescendantChart(person);
    if (photos != 'Y') return;
    for (int32_t k = 0;; ++k) {
        int32_t photo = ShownPhoto(shown, k);
        if (fPastList(k, photo)) break;
        if (photo != 0 && fPhotoShown(photo)) p.photos.push_back({k + 1, photo});
    }
}

// In the order that numbers the page's footnotes: name, birth, marriage, the
// family's facts, death, the person's facts.
PersonContent FillPerson(int32_t person, Role role, int32_t F) {
    PersonContent p;
    p.birth = Event(sborn, "", "");
    p.marriage = Event(smarried, "", "");
    p.death = Event(sdied, "", "");
    if (person <= 0) {
        // A family without a husband keeps its marriage: it is the family's.
        if (role == kHusband) {
            FillMarriage(p, role, F);
            p.familyFacts = FamilyFactRows(F);
        }
        return p;
    }
    p.person = person;
    // Everything of the person as the site may show it (a living person privately).
    const ShownPerson shown = ShowPerson(person);
    const individual &r = shown.r;
    p.name = format_name(r.name);
    p.nameMarks = PersonCitationMarks(person, FACT_NAME);
    if (role == kChild) {
        p.ownFamily = r.fams[0];
    } else if (shown.fSoundex && fHasSurname(r.name)) {
        p.fSoundex = true;
        p.soundex = Soundex(strSurname(r.name));
    }
    p.birth.date = r.birthdate;
    p.birth.place = r.birthplace;
    p.birth.placePage = PlacePage(r.birthplace);
    p.birth.marks = PersonCitationMarks(person, FACT_BIRT);
    p.birth.fRecorded = r.fborn == 'Y';
    AddPersonEventDetails(p.birth, person, kFactBirthDetails);
    FillMarriage(p, role, F);
    if (role == kHusband) p.familyFacts = FamilyFactRows(F);
    p.death.date = r.deathdate;
    p.death.place = r.deathplace;
    p.death.placePage = PlacePage(r.deathplace);
    p.death.marks = PersonCitationMarks(person, FACT_DEAT);
    p.death.fRecorded = r.fdied == 'Y';
    AddPersonEventDetails(p.death, person, kFactDeathDetails);
    p.death.after = AgeAtDeath(r.birthdate, r.deathdate);
    p.facts = PersonFactRows(person);
    if (role != kChild && indvfamc(person, 0) != 0) {
        p.parents = indvfamc(person, 0);
        p.father = famhusb(p.parents);
        p.mother = famwife(p.parents);
        if (p.father != 0) p.fatherName = format_name(ShownNameOf(p.father));
        if (p.mother != 0) p.motherName = format_name(ShownNameOf(p.mother));
        for (int32_t k = 0;; ++k) {
            int32_t sibling = famchild(p.parents, k);
            if (fPastList(k, sibling)) break;
            if (sibling > 0 && sibling != person)
                p.siblings.push_back({format_name(ShownNameOf(sibling)), LandingPage(sibling)});
        }
    }
    FillSpouses(p, role, F);
    FillLinks(p, shown);
    return p;
}

} // namespace

FamilyContent FamilyPageContent(int32_t F) {
    ClearFootnotes();
    FamilyContent c;
    c.family = F;
    c.husband = FillPerson(famhusb(F), kHusband, F);
    c.wife = FillPerson(famwife(F), kWife, F);
    c.fChildrenHeading = famchild(F, 0) != 0;
    for (int32_t k = 0; !c.fChildren; ++k) {
        int32_t child = famchild(F, k);
        if (fPastList(k, child)) break;
        c.fChildren = child > 0;
    }
    // Each child is filled as the writer comes to it, their footnotes numbered
    // then, so a page of any number of children holds one in memory.
    c.forEachChild = [F](const std::function<int16_t(const PersonContent &)> &each) -> int16_t {
        for (int32_t k = 0;; ++k) {
            int32_t child = famchild(F, k);
            if (fPastList(k, child)) break;
            if (child <= 0) continue;
            int16_t rc = each(FillPerson(child, kChild, F));
            if (rc != RC_OK) return rc;
        }
        return RC_OK;
    };
    c.marks = FamilyCitationMarks(F, kCitedRecord);
    const ShownFamily shown = ShowFamily(F);
    for (int16_t k = 0; photos == 'Y' && k < kSlots; ++k)
        if (fPhotoShown(shown.r.photo[k])) c.photos.push_back({(int16_t)(k + 1), shown.r.photo[k]});
    int32_t noteno = shown.r.noteno;
    if (notes == 'Y' && fNoteShown(kFamilyNotes, noteno)) {
        c.noteno = noteno;
        c.shortNote = ShortNoteRuns(kFamilyNotes, noteno);
    }
    c.title = strFamilyPageTitle(famhusb(F), famwife(F));
    c.citations = [] { return PageCitations(); };
    c.structuredData = FamilyStructuredData(F);
    return c;
}

int16_t BuildFamilyGroupRecords() {
    for (int32_t h = 1; h <= lFamilyCount; ++h) {
        int32_t F = readfamrec(h);
        if (F == 0) continue; // no family record at this position
        FamilyContent c = FamilyPageContent(F);
        int16_t rc = Frame().family(c);
        if (rc != RC_OK) return rc;
        if (h % 100 == 0) ReportProgress("Family pages", h, lFamilyCount);
    }
    ReportProgress("Family pages", lFamilyCount, lFamilyCount);
    return RC_OK;
}
