// What ReadGedcom stores for the small fixture files of testdata/reader, read
// back through the record store's accessors, and what it logs.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

TEST_F(ReaderTest, NameWithoutSlashesGetsThemAppended) {
    ASSERT_EQ(ReadFixture("name_without_slashes.ged"), RC_OK);
    EXPECT_STREQ(indvname(1), "John / /"); // and the second NAME line is ignored
    EXPECT_STREQ(indvname(2), " / /");
    EXPECT_STREQ(indvname(3), "John /Smith/");
    std::string pattern;
    for (int k = 0; k < 12; ++k) pattern += "Abcdefghij";
    EXPECT_EQ(std::string(indvname(4)), pattern.substr(0, 95) + " / /");
    EXPECT_STREQ(indvname(5), "Mary /Only one slash / /");
}

TEST_F(ReaderTest, BirthAndDeathTakeDateAndPlaceOnlyDirectlyBelow) {
    ASSERT_EQ(ReadFixture("birth_and_death_levels.ged"), RC_OK);
    EXPECT_STREQ(indvbirthdate(1), "1 JAN 1900"); // the DATE at level 3 is not taken
    EXPECT_STREQ(indvbirthplace(1), "Boston");
    EXPECT_STREQ(indvdeathdate(1), "5 MAY 1950");
    EXPECT_STREQ(indvdeathplace(1), "Salem");
    // A SOUR pointer ends the birth topic: the PLAC after it is lost. A SOUR with
    // text leaves the death topic open: its PLAC is taken.
    EXPECT_EQ(indvbsourceno(2), 7);
    EXPECT_STREQ(indvbirthplace(2), "");
    EXPECT_EQ(indvdsourceno(2), 1);
    EXPECT_STREQ(indvdeathplace(2), "Salem");
    EXPECT_EQ(indvnsourceno(2), 2);
    EXPECT_EQ(lSourceCount, 3);
    EXPECT_STREQ(sourcename(1), "Parish register");
    EXPECT_STREQ(sourcename(2), "Family bible");
    EXPECT_STREQ(sourcename(7), "Town records"); // the first of ABBR and TITL
}

// What the judgement of the living reads: a death line at level 1 (with or
// without a value), a RESN that restricts at level 1, and the years taken from
// the whole date value before it is cut to its field.
TEST_F(ReaderTest, DeathLinesRestrictionsAndYears) {
    ASSERT_EQ(ReadFixture("living_flags.ged"), RC_OK);
    struct Case {
        int32_t no;
        char fdeathline, fresn;
        int16_t birthyear;
    } cases[] = {
        {1, 'Y', '\0', 0},
        {2, 'Y', '\0', 0}, // RESN locked does not restrict
        {3, '\0', 'Y', 1930},
        {4, '\0', '\0', 0}, // DEAT and RESN below another tag; a date without a year
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(indvfdeathline(c.no), c.fdeathline);
        EXPECT_EQ(indvfresn(c.no), c.fresn);
        EXPECT_EQ(indvbirthyear(c.no), c.birthyear);
    }
    EXPECT_STREQ(indvbirthdate(3), "BET 1 JAN 1920 AND 31 DEC 1930"); // kept whole
    EXPECT_EQ(fammarriedyear(1), 1852);
}

