// Facts on the pages (FACTS=Y): a whole run of the fixture testdata/facts/facts.ged,
// which holds every kind of fact with dates, places, values, sources, PAGEs and
// notes, against its family group page and individual page written by hand; and
// with FACTS=N the same run gives byte for byte the site of the file without
// its facts.
#include <algorithm>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;

namespace {

std::string FactsFixture(const std::string &name) {
    std::string text = testsupport::ReadFile(testsupport::SourceDir() + "/testdata/facts/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// The GEDCOM text without its facts: each level-1 fact line of an individual or
// family and the lines below it go, except a NOTE and its own lines, which are
// the record's notes.
std::string WithoutFacts(const std::string &ged) {
    static const char *const kTags[] = {
        "CHR",  "BAPM", "CHRA", "BURI", "CREM", "OCCU", "RESI", "TITL", "EDUC", "RELI", "EMIG",
        "IMMI", "CENS", "PROB", "WILL", "EVEN", "DIV",  "ENGA", "MARB", "MARC", "MARL", "MARS"};
    std::string out;
    bool inRecord = false, inFact = false, inNote = false;
    for (const std::string &line : testsupport::SplitLines(ged)) {
        char level = line.empty() ? '0' : line[0];
        if (level == '0')
            inRecord =
                line.find(" INDI") != std::string::npos || line.find(" FAM") != std::string::npos;
        if (level <= '1') {
            inFact = inNote = false;
            if (!inRecord) {
                out += line + "\n";
                continue;
            }
            std::string tag = line.size() > 2 ? line.substr(2, line.find(' ', 2) - 2) : "";
            for (const char *t : kTags) inFact = inFact || (level == '1' && tag == t);
            if (inFact) continue;
        } else if (inFact) {
            if (level == '2') inNote = line.compare(2, 4, "NOTE") == 0;
            if (!inNote) continue;
        }
        out += line + "\n";
    }
    return out;
}

class FactsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::UseRunSettings("tree.ged");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    // Every file of the site with its content, by path.
    static std::vector<std::pair<std::string, std::string>> Site() {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string &f : testsupport::ListFiles("html"))
            files.emplace_back(f, testsupport::ReadFile("html/" + f));
        return files;
    }
    testsupport::ScratchDir scratch;
};

TEST_F(FactsTest, PagesMatchThoseWrittenByHand) {
    testsupport::WriteFile("tree.ged", FactsFixture("facts.ged"));
    facts = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_EQ(Page("html/fam00001.htm"), FactsFixture("fam00001.htm"));
    EXPECT_EQ(Page("html/ind00004.htm"), FactsFixture("ind00004.htm"));
    // The NOTE of the occupation joined John's notes.
    EXPECT_TRUE(Contains(Page("html/nti00001.htm"), "Worked at the &lt;mill&gt;."))
        << Page("html/nti00001.htm");
    std::vector<std::string> log = testsupport::ReadLines(strLogFile);
    for (const char *want : {"facts=Y", "Ind Fact lines Written=20", "Fam Fact lines Written=7"}) {
        SCOPED_TRACE(want);
        EXPECT_NE(std::find(log.begin(), log.end(), want), log.end());
    }
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    options.bgpic = bgpic;
    EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems, std::vector<std::string>{});
}

