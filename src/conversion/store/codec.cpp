// The byte codec of the work files: one encoder and one decoder per record type,
// field by field at the offsets of layout.h, little-endian, independent of how the
// compiler lays out the structs. Used by the record store only.
#include <cstring>

#include "conversion/store/store_internal.h"

// Turns a record struct into the bytes a work file keeps and back again. The small helpers at the
// top move one number, text or slot array each; the encoders and decoders string them together and
// hold no state, so calls may come in any order. Each value goes to an absolute offset from the
// start of the buffer, which must be as large as the whole encoded record. A field survives the
// round trip only if encoder and decoder both name it, with the same offset and width.
static void Put16(uint8_t *p, int16_t v) {
    uint16_t u = (uint16_t)v;
    // Shifting the unsigned copy gives the same two bytes on any host, for negative values too: -2
    // becomes 0xFFFE and is stored as FE, FF.
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
}

static int16_t Get16(const uint8_t *p) {
    // The two bytes are joined as an int from 0 to 65535; the narrowing through uint16_t to
    // int16_t brings the sign back. FE, FF joins to 65534 and returns as -2.
    return (int16_t)(uint16_t)(p[0] | p[1] << 8);
}

// The lowest byte comes first: 633 is 0x279, so the bytes are 79, 02, 00, 00. Nothing is written
// as a whole int32_t, so p needs no alignment.
void Put32(uint8_t *p, int32_t v) {
    uint32_t u = (uint32_t)v;
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
    p[2] = (uint8_t)(u >> 16);
    p[3] = (uint8_t)(u >> 24);
}

int32_t Get32(const uint8_t *p) {
    // Each byte is widened to uint32_t before its shift. As a plain int, a top byte of 0x80 or
    // more shifted by 24 would reach the sign bit.
    uint32_t u = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    return (int32_t)u;
}

// A text field on disk: its characters, then zeros up to its capacity.
static void PutText(uint8_t *p, const char *s, size_t cap) {
    // Clearing the whole field first keeps old buffer contents from staying behind a short text,
    // so equal records encode to equal bytes and can be compared with memcmp.
    memset(p, 0, cap);
    // The limit of cap - 1 keeps the last byte for a zero: with a capacity of 8, a text of 10
    // characters is stored as its first 7.
    TextCopyN((char *)p, cap, s, cap - 1);
}

// The field may come back without a zero (a damaged file); the copy stops at cap-1.
static void GetText(const uint8_t *p, char *s, size_t cap) {
    // Here the limit is the full cap, since it bounds how far the disk field may be read when no
    // zero is met; the bytes after it belong to other data.
    TextCopyN(s, cap, (const char *)p, cap);
}

// Writes all kSlots entries, unused zero ones included, so the array always takes 4 * kSlots bytes
// and slot 3 always begins 12 bytes in.
static void PutSlots(uint8_t *p, const int32_t *v) {
    for (int i = 0; i < kSlots; ++i) Put32(p + 4 * i, v[i]);
}

// Overwrites all kSlots entries of v, so no slot of a record decoded earlier into the same struct
// remains.
static void GetSlots(const uint8_t *p, int32_t *v) {
    for (int i = 0; i < kSlots; ++i) v[i] = Get32(p + 4 * i);
}

// Only the named fields are written; any byte of b outside them keeps its former value. The order
// of the lines does not matter, as no offset depends on the line before.
void EncodeIndividual(const individual *r, uint8_t *b) {
    Put32(b + IndividualAt::indvno, r->indvno);
    // sizeof yields the capacity because the member is an array. It is also the width on disk, so
    // lengthening the array needs a matching change to the offsets, or the text would run into its
    // neighbour.
    PutText(b + IndividualAt::name, r->name, sizeof r->name);
    Put32(b + IndividualAt::nsourceno, r->nsourceno);
    // One-character fields take a single byte. The cast keeps the bits whether char is signed or
    // not, and the decoder's cast back to char restores them.
    b[IndividualAt::sex] = (uint8_t)r->sex;
    PutText(b + IndividualAt::birthplace, r->birthplace, sizeof r->birthplace);
    Put32(b + IndividualAt::bsourceno, r->bsourceno);
    PutText(b + IndividualAt::deathplace, r->deathplace, sizeof r->deathplace);
    Put32(b + IndividualAt::dsourceno, r->dsourceno);
    PutSlots(b + IndividualAt::fams, r->fams);
    PutSlots(b + IndividualAt::famc, r->famc);
    Put32(b + IndividualAt::noteno, r->noteno);
    PutSlots(b + IndividualAt::photo, r->photo);
    b[IndividualAt::fdeathline] = (uint8_t)r->fdeathline;
    b[IndividualAt::fresn] = (uint8_t)r->fresn;
    Put16(b + IndividualAt::birthyear, r->birthyear);
    b[IndividualAt::living] = (uint8_t)r->living;
    PutText(b + IndividualAt::birthdate, r->birthdate, sizeof r->birthdate);
    PutText(b + IndividualAt::deathdate, r->deathdate, sizeof r->deathdate);
    Put16(b + IndividualAt::bornby, r->bornby);
    b[IndividualAt::fdated] = (uint8_t)r->fdated;
    b[IndividualAt::fbornbyfell] = (uint8_t)r->fbornbyfell;
    b[IndividualAt::fborn] = (uint8_t)r->fborn;
    b[IndividualAt::fdied] = (uint8_t)r->fdied;
}