// The years of a record's own events, the same whether the facts are read or
// not: each dated event of a person bounds their birth (a marriage or another
// family event 12 years earlier), a burial or cremation is a death, a date open
// at its end or the date of a change (CHAN) bounds nothing, and a DATE below a
// source citation belongs to no event.
TEST_F(ReaderTest, TheYearsOfOwnEventsWhateverFactsSays) {
    const std::string ged = "0 HEAD\n1 CHAR ANSI\n"
                            "0 @I1@ INDI\n1 BIRT\n2 DATE 1901\n1 CHR\n2 DATE 12 MAR 1899\n"
                            "1 RESI\n2 DATE FROM 1880 TO 1890\n"
                            "0 @I2@ INDI\n1 BURI\n1 CHAN\n2 DATE 1 JAN 1700\n"
                            "0 @I3@ INDI\n1 CREM\n2 DATE AFT 1800\n"
                            "1 SOUR @S1@\n2 DATA\n3 DATE 1600\n"
                            "0 @I4@ INDI\n1 OCCU Miller\n2 DATE 1950\n1 EVEN\n2 DATE 1890\n"
                            "1 _MILT\n2 DATE 1700\n"
                            "0 @F1@ FAM\n1 MARR\n2 DATE 1900\n1 DIV\n2 DATE 1890\n"
                            "0 @F2@ FAM\n1 ENGA\n2 DATE AFT 1900\n0 TRLR\n";
    for (char option : {'N', 'Y'}) {
        SCOPED_TRACE(option);
        facts = option;
        ASSERT_EQ(Read(ged), RC_OK);
        struct Case {
            int32_t no;
            int16_t bornby;
            char fdated, fdeathline;
        } cases[] = {
            {1, 1890, 'Y', '\0'}, // the residence's last year
            {2, 0, '\0', 'Y'},
            {3, 0, 'Y', 'Y'},
            {4, 1890, 'Y', '\0'}, // no tag of its own (_MILT) is no event
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.no);
            individual r;
            readindv(c.no, &r);
            EXPECT_EQ(r.bornby, c.bornby);
            EXPECT_EQ(r.fdated, c.fdated);
            EXPECT_EQ(r.fdeathline, c.fdeathline);
        }
        family f;
        readfam(1, &f);
        EXPECT_EQ(f.bornby, 1878); // the divorce's year, less 12
        readfam(2, &f);
        EXPECT_EQ(f.bornby, 0);
    }
}

TEST_F(ReaderTest, SourcesOffStoresNoSourceRecordsButCitations) {
    sources = 'N';
    ASSERT_EQ(ReadFixture("birth_and_death_levels.ged"), RC_OK);
    EXPECT_EQ(lSourceCount, 2);
    EXPECT_EQ(indvbsourceno(2), 7);
    EXPECT_STREQ(sourcename(7), "");
    EXPECT_STREQ(sourcename(1), "Parish register");
}

TEST_F(ReaderTest, MarriageLevelsAndLinkLevels) {
    ASSERT_EQ(ReadFixture("marriage_and_links.ged"), RC_OK);
    EXPECT_EQ(indvfams(1, 0), 1);
    EXPECT_EQ(indvfams(2, 0), 1); // FAMS at level 2
    EXPECT_EQ(indvfamc(3, 0), 1); // FAMC at level 3
    EXPECT_EQ(famhusb(1), 1); // HUSB and WIFE at level 2 are ignored
    EXPECT_EQ(famwife(1), 2);
    EXPECT_EQ(famchild(1, 0), 3); // CHIL at level 2
    EXPECT_EQ(famchild(1, 1), 0);
    EXPECT_STREQ(fammarrieddate(1), "3 MAR 1920"); // not the DATE at level 3
    EXPECT_STREQ(fammarriedplace(1), "Dover"); // the PLAC at level 3
    EXPECT_EQ(fammsourceno(1), 1);
    EXPECT_STREQ(sourcename(1), "Church book");
    EXPECT_EQ(lSourceCount, 1); // the SOUR outside the marriage is not looked up
    EXPECT_EQ(fammsourceno(2), 3);
    EXPECT_STREQ(fammarriedplace(2), ""); // after the SOUR pointer
}

TEST_F(ReaderTest, TwentySixthEntryIsDroppedButItsPhotoStored) {
    ASSERT_EQ(ReadFixture("many_fams_and_obje.ged"), RC_OK);
    for (int16_t k = 0; k < kSlots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(indvfams(1, k), k + 1);
        EXPECT_EQ(indvphoto(1, k), k + 1);
        EXPECT_EQ(famchild(1, k), 101 + k);
    }
    EXPECT_EQ(lPhotoCount, 26);
    EXPECT_STREQ(photofilename(26), "p26.jpg");
    EXPECT_EQ(photoindvno(26), 1);
    EXPECT_STREQ(photofilename(25), "p25.jpg");
}

