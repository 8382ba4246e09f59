// The byte codec of the work files: one encoder and one decoder per record type,
// field by field at the documented offsets, little-endian, independent of how the
// compiler lays out the structs. Used by the record store only.
#include <cstring>

#include "conversion/store/store.h"

static void Put16(uint8_t *p, int16_t v) {
    uint16_t u = (uint16_t)v;
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
}

static int16_t Get16(const uint8_t *p) {
    return (int16_t)(uint16_t)(p[0] | p[1] << 8);
}

void Put32(uint8_t *p, int32_t v) {
    uint32_t u = (uint32_t)v;
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
    p[2] = (uint8_t)(u >> 16);
    p[3] = (uint8_t)(u >> 24);
}

int32_t Get32(const uint8_t *p) {
    uint32_t u = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    return (int32_t)u;
}

// A text field on disk: its characters, then zeros up to its capacity.
static void PutText(uint8_t *p, const char *s, size_t cap) {
    memset(p, 0, cap);
    TextCopyN((char *)p, cap, s, cap - 1);
}

// The field may come back without a zero (a damaged file); the copy stops at cap-1.
static void GetText(const uint8_t *p, char *s, size_t cap) {
    TextCopyN(s, cap, (const char *)p, cap);
}

static void PutSlots(uint8_t *p, const int32_t *v) {
    for (int i = 0; i < kSlots; ++i) Put32(p + 4 * i, v[i]);
}

static void GetSlots(const uint8_t *p, int32_t *v) {
    for (int i = 0; i < kSlots; ++i) v[i] = Get32(p + 4 * i);
}

void EncodeIndividual(const individual *r, uint8_t *b) {
    Put32(b + 0, r->indvno);
    PutText(b + 4, r->name, sizeof r->name);
    Put32(b + 104, r->nsourceno);
    b[108] = (uint8_t)r->sex;
    memset(b + 109, 0, 25); // no longer used: the birth date lies at 638
    PutText(b + 134, r->birthplace, sizeof r->birthplace);
    Put32(b + 215, r->bsourceno);
    memset(b + 219, 0, 25); // no longer used: the death date lies at 674
    PutText(b + 244, r->deathplace, sizeof r->deathplace);
    Put32(b + 325, r->dsourceno);
    PutSlots(b + 329, r->fams);
    PutSlots(b + 429, r->famc);
    Put32(b + 529, r->noteno);
    PutSlots(b + 533, r->photo);
    b[633] = (uint8_t)r->fdeathline;
    b[634] = (uint8_t)r->fresn;
    Put16(b + 635, r->birthyear);
    b[637] = (uint8_t)r->living;
    PutText(b + 638, r->birthdate, sizeof r->birthdate);
    PutText(b + 674, r->deathdate, sizeof r->deathdate);
    static_assert(674 + kDateCapacity == kIndividualSize);
}

void DecodeIndividual(const uint8_t *b, individual *r) {
    r->indvno = Get32(b + 0);
    GetText(b + 4, r->name, sizeof r->name);
    r->nsourceno = Get32(b + 104);
    r->sex = (char)b[108];
    GetText(b + 134, r->birthplace, sizeof r->birthplace);
    r->bsourceno = Get32(b + 215);
    GetText(b + 244, r->deathplace, sizeof r->deathplace);
    r->dsourceno = Get32(b + 325);
    GetSlots(b + 329, r->fams);
    GetSlots(b + 429, r->famc);
    r->noteno = Get32(b + 529);
    GetSlots(b + 533, r->photo);
    r->fdeathline = (char)b[633];
    r->fresn = (char)b[634];
    r->birthyear = Get16(b + 635);
    r->living = (char)b[637];
    GetText(b + 638, r->birthdate, sizeof r->birthdate);
    GetText(b + 674, r->deathdate, sizeof r->deathdate);
}

void DecodeIndividualHead(const uint8_t *b, individual *r) {
    r->indvno = Get32(b + 0);
    GetText(b + 4, r->name, sizeof r->name);
}

