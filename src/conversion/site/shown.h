// The one view of what may be shown, over the record store: what the builders
// of the pages and the other outputs read people, families and notes through.
// The writers of the pages never include it: they render the models the
// builders fill (content/content.h).
#pragma once

#include "conversion/site/site.h"
#include "conversion/store/store.h"

// The landing page (see LandingPage(int32_t)) of a person as the view shows them.
PageRef LandingPage(const individual &r);

// True when note `noteno` of the individual or family store has something to
// show: a line of its own, or a line naming a note record that has lines. Only
// such notes get a page and a NOTES link (content/notes.cpp).
bool fNoteShown(NoteStoreKind store, int32_t noteno);
// A note short enough to be read where its owner is shown (at most kShortNote
// bytes of text): its runs of lines, as a note page would show them; nothing
// for a longer note or one not shown (content/notes.cpp).
constexpr size_t kShortNote = 300;
std::vector<std::string> ShortNoteRuns(NoteStoreKind store, int32_t noteno);

// ---------------------------------------------------------------- what may be shown
// (content/shown.cpp) The one view of a person or a family as the site may show them. Every output
// that shows people reads them through it and keeps no privacy check of its
// own: a person judged living under `privacy` is shown privately (the private
// name and the family links only), and so is the marriage of their families.
struct ShownPerson {
    individual r; // the record as shown: a private person's keeps no date, place,
                  // source, note, photo or birth year
    bool fPrivate; // shown privately
    bool fSoundex; // the surname's Soundex code is shown (`soundex` 'Y')
    bool fFacts; // the facts are shown (`facts` 'Y')
    bool fIndexed; // listed where others look people up (gendex.txt)
};
struct ShownFamily {
    family r; // as shown: with a private partner no marriage, note or sources
    bool fPrivate; // a partner is shown privately
    bool fFacts; // the family's facts are shown (`facts` 'Y')
};
// One read of individual i or family f (the zero record when there is none).
ShownPerson ShowPerson(int32_t i);
// Entry k of the photos of a person as shown (0 past the list, and for a
// private person): the record's slots, then the entries past them.
int32_t ShownPhoto(const ShownPerson &shown, int32_t k);
ShownFamily ShowFamily(int32_t f);
// For the outputs that need one answer only, without a whole read: the name as
// shown (a stored name), whether the facts of a person or a family are shown,
// whether photo p is shown (stored with a file name, its owner not private).
const char *ShownNameOf(int32_t i);
bool fPersonFactsShown(int32_t i);
bool fFamilyFactsShown(int32_t f);
// What a private person's or family's record keeps; the privacy stage stores it.
void PrivateIndividual(individual *r);
void PrivateFamily(family *r);
// Whether citations of source s are shown: SOURCES on and no RESN restricting it.
bool fSourceShown(int32_t s);
bool fFamilyShownPrivately(int32_t husb, int32_t wife);