TEST_F(ReaderTest, PhotoTakesFileAndTitleOnlyDirectlyUnderObje) {
    photos = 'N'; // photos are stored whatever the setting holds
    ASSERT_EQ(ReadFixture("photo_objects.ged"), RC_OK);
    EXPECT_EQ(lPhotoCount, 8); // OBJE records are no photos of their own
    struct Want {
        const char *file, *title;
    } want[] = {
        {"wedding.jpg", "Wedding"}, {"", "Just a title"}, {"beach.gif", ""},
        {"first.jpg", ""}, // the empty line ended the object: "Lost title" is not taken
        {"last.jpg", ""}, // written by the record line that follows
        {"name.jpg", ""},
    };
    for (int32_t p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        EXPECT_STREQ(photofilename(p), want[p - 1].file);
        EXPECT_STREQ(phototitle(p), want[p - 1].title);
    }
    EXPECT_EQ(std::string(photofilename(7)), std::string(149, 'n'));
    for (int16_t k = 0; k < 5; ++k) EXPECT_EQ(indvphoto(1, k), k + 1);
    EXPECT_EQ(indvphoto(1, 5), 0);
    EXPECT_EQ(indvphoto(2, 0), 6);
    EXPECT_EQ(indvphoto(2, 1), 7);
    EXPECT_EQ(photoindvno(7), 2);
    // A family's picture is the family's.
    EXPECT_STREQ(photofilename(8), "fam.jpg");
    EXPECT_EQ(photoindvno(8), 0);
    EXPECT_EQ(photofamno(8), 1);
}

// A NOTE or SOUR structure inside an object replaces the photo topic; the photo
// is stored all the same, with what its object held up to there.
TEST_F(ReaderTest, PhotoWhoseObjectHoldsAnotherStructureIsStored) {
    ASSERT_EQ(Read("0 @I1@ INDI\n1 OBJE\n2 FILE a.jpg\n2 NOTE about it\n2 TITL Lost\n"
                   "1 OBJE\n2 TITL Second\n2 SOUR @S1@\n0 TRLR\n"),
              RC_OK);
    ASSERT_EQ(lPhotoCount, 2);
    EXPECT_EQ(indvphoto(1, 0), 1);
    EXPECT_EQ(photoindvno(1), 1);
    EXPECT_STREQ(photofilename(1), "a.jpg");
    EXPECT_STREQ(phototitle(1), "");
    EXPECT_EQ(photoindvno(2), 1);
    EXPECT_STREQ(phototitle(2), "Second");
}

