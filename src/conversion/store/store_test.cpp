// The record store on real work files: lookups through the index, the one-record
// caches, sparse index files, duplicate numbers, moves by exchange, note lines,
// failures of the work files, and two runs that must not see each other's data.
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "conversion/store/store_internal.h"
#include "testsupport/testsupport.h"

namespace {

individual Person(int32_t no, const char *name, const char *born = "") {
    individual r{};
    r.indvno = no;
    TextCopy(r.name, name);
    TextCopy(r.birthdate, born);
    return r;
}

struct notes Line(int32_t noteno, int16_t type, const char *text) {
    struct notes n {};
    n.noteno = noteno;
    n.type = type;
    TextCopy(n.note, text);
    return n;
}

class Store : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    void SetUp() override {
        ResetKinloomState();
        ASSERT_EQ(OpenKinloomFiles(), RC_OK);
    }
    void TearDown() override {
        InjectWorkFileFailure(0);
        CloseKinloomFiles();
    }
    // True when `probe` reads or writes a work file: the next operation is made to
    // fail, and a failure is noted only if one happened.
    template <class F> bool TouchesFiles(F probe) {
        ClearWorkFileFailure();
        InjectWorkFileFailure(1);
        probe();
        InjectWorkFileFailure(0);
        bool touched = WorkFileFailure() != nullptr;
        ClearWorkFileFailure();
        return touched;
    }
};

