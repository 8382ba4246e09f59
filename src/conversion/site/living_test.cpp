// Keeping the living private: the year of a date, the RESN values that restrict,
// the rule that judges who is living (each of its branches and their bounds), and
// whole runs of testdata/privacy/living_tree.ged with PRIVACY on and off: the exact
// pages, nothing of a living person on any page or in gendex.txt, every link whole.
#include <algorithm>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;
using testsupport::FileExists;

TEST(DateYear, IsTheLastFourDigitYear) {
    struct Case {
        const char *date;
        int16_t year;
    } cases[] = {
        {"1850", 1850},
        {"ABT 1850", 1850},
        {"12 MAR 1850", 1850},
        {"BET 1840 AND 1850", 1850},
        {"12 MAR 1850/51", 1850},
        {"FROM 1 JAN 1901 TO 3 FEB 1903", 1903},
        {"@#DJULIAN@ 5 OCT 1582", 1582},
        {"12 MAR", 0},
        {"", 0},
        {"850", 0},
        {"18500", 0},
        {"INT 1850 (about 1851)", 1851},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateYear(c.date), c.year);
    }
    EXPECT_EQ(DateYear(nullptr), 0);
}

TEST(RestrictingResn, ConfidentialAndPrivacyInAnyCase) {
    struct Case {
        const char *value;
        bool fRestricts;
    } cases[] = {
        {"privacy", true},
        {"confidential", true},
        {"PRIVACY", true},
        {"Confidential", true},
        {"CONFIDENTIAL, LOCKED", true},
        {"LOCKED, PRIVACY", true},
        {"locked", false},
        {"", false},
        {"privacyX", false},
        {"nonconfidential", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fRestrictingResn(c.value), c.fRestricts);
    }
}

TEST(ThisYear, ComesFromSourceDateEpoch) {
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
    EXPECT_EQ(ThisYear(), 2000);
    setenv("SOURCE_DATE_EPOCH", "1767225600", 1); // 1 January 2026
    EXPECT_EQ(ThisYear(), 2026);
    unsetenv("SOURCE_DATE_EPOCH");
    time_t now = time(nullptr);
    struct tm tmNow;
    ASSERT_NE(localtime_r(&now, &tmNow), nullptr);
    EXPECT_EQ(ThisYear(), tmNow.tm_year + 1900);
}

// The store filled by hand, judged by MarkLivingPeople with this year 2000.
class LivingRuleTest : public SiteTest {
  protected:
    individual Born(int32_t no, int16_t year) {
        individual r = Person(no, "A /Person/");
        r.birthyear = year;
        return r;
    }
};

