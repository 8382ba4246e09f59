// The byte codec: every field at its offset, little-endian, texts zero-padded and
// always terminated when read back, and a round trip that keeps every field.
#include <cstring>
#include <gtest/gtest.h>

#include "conversion/store/store_internal.h"

namespace {

// Puts the four bytes together by hand instead of calling the codec's Get32, so that a mistake in
// the codec cannot hide itself. Each byte is widened to uint32_t before its shift, since a byte of
// 0x80 or more shifted by 24 would overflow a signed int. FE FF FF FF gives -2. Reading bytes also
// allows odd offsets such as 365.
int32_t At32(const uint8_t *b, int off) {
    return (int32_t)((uint32_t)b[off] | (uint32_t)b[off + 1] << 8 | (uint32_t)b[off + 2] << 16 |
                     (uint32_t)b[off + 3] << 24);
}
// The search for the zero stops at cap, so a field without one yields cap characters instead of
// running on into the next field. A 256-byte field that lost its zero gives 256 characters and
// fails the comparison with 255.
std::string TextAt(const uint8_t *b, int off, int cap) {
    return std::string((const char *)b + off, strnlen((const char *)b + off, cap));
}
std::string Filled(char c, size_t n) {
    return std::string(n, c);
}

// Gives every field of the record a value. Some texts fill their field up to the zero, others are
// short and need padding. The slot arrays start at 1000, 2000 and 3000, so an entry taken from the
// wrong array or slot shows by its number.
individual SampleIndividual() {
    individual r{};
    // Four different bytes make the byte order visible: 04 must come first and 01 last.
    r.indvno = 0x01020304;
    TextCopy(r.name, Filled('n', 99).c_str()); // the whole capacity less the zero
    r.nsourceno = -2;
    r.sex = 'F';
    TextCopy(r.birthdate, "1 JAN 1900");
    TextCopy(r.birthplace, Filled('b', 255).c_str()); // a whole GEDCOM value
    r.bsourceno = 215;
    TextCopy(r.deathdate, Filled('d', 255).c_str()); // a date keeps a whole value
    TextCopy(r.deathplace, "Leith");
    r.dsourceno = 325;
    for (int i = 0; i < kSlots; ++i) {
        r.fams[i] = 1000 + i;
        r.famc[i] = 2000 + i;
        r.photo[i] = 3000 + i;
    }
    r.noteno = 529;
    r.fdeathline = 'Y';
    r.fresn = 'Y';
    r.birthyear = 0x0735; // 1845
    r.living = 'Y';
    r.bornby = -1470; // 16-bit, signed
    r.fdated = 'Y';
    r.fbornbyfell = 'F';
    r.fborn = 'B';
    r.fdied = 'D';
    return r;
}

TEST(Codec, IndividualFieldsAtTheirOffsets) {
    individual r = SampleIndividual();
    uint8_t b[kIndividualSize + 1];
    b[kIndividualSize] = 0xAA; // guard: the encoder writes exactly the record size
    EncodeIndividual(&r, b);
    EXPECT_EQ(b[kIndividualSize], 0xAA);
    EXPECT_EQ(b[0], 0x04);
    EXPECT_EQ(b[3], 0x01);
    EXPECT_EQ(TextAt(b, 4, 100), Filled('n', 99));
    // The last byte of the name field, 4 + 100 - 1: 99 characters leave room for the zero alone.
    EXPECT_EQ(b[103], 0);
    EXPECT_EQ(At32(b, 104), -2);
    EXPECT_EQ(b[108], 'F');
    EXPECT_EQ(TextAt(b, 109, 256), Filled('b', 255));
    EXPECT_EQ(b[364], 0);
    EXPECT_EQ(At32(b, 365), 215);
    EXPECT_EQ(TextAt(b, 369, 256), "Leith");
    // "Leith" takes bytes 369 to 373, so 374 to 624 are its terminator and padding. The buffer was
    // not cleared before the call: the encoder has to write these zeros itself.
    for (int i = 369 + 5; i < 625; ++i) EXPECT_EQ(b[i], 0) << "padding at " << i;
    EXPECT_EQ(At32(b, 625), 325);
    EXPECT_EQ(At32(b, 629), 1000);
    // The last of 25 slots, at 629 + 96 = 725, holds 1000 + 24; famc begins right behind it at
    // 729.
    EXPECT_EQ(At32(b, 629 + 4 * 24), 1024);
    EXPECT_EQ(At32(b, 729), 2000);
    EXPECT_EQ(At32(b, 829), 529);
    EXPECT_EQ(At32(b, 833), 3000);
    EXPECT_EQ(At32(b, 929), 3024);
    EXPECT_EQ(b[933], 'Y');
    EXPECT_EQ(b[934], 'Y');
    EXPECT_EQ(b[935], 0x35);
    EXPECT_EQ(b[936], 0x07);
    EXPECT_EQ(b[937], 'Y');
    EXPECT_EQ(TextAt(b, 938, 256), "1 JAN 1900");
    EXPECT_EQ(TextAt(b, 1194, 256), Filled('d', 255));
    EXPECT_EQ(b[1449], 0);
    // -1470 in 16 bits is 65536 - 1470 = 64066, or 0xFA42, stored low byte first.
    EXPECT_EQ(b[1450], 0x42);
    EXPECT_EQ(b[1451], 0xFA);
    EXPECT_EQ(b[1452], 'Y');
    EXPECT_EQ(b[1453], 'F');
    EXPECT_EQ(b[1454], 'B');
    EXPECT_EQ(b[1455], 'D');

    individual d;
    // A field the decoder passed over would keep its 0x55 bytes and fail its check below.
    memset(&d, 0x55, sizeof d);
    DecodeIndividual(b, &d);
    EXPECT_EQ(d.indvno, r.indvno);
    EXPECT_STREQ(d.name, r.name);
    EXPECT_EQ(d.nsourceno, r.nsourceno);
    EXPECT_EQ(d.sex, 'F');
    EXPECT_STREQ(d.birthdate, r.birthdate);
    EXPECT_STREQ(d.birthplace, r.birthplace);
    EXPECT_EQ(d.bsourceno, 215);
    EXPECT_STREQ(d.deathdate, r.deathdate);
    EXPECT_STREQ(d.deathplace, "Leith");
    EXPECT_EQ(d.dsourceno, 325);
    EXPECT_EQ(d.noteno, 529);
    for (int i = 0; i < kSlots; ++i) {
        EXPECT_EQ(d.fams[i], r.fams[i]);
        EXPECT_EQ(d.famc[i], r.famc[i]);
        EXPECT_EQ(d.photo[i], r.photo[i]);
    }
    EXPECT_EQ(d.fdeathline, 'Y');
    EXPECT_EQ(d.fresn, 'Y');
    EXPECT_EQ(d.birthyear, 1845);
    EXPECT_EQ(d.living, 'Y');
    EXPECT_EQ(d.bornby, -1470);
    EXPECT_EQ(d.fdated, 'Y');
    EXPECT_EQ(d.fbornbyfell, 'F');
    EXPECT_EQ(d.fborn, 'B');
    EXPECT_EQ(d.fdied, 'D');
}

TEST(Codec, FamilyFieldsAtTheirOffsets) {
    family r{};
    // -1 is FF in all four bytes; the checks at 0 and 3 look at both ends of the number.
    r.famno = -1;
    r.husb = 4;
    r.wife = 8;
    TextCopy(r.marrieddate, "BET 12 SEP 1850 AND 23 NOV 1851");
    TextCopy(r.marriedplace, Filled('m', 255).c_str());
    r.msourceno = 118;
    for (int i = 0; i < kSlots; ++i) r.child[i] = 122 + i;
    r.noteno = 222;
    r.marriedyear = 1850;
    r.bornby = 1838;
    r.fmarried = 'M';
    r.photo[0] = 7;
    // The last slot starts at 638 + 96 = 734 and ends at 738, the record size, so the array closes
    // the record.
    r.photo[kSlots - 1] = 31;
    uint8_t b[kFamilySize];
    EncodeFamily(&r, b);
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(At32(b, 4), 4);
    EXPECT_EQ(At32(b, 8), 8);
    EXPECT_EQ(TextAt(b, 12, 256), Filled('m', 255));
    EXPECT_EQ(At32(b, 268), 118);
    EXPECT_EQ(At32(b, 272), 122);
    EXPECT_EQ(At32(b, 368), 146);
    EXPECT_EQ(At32(b, 372), 222);
    // 1850 is 0x073A: 0x3A at 376, 0x07 at 377. The two bytes are joined without extending a sign,
    // so this form suits only values that are not negative.
    EXPECT_EQ(b[376] | b[377] << 8, 1850);
    EXPECT_EQ(TextAt(b, 378, 256), "BET 12 SEP 1850 AND 23 NOV 1851");
    EXPECT_EQ(b[633], 0);
    EXPECT_EQ(b[634] | b[635] << 8, 1838);
    // Byte 636 belongs to fresn, which puts this one-byte mark at 637.
    EXPECT_EQ(b[637], 'M');
    EXPECT_EQ(At32(b, 638), 7);
    EXPECT_EQ(At32(b, 638 + 4 * 24), 31);

    family d;
    memset(&d, 0x55, sizeof d);
    DecodeFamily(b, &d);
    EXPECT_EQ(d.famno, -1);
    EXPECT_EQ(d.husb, 4);
    EXPECT_EQ(d.wife, 8);
    EXPECT_STREQ(d.marrieddate, "BET 12 SEP 1850 AND 23 NOV 1851");
    EXPECT_STREQ(d.marriedplace, r.marriedplace);
    EXPECT_EQ(d.msourceno, 118);
    for (int i = 0; i < kSlots; ++i) EXPECT_EQ(d.child[i], 122 + i);
    EXPECT_EQ(d.noteno, 222);
    EXPECT_EQ(d.marriedyear, 1850);
    EXPECT_EQ(d.bornby, 1838);
    EXPECT_EQ(d.fmarried, 'M');
    EXPECT_EQ(d.photo[0], 7);
    EXPECT_EQ(d.photo[kSlots - 1], 31);
}

TEST(Codec, NotesSourcesAndPhotosAtTheirOffsets) {
    struct notes n {};
    n.noteno = 77;
    n.type = -3; // 16-bit, signed
    // 269 characters and the zero fill the 270-byte text from 6 to 275; recordno follows at 276.
    TextCopy(n.note, Filled('x', 269).c_str());
    n.recordno = -276;
    uint8_t bn[kNotesSize];
    EncodeNotes(&n, bn);
    EXPECT_EQ(At32(bn, 0), 77);
    // -3 in 16 bits is 0xFFFD. Read back as unsigned it would be 65533, which the check of dn.type
    // would catch.
    EXPECT_EQ(bn[4], 0xFD);
    EXPECT_EQ(bn[5], 0xFF);
    EXPECT_EQ(TextAt(bn, 6, 270), Filled('x', 269));
    EXPECT_EQ(bn[275], 0);
    EXPECT_EQ(At32(bn, 276), -276);
    struct notes dn;
    DecodeNotes(bn, &dn);
    EXPECT_EQ(dn.noteno, 77);
    EXPECT_EQ(dn.type, -3);
    EXPECT_STREQ(dn.note, n.note);
    EXPECT_EQ(dn.recordno, -276);

    sourcetype s{};
    s.sourceno = 300;
    TextCopy(s.name, "Parish register");
    s.photo[1] = 44;
    uint8_t bs[kSourceSize];
    EncodeSource(&s, bs);
    EXPECT_EQ(At32(bs, 0), 300);
    EXPECT_EQ(TextAt(bs, 4, 270), "Parish register");
    // Slot 1 of the photos, 2856 + 4.
    EXPECT_EQ(At32(bs, 2860), 44);
    sourcetype ds;
    DecodeSource(bs, &ds);
    EXPECT_EQ(ds.sourceno, 300);
    EXPECT_STREQ(ds.name, "Parish register");
    EXPECT_EQ(ds.photo[1], 44);

    struct photos p {};
    p.photono = 5;
    p.indvno = 12;
    TextCopy(p.filename, "anna.jpg");
    TextCopy(p.title, Filled('t', 199).c_str());
    p.objeno = 358;
    // Three characters of drive and 266 more make 269, the most a 270-byte field holds with its
    // zero, which falls on 362 + 269 = 631.
    TextCopy(p.path, ("C:\\" + Filled('p', 266)).c_str());
    p.famno = -9;
    p.sourceno = 0x01020304;
    uint8_t bp[kPhotoSize];
    EncodePhoto(&p, bp);
    EXPECT_EQ(At32(bp, 0), 5);
    EXPECT_EQ(At32(bp, 4), 12);
    EXPECT_EQ(TextAt(bp, 8, 150), "anna.jpg");
    EXPECT_EQ(TextAt(bp, 158, 200), Filled('t', 199));
    // Value and offset are both 358 here; the title before it ends at 158 + 200.
    EXPECT_EQ(At32(bp, 358), 358);
    EXPECT_EQ(TextAt(bp, 362, 270), "C:\\" + Filled('p', 266));
    EXPECT_EQ(bp[631], 0);
    EXPECT_EQ(At32(bp, 633), -9);
    EXPECT_EQ(At32(bp, 637), 0x01020304);
    struct photos dp;
    DecodePhoto(bp, &dp);
    EXPECT_EQ(dp.photono, 5);
    EXPECT_EQ(dp.indvno, 12);
    EXPECT_STREQ(dp.filename, "anna.jpg");
    EXPECT_STREQ(dp.title, p.title);
    EXPECT_EQ(dp.objeno, 358);
    EXPECT_STREQ(dp.path, p.path);
    EXPECT_EQ(dp.famno, -9);
    EXPECT_EQ(dp.sourceno, 0x01020304);
}

TEST(Codec, FactFieldsAtTheirOffsets) {
    fact f{};
    f.ownerno = 0x0A0B0C0D;
    f.kind = 116;
    TextCopy(f.type, Filled('y', 255).c_str());
    TextCopy(f.value, Filled('v', 255).c_str());
    TextCopy(f.date, Filled('d', 255).c_str());
    // 307 characters, more than a 256-byte text could hold: the place has 512 bytes, and the
    // ending shows that a long value is not cut.
    TextCopy(f.place, (Filled('a', 300) + ", Leeds").c_str());
    for (int k = 0; k < kFactSources; ++k) {
        f.sourceno[k] = 100 + k;
        // The pages are filled with p, q and r, so that texts stored in each other's place are
        // told apart.
        TextCopy(f.page[k], Filled((char)('p' + k), 255).c_str());
    }
    TextCopy(f.cause, Filled('c', 255).c_str());
    TextCopy(f.age, "42y");
    TextCopy(f.agency, "Coroner");
    uint8_t b[kFactSize];
    // The buffer holds no zero beforehand, so the zeros checked below must come from the encoder.
    memset(b, 0xEE, sizeof b);
    EncodeFact(&f, b);
    EXPECT_EQ(At32(b, 0), 0x0A0B0C0D);
    EXPECT_EQ(b[4], 116);
    // kind takes two bytes: 116 fits in the low one and leaves the high one zero.
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(TextAt(b, 6, 256), Filled('y', 255));
    EXPECT_EQ(TextAt(b, 262, 256), Filled('v', 255));
    EXPECT_EQ(TextAt(b, 518, 256), Filled('d', 255));
    EXPECT_EQ(TextAt(b, 774, 512), Filled('a', 300) + ", Leeds");
    EXPECT_EQ(b[774 + 307], 0); // texts are padded with zeros
    EXPECT_EQ(b[1285], 0);
    for (int k = 0; k < kFactSources; ++k) {
        // Adds k to the message of a failed check, which would otherwise not tell which source it
        // was about.
        SCOPED_TRACE(k);
        EXPECT_EQ(At32(b, 1286 + 4 * k), 100 + k);
        EXPECT_EQ(TextAt(b, 1298 + 256 * k, 256), Filled((char)('p' + k), 255));
    }
    EXPECT_EQ(TextAt(b, 2066, 256), Filled('c', 255));
    EXPECT_EQ(TextAt(b, 2322, 41), "42y");
    EXPECT_EQ(TextAt(b, 2363, 256), "Coroner");
    // The last byte of agency and of the record, 2363 + 256 - 1 = 2618: the padding reaches the
    // very end.
    EXPECT_EQ(b[kFactSize - 1], 0);
    fact d;
    DecodeFact(b, &d);
    EXPECT_EQ(d.ownerno, f.ownerno);
    EXPECT_EQ(d.kind, 116);
    EXPECT_STREQ(d.type, f.type);
    EXPECT_STREQ(d.value, f.value);
    EXPECT_STREQ(d.date, f.date);
    EXPECT_STREQ(d.place, f.place);
    for (int k = 0; k < kFactSources; ++k) {
        EXPECT_EQ(d.sourceno[k], 100 + k);
        EXPECT_STREQ(d.page[k], f.page[k]);
    }
    EXPECT_STREQ(d.cause, f.cause);
    EXPECT_STREQ(d.age, "42y");
    EXPECT_STREQ(d.agency, "Coroner");
}

// A damaged work file may hold a text field without its zero: the decoded text
// still ends inside its field.
TEST(Codec, DecodedTextsAreTerminatedWhateverTheBytes) {
    uint8_t b[kIndividualSize];
    // No byte is zero, so a terminator in the decoded texts can only come from the decoder.
    memset(b, 'z', sizeof b);
    individual d;
    DecodeIndividual(b, &d);
    // strnlen returns the full size when it finds no zero, so 99 for the 100-byte name means that
    // the last character, and no more, gave way to the terminator.
    EXPECT_EQ(strnlen(d.name, sizeof d.name), sizeof d.name - 1);
    EXPECT_EQ(strnlen(d.birthdate, sizeof d.birthdate), sizeof d.birthdate - 1);
    EXPECT_EQ(strnlen(d.deathplace, sizeof d.deathplace), sizeof d.deathplace - 1);
    uint8_t bf[kFactSize];
    memset(bf, 'z', sizeof bf);
    fact f;
    DecodeFact(bf, &f);
    EXPECT_EQ(strnlen(f.value, sizeof f.value), sizeof f.value - 1);
    // sizeof f.page[0] is the size of one text, not of the whole array of pages.
    EXPECT_EQ(strnlen(f.page[kFactSources - 1], sizeof f.page[0]), sizeof f.page[0] - 1);
}

} // namespace
