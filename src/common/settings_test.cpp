// The settings table: one row per setting in the written order of kinloom.cfg,
// and the state after the defaults have been assigned.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>
#include <string>

#include "common/common.h"
#include "testsupport/testsupport.h"

// The first 47 rows are the first version's kinloom.cfg, line by line; later
// rows only follow them, so that older files read as they were written.
TEST(Settings, TheTableHoldsEveryKeyOnceInTheWrittenOrder) {
    const char *first[] = {
        "BACKGROUND", "BGPIC",        "BGCOLOR",      "TEXTC",       "LINKC",        "VLINKC",
        "HOME",       "EMAIL",        "GEDFILE",      "NOTES",       "UCSURNAME",    "SOUNDEX",
        "SOURCES",    "PHOTOS",       "SUBDIRS",      "PEDIGREEALL", "PEDIGREELIST", "EXTENSION",
        "SHUSBAND",   "SWIFE",        "SNAME",        "SBORN",       "SMARRIED",     "SDIED",
        "SAT",        "SFATHER",      "SMOTHER",      "SOSPOUSES",   "SSPOUSES",     "SNOTES",
        "SFNOTES",    "SCHILDREN",    "SSOURCES",     "SNOTESFOR",   "SHOME",        "SEMAIL",
        "SSURNAMES",  "SNAMES",       "SALLSURNAMES", "SALLNAMES",   "STOTALS1",     "STOTALS2",
        "STOTALS3",   "SPEDIGREEFOR", "SPEDIGREE",    "SPHOTOS",     "SPHOTOFOR"};
    // The list must be shorter than the table, not equal to it. Being an ASSERT, it also ends the
    // test before the next loop could read aSettings past its end.
    ASSERT_GT(nSettings, std::size(first));
    for (size_t i = 0; i < std::size(first); ++i) EXPECT_STREQ(aSettings[i].key, first[i]) << i;
    std::set<std::string> keys;
    std::set<const void *> targets;
    for (size_t i = 0; i < nSettings; ++i) {
        SCOPED_TRACE(aSettings[i].key);
        // insert() answers false in second when the key is already in the set, so a repeated key
        // fails at its later row.
        EXPECT_TRUE(keys.insert(aSettings[i].key).second) << "a second row of the key";
        // The lookup must answer the address of the row inside aSettings, not an equal row
        // elsewhere. The subtraction of aSettings further down depends on that.
        EXPECT_EQ(FindSetting(aSettings[i].key), &aSettings[i]);
        // Each row has exactly one target, a text or an option. Both null compares true with true
        // and both set compares false with false, so either mistake fails.
        EXPECT_NE(aSettings[i].text == nullptr, aSettings[i].option == nullptr);
        // Both kinds of target are cast to one pointer type so that the addresses of texts and of
        // options can be compared in a single set.
        targets.insert(aSettings[i].text ? (const void *)aSettings[i].text
                                         : (const void *)aSettings[i].option);
    }
    EXPECT_EQ(targets.size(), nSettings); // no two rows share a target
    // The example's kinloom.cfg, written by an earlier version, is in the table's order.
    size_t at = 0;
    for (const std::string &line :
         testsupport::ReadLines(testsupport::SourceDir() + "/examples/kinloom.cfg")) {
        // Without a '=' find answers npos and the whole line becomes the key. An empty line
        // therefore looks up "", finds no row and stops the test.
        std::string key = line.substr(0, line.find('='));
        const SettingRow *row = FindSetting(key.c_str());
        ASSERT_NE(row, nullptr) << key;
        // The difference is the row's index, and at holds the index of the line before. Rows may
        // be skipped, so a file lacking newer keys passes, but going back to a lower index fails.
        EXPECT_GE((size_t)(row - aSettings), at) << key << " is out of the file's order";
        at = (size_t)(row - aSettings);
    }
}

// What a value must be and how the log shows it are columns of the rows.
TEST(Settings, RulesAndLogLinesAreThoseOfTheRows) {
    // The refused values fail by their form or range, not by their length: "blue" is no
    // hexadecimal colour, 1 lies below the lowest chart depth, and an empty value fits neither
    // kind. HOME and NOTES stand for rows that take the given text as it is.
    struct Case {
        const char *key, *value;
        bool fits;
    } cases[] = {{"BGCOLOR", "12AB9f", true}, {"LINKC", "blue", false},   {"VLINKC", "", false},
                 {"CHARTDEPTH", "10", true},  {"CHARTDEPTH", "1", false}, {"CHARTDEPTH", "", false},
                 {"HOME", "anything", true},  {"NOTES", "x", true}};
    for (const Case &c : cases)
        EXPECT_EQ(SettingValueFits(FindSetting(c.key), c.value), c.fits) << c.key << "=" << c.value;
    // The wording has to agree with the cases above, where 10 is still accepted and 1 is refused.
    EXPECT_STREQ(SettingValueRule(FindSetting("CHARTDEPTH")),
                 "a number of generations from 2 to 10");
    EXPECT_EQ(FindSetting("LANGUAGE")->log, kLoggedWithAbove);
    // Index -1 steps to the row just before the one found, so this check depends on the table's
    // order. A row put in between with another log value makes it fail.
    EXPECT_EQ(FindSetting("LANGUAGE")[-1].log, kLoggedWhenOn) << "LANGUAGE follows MODERN";
    EXPECT_EQ(FindSetting("CHARTDEPTH")[-1].log, kLoggedWhenOn) << "CHARTDEPTH follows DESCENDANTS";
}

