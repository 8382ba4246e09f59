// The record vocabulary of the work files: the byte offset of every field of
// every record type, named once. The codec (codec.cpp) writes and reads each
// field there and the name sort's partial read (notes.cpp) takes an individual's
// head by them; the record structs (store.h) keep the same fields in memory.
// Fields are packed, little-endian; the checks below hold each field's width on
// disk to its width in memory, so an offset cannot drift from its struct.
#pragma once

#include <cstddef>

#include "conversion/store/store.h"

namespace IndividualAt {
// Plain enumerators are compile-time constants that convert to size_t without a cast, and the
// namespace around each enum lets records share names such as noteno. The offsets are written out
// by hand: widening one field means raising each later offset and end by the same amount.
enum : size_t {
    indvno = 0,
    name = 4,
    nsourceno = 104,
    sex = 108,
    birthplace = 109,
    // 109 + 256 = 365. Fields are not aligned, so numbers are to be read byte by byte and not
    // through a pointer to int32_t.
    bsourceno = 365,
    deathplace = 369,
    dsourceno = 625,
    // 25 slots of 4 bytes, 629 to 728. Later entries of the list go to the stores in
    // list_lines.cpp.
    fams = 629,
    famc = 729,
    noteno = 829,
    photo = 833,
    fdeathline = 933,
    fresn = 934,
    birthyear = 935,
    living = 937,
    birthdate = 938,
    deathdate = 1194,
    bornby = 1450,
    fdated = 1452,
    fbornbyfell = 1453,
    fborn = 1454,
    fdied = 1455,
    // The size of a record and also the step from one to the next: indvdatname finds record n at
    // (n - 1) * 1456, so record 2 starts at byte 1456.
    end = 1456,
    // Equal to nsourceno because the head stops just before it, at 104 bytes. This holds only
    // while the number and the name stay the first fields of the record.
    head = nsourceno, // the number and the name: all the name sort reads
};
} // namespace IndividualAt

namespace FamilyAt {
enum : size_t {
    famno = 0,
    husb = 4,
    wife = 8,
    marriedplace = 12,
    msourceno = 268,
    // 25 slots of 4 bytes, 272 to 371, with the 26th child and later ones kept outside the record.
    child = 272,
    noteno = 372,
    marriedyear = 376,
    marrieddate = 378,
    bornby = 634,
    fresn = 636,
    fmarried = 637,
    photo = 638,
    end = 738,
};
} // namespace FamilyAt

namespace NoteAt {
// The type takes 2 bytes and the text 270, its zero included: 4 + 2 + 270 + 4 = 280.
enum : size_t { noteno = 0, type = 4, note = 6, recordno = 276, end = 280 };
} // namespace NoteAt

namespace SourceAt {
enum : size_t {
    sourceno = 0,
    name = 4,
    fresn = 274,
    author = 275,
    publ = 531,
    fromtext = 787,
    // 16 bytes, 788 to 803, unlike the 1024 bytes each of text and note after it.
    repo = 788,
    text = 804,
    note = 1828,
    noterecord = 2852,
    photo = 2856,
    end = 2956
};
} // namespace SourceAt

namespace RepositoryAt {
enum : size_t {
    repono = 0,
    name = 4,
    // The address has 512 bytes; the other texts of this record have 256 each.
    addr = 260,
    phone = 772,
    email = 1028,
    www = 1284,
    end = 1540
};
} // namespace RepositoryAt

namespace PhotoAt {
enum : size_t {
    photono = 0,
    indvno = 4,
    filename = 8,
    title = 158,
    objeno = 358,
    path = 362,
    fresn = 632,
    // The single byte of fresn at 632 puts this number on an odd offset.
    famno = 633,
    sourceno = 637,
    end = 641
};
} // namespace PhotoAt

namespace FactAt {
enum : size_t {
    // The readers in facts.cpp compare this number with the owner asked for and return null when
    // they differ, which is how a list of lines ends at the next owner's first line.
    ownerno = 0,
    kind = 4,
    type = 6,
    value = 262,
    date = 518,
    place = 774,
    sourceno = 1286, // kFactSources numbers
    // Text k starts at 1298 + 256 * k, so the three stand at 1298, 1554 and 1810 and end at 2066,
    // where cause begins.
    page = 1298, // kFactSources texts
    cause = 2066,
    // 41 bytes, 40 characters and the zero, which makes the next offset odd.
    age = 2322,
    agency = 2363,
    end = 2619,
};
} // namespace FactAt