TEST_F(LivingRuleTest, EachBranchAndItsBound) {
    struct Case {
        const char *what;
        int32_t no;
        bool fLiving;
    };
    std::vector<Case> cases;
    auto add = [&](const char *what, individual r, bool fLiving) {
        Put(r);
        cases.push_back({what, r.indvno, fLiving});
    };
    add("born 110 years before", Born(1, 1890), false);
    add("born 109 years before", Born(2, 1891), true);
    add("born this year", Born(3, 2000), true);
    individual dead = Born(4, 1990);
    dead.fdeathline = 'Y';
    add("a death line, born 10 years before", dead, false);
    individual resn = Born(5, 1800);
    resn.fresn = 'Y';
    resn.fdeathline = 'Y';
    add("RESN, with a death line and born 200 years before", resn, true);
    add("no dates at all", Person(6, "No /Dates/"), true);
    // A birth open at its end may be of any year since: possibly living.
    struct {
        int32_t no;
        const char *date;
        bool fLiving;
    } open[] = {{60, "AFT 1880", true},           {61, "FROM 1880", true},
                {62, "FROM 1870 TO 1890", false}, {63, "BET 1870", true},
                {64, "BET 1870 AND 1889", false}, {65, "BEF 1890", false},
                {66, "aft 1850", true},           {67, "ABT 1890", false}};
    for (const auto &o : open) {
        individual r = Born(o.no, DateYear(o.date));
        TextCopy(r.birthdate, o.date);
        add(o.date, r, o.fLiving);
    }

    // Each relative at the bound that makes the person dead, and a year after it.
    // The stage follows the family records; the relatives are numbered from 40.
    int32_t nextFamily = 100;
    auto family = [&](int32_t husb, int32_t wife, std::vector<int32_t> children, int16_t bornby) {
        struct family f = Family(nextFamily++, husb, wife);
        for (size_t k = 0; k < children.size(); ++k) f.child[k] = children[k];
        f.bornby = bornby; // the latest birth the family's own events allow its spouses
        Put(f);
    };
    auto died = [&](int32_t no, const char *date) {
        individual r = Person(no, "A /Relative/");
        r.fdeathline = 'Y';
        TextCopy(r.deathdate, date);
        Put(r);
    };
    add("a child born 95 years before", Person(10, "S /Ten/"), false);
    Put(Born(40, 1905));
    family(10, 0, {40}, 0);
    add("a child born 94 years before", Person(11, "S /Eleven/"), true);
    Put(Born(41, 1906));
    family(0, 11, {41}, 0);
    add("a parent born 170 years before", Person(12, "S /Twelve/"), false);
    Put(Born(42, 1830));
    family(42, 0, {12}, 0);
    add("a parent born 169 years before", Person(13, "S /Thirteen/"), true);
    Put(Born(43, 1831));
    family(0, 43, {13}, 0);
    add("a parent dead 111 years before", Person(14, "S /Fourteen/"), false);
    died(44, "1889");
    family(44, 0, {14}, 0);
    add("a parent dead 110 years before", Person(15, "S /Fifteen/"), true);
    died(45, "ABT 1890");
    family(0, 45, {15}, 0);
    add("a spouse born 140 years before", Person(16, "S /Sixteen/"), false);
    Put(Born(46, 1860));
    family(16, 46, {}, 0);
    add("a spouse born 139 years before", Person(17, "S /Seventeen/"), true);
    Put(Born(47, 1861));
    family(47, 17, {}, 0);
    add("a spouse dead 98 years before", Person(18, "S /Eighteen/"), false);
    died(48, "1902");
    family(18, 48, {}, 0);
    add("a spouse dead 97 years before", Person(19, "S /Nineteen/"), true);
    died(49, "1903");
    family(19, 49, {}, 0);
    add("a spouse dead after 1890, open at its end", Person(28, "S /TwentyEight/"), true);
    died(58, "AFT 1850");
    family(28, 58, {}, 0);
    add("married 98 years before", Person(20, "S /Twenty/"), false);
    family(20, 0, {}, 1890);
    add("married 97 years before", Person(21, "S /TwentyOne/"), true);
    family(0, 21, {}, 1891);
    add("a sibling born 155 years before", Person(22, "S /TwentyTwo/"), false);
    Put(Born(50, 1845));
    family(0, 0, {50, 22}, 0);
    add("a sibling born 154 years before", Person(23, "S /TwentyThree/"), true);
    Put(Born(51, 1846));
    family(0, 0, {23, 51}, 0);
    add("born 50 years before, married 100 years before", Born(24, 1950), true);
    family(24, 0, {}, 1888);
    add("a recent and an old marriage", Person(25, "S /TwentyFive/"), false);
    family(25, 0, {}, 1985);
    family(25, 0, {}, 1880);
    add("a grandchild born 80 years before", Person(26, "S /TwentySix/"), false);
    Put(Person(52, "A /Child/"));
    Put(Born(53, 1920));
    family(26, 0, {52}, 0);
    family(52, 0, {53}, 0);
    add("a grandchild born 79 years before", Person(27, "S /TwentySeven/"), true);
    Put(Person(54, "A /Child/"));
    Put(Born(55, 1921));
    family(0, 54, {55}, 0);
    family(0, 27, {54}, 0);

    privacy = 'Y';
    ASSERT_EQ(RunStage(MarkLivingPeople), RC_OK);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShowPerson(c.no).fPrivate, c.fLiving);
    }
    EXPECT_FALSE(ShowPerson(0).fPrivate);
    EXPECT_FALSE(ShowPerson(99).fPrivate); // no such individual

    // Asked with PRIVACY off, no one is shown privately.
    privacy = 'N';
    for (const Case &c : cases) EXPECT_FALSE(ShowPerson(c.no).fPrivate) << c.what;
}