void EncodeFamily(const family *r, uint8_t *b) {
    Put32(b + 0, r->famno);
    Put32(b + 4, r->husb);
    Put32(b + 8, r->wife);
    memset(b + 12, 0, 25); // no longer used: the marriage date lies at 228
    PutText(b + 37, r->marriedplace, sizeof r->marriedplace);
    Put32(b + 118, r->msourceno);
    PutSlots(b + 122, r->child);
    Put32(b + 222, r->noteno);
    Put16(b + 226, r->marriedyear);
    PutText(b + 228, r->marrieddate, sizeof r->marrieddate);
    static_assert(228 + kDateCapacity == kFamilySize);
}

void DecodeFamily(const uint8_t *b, family *r) {
    r->famno = Get32(b + 0);
    r->husb = Get32(b + 4);
    r->wife = Get32(b + 8);
    GetText(b + 37, r->marriedplace, sizeof r->marriedplace);
    r->msourceno = Get32(b + 118);
    GetSlots(b + 122, r->child);
    r->noteno = Get32(b + 222);
    r->marriedyear = Get16(b + 226);
    GetText(b + 228, r->marrieddate, sizeof r->marrieddate);
}

void EncodeNotes(const struct notes *r, uint8_t *b) {
    Put32(b + 0, r->noteno);
    Put16(b + 4, r->type);
    PutText(b + 6, r->note, sizeof r->note);
    Put32(b + 276, r->recordno);
    static_assert(276 + 4 == kNotesSize);
}

void DecodeNotes(const uint8_t *b, struct notes *r) {
    r->noteno = Get32(b + 0);
    r->type = Get16(b + 4);
    GetText(b + 6, r->note, sizeof r->note);
    r->recordno = Get32(b + 276);
}

void EncodeSource(const sourcetype *r, uint8_t *b) {
    Put32(b + 0, r->sourceno);
    PutText(b + 4, r->name, sizeof r->name);
    static_assert(4 + sizeof r->name == kSourceSize);
}

void DecodeSource(const uint8_t *b, sourcetype *r) {
    r->sourceno = Get32(b + 0);
    GetText(b + 4, r->name, sizeof r->name);
}

void EncodePhoto(const struct photos *r, uint8_t *b) {
    Put32(b + 0, r->photono);
    Put32(b + 4, r->indvno);
    PutText(b + 8, r->filename, sizeof r->filename);
    PutText(b + 158, r->title, sizeof r->title);
    Put32(b + 358, r->objeno);
    PutText(b + 362, r->path, sizeof r->path);
    static_assert(362 + sizeof r->path == kPhotoSize);
}

void DecodePhoto(const uint8_t *b, struct photos *r) {
    r->photono = Get32(b + 0);
    r->indvno = Get32(b + 4);
    GetText(b + 8, r->filename, sizeof r->filename);
    GetText(b + 158, r->title, sizeof r->title);
    r->objeno = Get32(b + 358);
    GetText(b + 362, r->path, sizeof r->path);
}

void EncodeFact(const fact *r, uint8_t *b) {
    Put32(b + 0, r->ownerno);
    Put16(b + 4, r->kind);
    PutText(b + 6, r->type, sizeof r->type);
    PutText(b + 47, r->value, sizeof r->value);
    PutText(b + 168, r->date, sizeof r->date);
    PutText(b + 204, r->place, sizeof r->place);
    for (int k = 0; k < kFactSources; ++k) {
        Put32(b + 325 + 4 * k, r->sourceno[k]);
        PutText(b + 337 + 121 * k, r->page[k], sizeof r->page[k]);
    }
    static_assert(337 + kFactSources * sizeof r->page[0] == kFactSize);
}

void DecodeFact(const uint8_t *b, fact *r) {
    r->ownerno = Get32(b + 0);
    r->kind = Get16(b + 4);
    GetText(b + 6, r->type, sizeof r->type);
    GetText(b + 47, r->value, sizeof r->value);
    GetText(b + 168, r->date, sizeof r->date);
    GetText(b + 204, r->place, sizeof r->place);
    for (int k = 0; k < kFactSources; ++k) {
        r->sourceno[k] = Get32(b + 325 + 4 * k);
        GetText(b + 337 + 121 * k, r->page[k], sizeof r->page[k]);
    }
}
