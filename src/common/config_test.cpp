// kinloom.cfg: the exact saved text, the round trip, the odd lines a hand-edited
// or damaged file may hold, and a save that cannot complete.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "common/common.h"
#include "testsupport/testsupport.h"

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::ScratchDir;
using testsupport::WriteFile;

// The bytes a save of untouched defaults must give, compared as one string: the literals join, and
// WriteConfigLines writes a line for each row of aSettings in table order. A row added, moved or
// given another default has to change here at the same place. The blank after PHOTOS= is the
// option's value, while PEDIGREELIST= is an empty text. The rows before DROPLINKS also serve as
// the text of a shorter, older file.
static const char kDefaultFile[] = "BACKGROUND=G\r\n"
                                   "BGPIC=sand1.jpg\r\n"
                                   "BGCOLOR=FFFFEF\r\n"
                                   "TEXTC=000000\r\n"
                                   "LINKC=0000FF\r\n"
                                   "VLINKC=200080\r\n"
                                   "HOME=http://your.home.page/\r\n"
                                   "EMAIL=your@email.address\r\n"
                                   "GEDFILE=smith.ged\r\n"
                                   "NOTES=Y\r\n"
                                   "UCSURNAME=N\r\n"
                                   "SOUNDEX=Y\r\n"
                                   "SOURCES=Y\r\n"
                                   "PHOTOS= \r\n"
                                   "SUBDIRS=N\r\n"
                                   "PEDIGREEALL=N\r\n"
                                   "PEDIGREELIST=\r\n"
                                   "EXTENSION=htm\r\n"
                                   "SHUSBAND=Husband\r\n"
                                   "SWIFE=Wife\r\n"
                                   "SNAME=Name\r\n"
                                   "SBORN=Born\r\n"
                                   "SMARRIED=Married\r\n"
                                   "SDIED=Died\r\n"
                                   "SAT=at\r\n"
                                   "SFATHER=Father\r\n"
                                   "SMOTHER=Mother\r\n"
                                   "SOSPOUSES=Other Spouses\r\n"
                                   "SSPOUSES=Spouses\r\n"
                                   "SNOTES=NOTES\r\n"
                                   "SFNOTES=FAMILY NOTES\r\n"
                                   "SCHILDREN=CHILDREN\r\n"
                                   "SSOURCES=SOURCES\r\n"
                                   "SNOTESFOR=Notes for\r\n"
                                   "SHOME=HOME\r\n"
                                   "SEMAIL=EMAIL\r\n"
                                   "SSURNAMES=SURNAMES\r\n"
                                   "SNAMES=NAMES\r\n"
                                   "SALLSURNAMES=All Surnames in Family Tree\r\n"
                                   "SALLNAMES=Family Tree Names\r\n"
                                   "STOTALS1=Tree currently contains\r\n"
                                   "STOTALS2=individuals, in\r\n"
                                   "STOTALS3=family groups.\r\n"
                                   "SPEDIGREEFOR=Pedigree Chart For\r\n"
                                   "SPEDIGREE=PEDIGREE\r\n"
                                   "SPHOTOS=PHOTOS\r\n"
                                   "SPHOTOFOR=Photo for\r\n"
                                   "DROPLINKS=N\r\n"
                                   "SNOSURNAME=[no surname]\r\n"
                                   "PRIVACY=N\r\n"
                                   "SLIVING=Living\r\n"
                                   "FACTS=N\r\n"
                                   "SCHRISTENED=Christened\r\n"
                                   "SBURIED=Buried\r\n"
                                   "SOCCUPATION=Occupation\r\n"
                                   "SRESIDENCE=Residence\r\n"
                                   "STITLE=Title\r\n"
                                   "SEDUCATION=Education\r\n"
                                   "SRELIGION=Religion\r\n"
                                   "SEMIGRATED=Emigrated\r\n"
                                   "SIMMIGRATED=Immigrated\r\n"
                                   "SCENSUS=Census\r\n"
                                   "SPROBATE=Probate\r\n"
                                   "SWILL=Will\r\n"
                                   "SEVENT=Event\r\n"
                                   "SDIVORCED=Divorced\r\n"
                                   "SENGAGED=Engaged\r\n"
                                   "SMARRIAGEBANNS=Marriage Banns\r\n"
                                   "SMARRIAGECONTRACT=Marriage Contract\r\n"
                                   "SMARRIAGELICENCE=Marriage Licence\r\n"
                                   "SMARRIAGESETTLEMENT=Marriage Settlement\r\n"
                                   "SREPEATED=(see above)\r\n"
                                   "MODERN=N\r\n"
                                   "LANGUAGE=en\r\n"

                                   "SEARCH=N\r\n"
                                   "SOURCEPAGES=N\r\n"
                                   "SANNULLED=Annulled\r\n"
                                   "SKNOWNAS=Known as\r\n"
                                   "SALSOKNOWNAS=Also known as\r\n"
                                   "SADOPTED=Adopted\r\n"
                                   "SORDAINED=Ordained\r\n"
                                   "SGRADUATED=Graduated\r\n"
                                   "SNATURALISED=Naturalised\r\n"
                                   "SRETIRED=Retired\r\n"
                                   "SCONFIRMED=Confirmed\r\n"
                                   "SFIRSTCOMMUNION=First Communion\r\n"
                                   "SBARMITZVAH=Bar Mitzvah\r\n"
                                   "SBATMITZVAH=Bat Mitzvah\r\n"
                                   "SBLESSED=Blessed\r\n"
                                   "SLDSBAPTISM=LDS Baptism\r\n"
                                   "SLDSCONFIRMATION=LDS Confirmation\r\n"
                                   "SLDSENDOWMENT=LDS Endowment\r\n"
                                   "SSEALEDTOPARENTS=Sealed to Parents\r\n"
                                   "SSEALEDTOSPOUSE=Sealed to Spouse\r\n"
                                   "SUNTITLEDSOURCE=Untitled source\r\n"
                                   "SALLSOURCES=All Sources in Family Tree\r\n"
                                   "SAUTHOR=Author\r\n"
                                   "SPUBLICATION=Publication\r\n"
                                   "STEXT=Text\r\n"
                                   "SREPOSITORY=Repository\r\n"
                                   "SCITEDBY=Cited by\r\n"
                                   "SITEURL=\r\n"
                                   "JOBS=\r\n"
                                   "PHOTODIR=\r\n"
                                   "SNOPHOTO=Picture not available\r\n"
                                   "DESCENDANTS=N\r\n"
                                   "CHARTDEPTH=5\r\n"
                                   "SDESCENDANTS=Descendants\r\n"
                                   "SDESCENDANTSOF=Descendants of\r\n"
                                   "STREETITLE=Family Tree\r\n"
                                   "SABOUT=about\r\n"
                                   "SBEFORE=before\r\n"
                                   "SAFTER=after\r\n"
                                   "SBETWEEN=between\r\n"
                                   "SAND=and\r\n"
                                   "SFROM=from\r\n"
                                   "STO=to\r\n"
                                   "SESTIMATED=estimated\r\n"
                                   "SCALCULATED=calculated\r\n"
                                   "SJANUARY=January\r\n"
                                   "SFEBRUARY=February\r\n"
                                   "SMARCH=March\r\n"
                                   "SAPRIL=April\r\n"
                                   "SMAY=May\r\n"
                                   "SJUNE=June\r\n"
                                   "SJULY=July\r\n"
                                   "SAUGUST=August\r\n"
                                   "SSEPTEMBER=September\r\n"
                                   "SOCTOBER=October\r\n"
                                   "SNOVEMBER=November\r\n"
                                   "SDECEMBER=December\r\n"
                                   "PLACES=N\r\n"
                                   "SNONAME=[no name]\r\n"
                                   "SJULIAN=Julian\r\n"
                                   "SHEBREW=Hebrew\r\n"
                                   "SFRENCHR=French Republican\r\n"
                                   "SAGED=aged\r\n"
                                   "SSIBLINGS=Siblings\r\n"
                                   "SSEARCH=SEARCH\r\n"
                                   "SSEARCHBOX=Name or year\r\n"
                                   "SSEARCHHELP=Type the start of names (john smi), "
                                   "a year (1850) or ~ and a surname (~meier).\r\n"
                                   "SNOSCRIPT=The search needs JavaScript, which this "
                                   "browser does not run. Everyone is listed under\r\n"
                                   "SDESCRIPTION=Description\r\n"
                                   "SPROPERTY=Property\r\n"
                                   "SNATIONALITY=Nationality\r\n"
                                   "SCASTE=Caste\r\n"
                                   "SCHILDRENCOUNT=Number of children\r\n"
                                   "SMARRIAGECOUNT=Number of marriages\r\n"
                                   "SCAUSE=cause\r\n"
                                   "SAGENCY=agency\r\n"
                                   "SFAMILY=Family\r\n"
                                   "SYEARS=Years\r\n"
                                   "SEARLIEST=Where the tree begins\r\n"
                                   "SREPOSITORIES=Repositories\r\n"
                                   "SCHANGES=Changed in the last update\r\n"
                                   "SNEWPAGES=New\r\n"
                                   "SUPDATED=Updated\r\n";