TEST_F(ReaderTest, CharLineSwitchesTheConversionFromTheNextLine) {
    struct Case {
        const char *fixture, *before, *after;
    } cases[] = {
        {"ansel_after_char.ged",
         "Ren\xe2"
         "ee /Dupr\xe2"
         "e/",
         "Ren\xe9"
         "e /Dupr\xe9/"},
        {"ibmpc_after_char.ged", "John /Fr\x82mont/", "John /Fr\xe9mont/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_EQ(ReadFixture(c.fixture), RC_OK);
        EXPECT_STREQ(indvname(1), c.before);
        EXPECT_STREQ(indvname(2), c.after);
    }
}

TEST_F(ReaderTest, LastRecordWithoutRecordLineAfterItIsNotStored) {
    ASSERT_EQ(ReadFixture("no_trlr.ged"), RC_OK);
    EXPECT_EQ(lIndividualCount, 2);
    EXPECT_EQ(readindvrec(1), 1);
    EXPECT_EQ(readindvrec(2), 0);
    EXPECT_STREQ(indvname(2), "");
    // What was written while the record was open stays.
    EXPECT_STREQ(sourcename(1), "Inline citation");
    EXPECT_STREQ(inote(2, 1), "A note line");
    EXPECT_EQ(inotetype(2, 1), 52);
    EXPECT_STREQ(inote(2, 2), "second line");
    EXPECT_EQ(inotetype(2, 2), 54);
    EXPECT_EQ(inote(2, 3), nullptr);
}

TEST_F(ReaderTest, LongTagNamesEndTheReadWithResult2) {
    for (const char *fixture : {"long_tag_in_note.ged", "long_tag_names.ged"}) {
        SCOPED_TRACE(fixture);
        testsupport::WriteFile(strLogFile, "");
        EXPECT_EQ(ReadFixture(fixture), RC_LONG_TAGS);
        EXPECT_EQ(
            LogFrom(">OpenKinloomFiles"),
            (std::vector<std::string>{">OpenKinloomFiles", "<OpenKinloomFiles", ">ReadGedcom"}));
    }
    // At the very start of a line the word is not looked at.
    EXPECT_EQ(Read("0 HEAD\nFAMILY_CHILD\n0 TRLR\n"), RC_OK);
}

// Line k of a note of one of the stores: its type and text ("" when none).
std::pair<int, std::string> NoteLine(NoteStoreKind store, int32_t noteno, int32_t k) {
    struct notes line {};
    if (!readnoteline(store, noteno, k, &line)) return {-1, ""};
    return {line.type, line.note};
}
using Line = std::pair<int, std::string>;

TEST_F(ReaderTest, NoteRecordsAndNotesOfRecords) {
    ASSERT_EQ(ReadFixture("note_records.ged"), RC_OK);
    // Note records have a store of their own, whatever their identifiers hold.
    // @N1@ has one character after NOTE, so its CONT is its first line.
    struct Case {
        int32_t noteno;
        std::vector<Line> lines;
    } records[] = {
        {1, {{54, "one"}}},
        {2, {{0, "XY"}, {53, "Z"}}},
        {5, {{0, "Family note five"}}},
        {7, {{0, "Person note seven"}, {54, "more"}}},
        {4, {{0, "Tee note"}}},
        {12, {{0, "Record of twelve"}}},
    };
    for (const Case &c : records) {
        SCOPED_TRACE(c.noteno);
        for (size_t k = 0; k < c.lines.size(); ++k)
            EXPECT_EQ(NoteLine(kRecordNotes, c.noteno, (int32_t)k + 1), c.lines[k]);
        EXPECT_EQ(NoteLine(kRecordNotes, c.noteno, (int32_t)c.lines.size() + 1), Line(-1, ""));
    }
    // The family's own text note, under the family's number.
    EXPECT_EQ(famnoteno(3), 3);
    EXPECT_EQ(NoteLine(kFamilyNotes, 3, 1), Line(52, "Family text"));
    EXPECT_EQ(NoteLine(kFamilyNotes, 3, 2), Line(54, "line two"));
    // The text note of @I12@ and the record @NI12@ no longer meet: each keeps its lines.
    EXPECT_EQ(indvnoteno(12), 12);
    EXPECT_EQ(NoteLine(kIndividualNotes, 12, 1), Line(52, "Own note of twelve"));
    EXPECT_EQ(NoteLine(kIndividualNotes, 12, 2), Line(53, " continued"));
    EXPECT_EQ(NoteLine(kIndividualNotes, 12, 3), Line(-1, ""));
    // The pointer of @I3@ is a line of its own note naming record 5; the CONT
    // after the pointer went nowhere.
    EXPECT_EQ(indvnoteno(3), 3);
    struct notes pointer {};
    ASSERT_TRUE(readnoteline(kIndividualNotes, 3, 1, &pointer));
    EXPECT_EQ(pointer.type, kNoteLinePointer);
    EXPECT_EQ(pointer.recordno, 5);
    EXPECT_EQ(NoteLine(kIndividualNotes, 3, 2), Line(-1, ""));
    // The log counts the text lines as before: a note record's with individuals
    // when its identifier holds @NI or @T, else with families.
    EXPECT_EQ(LogValue("Ind Note lines Written"), 6);
    EXPECT_EQ(LogValue("Fam Note lines Written"), 6);
    EXPECT_EQ(LogValue("Note recs Written"), 3);
}

// A second record under an identifier is left unread, the first one kept, and
// the log names each repeat by its line; the same text for two kinds is no repeat.
TEST_F(ReaderTest, RepeatedIdentifierKeepsTheFirstRecordAndIsLogged) {
    sources = notes = 'Y';
    ASSERT_EQ(ReadFixture("repeated_identifiers.ged"), RC_OK);
    EXPECT_STREQ(indvname(1), "John /Smith/");
    EXPECT_STREQ(indvname(7), "Same /Text/");
    EXPECT_EQ(famhusb(1), 1);
    EXPECT_EQ(famwife(1), 0);
    EXPECT_EQ(famhusb(7), 1);
    EXPECT_STREQ(sourcename(1), "Parish register");
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 1), Line(0, "First text"));
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 2), Line(-1, ""));
    EXPECT_EQ(lIndividualCount, 2);
    EXPECT_EQ(lFamilyCount, 2);
    EXPECT_EQ(lRepeatedRecords, 5);
    std::vector<std::string> log = LogLines();
    for (const char *line : {"@I1@ is defined twice: the second record, line 10, was not read.",
                             "@F1@ is defined twice: the second record, line 14, was not read.",
                             "@S1@ is defined twice: the second record, line 18, was not read.",
                             "@N1@ is defined twice: the second record, line 21, was not read.",
                             "@I1@ is defined again: record 3 of it, line 22, was not read."})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const std::string &l) { return l.find("@X7@") != std::string::npos; }),
        0);
}