namespace CitationAt {
enum : size_t {
    // Plays the same part as in a fact: a line whose number is not that of the owner asked for is
    // not returned.
    ownerno = 0,
    of = 4,
    factline = 6,
    sourceno = 10,
    words = 14,
    page = 270,
    text = 526,
    end = 1550,
};
} // namespace CitationAt

// The record sizes, and an index slot: 4 bytes, the record number, 0 for none.
constexpr int kIndividualSize = IndividualAt::end, kFamilySize = FamilyAt::end,
              kNotesSize = NoteAt::end, kSourceSize = SourceAt::end, kPhotoSize = PhotoAt::end,
              kFactSize = FactAt::end, kCitationSize = CitationAt::end,
              kRepositorySize = RepositoryAt::end, kIndexSize = 4;

// Each field ends where the next begins.
#define KINLOOM_FIELD(R, At, f, next) static_assert(At::f + sizeof(R::f) == At::next, #R "." #f)
// Works at compile time: 0 + sizeof(individual::indvno) must be 4, the offset of name, or the
// build stops with "individual.indvno". The lines form a chain from offset 0 to end, leaving
// neither gap nor overlap. A new field needs its own line and a change to the one before it, whose
// next must name the new field. Only widths are compared: the order of the members in the struct
// is free, and two types of equal size pass alike.
KINLOOM_FIELD(individual, IndividualAt, indvno, name);
KINLOOM_FIELD(individual, IndividualAt, name, nsourceno);
KINLOOM_FIELD(individual, IndividualAt, nsourceno, sex);
KINLOOM_FIELD(individual, IndividualAt, sex, birthplace);
KINLOOM_FIELD(individual, IndividualAt, birthplace, bsourceno);
KINLOOM_FIELD(individual, IndividualAt, bsourceno, deathplace);
KINLOOM_FIELD(individual, IndividualAt, deathplace, dsourceno);
KINLOOM_FIELD(individual, IndividualAt, dsourceno, fams);
// 629 + 25 * 4 = 729. One slot more would give 733 and fail here until the later offsets move by
// 4.
KINLOOM_FIELD(individual, IndividualAt, fams, famc);
KINLOOM_FIELD(individual, IndividualAt, famc, noteno);
KINLOOM_FIELD(individual, IndividualAt, noteno, photo);
KINLOOM_FIELD(individual, IndividualAt, photo, fdeathline);
KINLOOM_FIELD(individual, IndividualAt, fdeathline, fresn);
KINLOOM_FIELD(individual, IndividualAt, fresn, birthyear);
KINLOOM_FIELD(individual, IndividualAt, birthyear, living);
KINLOOM_FIELD(individual, IndividualAt, living, birthdate);
KINLOOM_FIELD(individual, IndividualAt, birthdate, deathdate);
KINLOOM_FIELD(individual, IndividualAt, deathdate, bornby);
KINLOOM_FIELD(individual, IndividualAt, bornby, fdated);
KINLOOM_FIELD(individual, IndividualAt, fdated, fbornbyfell);
KINLOOM_FIELD(individual, IndividualAt, fbornbyfell, fborn);
KINLOOM_FIELD(individual, IndividualAt, fborn, fdied);
// The last link ties the fields to the record size: 1455 + 1 = 1456.
KINLOOM_FIELD(individual, IndividualAt, fdied, end);
KINLOOM_FIELD(family, FamilyAt, famno, husb);
KINLOOM_FIELD(family, FamilyAt, husb, wife);
KINLOOM_FIELD(family, FamilyAt, wife, marriedplace);
KINLOOM_FIELD(family, FamilyAt, marriedplace, msourceno);
KINLOOM_FIELD(family, FamilyAt, msourceno, child);
KINLOOM_FIELD(family, FamilyAt, child, noteno);
KINLOOM_FIELD(family, FamilyAt, noteno, marriedyear);
KINLOOM_FIELD(family, FamilyAt, marriedyear, marrieddate);
KINLOOM_FIELD(family, FamilyAt, marrieddate, bornby);
KINLOOM_FIELD(family, FamilyAt, bornby, fresn);
KINLOOM_FIELD(family, FamilyAt, fresn, fmarried);
KINLOOM_FIELD(family, FamilyAt, fmarried, photo);
// 638 + 100 = 738, so the photo slots run to the end of the record.
KINLOOM_FIELD(family, FamilyAt, photo, end);
KINLOOM_FIELD(notes, NoteAt, noteno, type);
KINLOOM_FIELD(notes, NoteAt, type, note);
KINLOOM_FIELD(notes, NoteAt, note, recordno);
KINLOOM_FIELD(notes, NoteAt, recordno, end);
KINLOOM_FIELD(sourcetype, SourceAt, sourceno, name);
KINLOOM_FIELD(sourcetype, SourceAt, name, fresn);
KINLOOM_FIELD(sourcetype, SourceAt, fresn, author);
KINLOOM_FIELD(sourcetype, SourceAt, author, publ);
KINLOOM_FIELD(sourcetype, SourceAt, publ, fromtext);
KINLOOM_FIELD(sourcetype, SourceAt, fromtext, repo);
KINLOOM_FIELD(sourcetype, SourceAt, repo, text);
KINLOOM_FIELD(sourcetype, SourceAt, text, note);
KINLOOM_FIELD(sourcetype, SourceAt, note, noterecord);
KINLOOM_FIELD(sourcetype, SourceAt, noterecord, photo);
KINLOOM_FIELD(sourcetype, SourceAt, photo, end);
KINLOOM_FIELD(repository, RepositoryAt, repono, name);
KINLOOM_FIELD(repository, RepositoryAt, name, addr);
KINLOOM_FIELD(repository, RepositoryAt, addr, phone);
KINLOOM_FIELD(repository, RepositoryAt, phone, email);
KINLOOM_FIELD(repository, RepositoryAt, email, www);
KINLOOM_FIELD(repository, RepositoryAt, www, end);
KINLOOM_FIELD(photos, PhotoAt, photono, indvno);
KINLOOM_FIELD(photos, PhotoAt, indvno, filename);
KINLOOM_FIELD(photos, PhotoAt, filename, title);
KINLOOM_FIELD(photos, PhotoAt, title, objeno);
KINLOOM_FIELD(photos, PhotoAt, objeno, path);
// 362 + 270 = 632.
KINLOOM_FIELD(photos, PhotoAt, path, fresn);
KINLOOM_FIELD(photos, PhotoAt, fresn, famno);
KINLOOM_FIELD(photos, PhotoAt, famno, sourceno);
KINLOOM_FIELD(photos, PhotoAt, sourceno, end);
KINLOOM_FIELD(fact, FactAt, ownerno, kind);
KINLOOM_FIELD(fact, FactAt, kind, type);
KINLOOM_FIELD(fact, FactAt, type, value);
KINLOOM_FIELD(fact, FactAt, value, date);
KINLOOM_FIELD(fact, FactAt, date, place);
KINLOOM_FIELD(fact, FactAt, place, sourceno);
KINLOOM_FIELD(fact, FactAt, sourceno, page);
// sizeof covers the whole array of texts, 3 * 256 = 768, and 1298 + 768 = 2066.
KINLOOM_FIELD(fact, FactAt, page, cause);
KINLOOM_FIELD(fact, FactAt, cause, age);
KINLOOM_FIELD(fact, FactAt, age, agency);
KINLOOM_FIELD(fact, FactAt, agency, end);
KINLOOM_FIELD(citation, CitationAt, ownerno, of);
KINLOOM_FIELD(citation, CitationAt, of, factline);
KINLOOM_FIELD(citation, CitationAt, factline, sourceno);
KINLOOM_FIELD(citation, CitationAt, sourceno, words);
KINLOOM_FIELD(citation, CitationAt, words, page);
KINLOOM_FIELD(citation, CitationAt, page, text);
// 526 + 1024 = 1550, the size of a citation record.
KINLOOM_FIELD(citation, CitationAt, text, end);
#undef KINLOOM_FIELD