TEST_F(LivingRuleTest, TheStoreKeepsOnlyThePrivateNameAndTheLinks) {
    individual r = Born(1, 1990);
    TextCopy(r.name, "Emily Rose /Thornbury/ jr.");
    TextCopy(r.birthdate, "2 FEB 1990");
    TextCopy(r.birthplace, "Scarborough");
    TextCopy(r.deathplace, "Whitby");
    r.nsourceno = r.bsourceno = r.dsourceno = 1;
    r.noteno = 4;
    r.photo[0] = r.photo[3] = 2;
    r.famc[0] = 7;
    r.fams[0] = 8;
    Put(r);
    individual spouse = Born(2, 1890);
    spouse.fams[0] = 8;
    Put(spouse);
    family f = Family(8, 2, 1);
    TextCopy(f.marrieddate, "1985");
    TextCopy(f.marriedplace, "York Minster");
    f.msourceno = 1;
    f.marriedyear = 1985;
    f.noteno = 3;
    f.child[0] = 9;
    Put(f);
    // A name whose surname fills the field keeps its closing slash.
    individual longName = Born(3, 1995);
    std::string surname(120, 'x');
    TextCopy(longName.name, ("Al /" + surname + "/").c_str());
    Put(longName);
    TextCopy(sliving, "Private");

    privacy = 'Y';
    ASSERT_EQ(RunStage(MarkLivingPeople), RC_OK);
    individual got;
    readindv(1, &got);
    EXPECT_STREQ(got.name, "Private /Thornbury/");
    EXPECT_STREQ(got.birthdate, "");
    EXPECT_STREQ(got.birthplace, "");
    EXPECT_STREQ(got.deathplace, "");
    EXPECT_EQ(got.nsourceno + got.bsourceno + got.dsourceno, 0);
    EXPECT_EQ(got.noteno, 0);
    EXPECT_EQ(std::count(std::begin(got.photo), std::end(got.photo), 0), kSlots);
    EXPECT_EQ(got.famc[0], 7);
    EXPECT_EQ(got.fams[0], 8);
    EXPECT_STREQ(indvname(2), "A /Person/"); // the dead spouse keeps everything
    family gotf;
    readfam(8, &gotf);
    EXPECT_STREQ(gotf.marrieddate, "");
    EXPECT_STREQ(gotf.marriedplace, "");
    EXPECT_EQ(gotf.msourceno, 0);
    EXPECT_EQ(gotf.noteno, 0);
    EXPECT_EQ(gotf.child[0], 9);
    readindv(3, &got);
    std::string cut = got.name;
    EXPECT_EQ(cut.size(), sizeof got.name - 1);
    EXPECT_EQ(cut.substr(0, 9), "Private /");
    EXPECT_EQ(cut.back(), '/');
}