TEST_F(ReaderTest, NotePointersNameTheirRecords) {
    // Several notes of one person in their order, GEDCOM 7's SNOTE, a long
    // identifier, and a pointer to no record (GEDCOM 7's @VOID@).
    ASSERT_EQ(Read("0 @I1@ INDI\n1 NOTE @N2@\n1 NOTE inline\n1 SNOTE @N3@\n"
                   "1 NOTE @N1234567890123456@\n1 NOTE @VOID@\n"
                   "0 @N2@ NOTE two\n0 @N3@ SNOTE three\n"
                   "0 @N1234567890123456@ NOTE long\n0 TRLR\n"),
              RC_OK);
    struct Want {
        int type;
        const char *text;
        Line shared; // the first line of the record it names
    } want[] = {{kNoteLinePointer, "", {0, "two"}},
                {52, "inline", {-1, ""}},
                {kNoteLinePointer, "", {0, "three"}},
                {kNoteLinePointer, "", {0, "long"}},
                {kNoteLinePointer, "", {-1, ""}}};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        struct notes line {};
        ASSERT_TRUE(readnoteline(kIndividualNotes, 1, (int32_t)k + 1, &line));
        EXPECT_EQ(line.type, want[k].type);
        EXPECT_STREQ(line.note, want[k].text);
        if (line.type == kNoteLinePointer) {
            EXPECT_EQ(NoteLine(kRecordNotes, line.recordno, 1), want[k].shared);
        }
    }
    EXPECT_EQ(LogValue("Note recs Written"), 1);
}

// Without a CHAR line the choice of UTF-8 is made where the header ends: the
// record line that ends it is converted too.
TEST_F(ReaderTest, TheLineThatEndsTheHeaderIsReadAsTheFileIs) {
    ASSERT_EQ(Read("0 HEAD\n1 SOUR X\n0 @N1@ NOTE \xc3\x85sa \xce\xb1\n1 CONT \xc3\xb6\n0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 1), Line(0, "\xC5sa &#945;"));
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 2), Line(54, "\xF6"));
}

TEST_F(ReaderTest, NoteRecordTextStartsNoOtherRecord) {
    ASSERT_EQ(Read("0 @N1@ NOTE The INDIan FAMily SOURces and OBJEcts\n0 TRLR\n"), RC_OK);
    EXPECT_EQ(lIndividualCount, 0);
    EXPECT_EQ(lFamilyCount, 0);
    EXPECT_EQ(lMultimediaCount, 0);
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 1), Line(0, "The INDIan FAMily SOURces and OBJEcts"));
}

TEST_F(ReaderTest, TextNoteKeepsItsContinuationLines) {
    ASSERT_EQ(Read("0 @I12@ INDI\n1 NOTE Own note\n2 CONC  continued\n2 CONT next\n0 TRLR\n"),
              RC_OK);
    EXPECT_STREQ(inote(12, 1), "Own note");
    EXPECT_STREQ(inote(12, 2), " continued");
    EXPECT_EQ(inotetype(12, 2), 53);
    EXPECT_STREQ(inote(12, 3), "next");
    EXPECT_EQ(inotetype(12, 3), 54);
}

TEST_F(ReaderTest, NotesOffIgnoresNotesInsideRecords) {
    notes = 'N';
    ASSERT_EQ(ReadFixture("note_records.ged"), RC_OK);
    EXPECT_EQ(indvnoteno(12), 0);
    EXPECT_EQ(indvnoteno(3), 0);
    EXPECT_EQ(famnoteno(3), 0);
    EXPECT_EQ(NoteLine(kIndividualNotes, 12, 1), Line(-1, ""));
    // First lines of note records are still written; their CONC and CONT are not.
    EXPECT_EQ(NoteLine(kRecordNotes, 2, 1), Line(0, "XY"));
    EXPECT_EQ(NoteLine(kRecordNotes, 2, 2), Line(-1, ""));
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 1), Line(-1, ""));
    EXPECT_EQ(NoteLine(kRecordNotes, 12, 1), Line(0, "Record of twelve"));
    EXPECT_EQ(LogValue("Ind Note lines Written"), 3);
    EXPECT_EQ(LogValue("Fam Note lines Written"), 2);
    EXPECT_EQ(LogValue("Note recs Written"), 0);
}

