// The content of an individual page, the page of a person who belongs to no
// family group, so that every link to the person has a target. Written once, by
// the names pages, for every individual whose landing page is their own page.
#include "conversion/site/frames.h"
#include "conversion/site/places.h"
#include "conversion/site/shown.h"

PersonContent IndividualPageContent(int32_t i) {
    ClearFootnotes();
    PersonContent p;
    p.person = i;
    const ShownPerson shown = ShowPerson(i);
    const individual &r = shown.r;
    p.name = format_name(r.name);
    // Footnotes are numbered name, birth, death, then the facts (`facts` 'Y').
    p.nameMarks = PersonCitationMarks(i, FACT_NAME);
    if (shown.fSoundex && fHasSurname(r.name)) {
        p.fSoundex = true;
        p.soundex = Soundex(strSurname(r.name));
    }
    p.birth.label = sborn;
    p.birth.date = r.birthdate;
    p.birth.place = r.birthplace;
    p.birth.placePage = PlacePage(r.birthplace);
    p.birth.marks = PersonCitationMarks(i, FACT_BIRT);
    p.birth.fRecorded = r.fborn == 'Y';
    AddPersonEventDetails(p.birth, i, kFactBirthDetails);
    p.death.label = sdied;
    p.death.date = r.deathdate;
    p.death.place = r.deathplace;
    p.death.placePage = PlacePage(r.deathplace);
    p.death.marks = PersonCitationMarks(i, FACT_DEAT);
    p.death.fRecorded = r.fdied == 'Y';
    AddPersonEventDetails(p.death, i, kFactDeathDetails);
    p.death.after = AgeAtDeath(r.birthdate, r.deathdate);
    p.facts = PersonFactRows(i);
    if (notes == 'Y' && fNoteShown(kIndividualNotes, r.noteno)) {
        p.noteno = r.noteno;
        p.shortNote = ShortNoteRuns(kIndividualNotes, r.noteno);
    }
    p.fPedigree = fInPedigreeList(i) == 1;
    p.fDescendants = HasDescendantChart(i);
    if (photos == 'Y')
        for (int32_t k = 0;; ++k) {
            int32_t photo = ShownPhoto(shown, k);
            if (fPastList(k, photo)) break;
            if (photo != 0 && fPhotoShown(photo)) p.photos.push_back({k + 1, photo});
        }
    p.citations = PageCitations();
    p.structuredData = IndividualStructuredData(i);
    return p;
}

int16_t BuildIndividualPage(int32_t i) {
    Log(">BuildIndividualPage");
    PersonContent p = IndividualPageContent(i);
    int16_t rc = Frame().individual(p);
    if (rc != RC_OK) return rc;
    Log("<BuildIndividualPage");
    return RC_OK;
}