// The view decides by itself: a record judged living but never scrubbed (a
// store the privacy stage did not rewrite) is still shown only by its private
// name and its links, and its family without the marriage; nothing of it counts
// for Soundex, facts or gendex.txt. With PRIVACY off the same record shows whole.
TEST_F(LivingRuleTest, TheViewShowsALivingPersonPrivatelyWhateverTheStoreHolds) {
    individual r = Born(1, 1990);
    TextCopy(r.name, "Emily /Thornbury/");
    TextCopy(r.birthdate, "2 FEB 1990");
    TextCopy(r.deathplace, "Whitby");
    r.bsourceno = r.noteno = r.photo[0] = 4;
    r.fams[0] = 8;
    r.living = 'Y';
    Put(r);
    family f = Family(8, 0, 1);
    TextCopy(f.marriedplace, "York Minster");
    f.noteno = 3;
    f.child[0] = 9;
    Put(f);
    soundex = facts = 'Y';
    TextCopy(sliving, "Living");
    struct Case {
        char privacy;
        bool fPrivate;
        const char *name, *birthdate, *deathplace, *marriedplace;
        int32_t noteno, photo, familynote;
        int16_t birthyear;
    } cases[] = {
        {'Y', true, "Living /Thornbury/", "", "", "", 0, 0, 0, 0},
        {'N', false, "Emily /Thornbury/", "2 FEB 1990", "Whitby", "York Minster", 4, 4, 3, 1990},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.privacy);
        privacy = c.privacy;
        const ShownPerson p = ShowPerson(1);
        EXPECT_EQ(p.fPrivate, c.fPrivate);
        EXPECT_EQ(p.fSoundex, !c.fPrivate);
        EXPECT_EQ(p.fFacts, !c.fPrivate);
        EXPECT_EQ(p.fIndexed, !c.fPrivate);
        EXPECT_EQ(fPersonFactsShown(1), !c.fPrivate);
        EXPECT_STREQ(p.r.name, c.name);
        EXPECT_STREQ(p.r.birthdate, c.birthdate);
        EXPECT_STREQ(p.r.deathplace, c.deathplace);
        EXPECT_EQ(p.r.bsourceno, c.noteno);
        EXPECT_EQ(p.r.noteno, c.noteno);
        EXPECT_EQ(p.r.photo[0], c.photo);
        EXPECT_EQ(p.r.birthyear, c.birthyear);
        EXPECT_EQ(p.r.fams[0], 8); // the links stay
        const ShownFamily fam = ShowFamily(8);
        EXPECT_EQ(fam.fPrivate, c.fPrivate);
        EXPECT_EQ(fam.fFacts, !c.fPrivate);
        EXPECT_EQ(fFamilyFactsShown(8), !c.fPrivate);
        EXPECT_STREQ(fam.r.marriedplace, c.marriedplace);
        EXPECT_EQ(fam.r.noteno, c.familynote);
        EXPECT_EQ(fam.r.child[0], 9);
    }
    // Nobody: the zero record, never indexed.
    EXPECT_EQ(ShowPerson(99).r.indvno, 0);
    EXPECT_FALSE(ShowPerson(99).fIndexed);
    EXPECT_FALSE(ShowPerson(0).fIndexed);
}

// Whole runs of the fixture: nine people kept private (a couple, their child, a
// person with no dates, a child born 90 years before and her father, a RESN
// privacy, one born 101 years before, one married 85 years before), and three who
// are not (a death line without a date, one with "1 DEAT Y", a husband of a wife
// born 150 years before).
class PrivacyRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("living_tree.ged");
        notes = photos = soundex = sources = subdirs = ucsurname = pedigreeall = 'Y';
        std::string text = testsupport::ReadFile(Fixture("living_tree.ged"));
        ASSERT_FALSE(text.empty());
        testsupport::WriteFile("living_tree.ged", text);
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static std::string Fixture(const std::string &name) {
        return testsupport::SourceDir() + "/testdata/privacy/" + name;
    }
    // The pages kept as expected: a family of living people, a family with a
    // living wife, an individual page, the indexes, a chart and gendex.txt.
    static constexpr const char *aPages[] = {
        "fam/fam00001.htm", "fam/fam00005.htm", "ind/ind00009.htm", "names1.htm",
        "surnames.htm",     "ped/ped00003.htm", "gendex.txt"};
    void ExpectPages(const char *folder) {
        for (const char *page : aPages) {
            SCOPED_TRACE(page);
            std::string name = page;
            name = name.substr(name.rfind('/') + 1);
            std::string expected = testsupport::ReadFile(Fixture(folder) + "/" + name);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(testsupport::ReadFile(std::string("html/") + page), expected);
        }
    }
    // Every page and gendex.txt, read whole.
    static std::string WholeSite() {
        std::string all;
        for (const std::string &f : testsupport::ListFiles("html"))
            all += testsupport::ReadFile("html/" + f);
        return all;
    }
    testsupport::ScratchDir scratch;
};

// What the fixture says of each living person, and of the marriages of the living.
struct Secret {
    const char *who;
    std::vector<const char *> texts;
};
static const Secret aSecrets[] = {
    {"Thomas", {"Thomas", "14 MAY 1960", "Leeds, Yorkshire", "cycling", "tom.jpg", "Tom on his"}},
    {"Anne", {"Anne", "ABT 1962", "Harrogate"}},
    {"Emily", {"Emily", "2 FEB 1990", "Scarborough Hospital", "violin"}},
    {"Nobody (no dates)", {"Nobody", "Filey Brigg", "secret garden"}},
    {"Alice (born 90 years before)", {"Alice", "7 JUL 1910", "Hull Paragon"}},
    {"Harold (her father)", {"Harold"}},
    {"Rosa (RESN)", {"Rosa", "1850", "Ripon Market", "Bath Spa", "1920"}},
    {"Mary (born 101 years before)", {"Mary", "1899", "Robin Hoods Bay"}},
    {"Edith (married 85 years before)", {"Edith"}},
    {"their marriages",
     {"York Minster", "the rain", "Ripon Cathedral", "1930", "1958", "BET 1910 AND 1915", "Selby"}},
    {"the Soundex of the living", {"(B260)", "(D342)", "(Q300)", "(C400)"}},
    {"their sources", {"Thornbury family papers"}},
};