TEST_F(ReaderTest, EstimateOfFiles) {
    struct Case {
        char notes, photos, pedigreeall;
        long estimate;
    } cases[] = {
        {'Y', 'Y', 'N', 21}, // 10 + 5 + 3 + 2 + 0 + 1
        {'N', 'Y', 'N', 16}, // with notes off no note is counted
        {'Y', 'N', 'Y', 43}, // 10 + 5 + 25 + 2 + 0 + 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.estimate);
        ::notes = c.notes;
        ::photos = c.photos;
        ::pedigreeall = c.pedigreeall;
        ASSERT_EQ(ReadFixture("estimate_21.ged"), RC_OK);
        EXPECT_EQ(LogValue("Estimated Files"), c.estimate);
    }
}

TEST_F(ReaderTest, LogShowsTheCountsBetweenEntryAndExit) {
    ASSERT_EQ(ReadFixture("estimate_21.ged"), RC_OK);
    std::vector<std::string> want = {
        ">ReadGedcom",
        strEquals,
        "Ind recs Written=25",
        "Fam recs Written=10",
        "Ind Note lines Written=3",
        "Fam Note lines Written=2",
        "Note recs Written=5",
        "Src recs Written=0",
        "Photo recs Written=3",
        "Estimated Files=18",
        strEquals,
        "<ReadGedcom",
    };
    EXPECT_EQ(LogFrom(">ReadGedcom"), want); // photos is still blank here
}

TEST_F(ReaderTest, FileThatCannotBeReadGivesResult1) {
    // A file that is not there is only the result; one that is there but cannot
    // be opened is named with its reason.
    std::filesystem::create_directory("folder.ged");
    struct Case {
        const char *name;
        std::vector<std::string> log;
    } cases[] = {
        {"missing.ged", {">ReadGedcom", ">CloseKinloomFiles", "<CloseKinloomFiles"}},
        {"folder.ged",
         {">ReadGedcom", "Unable to open folder.ged: a folder is in its place.",
          ">CloseKinloomFiles", "<CloseKinloomFiles"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(strLogFile, "");
        ClearLogErrors();
        ASSERT_EQ(OpenKinloomFiles(), 0);
        TextCopy(gedfile, c.name);
        EXPECT_EQ(RunStage(ReadGedcom), RC_GEDCOM_NOT_OPENED);
        CloseKinloomFiles();
        EXPECT_EQ(LogFrom(">ReadGedcom"), c.log);
    }
}

TEST_F(ReaderTest, LongLinesAreReadInPiecesOf269) {
    // A line of 269 characters is followed by an empty piece, which ends the OBJE
    // topic so that the TITL after it is lost; at 268 characters it is one line.
    for (size_t length : {268u, 269u}) {
        SCOPED_TRACE(length);
        std::string file = "2 FILE " + std::string(length - 7, 'f');
        ASSERT_EQ(Read("0 @I1@ INDI\n1 OBJE\n" + file + "\n2 TITL Caption\n0 TRLR\n"), RC_OK);
        EXPECT_EQ(std::string(photofilename(1)), std::string(149, 'f'));
        EXPECT_STREQ(phototitle(1), length == 268 ? "Caption" : "");
    }
    // The rest of a longer note line goes on with the note, as a CONC would, in
    // each note store; the empty piece after a full one is no line at all.
    std::string text = std::string(262, 'a') + std::string(31, 'b');
    ASSERT_EQ(Read("0 @I1@ INDI\n1 NOTE " + text + "\n2 CONT tail\n0 @F1@ FAM\n1 NOTE " +
                   std::string(262, 'c') + "\n2 CONT end\n0 @N1@ NOTE " + text +
                   "\n1 CONT rec\n0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(NoteLine(kIndividualNotes, 1, 1), Line(52, std::string(262, 'a')));
    EXPECT_EQ(NoteLine(kIndividualNotes, 1, 2), Line(53, std::string(31, 'b')));
    EXPECT_EQ(NoteLine(kIndividualNotes, 1, 3), Line(54, "tail"));
    EXPECT_EQ(NoteLine(kFamilyNotes, 1, 1), Line(52, std::string(262, 'c')));
    EXPECT_EQ(NoteLine(kFamilyNotes, 1, 2), Line(54, "end"));
    // "0 @N1@ NOTE " takes 12 of the piece's 269 characters.
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 1), Line(0, std::string(257, 'a')));
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 2), Line(53, std::string(5, 'a') + std::string(31, 'b')));
    EXPECT_EQ(NoteLine(kRecordNotes, 1, 3), Line(54, "rec"));
}

