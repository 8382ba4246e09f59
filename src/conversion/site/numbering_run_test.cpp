// Whole conversions of exports whose identifiers do not number their records one
// to one (@I0@, 12 digits, words, the same digits twice) and of a partial export
// with broken family links (DROPLINKS): every named person reaches gendex.txt and
// a names page, every family its page with its own husband, wife and children,
// and every link of the site its file, with and without subdirectories.
#include <algorithm>

#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;
using testsupport::CheckSiteLinks;
using testsupport::FileExists;
using testsupport::ListFiles;
using testsupport::ReadFile;
using testsupport::ReadLines;

namespace {

struct Person {
    const char *given, *surname;
    std::string Gedcom() const { return std::string(given) + " /" + surname + "/"; }
    std::string Shown() const { return std::string(given) + " " + surname; }
    std::string Listed() const { return std::string(surname) + ", " + given + "</A>"; }
};

struct Family {
    std::string husband, wife; // as shown; empty: none
    std::vector<std::string> children;
};

struct Case {
    const char *fixture;
    char droplinks;
    int16_t rc;
    std::vector<Person> people;
    std::vector<Family> families;
    std::vector<std::string> logged; // lines the log must hold
};

const Case aCases[] = {
    {"zero_ids.ged",
     'N',
     RC_OK,
     {{"Garner", "Lewis"},
      {"Anna", "Page"},
      {"Ellen", "Lewis"},
      {"Peter", "Lewis"},
      {"Rose", "Hill"}},
     {{"Garner Lewis", "Anna Page", {"Ellen Lewis", "Peter Lewis"}},
      {"Peter Lewis", "Rose Hill", {}}},
     {"INDI identifiers given new numbers=2 from 4", "FAM identifiers given new numbers=1 from 2"}},
    {"twelve_digit_ids.ged",
     'N',
     RC_OK,
     {{"John", "Webb"}, {"Mary", "Stone"}, {"Tom", "Webb"}, {"Sue", "Webb"}},
     {{"John Webb", "Mary Stone", {"Tom Webb", "Sue Webb"}}},
     {"INDI identifiers given new numbers=4 from 1", "FAM identifiers given new numbers=1 from 1"}},
    {"word_ids.ged",
     'N',
     RC_OK,
     {{"Abraham", "Simpson"},
      {"Mona", "Olsen"},
      {"Homer", "Simpson"},
      {"Marge", "Bouvier"},
      {"Bart", "Simpson"},
      {"Lisa", "Simpson"},
      {"Clancy", "Bouvier"},
      {"Jacqueline", "Bouvier"}},
     {{"Abraham Simpson", "Mona Olsen", {"Homer Simpson"}},
      {"Homer Simpson", "Marge Bouvier", {"Bart Simpson", "Lisa Simpson"}},
      {"Clancy Bouvier", "Jacqueline Bouvier", {"Marge Bouvier"}}},
     {"INDI identifiers given new numbers=8 from 1", "FAM identifiers given new numbers=3 from 1"}},
    {"same_digits.ged",
     'N',
     RC_OK,
     {{"Carl", "Berg"}, {"Dora", "Lund"}, {"Erik", "Berg"}, {"Frida", "Holm"}, {"Gustav", "Berg"}},
     {{"Carl Berg", "Dora Lund", {"Erik Berg"}}, {"Erik Berg", "Frida Holm", {"Gustav Berg"}}},
     {"INDI identifiers given new numbers=4 from 3", "FAM identifiers given new numbers=2 from 1"}},
    {"broken_links.ged",
     'Y',
     RC_OK,
     {{"Ann", "Marsh"}, {"Ben", "Marsh"}, {"Cora", "Marsh"}},
     {{"Ben Marsh", "Ann Marsh", {"Cora Marsh"}}, {"", "Cora Marsh", {}}},
     {"droplinks=Y", "INDV rec 99 from FAM rec 1 does not exist",
      "INDV rec 98 from FAM rec 2 does not exist", "FAM rec 90 for INDV rec 1 does not exist",
      "FAM rec 91 for INDV rec 2 does not exist", "FAM rec 92 for INDV rec 2 does not exist",
      "Broken links removed=5"}},
};

class NumberingRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged", "http://example.org/", "me@example.org");
        pedigreeall = 'Y';
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static void UseFixture(const char *name) {
        std::string text = ReadFile(testsupport::SourceDir() + "/testdata/numbers/" + name);
        ASSERT_FALSE(text.empty()) << name;
        testsupport::WriteFile("tree.ged", text);
    }
    testsupport::ScratchDir scratch;
};

bool Has(const std::string &text, const std::string &piece) {
    return text.find(piece) != std::string::npos;
}

// The pages of one kind ("fam", "ped", "names"), by file name.
std::vector<std::string> Pages(const std::string &dir, const std::string &kind) {
    std::vector<std::string> out;
    for (const std::string &f : ListFiles(dir))
        if (f.rfind(kind, 0) == 0 && f.size() > 4 && f.substr(f.size() - 4) == ".htm")
            out.push_back(dir + "/" + f);
    return out;
}

// A family group page shows these spouses and exactly these children.
bool ShowsFamily(const std::string &page, const Family &fam) {
    // A family without children has no CHILDREN part.
    size_t children = std::min(page.find("<B>CHILDREN</B>"), page.size());
    std::string parents = page.substr(0, children), kids = page.substr(children);
    auto spouse = [&](const char *role, const std::string &name) {
        return name.empty() ? !Has(parents, std::string(role) + " <B>")
                            : Has(parents, std::string(role) + " <B>" + name + "</B>");
    };
    if (!spouse("Husband:", fam.husband) || !spouse("Wife:", fam.wife)) return false;
    size_t shown = 0;
    for (size_t at = kids.find("   Name: "); at != std::string::npos;
         at = kids.find("   Name: ", at + 1))
        ++shown;
    if (shown != fam.children.size()) return false;
    for (const std::string &child : fam.children)
        if (!Has(kids, "Name: " + child) && !Has(kids, "\">" + child + "</A>")) return false;
    return true;
}