// Every setting as one text, options as their character code, to compare states.
static std::string Snapshot() {
    std::string out;
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        out += row.key;
        out += '=';
        // The code as a number keeps options apart that would be hard to tell in a failure
        // message: the null character reads as 0 and a blank as 32. The cast keeps codes above 127
        // from coming out negative. Option rows must not reach the text branch, as they may have
        // no text field.
        out += row.option ? std::to_string((unsigned char)*row.option) : std::string(row.text);
        out += '\n';
    }
    return out;
}

// Takes the settings through a real file, the way the program reads them. The name is relative, so
// the calling test must hold a ScratchDir first. GetKinloomConfig assigns the defaults before it
// reads a line, so nothing from an earlier load in the same test carries over into the next.
static void LoadFrom(const std::string &content) {
    WriteFile("kinloom.cfg", content);
    ResetSettings();
    GetKinloomConfig();
}

// Overwrites the live settings to get its text, so a test calls it before it loads or changes
// anything it wants to look at.
static std::string DefaultSnapshot() {
    ResetSettings();
    AssignDefaultSettings();
    return Snapshot();
}

// With no file to open, GetKinloomConfig returns right after AssignDefaultSettings, so the
// defaults are all there is to see and to save.
TEST(Config, WithoutAFileTheDefaultsStandAndSaveWritesThem) {
    ScratchDir dir;
    std::string defaults = DefaultSnapshot();
    // DefaultSnapshot has left the defaults in place; without this reset the comparison would hold
    // even if GetKinloomConfig did nothing.
    ResetSettings();
    GetKinloomConfig();
    EXPECT_EQ(Snapshot(), defaults);
    EXPECT_EQ(photos, ' ');
    ASSERT_TRUE(SaveKinloomConfig());
    EXPECT_EQ(ReadFile("kinloom.cfg"), kDefaultFile);
    // WriteConfigTemp creates a file of another name first. One name in the list means the rename
    // used it up.
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{"kinloom.cfg"});
}

