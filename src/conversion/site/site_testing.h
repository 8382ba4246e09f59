// Helpers for the site tests: a scratch working folder with the work files open
// and the html tree made, the default settings with real addresses, and small
// writers that put individuals, families, sources, notes and photos into the store.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace sitetest {

// 12:00 UTC on 5 March 2000: the same date in every time zone from -11 to +11.
inline constexpr const char *kEpoch = "952257600";
inline constexpr const char *kCreditDate = "05 March 2000";

inline void MakeHtmlTree() {
    mkdir("html", 0777);
    for (const char *d : {"fam", "ind", "nti", "ntf", "ped", "pho"})
        mkdir((std::string("html/") + d).c_str(), 0777);
}

// One scratch run: fresh state, defaults, work files open, html tree made.
class SiteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings(nullptr);
        ASSERT_EQ(OpenKinloomFiles(), 0);
        MakeHtmlTree();
        lIndividualCount = lFamilyCount = lSourceCount = lPhotoCount = 0;
        lInoteLines = lFnoteLines = 0;
        lIcitations = lFcitations = 0;
    }
    void TearDown() override {
        CloseKinloomFiles();
        unsetenv("SOURCE_DATE_EPOCH");
    }

    individual Person(int32_t no, const char *name) {
        individual r{};
        r.indvno = no;
        TextCopy(r.name, name);
        return r;
    }
    family Family(int32_t no, int32_t husb, int32_t wife) {
        family f{};
        f.famno = no;
        f.husb = husb;
        f.wife = wife;
        return f;
    }
    // A record's name, birth, death and marriage sources are also written as its
    // citation lines, as the reader writes each SOUR line it reads.
    void Put(const individual &r) {
        WriteIndividualRecord(r.indvno, ++lIndividualCount, &r);
        PutCitation(false, r.indvno, FACT_NAME, r.nsourceno);
        PutCitation(false, r.indvno, FACT_BIRT, r.bsourceno);
        PutCitation(false, r.indvno, FACT_DEAT, r.dsourceno);
    }
    void Put(const family &f) {
        WriteFamilyRecord(f.famno, ++lFamilyCount, &f);
        PutCitation(true, f.famno, FACT_MARR, f.msourceno);
    }
    // One citation line of an individual or family; a source 0 writes none.
    void PutCitation(bool fFamily, int32_t owner, int16_t of, int32_t sourceno,
                     const char *page = "", int32_t factline = 0, const char *words = "",
                     const char *text = "") {
        if (sourceno == 0 && !words[0]) return;
        citation c{};
        c.ownerno = owner;
        c.of = of;
        c.factline = factline;
        c.sourceno = sourceno;
        TextCopy(c.words, words);
        TextCopy(c.page, page);
        TextCopy(c.text, text);
        if (fFamily)
            WriteFamilyCitation(owner, ++lFcitations, &c);
        else
            WriteIndividualCitation(owner, ++lIcitations, &c);
    }
    void PutSource(int32_t no, const char *text) {
        sourcetype s{};
        s.sourceno = no;
        TextCopy(s.name, text);
        WriteSourceRecord(no, ++lSourceCount, &s);
    }
    // The first bytes of a picture of the kind the name says, and a little more.
    static std::string PictureBytes(const std::string &name) {
        std::string ext = name.substr(name.rfind('.') + 1);
        if (ext == "png") return std::string("\x89PNG\r\n\x1A\n picture", 16);
        if (ext == "gif") return "GIF89a picture";
        return "\xFF\xD8\xFF\xE0 picture";
    }
    // The picture lies in the working folder under its name, as the GEDCOM names it.
    void PutPhoto(int32_t no, int32_t owner, const char *file, const char *title) {
        struct photos p {};
        p.photono = no;
        p.indvno = owner;
        TextCopy(p.filename, file);
        TextCopy(p.path, file);
        TextCopy(p.title, title);
        if (!testsupport::FileExists(file)) testsupport::WriteFile(file, PictureBytes(file));
        WritePhotoRecord(no, no, &p);
        if (no > lPhotoCount) lPhotoCount = no;
    }
    void PutNoteLine(bool fFamily, int32_t noteno, int16_t type, const char *text) {
        struct notes n {};
        n.noteno = noteno;
        n.type = type;
        TextCopy(n.note, text);
        if (fFamily)
            WriteFamilyNoteRecord(noteno, ++lFnoteLines, &n);
        else
            WriteIndividualNoteRecord(noteno, ++lInoteLines, &n);
    }
    // The Smith family of the expected pages in testdata/site: family 3 of John
    // Henry Smith and Mary Jones with two children, his parents' family 1, his
    // other family 4, her other family 9 (no husband), son Robert's families 5
    // and 6 (no wife), five sources, the notes 7 and 8 of John and Robert, the
    // family note 2, photos in John's slots 0 and 2 and Ellen's slot 0.
    void PutSmithFamily() {
        PutSource(1, "Parish register of St. Mary's");
        PutSource(2, "Census 1900");
        PutSource(3, "Letter from \"Aunt\" Kate");
        PutSource(4, "Lynn town records");
        PutSource(5, "Family Bible & papers");
        individual john = Person(1, "John Henry /Smith/ jr.");
        john.nsourceno = 1;
        TextCopy(john.birthdate, "12 MAR 1850");
        TextCopy(john.birthplace, "Boston, Massachusetts");
        john.bsourceno = 2;
        TextCopy(john.deathdate, "1 JAN 1920");
        TextCopy(john.deathplace, "Salem");
        john.dsourceno = 1;
        john.famc[0] = 1;
        john.fams[0] = 3;
        john.fams[1] = 4;
        john.noteno = 7;
        john.photo[0] = 2;
        john.photo[2] = 5;
        Put(john);
        individual mary = Person(2, "Mary /Jones/");
        TextCopy(mary.birthdate, "1855");
        TextCopy(mary.birthplace, "Cork & Kerry <Ireland>");
        mary.bsourceno = 3;
        mary.dsourceno = 2;
        mary.fams[0] = 9;
        mary.fams[1] = 3;
        Put(mary);
        individual robert = Person(3, "Robert /Smith/");
        TextCopy(robert.birthdate, "1876");
        TextCopy(robert.birthplace, "Boston");
        robert.bsourceno = 5;
        robert.famc[0] = 3;
        robert.fams[0] = 5;
        robert.fams[1] = 6;
        robert.noteno = 8;
        Put(robert);
        individual ellen = Person(4, "Ellen /Smith/");
        TextCopy(ellen.deathdate, "1880");
        ellen.famc[0] = 3;
        ellen.photo[0] = 6;
        Put(ellen);
        individual jane = Person(5, "Jane /Doe/");
        jane.fams[0] = 4;
        Put(jane);
        individual alice = Person(7, "Alice /Green/");
        alice.fams[0] = 5;
        Put(alice);
        individual william = Person(10, "William /Smith/");
        william.fams[0] = 1;
        Put(william);
        individual ann = Person(11, "Ann /Brown/");
        ann.fams[0] = 1;
        Put(ann);

        family parents = Family(1, 10, 11);
        parents.child[0] = 1;
        Put(parents);
        family smith = Family(3, 1, 2);
        TextCopy(smith.marrieddate, "5 JUN 1875");
        TextCopy(smith.marriedplace, "Boston");
        smith.msourceno = 3;
        smith.child[0] = 3;
        smith.child[2] = 4;
        smith.noteno = 2;
        Put(smith);
        Put(Family(4, 1, 5));
        family robertAlice = Family(5, 3, 7);
        TextCopy(robertAlice.marrieddate, "1900");
        TextCopy(robertAlice.marriedplace, "Lynn");
        robertAlice.msourceno = 4;
        Put(robertAlice);
        Put(Family(6, 3, 0));
        family maryOther = Family(9, 0, 2);
        TextCopy(maryOther.marrieddate, "1890");
        TextCopy(maryOther.marriedplace, "Dublin");
        Put(maryOther);

        PutPhoto(2, 1, "john.jpg", "John at work");
        PutPhoto(5, 1, "john2.jpg", "John & Mary");
        PutPhoto(6, 4, "ellen.jpg", "Ellen");

        PutNoteLine(false, 7, 52, "John was born in <Boston>");
        PutNoteLine(false, 7, 53, " & baptised at St. Mary&#");
        PutNoteLine(false, 7, 53, "8217;s.");
        PutNoteLine(false, 7, 54, "He moved to \"Salem\".");
        PutNoteLine(false, 8, 52, "Robert's note");
        PutNoteLine(true, 2, 0, "First line of a note record");
        PutNoteLine(true, 2, 54, "Second & last");
    }
    // The settings the expected pages were written for.
    void UseSmithSettings() {
        subdirs = 'Y';
        ucsurname = 'Y';
        photos = 'Y';
        pedigreeall = 'N';
        TextCopy(pedigreelist, "1");
    }

    std::string Expected(const std::string &name) {
        std::string text =
            testsupport::ReadFile(testsupport::SourceDir() + "/testdata/site/" + name);
        EXPECT_FALSE(text.empty()) << "missing expected page " << name;
        return text;
    }

    testsupport::ScratchDir scratch;
    int32_t lInoteLines = 0, lFnoteLines = 0;
    int32_t lIcitations = 0, lFcitations = 0;
};

inline std::string Page(const std::string &path) {
    return testsupport::ReadFile(path);
}

inline bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

} // namespace sitetest