TEST_F(PrivacyRunTest, TheLivingShowOnlyTheirPrivateName) {
    privacy = 'Y';
    ASSERT_EQ(CreateKinloom(), RC_OK);
    ExpectPages("private");

    std::string site = WholeSite();
    for (const Secret &s : aSecrets) {
        SCOPED_TRACE(s.who);
        for (const char *text : s.texts) EXPECT_FALSE(Contains(site, text)) << text;
    }
    // The dead keep what the fixture says of them.
    for (const char *text : {"George THORNBURY", "George kept bees", "Whitby Abbey Lane",
                             "Walter MARSH", "(M620)", "Percy HALE", "Goole", "T651"})
        EXPECT_TRUE(Contains(site, text)) << text;
    // Only George's note page; no photo page; every living person in the
    // indexes and charts as "Living".
    std::vector<std::string> files = testsupport::ListFiles("html");
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string &f) { return f.rfind("nti/", 0) == 0; }),
              1);
    EXPECT_TRUE(FileExists("html/nti/nti00004.htm"));
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string &f) { return f.rfind("pho/", 0) == 0; }),
              0);
    EXPECT_FALSE(FileExists("html/ntf/ntf00001.htm"));
    for (int no = 1; no <= 12; ++no)
        EXPECT_TRUE(FileExists(std::string("html/ped/") + strGenFilename("ped", no))) << no;

    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    options.bgpic = bgpic;
    testsupport::LinkReport report = testsupport::CheckSiteLinks("html", options);
    EXPECT_GE(report.pages, 20u);
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();

    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    auto at = std::find(log.begin(), log.end(), "extension=htm");
    ASSERT_NE(at, log.end());
    EXPECT_EQ(*(at + 1), "privacy=Y");
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "9 people kept private: 6 by their own dates, 1 by a relative's, 1 without "
                        "any date in the family, 1 by RESN"),
              log.end());
}

TEST_F(PrivacyRunTest, WithoutPrivacyThePagesAreAsBefore) {
    testsupport::WriteFile("tom.jpg", "\xFF\xD8\xFF Tom's picture");
    ASSERT_EQ(CreateKinloom(), RC_OK);
    ExpectPages("public");
    // The secrets are on the pages, so the test above would see a leak.
    std::string site = WholeSite();
    for (const Secret &s : aSecrets) {
        SCOPED_TRACE(s.who);
        for (const char *text : s.texts) EXPECT_TRUE(Contains(site, text)) << text;
    }
    EXPECT_TRUE(FileExists("html/pho/pho00001.htm"));
    EXPECT_TRUE(FileExists("html/ntf/ntf00001.htm"));
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    EXPECT_EQ(std::find(log.begin(), log.end(), "privacy=Y"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), ">MarkLivingPeople"), log.end());
}

// The label and capitals as set: "Private" before the surname as written.
TEST_F(PrivacyRunTest, TheLabelAndTheSurnameAsSet) {
    privacy = 'Y';
    ucsurname = 'N';
    TextCopy(sliving, "Private");
    ASSERT_EQ(CreateKinloom(), RC_OK);
    std::string family = testsupport::ReadFile("html/fam/fam00001.htm");
    EXPECT_TRUE(Contains(family, "<TITLE>Private Thornbury/Private Baker</TITLE>"));
    EXPECT_TRUE(Contains(family, "   Name: Private Thornbury\n"));
    EXPECT_TRUE(Contains(testsupport::ReadFile("html/names1.htm"),
                         "<A HREF=\"ind/ind00009.htm\">Dateless, Private</A><BR>\n"));
}