// A record of zero bytes, such as a hole in the file reads as, decodes to zero numbers and empty
// texts, which is the zero record the accessors hand out.
void DecodeIndividual(const uint8_t *b, individual *r) {
    // Fills in indvno and name, which are therefore absent below. A field taken out of the head
    // decoder has to be added here.
    DecodeIndividualHead(b, r);
    r->nsourceno = Get32(b + IndividualAt::nsourceno);
    r->sex = (char)b[IndividualAt::sex];
    GetText(b + IndividualAt::birthplace, r->birthplace, sizeof r->birthplace);
    r->bsourceno = Get32(b + IndividualAt::bsourceno);
    GetText(b + IndividualAt::deathplace, r->deathplace, sizeof r->deathplace);
    r->dsourceno = Get32(b + IndividualAt::dsourceno);
    GetSlots(b + IndividualAt::fams, r->fams);
    GetSlots(b + IndividualAt::famc, r->famc);
    r->noteno = Get32(b + IndividualAt::noteno);
    GetSlots(b + IndividualAt::photo, r->photo);
    r->fdeathline = (char)b[IndividualAt::fdeathline];
    r->fresn = (char)b[IndividualAt::fresn];
    r->birthyear = Get16(b + IndividualAt::birthyear);
    r->living = (char)b[IndividualAt::living];
    GetText(b + IndividualAt::birthdate, r->birthdate, sizeof r->birthdate);
    GetText(b + IndividualAt::deathdate, r->deathdate, sizeof r->deathdate);
    r->bornby = Get16(b + IndividualAt::bornby);
    r->fdated = (char)b[IndividualAt::fdated];
    r->fbornbyfell = (char)b[IndividualAt::fbornbyfell];
    r->fborn = (char)b[IndividualAt::fborn];
    r->fdied = (char)b[IndividualAt::fdied];
}

// Sets the number and the name and leaves the rest of r as it was, so a caller that wants only
// these two skips the other copies but must not rely on the remaining fields.
void DecodeIndividualHead(const uint8_t *b, individual *r) {
    r->indvno = Get32(b + IndividualAt::indvno);
    GetText(b + IndividualAt::name, r->name, sizeof r->name);
}

// The children and the photos are both slot arrays of kSlots entries; the record has no room for
// more, and ListEntry answers for children past them.
void EncodeFamily(const family *r, uint8_t *b) {
    Put32(b + FamilyAt::famno, r->famno);
    Put32(b + FamilyAt::husb, r->husb);
    Put32(b + FamilyAt::wife, r->wife);
    PutText(b + FamilyAt::marriedplace, r->marriedplace, sizeof r->marriedplace);
    Put32(b + FamilyAt::msourceno, r->msourceno);
    PutSlots(b + FamilyAt::child, r->child);
    Put32(b + FamilyAt::noteno, r->noteno);
    Put16(b + FamilyAt::marriedyear, r->marriedyear);
    PutText(b + FamilyAt::marrieddate, r->marrieddate, sizeof r->marrieddate);
    Put16(b + FamilyAt::bornby, r->bornby);
    b[FamilyAt::fresn] = (uint8_t)r->fresn;
    b[FamilyAt::fmarried] = (uint8_t)r->fmarried;
    PutSlots(b + FamilyAt::photo, r->photo);
}

// Every field the encoder writes is assigned, so r may be reused from one family to the next
// without clearing it.
void DecodeFamily(const uint8_t *b, family *r) {
    r->famno = Get32(b + FamilyAt::famno);
    r->husb = Get32(b + FamilyAt::husb);
    r->wife = Get32(b + FamilyAt::wife);
    GetText(b + FamilyAt::marriedplace, r->marriedplace, sizeof r->marriedplace);
    r->msourceno = Get32(b + FamilyAt::msourceno);
    GetSlots(b + FamilyAt::child, r->child);
    r->noteno = Get32(b + FamilyAt::noteno);
    r->marriedyear = Get16(b + FamilyAt::marriedyear);
    GetText(b + FamilyAt::marrieddate, r->marrieddate, sizeof r->marrieddate);
    r->bornby = Get16(b + FamilyAt::bornby);
    r->fresn = (char)b[FamilyAt::fresn];
    r->fmarried = (char)b[FamilyAt::fmarried];
    GetSlots(b + FamilyAt::photo, r->photo);
}