// Unlike a missing file, this one opens: ReadConfigLine meets the end of the file at its first
// character and returns false, so no line is applied.
TEST(Config, AnEmptyFileLeavesTheDefaults) {
    ScratchDir dir;
    std::string defaults = DefaultSnapshot();
    LoadFrom("");
    EXPECT_EQ(Snapshot(), defaults);
}

// Settings that a file does not name keep what AssignDefaultSettings gave them, which is what lets
// a file with fewer rows still be read.
TEST(Config, AFileOfTheFirst47RowsReadsTheLaterOnesAsTheirDefaults) {
    ScratchDir dir;
    std::string defaults = DefaultSnapshot();
    std::string old = kDefaultFile;
    // Cuts the default text just before the 48th row, so SPHOTOFOR is the last key left.
    old.resize(old.find("DROPLINKS="));
    // The cut text already holds NOTES=Y; the second NOTES line wins because lines are applied in
    // file order. It also proves the file was read at all, since the other lines only repeat
    // defaults.
    LoadFrom(old + "NOTES=N\r\n");
    EXPECT_EQ(notes, 'N');
    // Puts the one changed setting back, so that the whole state can be compared with the defaults
    // in one go.
    notes = 'Y';
    EXPECT_EQ(Snapshot(), defaults);
    EXPECT_EQ(droplinks, 'N');
    EXPECT_EQ(privacy, 'N');
    EXPECT_EQ(facts, 'N');
    EXPECT_EQ(searchpage, 'N');
    EXPECT_STREQ(sliving, "Living");
}