// The bound of each text (help.htm names them), and the options' one character.
TEST(Settings, BoundsAreThoseHelpNames) {
    // The bound counts characters without the terminating zero, so 6 is exactly the length of a
    // colour such as FFFFEF.
    struct Case {
        const char *key;
        size_t bound;
    } cases[] = {{"BGCOLOR", 6},    {"BGPIC", 149},       {"TEXTC", 6},     {"LINKC", 6},
                 {"VLINKC", 6},     {"HOME", 2000},       {"EMAIL", 2000},  {"SITEURL", 2000},
                 {"GEDFILE", 149},  {"PEDIGREELIST", 99}, {"EXTENSION", 9}, {"SHUSBAND", 99},
                 {"SPHOTOFOR", 99}, {"LANGUAGE", 35},     {"PHOTODIR", 149}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const SettingRow *row = FindSetting(c.key);
        // The row is handed on in the next lines, so a missing key has to end the test here.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(SettingBound(row), c.bound);
        // A null answer means the value is accepted. Both sides of the limit are tried: for
        // BGCOLOR six letters pass and seven are refused. The letter 'a' is also a hexadecimal
        // digit, so the six still read as a colour.
        EXPECT_EQ(SettingRefusal(row, std::string(c.bound, 'a').c_str()), nullptr);
        EXPECT_NE(SettingRefusal(row, std::string(c.bound + 1, 'a').c_str()), nullptr);
    }
    // An option is one character with no room for a terminating zero, so it must be read as a char
    // and not as a string.
    for (const char *key : {"NOTES", "PHOTOS", "MODERN"}) EXPECT_EQ(FindSetting(key)->capacity, 1u);
    // These compare addresses, not contents: a value stored through the row lands directly in the
    // global variable that the rest of the program reads.
    EXPECT_EQ(FindSetting("BGCOLOR")->text, bgcolor);
    EXPECT_EQ(FindSetting("SNOTESFOR")->text, snotesfor);
    EXPECT_EQ(FindSetting("PEDIGREEALL")->option, &pedigreeall);
}

// Case, a trailing blank and a shortened key each make the lookup fail, so a caller has to pass
// the key exactly as the table spells it. Empty and null keys get the same null answer, which
// callers must test before using the row.
TEST(Settings, LookupIsExactAndCaseSensitive) {
    EXPECT_EQ(FindSetting("notes"), nullptr);
    EXPECT_EQ(FindSetting("NOTES "), nullptr);
    EXPECT_EQ(FindSetting("NOTE"), nullptr);
    EXPECT_EQ(FindSetting(""), nullptr);
    EXPECT_EQ(FindSetting(nullptr), nullptr);
}

TEST(Settings, ResetGivesTheStartState) {
    AssignDefaultSettings();
    // The defaults do not assign photos, so it is set by hand. Otherwise the reset might have
    // nothing to clear in it and the check would prove little.
    photos = 'Y';
    ResetSettings();
    // These are the options among the first 47 rows. The reset state is a blank, which differs
    // from the 'N' that the defaults give to some of them.
    for (const char *o :
         {&background, &notes, &ucsurname, &soundex, &sources, &photos, &subdirs, &pedigreeall})
        EXPECT_EQ(*o, ' ');
    for (size_t i = 0; i < nSettings; ++i) {
        // An option row has a null text, which must not reach the string comparison.
        if (!aSettings[i].text) continue;
        EXPECT_STREQ(aSettings[i].text, "") << aSettings[i].key;
    }
}

