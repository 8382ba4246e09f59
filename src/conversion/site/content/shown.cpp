// The one view of what the site may show of a person or a family. Every output
// that shows people reads them here (the pages, the indexes, gendex.txt, the
// search index) and keeps no check of its own. Under `privacy` a person judged
// living (living.cpp) is shown privately: the private name "Living /SURNAME/",
// the sex and the family links, nothing else; a family with such a partner
// shows no marriage, note or facts. The privacy stage also writes that private
// record into the store, so that what may not be shown is not even on disk.
// A RESN confidential or privacy is honoured the same way on every record that
// carries one: a person as living, a family as one with a private partner, a
// picture and a source as if they were not there (an event under RESN the
// reader never stores, nor a note record's lines).
#include <cstring>
#include <string>

#include "conversion/site/site.h"
#include "conversion/site/shown.h"

static bool fLiving(int32_t i) {
    return privacy == 'Y' && i > 0 && indvliving(i) == 'Y';
}

void PrivateIndividual(individual *r) {
    if (r->name[0]) {
        NameParts parts;
        SplitName(r->name, &parts);
        char label[50];
        TextCopy(label, sliving);
        std::string name = std::string(label) + " /";
        size_t room = sizeof r->name - 1 - name.size() - 1;
        name.append(parts.surname, strnlen(parts.surname, room));
        name += "/";
        TextCopy(r->name, name.c_str());
    }
    r->nsourceno = r->bsourceno = r->dsourceno = 0;
    r->birthdate[0] = r->birthplace[0] = r->deathdate[0] = r->deathplace[0] = '\0';
    r->noteno = 0;
    for (int32_t &photo : r->photo) photo = 0;
    r->birthyear = r->bornby = 0;
    r->fdated = r->fborn = r->fdied = '\0';
    r->living = 'Y';
}

int32_t ShownPhoto(const ShownPerson &shown, int32_t k) {
    if (shown.fPrivate && k >= kSlots) return 0;
    return ListAt(shown.r.photo, shown.r.indvno, k, indvphoto);
}

void PrivateFamily(family *r) {
    r->marrieddate[0] = r->marriedplace[0] = '\0';
    r->msourceno = 0;
    r->marriedyear = 0;
    r->noteno = 0;
    r->fmarried = '\0';
    for (int32_t &photo : r->photo) photo = 0;
}

bool fFamilyShownPrivately(int32_t husb, int32_t wife) {
    return fLiving(husb) || fLiving(wife);
}

ShownPerson ShowPerson(int32_t i) {
    ShownPerson p;
    readindv(i, &p.r);
    p.fPrivate = fLiving(i);
    if (p.fPrivate) PrivateIndividual(&p.r);
    p.fSoundex = soundex == 'Y' && !p.fPrivate;
    p.fFacts = facts == 'Y' && !p.fPrivate;
    p.fIndexed = i > 0 && p.r.indvno == i && !p.fPrivate;
    return p;
}

ShownFamily ShowFamily(int32_t f) {
    ShownFamily s;
    readfam(f, &s.r);
    s.fPrivate = fFamilyShownPrivately(s.r.husb, s.r.wife);
    bool fRestricted = s.r.fresn == 'Y';
    if (s.fPrivate || fRestricted) PrivateFamily(&s.r);
    s.fFacts = facts == 'Y' && !s.fPrivate && !fRestricted;
    return s;
}

const char *ShownNameOf(int32_t i) {
    // The privacy stage stored the private name in place of a living person's.
    return indvname(i);
}

bool fPersonFactsShown(int32_t i) {
    return facts == 'Y' && !fLiving(i);
}

bool fFamilyFactsShown(int32_t f) {
    return facts == 'Y' && famfresn(f) != 'Y' && !fFamilyShownPrivately(famhusb(f), famwife(f));
}

// A family's picture as the family is shown; a source's only where it has a page.
bool fPhotoShown(int32_t p) {
    if (p <= 0 || photofilename(p)[0] == '\0' || photofresn(p) == 'Y') return false;
    if (int32_t f = photofamno(p))
        return famfresn(f) != 'Y' && !fFamilyShownPrivately(famhusb(f), famwife(f));
    if (int32_t s = photosourceno(p)) return sourcepages == 'Y' && fSourceShown(s);
    return !fLiving(photoindvno(p));
}

bool fSourceShown(int32_t s) {
    return sources == 'Y' && s != 0 && sourcefresn(s) != 'Y';
}