TEST_F(Store, LookupsByNumberAndByRecordNumber) {
    individual a = Person(7, "Anna /Berg/", "1 MAR 1890");
    individual b = Person(3, "Carl /Berg/");
    a.fams[0] = 2;
    a.famc[0] = 1;
    a.photo[1] = 9;
    WriteIndividualRecord(7, 1, &a);
    WriteIndividualRecord(3, 2, &b);
    family f{};
    f.famno = 2;
    f.husb = 3;
    f.wife = 7;
    f.child[0] = 11;
    TextCopy(f.marriedplace, "Oslo");
    WriteFamilyRecord(2, 1, &f);
    sourcetype s{};
    s.sourceno = 40;
    TextCopy(s.name, "Census 1900");
    WriteSourceRecord(40, 1, &s);
    struct photos p {};
    p.photono = 9;
    p.indvno = 7;
    TextCopy(p.filename, "anna.jpg");
    TextCopy(p.title, "Anna at twenty");
    WritePhotoRecord(9, 9, &p);

    individual got;
    readindv(7, &got);
    EXPECT_STREQ(got.name, "Anna /Berg/");
    EXPECT_EQ(readindvrec(1), 7);
    EXPECT_EQ(readindvrec(2), 3);
    EXPECT_EQ(readindvrec(3), 0); // beyond the data file
    EXPECT_EQ(readindvrec(0), 0);
    EXPECT_EQ(readfamrec(1), 2);
    EXPECT_EQ(readfamrec(2), 0);
    readindvdat(2, &got);
    EXPECT_STREQ(got.name, "Carl /Berg/");

    EXPECT_EQ(indvno(7), 7);
    EXPECT_STREQ(indvname(7), "Anna /Berg/");
    EXPECT_STREQ(indvbirthdate(7), "1 MAR 1890");
    EXPECT_EQ(indvfams(7, 0), 2);
    EXPECT_EQ(indvfamc(7, 0), 1);
    EXPECT_EQ(indvphoto(7, 1), 9);
    EXPECT_EQ(indvphoto(7, 25), 0); // outside the slots: nothing, no overrun
    EXPECT_EQ(famno(2), 2);
    EXPECT_EQ(famhusb(2), 3);
    EXPECT_EQ(famwife(2), 7);
    EXPECT_EQ(famchild(2, 0), 11);
    EXPECT_EQ(famchild(2, 1), 0);
    EXPECT_STREQ(fammarriedplace(2), "Oslo");
    EXPECT_STREQ(sourcename(40), "Census 1900");
    EXPECT_STREQ(photofilename(9), "anna.jpg");
    EXPECT_STREQ(phototitle(9), "Anna at twenty");
    EXPECT_EQ(photoindvno(9), 7);
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

TEST_F(Store, NumbersWithoutARecordGiveTheZeroRecord) {
    individual a = Person(5, "Eva");
    WriteIndividualRecord(5, 1, &a);
    struct Case {
        int32_t n;
        const char *why;
    } cases[] = {{4, "a slot inside the file never written"},
                 {6, "a slot beyond the end of the index file"},
                 {1000000, "far beyond the end"},
                 {-1, "a negative number"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(indvno(c.n), 0);
        EXPECT_STREQ(indvname(c.n), "");
        individual got = Person(99, "stale");
        readindv(c.n, &got);
        EXPECT_EQ(got.indvno, 0);
        EXPECT_STREQ(got.name, "");
        EXPECT_EQ(famno(c.n), 0);
        EXPECT_STREQ(sourcename(c.n), "");
        EXPECT_STREQ(phototitle(c.n), "");
    }
    // The accessor that held Eva now holds the zero record again.
    EXPECT_STREQ(indvname(5), "Eva");
    EXPECT_STREQ(indvname(6), "");
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

// A slot whose record lies beyond the end of the data file gives no record.
TEST_F(Store, SlotPointingPastTheDataFileGivesNoRecord) {
    individual a = Person(5, "Eva");
    WriteIndividualRecord(5, 1, &a);
    WriteIndexSlot(WF_INDVX, 8, 3);
    EXPECT_EQ(indvno(8), 0);
    EXPECT_STREQ(indvname(8), "");
}

TEST_F(Store, CachesReadOnceAndOnlyWhenTheNumberChanges) {
    individual a = Person(5, "Eva", "1901");
    individual b = Person(6, "Olof", "1903");
    WriteIndividualRecord(5, 1, &a);
    WriteIndividualRecord(6, 2, &b);

    EXPECT_STREQ(indvname(5), "Eva");
    EXPECT_FALSE(TouchesFiles([] { EXPECT_STREQ(indvname(5), "Eva"); }));
    // Another accessor keeps its own record, but finds the one just decoded
    // without reading the files again.
    EXPECT_FALSE(TouchesFiles([] { EXPECT_STREQ(indvbirthdate(5), "1901"); }));
    EXPECT_FALSE(TouchesFiles([] { EXPECT_EQ(indvfams(5, 0), 0); }));
    EXPECT_FALSE(TouchesFiles([] {
        for (int16_t i = 0; i < kSlots; ++i) EXPECT_EQ(indvfams(5, i), 0);
    }));
    EXPECT_TRUE(TouchesFiles([] { indvname(6); }));
    // A record written again is read again by the next accessor that asks;
    // an accessor that holds the number keeps what it read.
    individual a2 = Person(5, "Eva", "1902");
    TextCopy(a2.deathplace, "Oslo");
    WriteIndividualRecord(5, 1, &a2);
    EXPECT_TRUE(TouchesFiles([] { indvdeathplace(5); }));
    EXPECT_STREQ(indvdeathplace(5), "Oslo");
    EXPECT_STREQ(indvbirthdate(5), "1901");

    // A text result stays valid while other accessors and other numbers are read.
    const char *name = indvname(6);
    indvbirthdate(5);
    indvno(5);
    EXPECT_STREQ(name, "Olof");
}

TEST_F(Store, FreshCacheAskedForZeroTouchesNoFile) {
    // Even a record stored under number 0 is not read: the empty cache already
    // answers for 0.
    individual nobody = Person(0, "No Number");
    WriteIndividualRecord(0, 1, &nobody);
    ResetRecordStore();
    EXPECT_FALSE(TouchesFiles([] {
        EXPECT_EQ(indvno(0), 0);
        EXPECT_STREQ(indvname(0), "");
        EXPECT_STREQ(indvdeathplace(0), "");
        EXPECT_EQ(indvfams(0, 0), 0);
        EXPECT_EQ(famhusb(0), 0);
        EXPECT_STREQ(fammarrieddate(0), "");
        EXPECT_STREQ(sourcename(0), "");
        EXPECT_STREQ(photofilename(0), "");
        EXPECT_EQ(photoindvno(0), 0);
    }));
}

TEST_F(Store, HighSlotLeavesAHoleNotGigabytesOfZeros) {
    const int32_t high = 2147483647;
    individual a = Person(high, "Max");
    individual b = Person(2, "Two");
    WriteIndividualRecord(high, 1, &a);
    WriteIndividualRecord(2, 2, &b);
    FlushWorkFiles(); // written blocks reach the file when the cache lets them go
    struct stat st;
    ASSERT_EQ(stat("indv.idx", &st), 0);
    EXPECT_EQ((int64_t)st.st_size, (int64_t)high * 4 + 4);
    EXPECT_LT((int64_t)st.st_blocks * 512, 1 << 20) << "the index file is not sparse";
    EXPECT_STREQ(indvname(high), "Max");
    EXPECT_STREQ(indvname(2), "Two");
    EXPECT_EQ(indvno(high - 1), 0);
    EXPECT_EQ(indvno(1000000), 0); // inside the hole
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

// @I12@ and @P12@ share the digits 12: both records are kept, the later one wins the slot.
TEST_F(Store, SameDigitsTwiceKeepBothRecordsAndTheLaterSlot) {
    individual i12 = Person(12, "From I12");
    individual p12 = Person(12, "From P12");
    WriteIndividualRecord(12, 1, &i12);
    WriteIndividualRecord(12, 2, &p12);
    EXPECT_EQ(readindvrec(1), 12);
    EXPECT_EQ(readindvrec(2), 12);
    for (int32_t recno = 1; recno <= 2; ++recno) {
        SCOPED_TRACE(recno);
        EXPECT_STREQ(indvname(readindvrec(recno)), "From P12");
        individual got;
        readindv(readindvrec(recno), &got);
        EXPECT_STREQ(got.name, "From P12");
    }
    EXPECT_STREQ(indvdatname(1), "From I12");
}

// The name sort exchanges records by reading both and writing each back with its
// own number at the other place.
TEST_F(Store, MovesByExchangeKeepLookupsByNumber) {
    const char *names[] = {"Dora", "Bert", "Alma", "Cleo", "Ebba"};
    const int32_t numbers[] = {40, 10, 30, 20, 50};
    const int n = 5;
    for (int r = 0; r < n; ++r) {
        individual p = Person(numbers[r], names[r]);
        WriteIndividualRecord(numbers[r], r + 1, &p);
    }
    for (int r = 0; r < n; ++r) EXPECT_STREQ(indvname(numbers[r]), names[r]);
    const char *cached = indvname(50); // held across the sort

    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            individual a, b;
            readindvdat(i, &a);
            readindvdat(j, &b);
            if (strcmp(a.name, b.name) > 0) {
                WriteIndividualRecord(a.indvno, j, &a);
                WriteIndividualRecord(b.indvno, i, &b);
            }
        }

    const char *sorted[] = {"Alma", "Bert", "Cleo", "Dora", "Ebba"};
    for (int r = 1; r <= n; ++r) {
        SCOPED_TRACE(r);
        EXPECT_STREQ(indvdatname(r), sorted[r - 1]);
    }
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(names[r]);
        EXPECT_STREQ(indvname(numbers[r]), names[r]);
        individual got;
        readindv(numbers[r], &got);
        EXPECT_STREQ(got.name, names[r]);
    }
    EXPECT_STREQ(cached, "Ebba");
}

TEST_F(Store, NoteLinesEndWhereTheNoteEnds) {
    struct notes lines[] = {Line(7, 52, "first"), Line(7, 53, " and more"), Line(7, 54, "next"),
                            Line(8, 0, "other note"), Line(8, 54, "its second")};
    for (int r = 0; r < 5; ++r) WriteIndividualNoteRecord(lines[r].noteno, r + 1, &lines[r]);
    struct notes fam = Line(7, 52, "a family note with the same number");
    WriteFamilyNoteRecord(7, 1, &fam);

    struct Case {
        int32_t noteno, line;
        const char *text; // nullptr: no such line
        int32_t type;
    } cases[] = {
        {7, 1, "first", 52},
        {7, 2, " and more", 53},
        {7, 3, "next", 54},
        {7, 4, nullptr, 0}, // one past the end, another note follows directly
        {8, 1, "other note", 0},
        {8, 2, "its second", 54},
        {8, 3, nullptr, 0}, // one past the end, at the end of the file
        {9, 1, nullptr, 0}, // no such note
        {7, 0, nullptr, 0},
        {7, -1, nullptr, 0},
        {7, 2147483647, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.noteno) + " line " + std::to_string(c.line));
        const char *got = inote(c.noteno, c.line);
        if (c.text) {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.text);
        } else {
            EXPECT_EQ(got, nullptr);
        }
        EXPECT_EQ(inotetype(c.noteno, c.line), c.type);
    }
    EXPECT_STREQ(fnote(7, 1), "a family note with the same number");
    EXPECT_EQ(fnotetype(7, 1), 52);
    EXPECT_EQ(fnote(7, 2), nullptr);
    EXPECT_EQ(fnote(8, 1), nullptr);
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

TEST_F(Store, NoteReadersKeepTheirOwnRecords) {
    struct notes a = Line(1, 52, "one"), b = Line(1, 54, "two");
    WriteIndividualNoteRecord(1, 1, &a);
    WriteIndividualNoteRecord(1, 2, &b);
    WriteFamilyNoteRecord(1, 1, &b);
    const char *first = inote(1, 1);
    EXPECT_EQ(inotetype(1, 2), 54);
    EXPECT_STREQ(fnote(1, 1), "two");
    EXPECT_STREQ(first, "one");
}

// Only the first line of a run of lines of one note sets the note's slot.
TEST_F(Store, NoteSlotIsWrittenOnlyWhenTheNoteNumberChanges) {
    struct notes a = Line(4, 52, "a"), b = Line(4, 54, "b");
    WriteIndividualNoteRecord(4, 1, &a);
    WriteIndividualNoteRecord(4, 2, &b);
    EXPECT_EQ(ReadIndexSlot(WF_INOTEX, 4), 1);
    EXPECT_STREQ(inote(4, 2), "b");
    struct notes c = Line(5, 52, "c"), d = Line(4, 52, "again");
    WriteIndividualNoteRecord(5, 3, &c);
    WriteIndividualNoteRecord(4, 4, &d); // note 4 again after another note: a new slot
    EXPECT_EQ(ReadIndexSlot(WF_INOTEX, 4), 4);
    EXPECT_STREQ(inote(4, 1), "again");
}

TEST_F(Store, FailedWritesAndReadsAreNotedWithTheFirstFileName) {
    EXPECT_EQ(WorkFileFailure(), nullptr);
    InjectWorkFileFailure(2); // the slot goes through, the record fails
    individual a = Person(1, "Ada");
    WriteIndividualRecord(1, 1, &a);
    ASSERT_NE(WorkFileFailure(), nullptr);
    EXPECT_STREQ(WorkFileFailure(), "indv.dat");
    family f{};
    f.famno = 1;
    InjectWorkFileFailure(1);
    WriteFamilyRecord(1, 1, &f);
    EXPECT_STREQ(WorkFileFailure(), "indv.dat"); // the first failure is kept
    ClearWorkFileFailure();
    EXPECT_EQ(WorkFileFailure(), nullptr);

    // A real failure: the source data file can no longer be written.
    int ro = open("src.dat", O_RDONLY);
    ASSERT_GE(ro, 0);
    int rw = fpsrc;
    fpsrc = ro;
    sourcetype s{};
    s.sourceno = 3;
    WriteSourceRecord(3, 1, &s);
    fpsrc = rw;
    close(ro);
    EXPECT_STREQ(WorkFileFailure(), "src.dat");
    ClearWorkFileFailure();

    // Reading past the end is no failure; a read error is.
    EXPECT_EQ(readfamrec(50), 0);
    EXPECT_EQ(WorkFileFailure(), nullptr);
    int photo = fpphotox;
    fpphotox = -1;
    EXPECT_STREQ(phototitle(3), "");
    fpphotox = photo;
    EXPECT_STREQ(WorkFileFailure(), "photo.idx");
}

TEST_F(Store, TwoRunsNeverSeeEachOthersData) {
    individual a = Person(12, "First run");
    WriteIndividualRecord(12, 1, &a);
    struct notes n = Line(3, 52, "first run note");
    WriteIndividualNoteRecord(3, 1, &n);
    EXPECT_STREQ(indvname(12), "First run");
    EXPECT_STREQ(inote(3, 1), "first run note");
    EXPECT_STREQ(indvdatname(1), "First run");
    CloseKinloomFiles();

    ASSERT_EQ(OpenKinloomFiles(), RC_OK);
    // Nothing stored yet: the number 12 has no record, although a cache held it.
    EXPECT_EQ(indvno(12), 0);
    EXPECT_STREQ(indvname(12), "");
    EXPECT_EQ(inote(3, 1), nullptr);
    EXPECT_STREQ(indvdatname(1), "");
    // The same note number again: its slot must be written although the last
    // run's last note had that number too.
    struct notes m = Line(3, 52, "second run note");
    WriteIndividualNoteRecord(3, 1, &m);
    EXPECT_STREQ(inote(3, 1), "second run note");
    individual b = Person(12, "Second run");
    WriteIndividualRecord(12, 1, &b);
    EXPECT_STREQ(indvname(12), "Second run");
}

} // namespace