TEST_F(ReaderTest, SexTakesTheCharacterAtPosition7) {
    ASSERT_EQ(Read("0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX  F\n0 @I3@ INDI\n0 TRLR\n"), RC_OK);
    individual r;
    readindv(1, &r);
    EXPECT_EQ(r.sex, '\0');
    readindv(2, &r);
    EXPECT_EQ(r.sex, 'F');
    readindv(3, &r);
    EXPECT_EQ(r.sex, ' ');
}

// Lines read so far, and how far through the file's bytes that is.
TEST_F(ReaderTest, ReportsProgressWhileReading) {
    // The first pass numbers the records, the second reads them; each counts lines.
    static long last;
    static std::string stages;
    static std::vector<int> percents;
    last = -1;
    stages.clear();
    percents.clear();
    pfnProgress = [](const char *stage, long done, int percent) {
        if (stages.empty() || stages.substr(stages.rfind(' ') + 1) != stage) {
            stages += std::string(" ") + stage;
            last = -1;
        }
        if (strcmp(stage, "Reading") == 0) percents.push_back(percent);
        EXPECT_GT(done, last);
        last = done;
    };
    std::string content;
    for (int k = 1; k <= 5000; ++k) content += "0 @I" + std::to_string(k) + "@ INDI\n";
    ASSERT_EQ(Read(content), RC_OK);
    EXPECT_EQ(stages, " Numbering Reading");
    EXPECT_EQ(last, 5000);
    pfnProgress = nullptr;
    // The second pass at line 4096 of 5000 lines of nearly equal length: about
    // 80% of the bytes, though the whole file is in the buffer by then; then the end.
    ASSERT_EQ(percents.size(), 2u);
    EXPECT_GE(percents[0], 78);
    EXPECT_LE(percents[0], 84);
    EXPECT_EQ(percents[1], 100);
}

// Every fixture reads to its end (or stops with 2 where it uses long tag names).
TEST_F(ReaderTest, EveryFixtureReads) {
    for (const auto &name : testsupport::ListFiles(testsupport::SourceDir() + "/testdata/reader")) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".ged") continue;
        SCOPED_TRACE(name);
        int16_t rc = ReadFixture(name);
        bool longTags = name.rfind("long_tag", 0) == 0;
        EXPECT_EQ(rc, longTags ? RC_LONG_TAGS : RC_OK);
        if (!longTags) {
            EXPECT_EQ(LogLines().back(), "<ReadGedcom");
        }
    }
}

} // namespace

// A note's references, decoded once as the file is read, also where an exporter
// split one over a CONC line; a CONT line break ends any reference.
TEST_F(ReaderTest, NoteReferencesSplitOverConcLinesAreDecodedOnce) {
    struct Case {
        const char *lines; // the note's NOTE line, then its CONC and CONT lines
        const char *joined; // the stored lines, joined
    } cases[] = {
        {"1 NOTE Ren&eac\n2 CONC ute; Smith", "Ren\xE9 Smith"},
        {"1 NOTE a &#6\n2 CONC 0;b&#62; c", "a <b> c"},
        {"1 NOTE a &\n2 CONC lt;b&gt;", "a <b>"},
        {"1 NOTE x &amp;\n2 CONC lt; y", "x &#38;lt; y"}, // once: the second level is text
        {"1 NOTE Wroc&#32\n2 CONC 2;aw", "Wroc&#322;aw"},
        {"1 NOTE a &amp\n2 CONC ;#60; b", "a &#38;#60; b"}, // an ampersand, shown as one
        {"1 NOTE a &eac\n2 CONT ute; b", "a &eac ute; b"}, // a new line: no reference
        {"1 NOTE a &nosuch\n2 CONC ; b", "a &nosuch; b"},
        {"1 NOTE AT&\n2 CONC T; x", "AT&T; x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        notes = 'Y';
        ASSERT_EQ(Read(std::string("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n") + c.lines + "\n0 TRLR\n"),
                  RC_OK);
        std::string joined;
        struct notes line;
        for (int32_t k = 1; readnoteline(kIndividualNotes, indvnoteno(1), k, &line); ++k)
            joined += std::string(k > 1 && line.type == kNoteLineCont ? " " : "") + line.note;
        EXPECT_EQ(joined, c.joined);
    }
}

namespace {

// The pieces under a NAME go where its line lacks them, with FACTS on and off;
// blanks inside the slashes go; a NAME after the first keeps its pieces to itself.
TEST_F(ReaderTest, NamePiecesFillWhatTheNameLineLacks) {
    struct Case {
        const char *lines, *name;
    } cases[] = {
        {"1 NAME Anne Elizabeth /Windsor/\n2 NPFX Princess\n", "Princess Anne Elizabeth /Windsor/"},
        {"1 NAME Princess Anne /Windsor/\n2 NPFX Princess\n", "Princess Anne /Windsor/"},
        {"1 NAME John /Smith/\n2 NPFX Prof.\n2 NSFX Jr.\n", "Prof. John /Smith/ Jr."},
        {"1 NAME John /Smith/ Jr.\n2 NSFX Jr.\n", "John /Smith/ Jr."},
        {"1 NAME Jean /Pen/\n2 SPFX Le\n", "Jean /Le Pen/"},
        {"1 NAME Jean /Le Pen/\n2 SPFX Le\n2 SURN Pen\n", "Jean /Le Pen/"},
        {"1 NAME /Smith/\n2 GIVN John Henry\n", "John Henry /Smith/"},
        {"1 NAME Mary\n2 GIVN Mary\n2 SURN Jones\n", "Mary /Jones/"},
        {"1 NAME John / Smith /\n", "John /Smith/"},
        {"1 NAME John / /\n", "John / /"},
        {"1 NAME Ann /Lee/\n2 NICK Nan\n1 SEX F\n2 NPFX Lady\n", "Ann /Lee/"},
        {"1 NAME Ann /Lee/\n1 NAME Annie /Lee/\n2 NPFX Lady\n", "Ann /Lee/"},
    };
    for (char f : {'N', 'Y'}) {
        facts = f;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(1, f) + " " + c.lines);
            ASSERT_EQ(Read(std::string("0 HEAD\n0 @I1@ INDI\n") + c.lines + "0 TRLR\n"), RC_OK);
            EXPECT_STREQ(indvname(1), c.name);
        }
    }
}