// Distinct values show up a value that lands in its neighbour's field, and full-length ones show
// up a value cut on the way out or in.
TEST(Config, WhatIsSavedReadsBackTheSame) {
    ScratchDir dir;
    ResetSettings();
    AssignDefaultSettings();
    // A distinct value in every setting, each as long as its field allows.
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (row.option) {
            *row.option = (char)('A' + i % 26);
            continue;
        }
        // The second equals sign is deliberate: ApplyConfigLine splits at the first one only. Row
        // 3 starts as "TEXTC value =3 & more", which is then cut or padded with dots to the
        // field's length.
        std::string v = std::string(row.key) + " value =" + std::to_string(i) + " & more";
        // One less than the capacity leaves room for the terminating null.
        v.resize(row.capacity - 1, '.');
        // A value that does not fit would be replaced by its default on reading, and the round
        // trip would fail. Such rows get a fitting one: 2 + i % 9 stays within 2 to 10, and
        // "ABCDE" with one digit makes six hexadecimal digits, such as ABCDE2 for BGCOLOR in row
        // 2.
        if (!SettingValueFits(&row, v.c_str())) // a colour, or the generations of a chart
            v = row.text == chartdepth ? std::to_string(2 + i % 9)
                                       : "ABCDE" + std::to_string(i % 10);
        TextCopy(row.text, row.capacity, v.c_str());
    }
    // These three replace what the loop set and must come before the snapshot. They are the values
    // most easily lost in a text file: nothing at all, and a lone blank.
    notes = '\0'; // an option holding the null character
    photos = ' ';
    TextCopy(pedigreelist, "");
    std::string saved = Snapshot();
    ASSERT_TRUE(SaveKinloomConfig());
    std::string file = ReadFile("kinloom.cfg");
    // For the null character WriteConfigLines writes nothing after the equals sign. On reading,
    // the first character of the empty value is its terminator, which gives the null character
    // back.
    EXPECT_NE(file.find("\r\nNOTES=\r\nUCSURNAME="), std::string::npos);
    EXPECT_NE(file.find("\r\nPHOTOS= \r\n"), std::string::npos);
    ResetSettings();
    GetKinloomConfig();
    EXPECT_EQ(Snapshot(), saved);
    // Saving again gives the same bytes.
    ASSERT_TRUE(SaveKinloomConfig());
    // The settings now come from the file and no longer from the loop, so equal bytes mean that
    // neither reading nor writing shifts a value a little each time.
    EXPECT_EQ(ReadFile("kinloom.cfg"), file);
}