// type is stored in two bytes while both numbers take four; swapping Put16 for Put32 there would
// write two bytes past its field.
void EncodeNotes(const struct notes *r, uint8_t *b) {
    Put32(b + NoteAt::noteno, r->noteno);
    Put16(b + NoteAt::type, r->type);
    PutText(b + NoteAt::note, r->note, sizeof r->note);
    Put32(b + NoteAt::recordno, r->recordno);
}

void DecodeNotes(const uint8_t *b, struct notes *r) {
    r->noteno = Get32(b + NoteAt::noteno);
    r->type = Get16(b + NoteAt::type);
    GetText(b + NoteAt::note, r->note, sizeof r->note);
    r->recordno = Get32(b + NoteAt::recordno);
}

void EncodeSource(const sourcetype *r, uint8_t *b) {
    Put32(b + SourceAt::sourceno, r->sourceno);
    PutText(b + SourceAt::name, r->name, sizeof r->name);
    b[SourceAt::fresn] = (uint8_t)r->fresn;
    PutText(b + SourceAt::author, r->author, sizeof r->author);
    PutText(b + SourceAt::publ, r->publ, sizeof r->publ);
    b[SourceAt::fromtext] = (uint8_t)r->fromtext;
    // These entries are counted by kSourceRepositories, not kSlots, so PutSlots does not serve
    // here. The spacing is the same 4 bytes: entry 2 starts at repo + 8.
    for (int k = 0; k < kSourceRepositories; ++k) Put32(b + SourceAt::repo + 4 * k, r->repo[k]);
    PutText(b + SourceAt::text, r->text, sizeof r->text);
    PutText(b + SourceAt::note, r->note, sizeof r->note);
    Put32(b + SourceAt::noterecord, r->noterecord);
    PutSlots(b + SourceAt::photo, r->photo);
}

void DecodeSource(const uint8_t *b, sourcetype *r) {
    r->sourceno = Get32(b + SourceAt::sourceno);
    GetText(b + SourceAt::name, r->name, sizeof r->name);
    r->fresn = (char)b[SourceAt::fresn];
    GetText(b + SourceAt::author, r->author, sizeof r->author);
    GetText(b + SourceAt::publ, r->publ, sizeof r->publ);
    r->fromtext = (char)b[SourceAt::fromtext];
    // The count and the spacing must stay those of the encoder's loop, or numbers would come back
    // in the wrong entries.
    for (int k = 0; k < kSourceRepositories; ++k) r->repo[k] = Get32(b + SourceAt::repo + 4 * k);
    GetText(b + SourceAt::text, r->text, sizeof r->text);
    GetText(b + SourceAt::note, r->note, sizeof r->note);
    r->noterecord = Get32(b + SourceAt::noterecord);
    GetSlots(b + SourceAt::photo, r->photo);
}

// photono is the number the cached accessors compare to recognise the record; indvno, famno and
// sourceno are ordinary fields beside it.
void EncodePhoto(const struct photos *r, uint8_t *b) {
    Put32(b + PhotoAt::photono, r->photono);
    Put32(b + PhotoAt::indvno, r->indvno);
    PutText(b + PhotoAt::filename, r->filename, sizeof r->filename);
    PutText(b + PhotoAt::title, r->title, sizeof r->title);
    Put32(b + PhotoAt::objeno, r->objeno);
    PutText(b + PhotoAt::path, r->path, sizeof r->path);
    b[PhotoAt::fresn] = (uint8_t)r->fresn;
    Put32(b + PhotoAt::famno, r->famno);
    Put32(b + PhotoAt::sourceno, r->sourceno);
}

void DecodePhoto(const uint8_t *b, struct photos *r) {
    r->photono = Get32(b + PhotoAt::photono);
    r->indvno = Get32(b + PhotoAt::indvno);
    GetText(b + PhotoAt::filename, r->filename, sizeof r->filename);
    GetText(b + PhotoAt::title, r->title, sizeof r->title);
    r->objeno = Get32(b + PhotoAt::objeno);
    GetText(b + PhotoAt::path, r->path, sizeof r->path);
    r->fresn = (char)b[PhotoAt::fresn];
    r->famno = Get32(b + PhotoAt::famno);
    r->sourceno = Get32(b + PhotoAt::sourceno);
}