// Tom was a sailor in 1870 and lies buried at sea, but his record is restricted
// (RESN confidential, added here): under PRIVACY he is kept private and shows
// none of his facts, while the dead of the family keep theirs.
TEST_F(FactsTest, ALivingPersonShowsNoFacts) {
    std::string ged = FactsFixture("facts.ged");
    const std::string name = "1 NAME Tom /Loner/\n";
    ASSERT_NE(ged.find(name), std::string::npos);
    ged.insert(ged.find(name) + name.size(), "1 RESN confidential\n");
    testsupport::WriteFile("tree.ged", ged);
    facts = privacy = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    for (const auto &[path, text] : Site()) {
        SCOPED_TRACE(path);
        for (const char *secret : {"Sailor", "At sea", "Hull", "roll 9", "Christened:  "})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_TRUE(
        Contains(Page("html/fam00001.htm"), "\nOccupation: Weaver &amp; dyer 1851 at: Leeds"));
    EXPECT_TRUE(
        Contains(Page("html/fam00001.htm"), "\nDivorced: 1880            at: Brooklyn  \n"));
}

// Without sources the facts keep their lines but no footnote marks, and no page
// has a source list.
TEST_F(FactsTest, WithoutSourcesNoMarks) {
    testsupport::WriteFile("tree.ged", FactsFixture("facts.ged"));
    facts = 'Y';
    sources = 'N';
    ASSERT_EQ(CreateKinloom(), 0);
    for (const char *page : {"html/fam00001.htm", "html/ind00004.htm"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Page(page).find("#SRC"), std::string::npos);
        EXPECT_EQ(Page(page).find("SOURCES"), std::string::npos);
    }
    EXPECT_TRUE(
        Contains(Page("html/fam00001.htm"), "\n Census: 1880             at: Brooklyn  \n"));
    EXPECT_TRUE(Contains(Page("html/ind00004.htm"), "\nOccupation: Sailor 1870   at: Hull  \n"));
}

TEST_F(FactsTest, WithoutTheOptionTheFactsChangeNothing) {
    std::vector<std::pair<std::string, std::string>> sites[2];
    std::vector<std::string> logs[2];
    const std::string ged = FactsFixture("facts.ged");
    for (int k = 0; k < 2; ++k) {
        testsupport::ScratchDir run;
        testsupport::WriteFile("tree.ged", k == 0 ? ged : WithoutFacts(ged));
        facts = 'N';
        ASSERT_EQ(CreateKinloom(), 0);
        sites[k] = Site();
        logs[k] = testsupport::ReadLines(strLogFile);
    }
    EXPECT_NE(WithoutFacts(ged), ged);
    EXPECT_EQ(WithoutFacts(ged).find("OCCU"), std::string::npos);
    EXPECT_NE(WithoutFacts(ged).find("2 NOTE Worked"), std::string::npos);
    ASSERT_EQ(sites[0].size(), sites[1].size());
    for (size_t f = 0; f < sites[0].size(); ++f) {
        SCOPED_TRACE(sites[0][f].first);
        EXPECT_EQ(sites[0][f], sites[1][f]);
    }
    EXPECT_EQ(logs[0], logs[1]);
    for (const std::string &line : logs[0]) EXPECT_EQ(line.find("Fact"), std::string::npos);
}

} // namespace

namespace {

size_t Count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A GEDCOM line holds up to 255 characters: a date, place, fact value or PAGE of
// that length reaches the page whole, not cut at its old width.
TEST_F(FactsTest, LongValuesReachThePageWhole) {
    const std::string date = "ABT 1850 " + std::string(241, 'd');
    const std::string place = std::string(250, 'p');
    const std::string page = "URL: https://example.org/" + std::string(225, 'u');
    testsupport::WriteFile("tree.ged", "0 HEAD\n0 @S1@ SOUR\n1 TITL Register\n"
                                       "0 @I1@ INDI\n1 NAME Ann /Long/\n1 BIRT\n2 DATE " +
                                           date + "\n2 PLAC " + place + "\n1 DEAT\n2 PLAC " +
                                           place + "\n1 OCCU " + place + "\n2 DATE " + date +
                                           "\n2 SOUR @S1@\n3 PAGE " + page +
                                           "\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 "
                                           "DATE " +
                                           date + "\n2 PLAC " + place + "\n0 TRLR\n");
    facts = 'Y';
    ASSERT_EQ(CreateKinloom(), 0);
    const std::string fam = Page("html/fam00001.htm");
    EXPECT_EQ(date.size(), 250u);
    for (const std::string &whole : {date, place, page}) EXPECT_TRUE(Contains(fam, whole));
    EXPECT_EQ(Count(fam, place), 4u) << fam; // birth, marriage, death, occupation
    EXPECT_EQ(Count(fam, date), 3u) << fam;
}

} // namespace