// NOTES is Y by default, and the lines that must be ignored all offer N or nothing, so a key
// matched too loosely would show. No blanks are trimmed: "NOTES =N" looks for a key with a blank
// at its end and finds none, while "NOTES= N" is a known key whose first value character is the
// blank.
TEST(Config, OptionsTakeTheFirstCharacterAndKeysAreExact) {
    ScratchDir dir;
    struct Case {
        const char *line;
        char want;
    } cases[] = {
        {"NOTES=Yes", 'Y'}, {"NOTES=y", 'y'},   {"NOTES=N", 'N'},  {"NOTES=", '\0'},
        {"notes=N", 'Y'},   {"NOTES = N", 'Y'}, {"NOTES =N", 'Y'}, {" NOTES=N", 'Y'},
        {"NOTES", 'Y'},     {"NOTESN", 'Y'},    {"NOTE=N", 'Y'},   {"=N", 'Y'},
        {"NOTES= N", ' '},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The line end is added here, so ReadConfigLine has to strip the CR: if it stayed,
        // "NOTES=" would hold a control character and fall back to Y instead of the null
        // character.
        LoadFrom(std::string(c.line) + "\r\n");
        EXPECT_EQ(notes, c.want);
    }
}

// Only the line end is taken off a value. In "SWIFE=A\r\r\n" ReadConfigLine drops the one CR
// before the LF; the other stays in the value, is found by fControlFree, and the default Wife is
// used. An overlong EXTENSION is not replaced in that way: TextCopy cuts its 12 characters to the
// 10 the field can hold.
TEST(Config, TextValuesAreTakenVerbatim) {
    ScratchDir dir;
    struct Case {
        std::string file;
        const char *setting;
        std::string want;
    } cases[] = {
        {"HOME=http://x.example/cgi?a=b&c=d\r\n", "HOME", "http://x.example/cgi?a=b&c=d"},
        {"PEDIGREELIST=\r\n", "PEDIGREELIST", ""},
        {"PEDIGREELIST=1,2, 3 \r\n", "PEDIGREELIST", "1,2, 3 "},
        {"TEXTC = 123456\r\n", "TEXTC", "000000"}, // blanks around "=": ignored
        {"TEXTC= 12345\r\n", "TEXTC", "000000"}, // no colour: the default stands
        {"BGCOLOR=nothex\r\n", "BGCOLOR", "FFFFEF"},
        {"BGCOLOR=abc123\r\n", "BGCOLOR", "abc123"},
        {"EXTENSION=html", "EXTENSION", "html"}, // last line without a line end
        {"EXTENSION=shtml\nSWIFE=Spouse\n", "EXTENSION", "shtml"},
        {"EXTENSION=shtml\nSWIFE=Spouse\n", "SWIFE", "Spouse"},
        {"SWIFE=A\r\nSWIFE=B\r\n", "SWIFE", "B"}, // the last line wins
        {"SWIFE=A\rB\r\n", "SWIFE", "Wife"}, // a control character: the default stands
        {"SWIFE=A\r\r\n", "SWIFE", "Wife"},
        {"SWIFE=A\tB\r\n", "SWIFE", "Wife"},
        {"BGCOLOR=12345678\r\n", "BGCOLOR", "FFFFEF"}, // eight digits are no colour
        // Longer than its bound: kept one past it, so that a run refuses it.
        {"EXTENSION=abcdefghijkl\r\n", "EXTENSION", "abcdefghij"},
        {"HOME=https://example.org/" + std::string(1975, 'h') + "\r\n", "HOME",
         "https://example.org/" + std::string(1975, 'h')}, // 1,995 characters: whole
        {"GEDFILE=C:\\gen\\my family.ged\r\n", "GEDFILE", "C:\\gen\\my family.ged"},
        {"\r\n\r\nSNAME=Nom\r\n\r\n", "SNAME", "Nom"},
        {"junk\r\nSNAME=Nom\r\nMORE JUNK\r\n", "SNAME", "Nom"},
    };
    for (const Case &c : cases) {
        // Keeps the trace short for the case with an address of 1,995 characters.
        SCOPED_TRACE(c.file.substr(0, 60));
        LoadFrom(c.file);
        const SettingRow *row = FindSetting(c.setting);
        // ASSERT and not EXPECT, because the next line reads through the pointer. The cases must
        // name text settings, as an option row has no text to compare.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->text), c.want);
    }
}