// The stale-cache fault: ForgetCachedIndividual cleared only some of the
// accessors' records and ForgetCachedFamily missed the marriage year, so after a
// replacement the birth year and living still answered the old record. Every
// accessor is asked before and after.
TEST_F(Store, AfterReplaceIndividualRecordEveryAccessorReturnsTheNewValue) {
    individual before = Person(3, "Old /Name/", "1 JAN 1800");
    before.birthyear = 1800;
    WriteIndividualRecord(3, 1, &before);
    individual after = before;
    TextCopy(after.name, "New /Name/");
    TextCopy(after.birthdate, "2 FEB 1900");
    TextCopy(after.birthplace, "York");
    TextCopy(after.deathdate, "1990");
    TextCopy(after.deathplace, "Leeds");
    after.fams[0] = after.famc[0] = after.photo[0] = 7;
    after.noteno = after.nsourceno = after.bsourceno = after.dsourceno = 8;
    after.fdeathline = after.fresn = after.living = 'Y';
    after.birthyear = 1900;
    // Each accessor's answer as text, so that one table holds them all.
    using Ask = std::string (*)();
    struct Case {
        const char *accessor;
        Ask ask;
    } cases[] = {
        {"indvno", [] { return std::to_string(indvno(3)); }},
        {"indvname", [] { return std::string(indvname(3)); }},
        {"indvbirthdate", [] { return std::string(indvbirthdate(3)); }},
        {"indvbirthplace", [] { return std::string(indvbirthplace(3)); }},
        {"indvdeathdate", [] { return std::string(indvdeathdate(3)); }},
        {"indvdeathplace", [] { return std::string(indvdeathplace(3)); }},
        {"indvfams", [] { return std::to_string(indvfams(3, 0)); }},
        {"indvfamc", [] { return std::to_string(indvfamc(3, 0)); }},
        {"indvnoteno", [] { return std::to_string(indvnoteno(3)); }},
        {"indvnsourceno", [] { return std::to_string(indvnsourceno(3)); }},
        {"indvbsourceno", [] { return std::to_string(indvbsourceno(3)); }},
        {"indvdsourceno", [] { return std::to_string(indvdsourceno(3)); }},
        {"indvphoto", [] { return std::to_string(indvphoto(3, 0)); }},
        {"indvfdeathline", [] { return std::string(1, indvfdeathline(3)); }},
        {"indvfresn", [] { return std::string(1, indvfresn(3)); }},
        {"indvbirthyear", [] { return std::to_string(indvbirthyear(3)); }},
        {"indvliving", [] { return std::string(1, indvliving(3)); }},
    };
    std::vector<std::string> old;
    for (const Case &c : cases) old.push_back(c.ask()); // every cache holds the old record
    ReplaceIndividualRecord(&after);
    individual want;
    readindv(3, &want);
    ASSERT_STREQ(want.name, "New /Name/");
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].accessor);
        std::string now = cases[k].ask();
        if (k > 0) { // indvno is the number itself
            EXPECT_NE(now, old[k]);
        }
    }

    family fb{};
    fb.famno = 5;
    fb.marriedyear = 1850;
    WriteFamilyRecord(5, 1, &fb);
    family fa = fb;
    fa.husb = fa.wife = fa.child[0] = fa.noteno = fa.msourceno = 6;
    TextCopy(fa.marrieddate, "1851");
    TextCopy(fa.marriedplace, "Hull");
    fa.marriedyear = 1851;
    Case familyCases[] = {
        {"famhusb", [] { return std::to_string(famhusb(5)); }},
        {"famwife", [] { return std::to_string(famwife(5)); }},
        {"fammarrieddate", [] { return std::string(fammarrieddate(5)); }},
        {"fammarriedplace", [] { return std::string(fammarriedplace(5)); }},
        {"famchild", [] { return std::to_string(famchild(5, 0)); }},
        {"famnoteno", [] { return std::to_string(famnoteno(5)); }},
        {"fammsourceno", [] { return std::to_string(fammsourceno(5)); }},
        {"fammarriedyear", [] { return std::to_string(fammarriedyear(5)); }},
    };
    old.clear();
    for (const Case &c : familyCases) old.push_back(c.ask());
    ReplaceFamilyRecord(&fa);
    for (size_t k = 0; k < std::size(familyCases); ++k) {
        SCOPED_TRACE(familyCases[k].accessor);
        EXPECT_NE(familyCases[k].ask(), old[k]);
    }
    EXPECT_EQ(famno(5), 5);
}