// A name that with its pieces would not fit keeps its surname whole.
TEST_F(ReaderTest, NamePiecesThatDoNotFitCutTheGivenNames) {
    std::string given(80, 'g');
    ASSERT_EQ(Read("0 HEAD\n0 @I1@ INDI\n1 NAME " + given +
                   " /Sandringham/\n2 NPFX Her Royal "
                   "Highness\n0 TRLR\n"),
              RC_OK);
    std::string name = indvname(1);
    EXPECT_EQ(name.substr(0, 18), "Her Royal Highness");
    EXPECT_EQ(name.substr(name.size() - 13), "/Sandringham/");
    EXPECT_LE(name.size(), 99u);
}

} // namespace

namespace {

// A family's pictures: its own OBJE, one inside its marriage (whose date and
// place after it are still the marriage's) and one below a citation; a source's
// picture, whose TITL is not the source's title.
TEST_F(ReaderTest, PicturesOfAFamilyAndOfASourceAreTheirs) {
    ASSERT_EQ(Read("0 HEAD\n0 @F1@ FAM\n1 MARR\n2 OBJE\n3 FILE C:\\pics\\Wedding.JPG\n"
                   "2 DATE 1850\n2 PLAC Leeds\n2 SOUR @S1@\n3 OBJE\n4 FILE banns.png\n"
                   "1 OBJE\n2 FILE group.jpg\n2 TITL All of us\n"
                   "0 @S1@ SOUR\n1 OBJE\n2 FILE page.jpg\n2 TITL Page 4\n1 TITL Banns book\n"
                   "0 TRLR\n"),
              RC_OK);
    EXPECT_STREQ(fammarrieddate(1), "1850");
    EXPECT_STREQ(fammarriedplace(1), "Leeds");
    family f;
    readfam(1, &f);
    EXPECT_EQ(std::vector<int32_t>(f.photo, f.photo + 4), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_STREQ(photofilename(1), "wedding.jpg");
    EXPECT_STREQ(photofilename(2), "banns.png");
    EXPECT_STREQ(phototitle(3), "All of us");
    for (int32_t p : {1, 2, 3}) EXPECT_EQ(photofamno(p), 1);
    EXPECT_STREQ(sourcename(1), "Banns book");
    EXPECT_EQ(photosourceno(4), 1);
    EXPECT_STREQ(phototitle(4), "Page 4");
    sourcetype s;
    readsource(1, &s);
    EXPECT_EQ(s.photo[0], 4);
}

} // namespace
