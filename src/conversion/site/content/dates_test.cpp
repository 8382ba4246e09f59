// Dates and places in words: every qualifier, dual years, days and months, and
// the dates not understood, which keep their text as written.
#include "conversion/site/content/content.h"
#include "conversion/site/site_testing.h"

namespace {

// Each row pairs a GEDCOM date with the words wanted for it. A date not understood must come back
// exactly as written, so those rows hold the same text twice. Where both ends of a range share a
// calendar its name stands once, at the end; a range across two calendars is left as written.
TEST(DatesInWords, EveryQualifierAndTheDatesNotUnderstood) {
    // The wanted words rest on the label texts, which are shared globals, so the settings come
    // before the first check.
    testsupport::UseRunSettings(nullptr);
    struct Case {
        const char *date, *words;
    } cases[] = {
        {"1850", "1850"},
        {"JAN 1850", "January 1850"},
        {"5 MAR 1850", "5 March 1850"},
        {"05 dec 1850", "5 December 1850"},
        {"ABT 1850", "about 1850"},
        {"Abt. 1850", "about 1850"},
        {"CAL 12 FEB 1850", "calculated 12 February 1850"},
        {"EST 1850", "estimated 1850"},
        {"BEF APR 1850", "before April 1850"},
        {"AFT 1 MAY 1850", "after 1 May 1850"},
        {"BET 30 JAN 1727 AND 30 JAN 1728", "between 30 January 1727 and 30 January 1728"},
        {"FROM 1914 TO 1918", "from 1914 to 1918"},
        {"FROM JUN 1914", "from June 1914"},
        {"TO 1918", "to 1918"},
        {"14 FEB 1727/28", "14 February 1727/28"},
        {"BET 1727/8 AND 1730", "between 1727/8 and 1730"},
        {"INT 1850 (about the time of the famine)", "1850 (about the time of the famine)"},
        {"(in the spring)", "in the spring"},
        {"44 B.C.", "44 B.C."},
        {"JUL AUG SEP OCT NOV", "JUL AUG SEP OCT NOV"}, // not understood: as written
        {"32 JAN 1850", "32 JAN 1850"},
        {"BET 1850", "BET 1850"},
        {"ABT", "ABT"},
        {"Christmas 1850", "Christmas 1850"},
        {"@#DJULIAN@ 1 JAN 1700", "1 January 1700 (Julian)"},
        {"@#DGREGORIAN@ 1 JAN 1700", "1 January 1700"},
        {"@#DHEBREW@ 2 TVT 5758", "2 Tevet 5758 (Hebrew)"},
        {"HEBREW 15 ADS 5784", "15 Adar II 5784 (Hebrew)"}, // as GEDCOM 7 writes it
        {"@#DFRENCH R@ 12 VEND 3", "12 Vend\xE9miaire 3 (French Republican)"},
        {"ABT @#DJULIAN@ 1790", "about 1790 (Julian)"},
        {"BET @#DJULIAN@ 1700 AND @#DJULIAN@ 1710", "between 1700 and 1710 (Julian)"},
        {"BET @#DHEBREW@ 5700 AND @#DJULIAN@ 1710", "BET @#DHEBREW@ 5700 AND @#DJULIAN@ 1710"},
        {"@#DHEBREW@ 2 JAN 5758", "@#DHEBREW@ 2 JAN 5758"}, // no month of that calendar
        {"@#DROMAN@ 1 JAN 700", "@#DROMAN@ 1 JAN 700"}, // a calendar without words
        {"12345", "12345"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateInWords(c.date), c.words);
    }
    // Changed only after the loop, whose rows expect the English "about" and "March".
    TextCopy(sabout, "etwa");
    TextCopy(smarch, "M&#228;rz");
    // The label's character entity comes out as it went in, neither decoded nor escaped again.
    EXPECT_EQ(DateInWords("ABT MAR 1850"), "etwa M&#228;rz 1850") << "the label texts";
}

// With a day, month and year on both sides the age is exact: 12 MAR 1802 to 11 MAR 1871 is 69 by
// the years, less one for the birthday not yet reached, so 68. A bare year, a missing day, ABT or
// a dual year gives "about" and the plain difference of the years, as 1790 - 1728 = 62. An open or
// unusable date gives an empty string.
TEST(AgeAtDeath, ExactWhereBothDaysAreKnownAboutWhereNot) {
    // The test above leaves its German labels in place, so the settings are made afresh here.
    testsupport::UseRunSettings(nullptr);
    struct Case {
        const char *birth, *death, *age;
    } cases[] = {
        {"12 MAR 1802", "4 NOV 1871", "aged 69"},
        {"12 MAR 1802", "11 MAR 1871", "aged 68"}, // the day before the birthday
        {"12 MAR 1802", "12 MAR 1871", "aged 69"},
        {"1802", "1871", "aged about 69"},
        {"MAR 1802", "4 NOV 1871", "aged about 69"},
        {"ABT 1802", "4 NOV 1871", "aged about 69"},
        {"14 FEB 1727/28", "1 JAN 1790", "aged about 62"}, // a dual year: the later one
        {"@#DGREGORIAN@ 1 JAN 1900", "1 JAN 1950", "aged 50"},
        {"1 JAN 1900", "1 JAN 1900", "aged 0"},
        {"BEF 1802", "1871", ""},
        {"BET 1800 AND 1802", "1871", ""},
        {"@#DJULIAN@ 1 JAN 1700", "1 JAN 1750", ""},
        {"1871", "1802", ""}, // dead before born
        {"1700", "1900", ""}, // older than anyone
        {"", "1871", ""},
        {"1802", "", ""},
        {"Christmas 1802", "1871", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AgeAtDeath(c.birth, c.death), c.age) << c.birth << " - " << c.death;
    TextCopy(saged, "im Alter von");
    // The label stands before the number with one space between, as it does for a recorded AGE in
    // the fact details.
    EXPECT_EQ(AgeAtDeath("1 JAN 1900", "1 JAN 1950"), "im Alter von 50") << "the label text";
}

// The parts between commas are trimmed, the empty ones dropped and the rest joined with a comma
// and a space, so a place of commas alone becomes empty.
TEST(PlacesInWords, EmptyPartsAreDropped) {
    struct Case {
        const char *place, *words;
    } cases[] = {
        {"Brookline, , Norfolk County", "Brookline, Norfolk County"},
        {", , Kent, England", "Kent, England"},
        {"Larkfield,Kent ,", "Larkfield, Kent"},
        {" , ", ""},
        {"Toronto", "Toronto"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(PlaceInWords(c.place), c.words);
    }
}

} // namespace

// The key is year * 10000 + month * 100 + day: 12 MAR 1850 gives 18500000 + 300 + 12 = 18500312. A
// missing month or day counts as 0, which puts a bare year before the dated days of that year. A
// dual year counts by its first year here, though the age at death takes the later one. Julian
// dates keep their own numbers, unconverted.
TEST(DateSortKey, TheFirstDateGivenOrdersItAndOtherCalendarsDoNot) {
    struct Case {
        const char *date;
        int32_t key;
    } cases[] = {
        {"1850", 18500000},
        {"MAR 1850", 18500300},
        {"12 MAR 1850", 18500312},
        {"ABT 1850", 18500000},
        {"BEF 3 JAN 1850", 18500103},
        {"BET 1840 AND 1850", 18400000},
        {"FROM 1 JAN 1901 TO 3 FEB 1903", 19010101},
        {"12 MAR 1731/32", 17310312},
        {"@#DJULIAN@ 5 OCT 1582", 15821005},
        {"INT 1850 (about then)", 18500000},
        {"@#DHEBREW@ 2 TVT 5758", -1},
        {"44 B.C.", -1},
        {"Y", -1},
        {"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateSortKey(c.date), c.key);
    }
    // A null date is allowed and gives the same -1 as an empty one; in a plain ascending sort that
    // key comes before the dated ones.
    EXPECT_EQ(DateSortKey(nullptr), -1);
}