TEST(Settings, DefaultsAreThoseOfTheTables) {
    // The settings are globals shared by the tests of this program. Without the reset, a 'Y' left
    // in photos by another test would survive the defaults and break the blank expected below.
    ResetSettings();
    AssignDefaultSettings();
    EXPECT_EQ(background, 'G');
    EXPECT_EQ(notes, 'Y');
    EXPECT_EQ(ucsurname, 'N');
    EXPECT_EQ(soundex, 'Y');
    EXPECT_EQ(sources, 'Y');
    EXPECT_EQ(photos, ' '); // no default of its own, so it keeps its blank (off)
    EXPECT_EQ(subdirs, 'N');
    EXPECT_EQ(pedigreeall, 'N');
    EXPECT_EQ(modern, 'N');
    // The member got points at the global text itself, so the comparison reads what the variable
    // holds at that moment.
    struct Case {
        const char *got, *want;
    } cases[] = {
        {bgcolor, "FFFFEF"},
        {bgpic, "sand1.jpg"},
        {textc, "000000"},
        {linkc, "0000FF"},
        {vlinkc, "200080"},
        {home, "http://your.home.page/"},
        {email, "your@email.address"},
        {gedfile, "smith.ged"},
        {pedigreelist, ""},
        {extension, "htm"},
        {shusband, "Husband"},
        {swife, "Wife"},
        {sname, "Name"},
        {sborn, "Born"},
        {smarried, "Married"},
        {sdied, "Died"},
        {sat, "at"},
        {sfather, "Father"},
        {smother, "Mother"},
        {sospouses, "Other Spouses"},
        {sspouses, "Spouses"},
        {snotes, "NOTES"},
        {sfnotes, "FAMILY NOTES"},
        {schildren, "CHILDREN"},
        {ssources, "SOURCES"},
        {shome, "HOME"},
        {semail, "EMAIL"},
        {ssurnames, "SURNAMES"},
        {snames, "NAMES"},
        {snotesfor, "Notes for"},
        {sallsurnames, "All Surnames in Family Tree"},
        {sallnames, "Family Tree Names"},
        {stotals1, "Tree currently contains"},
        {stotals2, "individuals, in"},
        {stotals3, "family groups."},
        {spedigreefor, "Pedigree Chart For"},
        {spedigree, "PEDIGREE"},
        {sphotos, "PHOTOS"},
        {sphotofor, "Photo for"},
        {sdivorced, "Divorced"},
        {sengaged, "Engaged"},
        {smarriagebanns, "Marriage Banns"},
        {smarriagecontract, "Marriage Contract"},
        {smarriagelicence, "Marriage Licence"},
        {smarriagesettlement, "Marriage Settlement"},
        {language, "en"},
        {streetitle, "Family Tree"},
        {sabout, "about"},
        {sbefore, "before"},
        {safter, "after"},
        {sbetween, "between"},
        {sand, "and"},
        {sfrom, "from"},
        {sto, "to"},
        {sestimated, "estimated"},
        {scalculated, "calculated"},
        {sjanuary, "January"},
        {sfebruary, "February"},
        {smarch, "March"},
        {sapril, "April"},
        {smay, "May"},
        {sjune, "June"},
        {sjuly, "July"},
        {saugust, "August"},
        {sseptember, "September"},
        {soctober, "October"},
        {snovember, "November"},
        {sdecember, "December"},
    };
    for (const Case &c : cases) {
        // The table carries no key, so the wanted text identifies the failing case.
        SCOPED_TRACE(c.want);
        EXPECT_STREQ(c.got, c.want);
    }
    // The cases above fix the spelling of both addresses, and these two lines tie the constants to
    // it. Changing a default without its constant, or the reverse, fails here.
    EXPECT_STREQ(home, strPlaceholderHome);
    EXPECT_STREQ(email, strPlaceholderEmail);
}

// A blank surviving in the test before could also mean that the defaults assign a blank. Here a
// 'Y' survives as well, which shows that they do not touch photos at all.
TEST(Settings, DefaultsLeavePhotosAsItWas) {
    ResetSettings();
    photos = 'Y';
    AssignDefaultSettings();
    EXPECT_EQ(photos, 'Y');
}

// The starter kinloom.cfg differs from the defaults in the options it turns on
// and nowhere else, so a new user's site is private and complete.
TEST(Settings, TheStarterSetIsTheDefaultsWithPrivacyAndTheSitesPartsOn) {
    ResetSettings();
    AssignDefaultSettings();
    // The values are copied out as strings because the second reset overwrites the globals. Entry
    // i belongs to aSettings[i], so both loops must run in table order.
    std::vector<std::string> defaults;
    for (size_t i = 0; i < nSettings; ++i)
        defaults.push_back(aSettings[i].option ? std::string(1, *aSettings[i].option)
                                               : std::string(aSettings[i].text));
    // Starting again from the blank state keeps a default from passing as something the starter
    // set assigned.
    ResetSettings();
    AssignStarterSettings();
    std::set<std::string> differ;
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        std::string now = row.option ? std::string(1, *row.option) : std::string(row.text);
        if (row.option) {
            // A blank left over from the reset fails here, so the starter set has to give every
            // option a value, photos included. 'G' is the value that background has by default.
            EXPECT_TRUE(now == "Y" || now == "N" || now == "G") << row.key;
        }
        // Text rows are compared too, so a text that differs from its default would add its key
        // and make the set below unequal.
        if (now != defaults[i]) differ.insert(row.key);
    }
    // NOTES and SOURCES are on by default already.
    EXPECT_EQ(differ,
              (std::set<std::string>{"PHOTOS", "PRIVACY", "FACTS", "DROPLINKS", "MODERN", "SEARCH",
                                     "DESCENDANTS", "PLACES", "SOURCEPAGES", "PEDIGREEALL"}));
    EXPECT_EQ(notes, 'Y');
    EXPECT_EQ(sources, 'Y');
    EXPECT_STREQ(home, strPlaceholderHome) << "the addresses are the user's to give";
}