// A value with a line end would be read back as lines of their own (PRIVACY=N
// after a HOME): neither save writes it, and the file there stays as it was.
TEST(Config, AValueWithAControlCharacterIsNeverSaved) {
    struct Case {
        // Each case sets either option or text and leaves the other null.
        char *option;
        char *text;
        const char *value;
    } cases[] = {
        {nullptr, home, "https://a.example/\r\nPRIVACY=N"},
        {nullptr, siteurl, "https://a.example/\nX=1"},
        {nullptr, sborn, "Born in"}, // a plain value is saved
        {nullptr, sliving, "Liv\x7fing"},
        {&privacy, nullptr, "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Made inside the loop, so each case starts in a folder of its own and a file saved by one
        // is not seen by the next.
        ScratchDir dir;
        ResetSettings();
        AssignDefaultSettings();
        WriteFile("kinloom.cfg", "HOME=https://mine.example/\r\n");
        // Writes the setting directly. ApplyConfigLine would put the default in place of a control
        // character, and the check made at saving would never be reached.
        if (c.option)
            *c.option = c.value[0];
        else
            TextCopy(c.text, 100, c.value);
        // The expected result is worked out by fControlFree and is not in the table, so the test
        // asks that SettingWithControl and the saves agree with it. If what counts as a control
        // character changes, the expectation moves along.
        bool fits = fControlFree(c.value);
        EXPECT_EQ(SettingWithControl() == nullptr, fits);
        EXPECT_EQ(SaveKinloomConfig(), fits);
        if (!fits) {
            EXPECT_EQ(ReadFile("kinloom.cfg"), "HOME=https://mine.example/\r\n");
            // SaveNewKinloomConfig needs a free name here: were its check for control characters
            // gone, it would now create the file and return CF_COPIED.
            remove("kinloom.cfg");
            EXPECT_EQ(SaveNewKinloomConfig(), CF_FAILED);
            EXPECT_FALSE(testsupport::FileExists("kinloom.cfg"));
        }
    }
}

// A value is read whole, however long its line: up to its bound it is the
// setting, past it the run refuses it (SettingRefusal), never a cut of it.
TEST(Config, ALongLineIsReadWhole) {
    ScratchDir dir;
    // There is no line end before TEXTC=ABCDEF, so it belongs to the value, 260 + 12 = 272
    // characters in all. A reader that cut the line into pieces could take that tail for a
    // setting.
    LoadFrom("SHUSBAND=" + std::string(260, 'h') + "TEXTC=ABCDEF\r\nSWIFE=W\r\n");
    // The field holds one character more than the bound. That extra character is how an overlong
    // value stays recognisable after TextCopy has cut it.
    EXPECT_EQ(strlen(shusband), SettingBound(shusband) + 1);
    EXPECT_STREQ(textc, "000000") << "the rest of a line is no line of its own";
    EXPECT_STREQ(swife, "W");
    EXPECT_NE(SettingRefusal(FindSetting("SHUSBAND"), shusband), nullptr);

    // 20 characters of address and 1,980 letters make 2,000, just the bound. HOME gets one more,
    // 2,001, and is refused. Both lines are well below kConfigLineCapacity, so the bound decides
    // here and not the line buffer.
    const std::string address = "https://example.org/" + std::string(1980, 'a');
    LoadFrom("SITEURL=" + address + "\r\nHOME=" + address + "x\r\n");
    EXPECT_EQ(std::string(siteurl), address);
    EXPECT_EQ(SettingRefusal(FindSetting("SITEURL"), siteurl), nullptr) << "2,000 characters fit";
    EXPECT_STREQ(SettingRefusal(FindSetting("HOME"), home), "is longer than 2000 characters");
    // A line longer than any value is passed over to its end.
    LoadFrom("EMAIL=" + std::string(10000, 'e') + "SWIFE=X\r\nSNAME=N\r\n");
    // The buffer keeps the first 4,095 characters of this line; the rest, SWIFE=X included, is
    // read and dropped up to the LF. What was kept is still longer than the field, so the value
    // shows as too long.
    EXPECT_EQ(strlen(email), SettingBound(email) + 1);
    // The default and not the W of the first load, as each load starts from the defaults.
    EXPECT_STREQ(swife, "Wife");
    EXPECT_STREQ(sname, "N");
}

// Feeds in input that no save would produce and checks that every text setting still ends within
// its own field.
TEST(Config, DamagedFilesNeverOverflow) {
    ScratchDir dir;
    // The length is given because the text holds a NUL, at which a string built from the bare
    // literal would end. The 19 characters run up to and including "SNAME=".
    std::string nul_line = std::string("SWIFE=ab\0cd\r\nSNAME=", 19) + std::string(1000, 'n');
    std::string no_newlines;
    // 50 times 308 characters without one line end: a single line of 15,400, of which
    // ReadConfigLine keeps the beginning.
    for (int i = 0; i < 50; ++i) no_newlines += "BGCOLOR=" + std::string(300, 'c');
    std::string junk;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps around by definition.
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk += (char)(seed >> 16);
        // Random bytes alone would hardly ever spell a key. These put a known one in now and then,
        // at i = 0, 997, 1994 and so on, so that junk also arrives as the value of a text setting
        // and, below, of an option.
        if (i % 997 == 0) junk += "\nEXTENSION=";
        if (i % 1499 == 0) junk += "\r\nNOTES=";
    }
    for (const std::string &content : {nul_line, no_newlines, junk, std::string(5000, '\0')}) {
        LoadFrom(content);
        for (size_t i = 0; i < nSettings; ++i) {
            // An option is a single character without a text field.
            if (!aSettings[i].text) continue;
            SCOPED_TRACE(aSettings[i].key);
            // strnlen looks no further than the capacity, and returns the capacity itself when
            // there is no null within it. Less than that means the text is terminated inside its
            // field.
            EXPECT_LT(strnlen(aSettings[i].text, aSettings[i].capacity), aSettings[i].capacity);
        }
    }
    // The loop has left the state of its last content, so each file looked at more closely is
    // loaded again.
    LoadFrom(nul_line);
    EXPECT_STREQ(swife, "ab"); // the rest after a NUL is lost, nothing more
    EXPECT_EQ(std::string(sname), std::string(100, 'n')); // one past its bound: refused
    LoadFrom(no_newlines);
    EXPECT_STREQ(bgcolor, "FFFFEF"); // 300 c are no colour
}