TEST_F(NumberingRunTest, EveryPersonFamilyAndLinkReachesTheSite) {
    for (const Case &c : aCases) {
        for (char sub : {'N', 'Y'}) {
            SCOPED_TRACE(std::string(c.fixture) + " subdirs=" + sub);
            testsupport::ScratchDir run;
            UseFixture(c.fixture);
            subdirs = sub;
            droplinks = c.droplinks;
            ASSERT_EQ(CreateKinloom(), c.rc);

            std::vector<std::string> log = ReadLines(strLogFile);
            for (const std::string &line : c.logged)
                EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
            // An option that is on is logged after the settings of old, and only then.
            auto ext = std::find(log.begin(), log.end(), "extension=htm");
            ASSERT_NE(ext, log.end());
            EXPECT_EQ(ext[1], c.droplinks == 'Y' ? "droplinks=Y" : strEquals);

            // gendex.txt: one line per named person, to a page that exists.
            std::vector<std::string> gendex = ReadLines("html/gendex.txt");
            ASSERT_FALSE(gendex.empty());
            EXPECT_EQ(gendex.size(), c.people.size() + 1);
            std::string names;
            for (const std::string &page : Pages("html", "names")) names += ReadFile(page);
            for (const Person &p : c.people) {
                SCOPED_TRACE(p.Shown());
                auto line = std::find_if(gendex.begin(), gendex.end(), [&](const std::string &l) {
                    return Has(l, "|" + std::string(p.surname) + "|" + p.Gedcom() + "|");
                });
                ASSERT_NE(line, gendex.end());
                EXPECT_TRUE(FileExists("html/" + line->substr(0, line->find('|'))));
                EXPECT_TRUE(Has(names, p.Listed()));
            }

            // One family group page per family, each with its own members.
            std::vector<std::string> famPages = Pages(sub == 'Y' ? "html/fam" : "html", "fam");
            EXPECT_EQ(famPages.size(), c.families.size());
            for (const Family &fam : c.families) {
                SCOPED_TRACE(fam.husband + "/" + fam.wife);
                int pages = 0;
                for (const std::string &page : famPages) pages += ShowsFamily(ReadFile(page), fam);
                EXPECT_EQ(pages, 1);
            }

            testsupport::LinkCheckOptions options;
            options.fAnchors = true;
            options.bgpic = bgpic;
            testsupport::LinkReport report = CheckSiteLinks("html", options);
            EXPECT_GT(report.links, 0u);
            EXPECT_EQ(report.problems, std::vector<std::string>{});
        }
    }
}

// Bart's chart: his parents and grandparents in their places, each linked to the
// family where they are a spouse; nobody is his or her own parent.
TEST_F(NumberingRunTest, PedigreeChartOfAWordIdentifier) {
    UseFixture("word_ids.ged");
    ASSERT_EQ(CreateKinloom(), RC_OK);
    int32_t bart = 5; // the fifth identifier of its kind in the file
    std::vector<std::string> chart = ReadLines("html/" + std::string(strGenFilename("ped", bart)));
    std::vector<std::string> want = {
        "   +--<b><A HREF=\"fam00001.htm\">Abraham Simpson</A>  (1907-)</b>",
        "+--<b><A HREF=\"fam00002.htm\">Homer Simpson</A>  (1956-)</b>",
        "|  +--<b><A HREF=\"fam00001.htm\">Mona Olsen</A> </b>",
        "<b><A HREF=\"fam00002.htm\">Bart Simpson</A> </b>",
        "|  +--<b><A HREF=\"fam00003.htm\">Clancy Bouvier</A> </b>",
        "+--<b><A HREF=\"fam00002.htm\">Marge Bouvier</A> </b>",
        "   +--<b><A HREF=\"fam00003.htm\">Jacqueline Bouvier</A> </b>",
    };
    auto first = std::find(chart.begin(), chart.end(), want[0]);
    ASSERT_NE(first, chart.end());
    ASSERT_GE(chart.end() - first, (long)want.size());
    EXPECT_EQ(std::vector<std::string>(first, first + (long)want.size()), want);
    EXPECT_EQ(first[(long)want.size()], "</pre>");
}

// Without DROPLINKS the partial export stops with 5, and the message says how
// many broken links the log lists and how to build the site without them.
TEST_F(NumberingRunTest, BrokenLinksStopTheRunAndTheMessageCountsThem) {
    UseFixture("broken_links.ged");
    ASSERT_EQ(CreateKinloom(), RC_INVALID_GEDCOM);
    EXPECT_EQ(Pages("html", "fam"), std::vector<std::string>{});
    EXPECT_EQ(BrokenLinkCount(), 5);
    EXPECT_STREQ(ResultMessage(RC_INVALID_GEDCOM),
                 "Your gedcom file is invalid! See kinloom.log file.\n"
                 "5 broken links are listed in kinloom.log.\n"
                 "With Drop Broken Links (DROPLINKS=Y) the site is built without them.");
    std::vector<std::string> log = ReadLines(strLogFile);
    EXPECT_EQ(std::find(log.begin(), log.end(), "droplinks=Y"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Broken links removed=5"), log.end());
}

} // namespace