namespace {

const char kAttributes[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Owen /Hale/\n1 BIRT Stillborn twin\n2 TYPE Home birth\n"
    "1 DEAT\n2 DATE 1850\n2 CAUS Typhoid fever\n2 AGE 42y\n2 AGNC Parish clerk\n"
    "1 DSCR Tall, red hair\n1 PROP Two cottages\n1 NATI Welsh\n1 CAST Gentry\n1 NCHI 3\n"
    "1 NMR 1\n1 FACT Left-handed\n2 TYPE Handedness\n1 OCCU Miller\n2 TYPE Trade\n"
    "2 AGNC Guild\n1 SSN 078-05-1120\n1 IDNO 42-XYZ\n2 TYPE Army number\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Ruth /Pryce/\n1 DEAT\n2 CAUS Secret\n2 RESN confidential\n"
    "1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 TYPE Civil\n1 CENS\n2 DATE 1841\n"
    "1 NCHI 3\n1 DIV Y\n2 AGNC County court\n"
    "0 TRLR\n";

class AttributesTest : public FactsTest {
  protected:
    void SetUp() override {
        FactsTest::SetUp();
        facts = 'Y';
        testsupport::WriteFile("tree.ged", kAttributes);
    }
};

// Every attribute with its label, an event's details after its date and place,
// and nothing of an identity number or of a restricted death.
TEST_F(AttributesTest, ShownWithTheirLabelsAndDetailsInBothFrames) {
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string classic = Page("html/fam00001.htm");
    for (const char *line : {
             "   Born:                  at: (Stillborn twin, Home birth)  \n",
             "Married:                  at: (Civil)  \n",
             " Census: 1841             at:   \n",
             "Number of children: 3     at:   \n",
             "Divorced:                 at: (agency: County court)  \n",
             "   Died: 1850             at: (cause: Typhoid fever, aged 42y, agency: Parish "
             "clerk)  \n",
             "Description: Tall, red hair at:   \n",
             "Property: Two cottages    at:   \n",
             "Nationality: Welsh        at:   \n",
             "  Caste: Gentry           at:   \n",
             "Number of marriages: 1    at:   \n",
             "Handedness: Left-handed   at:   \n",
             "Occupation: Miller        at: (Trade, agency: Guild)  \n",
         })
        EXPECT_NE(classic.find(line), std::string::npos) << line << classic;
    for (const char *never : {"078-05", "42-XYZ", "Army number", "Secret"})
        EXPECT_EQ(classic.find(never), std::string::npos) << never;

    modern = 'Y';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string fam = Page("html/fam/000/fam000001.htm");
    for (const char *row : {
             "<dt>Born</dt><dd>Stillborn twin, Home birth</dd>",
             "<dt>Died</dt><dd><span class=\"date\">1850</span>, cause: Typhoid fever, aged 42y, "
             "agency: Parish clerk</dd>",
             "<dt>Description</dt><dd>Tall, red hair</dd>",
             "<dt>Handedness</dt><dd>Left-handed</dd>",
             "<dt>Occupation</dt><dd>Miller, Trade, agency: Guild</dd>",
             "<dt>Census</dt><dd><span class=\"date\">1841</span></dd>",
             "<dt>Divorced</dt><dd>agency: County court</dd>",
         })
        EXPECT_NE(fam.find(row), std::string::npos) << row << fam;
    for (const char *never : {"078-05", "42-XYZ", "Army number", "Secret"})
        EXPECT_EQ(fam.find(never), std::string::npos) << never;
}

} // namespace

namespace {

// A residence's address and place are two values of up to 255 characters each:
// together they reach the page whole.
TEST_F(FactsTest, AnAddressAndAPlaceReachThePageWhole) {
    facts = 'Y';
    const std::string addr(200, 'a'), place = std::string(150, 'p') + ", Leeds";
    testsupport::WriteFile("tree.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESI\n2 ADDR " +
                                           addr + "\n2 PLAC " + place + "\n0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string page = Page("html/ind00001.htm");
    EXPECT_NE(page.find(addr + ", " + place), std::string::npos) << page;
}

} // namespace