// The path that --set options take, without a file. True means that the key is known, not that the
// value was taken as it stands.
TEST(Config, ApplyConfigLineUsesTheSameRules) {
    ResetSettings();
    AssignDefaultSettings();
    EXPECT_TRUE(ApplyConfigLine("SWIFE=Spouse"));
    EXPECT_STREQ(swife, "Spouse");
    EXPECT_TRUE(ApplyConfigLine("HOME=http://a/?b=c"));
    EXPECT_STREQ(home, "http://a/?b=c");
    EXPECT_TRUE(ApplyConfigLine("NOTES="));
    EXPECT_EQ(notes, '\0');
    EXPECT_TRUE(ApplyConfigLine("BGCOLOR=123456"));
    EXPECT_STREQ(bgcolor, "123456");
    EXPECT_TRUE(ApplyConfigLine("BGCOLOR=1234567890")); // a known key, but no colour
    // The default comes back, not the 123456 set just before: a refused colour does not leave the
    // earlier one standing.
    EXPECT_STREQ(bgcolor, "FFFFEF");
    EXPECT_FALSE(ApplyConfigLine("swife=x"));
    EXPECT_FALSE(ApplyConfigLine("SWIFE"));
    EXPECT_FALSE(ApplyConfigLine("=SWIFE"));
    EXPECT_FALSE(ApplyConfigLine(""));
    // A null line is answered before any search for the equals sign.
    EXPECT_FALSE(ApplyConfigLine(nullptr));
    // None of the refused lines above has touched the setting.
    EXPECT_STREQ(swife, "Spouse");
    // No line buffer limits the value on this path, so the row's capacity alone has to hold back
    // 40,000 characters.
    std::string big = "SWIFE=" + std::string(40000, 'x');
    EXPECT_TRUE(ApplyConfigLine(big.c_str()));
    EXPECT_EQ(std::string(swife), std::string(100, 'x')) << "one past its bound, refused";
}