void EncodeFact(const fact *r, uint8_t *b) {
    Put32(b + FactAt::ownerno, r->ownerno);
    Put16(b + FactAt::kind, r->kind);
    PutText(b + FactAt::type, r->type, sizeof r->type);
    PutText(b + FactAt::value, r->value, sizeof r->value);
    PutText(b + FactAt::date, r->date, sizeof r->date);
    PutText(b + FactAt::place, r->place, sizeof r->place);
    // Source numbers and pages are two separate arrays on disk, not pairs: entry k of each lies k
    // element sizes after the start of its own array, and the shared index k is what ties a page
    // to its source.
    for (int k = 0; k < kFactSources; ++k) {
        Put32(b + FactAt::sourceno + sizeof r->sourceno[0] * k, r->sourceno[k]);
        PutText(b + FactAt::page + sizeof r->page[0] * k, r->page[k], sizeof r->page[k]);
    }
    PutText(b + FactAt::cause, r->cause, sizeof r->cause);
    PutText(b + FactAt::age, r->age, sizeof r->age);
    PutText(b + FactAt::agency, r->agency, sizeof r->agency);
}

void DecodeFact(const uint8_t *b, fact *r) {
    r->ownerno = Get32(b + FactAt::ownerno);
    r->kind = Get16(b + FactAt::kind);
    GetText(b + FactAt::type, r->type, sizeof r->type);
    GetText(b + FactAt::value, r->value, sizeof r->value);
    GetText(b + FactAt::date, r->date, sizeof r->date);
    GetText(b + FactAt::place, r->place, sizeof r->place);
    for (int k = 0; k < kFactSources; ++k) {
        r->sourceno[k] = Get32(b + FactAt::sourceno + sizeof r->sourceno[0] * k);
        // The element size serves as spacing and as capacity, so a page without a closing zero
        // cannot draw in text from the next one.
        GetText(b + FactAt::page + sizeof r->page[0] * k, r->page[k], sizeof r->page[k]);
    }
    GetText(b + FactAt::cause, r->cause, sizeof r->cause);
    GetText(b + FactAt::age, r->age, sizeof r->age);
    GetText(b + FactAt::agency, r->agency, sizeof r->agency);
}

// The record carries no number of its own, only those of its owner, fact line and source, so a
// decoded citation cannot be recognised by a key as a person or family is.
void EncodeCitation(const citation *r, uint8_t *b) {
    Put32(b + CitationAt::ownerno, r->ownerno);
    Put16(b + CitationAt::of, r->of);
    Put32(b + CitationAt::factline, r->factline);
    Put32(b + CitationAt::sourceno, r->sourceno);
    PutText(b + CitationAt::words, r->words, sizeof r->words);
    PutText(b + CitationAt::page, r->page, sizeof r->page);
    PutText(b + CitationAt::text, r->text, sizeof r->text);
}

void DecodeCitation(const uint8_t *b, citation *r) {
    r->ownerno = Get32(b + CitationAt::ownerno);
    r->of = Get16(b + CitationAt::of);
    r->factline = Get32(b + CitationAt::factline);
    r->sourceno = Get32(b + CitationAt::sourceno);
    GetText(b + CitationAt::words, r->words, sizeof r->words);
    GetText(b + CitationAt::page, r->page, sizeof r->page);
    GetText(b + CitationAt::text, r->text, sizeof r->text);
}

// Apart from repono the record is all text, each field padded to its full capacity, so its size is
// the same however short the address or the other texts are.
void EncodeRepository(const repository *r, uint8_t *b) {
    Put32(b + RepositoryAt::repono, r->repono);
    PutText(b + RepositoryAt::name, r->name, sizeof r->name);
    PutText(b + RepositoryAt::addr, r->addr, sizeof r->addr);
    PutText(b + RepositoryAt::phone, r->phone, sizeof r->phone);
    PutText(b + RepositoryAt::email, r->email, sizeof r->email);
    PutText(b + RepositoryAt::www, r->www, sizeof r->www);
}

void DecodeRepository(const uint8_t *b, repository *r) {
    r->repono = Get32(b + RepositoryAt::repono);
    GetText(b + RepositoryAt::name, r->name, sizeof r->name);
    GetText(b + RepositoryAt::addr, r->addr, sizeof r->addr);
    GetText(b + RepositoryAt::phone, r->phone, sizeof r->phone);
    GetText(b + RepositoryAt::email, r->email, sizeof r->email);
    GetText(b + RepositoryAt::www, r->www, sizeof r->www);
}