// The old content is longer than the new, so writing over it in place without cutting it would
// leave a tail of z. Renaming a finished file over it cannot.
TEST(Config, SaveReplacesTheWholeOldFile) {
    ScratchDir dir;
    WriteFile("kinloom.cfg", std::string(10000, 'z'));
    ResetSettings();
    AssignDefaultSettings();
    ASSERT_TRUE(SaveKinloomConfig());
    EXPECT_EQ(ReadFile("kinloom.cfg"), kDefaultFile);
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{"kinloom.cfg"});
}

TEST(Config, ASaveThatCannotCompleteLeavesTheOldFile) {
    ScratchDir dir;
    ResetSettings();
    AssignDefaultSettings();
    // The temporary file cannot be written: a full disk.
    WriteFile("kinloom.cfg", "SWIFE=old\r\n");
    {
        // The settings take far more than 100 bytes. As stdio may hold text back in its buffer,
        // the failure may show only at fflush, which is why WriteConfigTemp gathers the result of
        // each step. It then removes the temporary file itself.
        testsupport::FileSizeLimit full(100);
        EXPECT_FALSE(SaveKinloomConfig());
    }
    EXPECT_EQ(ReadFile("kinloom.cfg"), "SWIFE=old\r\n");
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{"kinloom.cfg"});
    // The rename fails: the target is a directory with something in it.
    ASSERT_EQ(remove("kinloom.cfg"), 0);
    WriteFile("kinloom.cfg/keep", "x");
    // This time the temporary file is complete and only RenameFile fails, so the cleaning up falls
    // to SaveKinloomConfig and not to WriteConfigTemp.
    EXPECT_FALSE(SaveKinloomConfig());
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{"kinloom.cfg/keep"});
    EXPECT_EQ(ReadFile("kinloom.cfg/keep"), "x");
}

// A new folder's kinloom.cfg is written only where there is none: a file, a link
// or a folder of that name stays as it is, and no temporary file is left behind.
TEST(Config, SaveNewNeverReplacesWhatIsThere) {
    ScratchDir dir;
    ResetSettings();
    AssignDefaultSettings();
    EXPECT_EQ(SaveNewKinloomConfig(), CF_COPIED);
    EXPECT_EQ(ReadFile("kinloom.cfg"), kDefaultFile);
    // Makes the settings differ from the file. Otherwise a second save that did replace it would
    // write the same bytes and go unnoticed.
    swife[0] = 'X';
    EXPECT_EQ(SaveNewKinloomConfig(), CF_EXISTS);
    EXPECT_EQ(ReadFile("kinloom.cfg"), kDefaultFile);
    ASSERT_EQ(remove("kinloom.cfg"), 0);
    // The link points to a file that does not exist. A test for the name that followed links would
    // find nothing there and call it free; RenameNoReplace has to see the link itself.
    ASSERT_EQ(symlink("elsewhere.cfg", "kinloom.cfg"), 0);
    EXPECT_EQ(SaveNewKinloomConfig(), CF_EXISTS);
    EXPECT_FALSE(testsupport::FileExists("elsewhere.cfg")) << "not written through the link";
    // The link does not appear in this list, so an empty one says that no temporary file remains.
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{});
    {
        testsupport::FileSizeLimit full(100);
        // Removes the link, not its target. With the name free, CF_FAILED can only come from the
        // writing that the limit stops.
        ASSERT_EQ(remove("kinloom.cfg"), 0);
        EXPECT_EQ(SaveNewKinloomConfig(), CF_FAILED);
    }
    EXPECT_EQ(testsupport::ListFiles("."), std::vector<std::string>{});
}
