// Whole runs with MODERN=Y: every link and anchor of the site resolves, the
// pages lie in folders of 1,000, a family page has its heading, sections and
// footnotes that link their own entries, the surnames are grouped without
// regard to case under their most frequent spelling, and the home page names them.
#include <set>

#include "conversion/site/modern/modern.h"
#include "conversion/site/site_testing.h"
#include "testsupport/linkcheck.h"

using namespace sitetest;

namespace {

const char kTree[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Walter /Thornbury/\n1 BIRT\n2 DATE ABT 1880\n"
    "2 PLAC Toronto, , Ontario\n2 SOUR @S1@\n1 DEAT\n2 DATE 23 NOV 1952\n"
    "2 SOUR @S2@\n1 FAMS @F1@\n1 NOTE <p>A <b>printer</b>.</p><script>x()</script>\n"
    "0 @I2@ INDI\n1 NAME Nora /Quinn/\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Peter /THORNBURY/\n1 BIRT\n2 DATE 7 JUL 1912\n1 FAMC @F1@\n"
    "0 @I4@ INDI\n1 NAME Ann /thornbury /\n1 DEAT\n2 DATE BET 1727/28 AND 1730\n"
    "0 @I5@ INDI\n1 NAME Rose /Thornbury/\n1 NOTE Rose kept the family Bible.\n"
    "2 CONT She wrote the names and dates of every birth, marriage and death into it, from her "
    "grandfather's to her great-nephews', for sixty years; her letters to her niece tell much "
    "of what is known of the family's first years in Toronto, and she gave the Bible to the "
    "parish when she was ninety.\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1904\n"
    "0 @S1@ SOUR\n1 TITL Family Bible\n0 @S2@ SOUR\n1 TITL Death notices\n"
    "0 TRLR\n";

// A scratch folder belongs to each test: the member is built before SetUp writes tree.ged and
// destroyed after TearDown.
class ModernRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed epoch keeps the dates of a run the same whenever the test runs. TearDown takes
        // it out again, since the environment is shared by the whole test process.
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings(nullptr);
        notes = sources = photos = soundex = pedigreeall = 'Y';
        modern = 'Y';
        testsupport::WriteFile("tree.ged", kTree);
        TextCopy(gedfile, "tree.ged");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    testsupport::ScratchDir scratch;
};

TEST_F(ModernRunTest, EveryLinkResolvesAndTheFamilyPageReadsInWords) {
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems, std::vector<std::string>{});
    std::string fam = Page("html/fam/000/fam000001.htm");
    EXPECT_NE(fam.find("<title>Walter Thornbury and Nora Quinn</title>"), std::string::npos);
    EXPECT_NE(fam.find("<h1>Walter Thornbury and Nora Quinn</h1>"), std::string::npos);
    EXPECT_NE(fam.find("<dt>Born</dt><dd><span class=\"date\">about 1880</span>, <span "
                       "class=\"place\">Toronto, Ontario</span><sup class=\"fn\"><a "
                       "href=\"#src-1\">1</a></sup></dd>"),
              std::string::npos)
        << fam;
    EXPECT_NE(fam.find("<li id=\"src-2\">Death notices</li>"), std::string::npos);
    EXPECT_EQ(fam.find("<dt>Died</dt><dd></dd>"), std::string::npos) << "only events that exist";
    EXPECT_EQ(fam.find("<pre"), std::string::npos);
    // A short note is read on its owner's page, through the same allow-list, and
    // has no page of its own; a long one has its page, linked.
    EXPECT_NE(fam.find("<div class=\"note\">\n<p>A <b>printer</b>.</p>\n</div>"), std::string::npos)
        << fam;
    EXPECT_EQ(fam.find("<script"), std::string::npos);
    EXPECT_EQ(fam.find("x()"), std::string::npos);
    EXPECT_EQ(fam.find("nti000001"), std::string::npos);
    EXPECT_FALSE(testsupport::FileExists("html/nti/000/nti000001.htm"));
    std::string note = Page("html/nti/000/nti000005.htm");
    EXPECT_NE(note.find("<br>\nShe wrote the names"), std::string::npos) << note;
    EXPECT_NE(Page("html/ind/000/ind000005.htm").find("href=\"../../nti/000/nti000005.htm\""),
              std::string::npos);
    std::string ind = Page("html/ind/000/ind000004.htm");
    EXPECT_NE(ind.find("<title>Ann thornbury &#8211;1730</title>") == std::string::npos
                  ? ind.find("<title>Ann thornbury \xE2\x80\x93"
                             "1730</title>")
                  : 0,
              std::string::npos)
        << ind;
    EXPECT_NE(ind.find("between 1727/28 and 1730"), std::string::npos);
}

TEST_F(ModernRunTest, SurnamesAreGroupedWithoutRegardToCaseAndTheHomePageNamesThem) {
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string surnames = Page("html/surnames.htm");
    // The count takes in all spellings: persons 1, 3, 4 and 5 make 4.
    size_t first = surnames.find("Thornbury</a> (4)");
    EXPECT_NE(first, std::string::npos) << surnames;
    EXPECT_EQ(surnames.find("THORNBURY</a>"), std::string::npos)
        << "one entry for three spellings, the most frequent shown";
    EXPECT_EQ(surnames.find("thornbury"), std::string::npos);
    std::string names = Page("html/names1.htm");
    EXPECT_NE(names.find("<ul class=\"letters\">"), std::string::npos);
    std::string home = Page("html/index.html");
    EXPECT_NE(home.find(strGeneratorMeta), std::string::npos);
    EXPECT_NE(home.find("Thornbury</a> (4)"), std::string::npos) << home;
    // Only birth and death dates widen the span, so the marriage of 1904 plays no part. Runs of
    // three or four digits count as years: 1727/28 gives 1727, its 28 is skipped, and Walter's
    // death gives 1952.
    EXPECT_NE(home.find("1727 &ndash; 1952"), std::string::npos) << "the years the tree spans";
    EXPECT_TRUE(testsupport::FileExists("html/kinloom.css"));

    // A user's own index.html stays: the home page is home.htm, and the log says why.
    testsupport::WriteFile("html/index.html", "<p>mine</p>");
    // The second run goes over the finished site, so the family page has to be written anew with
    // its link to home.htm, two folders up.
    ASSERT_EQ(CreateKinloom(), 0);
    EXPECT_EQ(Page("html/index.html"), "<p>mine</p>");
    EXPECT_NE(Page("html/home.htm").find("<h1>"), std::string::npos);
    EXPECT_NE(Page("html/fam/000/fam000001.htm").find("href=\"../../home.htm\""),
              std::string::npos);
    EXPECT_NE(Page("kinloom.log").find("the home page is home.htm."), std::string::npos);
}

// On a modern site every page is of the modern frame, the descendant charts too,
// and every page's navigation reaches the search page.
TEST_F(ModernRunTest, DescendantChartsAreModernPagesAndEveryPageLinksTheSearch) {
    descendants = searchpage = 'Y';
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string des = Page("html/des/000/des000001.htm");
    for (const char *part :
         {"<!DOCTYPE html>\n<html lang=\"en\">", "<meta charset=\"utf-8\">", "<header>", "<nav>",
          "<main>", "<h1>Descendants of Walter Thornbury</h1>", "<footer>",
          "<a href=\"../../fam/000/fam000001.htm\">Peter THORNBURY</a>"})
        EXPECT_NE(des.find(part), std::string::npos) << part << "\n" << des;
    EXPECT_EQ(des.find("windows-1252"), std::string::npos);
    EXPECT_FALSE(testsupport::FileExists("html/des/des000001.htm")) << "in its folder of 1,000";
    EXPECT_NE(Page("html/fam/000/fam000001.htm").find("href=\"../../des/000/des000001.htm\""),
              std::string::npos);
    for (const std::string &rel : testsupport::ListFiles("html")) {
        if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".htm") != 0 || rel == "search.htm")
            continue;
        SCOPED_TRACE(rel);
        std::string page = Page("html/" + rel);
        std::string up = std::count(rel.begin(), rel.end(), '/') ? "../../" : "";
        EXPECT_NE(page.find("<li><a href=\"" + up + "search.htm\">Search</a></li>"),
                  std::string::npos);
    }
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems, std::vector<std::string>{});
}

// With SITEURL every page names its own address, a page about people carries
// their JSON-LD, and no page has a style of its own (meta.htm's goes to kinloom.css).
TEST_F(ModernRunTest, EveryPageNamesItsAddressAndPagesOfPeopleTheirStructuredData) {
    descendants = searchpage = 'Y';
    TextCopy(siteurl, "https://example.org/tree/");
    testsupport::WriteFile("meta.htm",
                           "<STYLE TYPE=\"text/css\">\nPRE { overflow-x: auto; }\n</STYLE>\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::set<std::string> kinds;
    for (const std::string &rel : testsupport::ListFiles("html")) {
        bool fHtm = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".htm") == 0;
        if (!fHtm && rel != "index.html") continue;
        SCOPED_TRACE(rel);
        std::string page = Page("html/" + rel);
        EXPECT_NE(
            page.find("<link rel=\"canonical\" href=\"https://example.org/tree/" + rel + "\">"),
            std::string::npos);
        std::string lower;
        for (char c : page) lower += (char)tolower((unsigned char)c);
        EXPECT_EQ(lower.find("<style"), std::string::npos);
        EXPECT_EQ(lower.find(" style="), std::string::npos);
        std::string kind = rel.find('/') == std::string::npos ? "" : rel.substr(0, rel.find('/'));
        bool fPeople =
            std::set<std::string>{"fam", "ind", "nti", "ntf", "pho", "ped", "des"}.count(kind);
        if (fPeople) kinds.insert(kind);
        EXPECT_EQ(page.find("<SCRIPT TYPE=\"application/ld+json\">") != std::string::npos, fPeople);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"fam", "ind", "nti", "ped", "des"}));
    EXPECT_NE(Page("html/kinloom.css").find("PRE { overflow-x: auto; }"), std::string::npos);
}

// Someone without a name or a family has a page of their own and a chart: the
// names page lists them as "[no name]", so that a way leads to both.
TEST_F(ModernRunTest, SomeoneWithoutANameOrAFamilyIsReachedFromTheHomePage) {
    testsupport::WriteFile("tree.ged", std::string(kTree, sizeof kTree - 8) +
                                           "0 @I6@ INDI\n1 SEX X\n1 BIRT\n2 DATE 1900\n0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    ASSERT_TRUE(testsupport::FileExists("html/ind/000/ind000006.htm"));
    ASSERT_TRUE(testsupport::FileExists("html/ped/000/ped000006.htm"));
    EXPECT_NE(Page("html/names1.htm").find("<li><a href=\"ind/000/ind000006.htm\">[no name]</a>"),
              std::string::npos)
        << Page("html/names1.htm");
    EXPECT_EQ(testsupport::UnreachedPages("html", "index.html"), std::vector<std::string>{});
}

// Names pages of at most 500 people: a surname that would not fit begins the next
// page, one of more goes on over the next (its heading again, without the anchor),
// and every page's letter bar reaches every letter's first surname.
TEST_F(ModernRunTest, NamesPagesHoldFiveHundredAndTheLetterBarReachesEveryLetter) {
    std::string tree = "0 HEAD\n1 CHAR UTF-8\n";
    int id = 0;
    auto people = [&](int n, const char *surname) {
        for (int k = 0; k < n; ++k)
            tree += "0 @I" + std::to_string(++id) + "@ INDI\n1 NAME Ann /" + surname + "/\n";
    };
    people(600, "Adams");
    people(300, "Brown");
    people(50, "Clark");
    people(60, "Young");
    tree += "0 TRLR\n";
    testsupport::WriteFile("tree.ged", tree.c_str());
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    auto entries = [](const std::string &page) {
        size_t n = 0;
        for (size_t at = page.find("<ul class=\"names\">"); at != std::string::npos;
             at = page.find("<ul class=\"names\">", at + 1))
            for (size_t li = page.find("<li>", at);
                 li != std::string::npos && li < page.find("</ul>", at);
                 li = page.find("<li>", li + 1))
                ++n;
        return n;
    };
    const std::string p1 = Page("html/names1.htm"), p2 = Page("html/names2.htm"),
                      p3 = Page("html/names3.htm");
    EXPECT_EQ(entries(p1), 500u);
    EXPECT_EQ(entries(p2), 100u + 300 + 50) << "the rest of Adams, then Brown and Clark";
    EXPECT_EQ(entries(p3), 60u) << "Young would not fit on page 2";
    EXPECT_FALSE(testsupport::FileExists("html/names4.htm"));
    EXPECT_NE(p2.find("<h2>Adams</h2>"), std::string::npos)
        << "Adams goes on, its anchor on page 1";
    EXPECT_NE(p1.find("<h2 id=\"s-0\">Adams</h2>"), std::string::npos);
    for (const char *bar :
         {"<li><a href=\"names1.htm#s-0\">A</a></li>", "<li><a href=\"names2.htm#s-1\">B</a></li>",
          "<li><a href=\"names2.htm#s-2\">C</a></li>", "<li><a href=\"#s-3\">Y</a></li>"})
        EXPECT_NE(p3.find(bar), std::string::npos) << bar;
    EXPECT_NE(p1.find("<li><a href=\"names3.htm#s-3\">Y</a></li>"), std::string::npos);
    EXPECT_NE(Page("html/surnames.htm").find("<a href=\"names2.htm#s-1\">Brown</a> (300)"),
              std::string::npos);
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    EXPECT_EQ(testsupport::CheckSiteLinks("html", options).problems, std::vector<std::string>{});
}

// The home page leads into the tree where it begins: its five earliest-born people
// shown, the earliest first, each into their descendant chart where they have
// one, else to their page; nobody kept private is among them.
TEST_F(ModernRunTest, TheHomePageLeadsToTheEarliestBornPeople) {
    descendants = privacy = 'Y';
    testsupport::WriteFile(
        "tree.ged", "0 HEAD\n1 CHAR UTF-8\n"
                    "0 @I1@ INDI\n1 NAME Hidden /Marsh/\n1 RESN privacy\n1 BIRT\n2 DATE 1701\n"
                    "0 @I2@ INDI\n1 NAME Adam /Marsh/\n1 BIRT\n2 DATE 1750\n1 FAMS @F1@\n"
                    "0 @I3@ INDI\n1 NAME Eve /Lane/\n1 BIRT\n2 DATE ABT 1752\n1 FAMS @F1@\n"
                    "0 @I4@ INDI\n1 NAME Cain /Marsh/\n1 BIRT\n2 DATE 1780\n1 FAMC @F1@\n"
                    "0 @I5@ INDI\n1 NAME Old /Tree/\n1 BIRT\n2 DATE 1740\n1 DEAT\n2 DATE 1801\n"
                    "0 @I6@ INDI\n1 NAME Late /Comer/\n1 BIRT\n2 DATE 1790\n"
                    "0 @I7@ INDI\n1 NAME Later /Still/\n1 BIRT\n2 DATE 1795\n"
                    "0 @I8@ INDI\n1 NAME Undated /Man/\n"
                    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I4@\n"
                    "0 TRLR\n");
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    std::string home = Page("html/index.html");
    size_t at = home.find("<h2>Where the tree begins</h2>\n<ul class=\"earliest\">\n");
    ASSERT_NE(at, std::string::npos) << home;
    std::string list = home.substr(at, home.find("</ul>", at) - at);
    const char *const order[] = {
        "<a href=\"ind/000/ind000005.htm\">Old Tree</a> <span class=\"lifespan\">1740 &ndash; "
        "1801</span>",
        "<a href=\"des/000/des000002.htm\">Adam Marsh</a>",
        "<a href=\"des/000/des000003.htm\">Eve Lane</a> <span class=\"lifespan\">about 1752",
        "Cain Marsh", "Late Comer"};
    size_t last = 0;
    for (const char *entry : order) {
        size_t found = list.find(entry);
        EXPECT_NE(found, std::string::npos) << entry << "\n" << list;
        EXPECT_GT(found, last) << entry;
        last = found;
    }
    EXPECT_EQ(list.find("Hidden"), std::string::npos) << "kept private";
    EXPECT_EQ(list.find("Later"), std::string::npos) << "five at most";
    EXPECT_NE(home.find("<li>Years: 1740 &ndash; 1801</li>"), std::string::npos) << home;
    EXPECT_EQ(home.find("<p class=\"tree\">"), std::string::npos) << "its heading names the tree";
    EXPECT_NE(Page("html/surnames.htm").find("<p class=\"tree\"><a href=\"index.html\">"),
              std::string::npos);
}

// The home page says what the last update changed: nothing on a first run, the
// family pages changed and the pages added after an edit, and the same again
// after a run that changed nothing (so that the home page is not rewritten).
TEST_F(ModernRunTest, TheHomePageListsWhatTheLastUpdateChanged) {
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Page("html/index.html").find("<ul class=\"changes\">"), std::string::npos)
        << "a first run: everything is new";
    std::string tree = kTree;
    tree.replace(tree.find("2 DATE 1904"), 11, "2 DATE 1905");
    tree.replace(tree.find("0 TRLR"), 6, "0 @I6@ INDI\n1 NAME Hugh /Varley/\n0 TRLR");
    testsupport::WriteFile("tree.ged", tree.c_str());
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    const std::string home = Page("html/index.html");
    EXPECT_NE(home.find("<h2>Changed in the last update</h2>\n<ul class=\"changes\">\n"
                        "<li>New: <a href=\"ind/000/ind000006.htm\">Hugh Varley</a> (1)</li>\n"
                        "<li>Updated: <a href=\"fam/000/fam000001.htm\">Walter Thornbury and "
                        "Nora Quinn</a> (1)</li>\n</ul>"),
              std::string::npos)
        << home;
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Page("html/index.html"), home) << "nothing changed: the last update's list stays";
    EXPECT_NE(Page("kinloom.log").find("Files written=0,"), std::string::npos)
        << Page("kinloom.log");
}

// A note that names a long shared note is long: it keeps its page and its link.
TEST_F(ModernRunTest, ANoteNamingALongSharedNoteKeepsItsPage) {
    std::string shared(400, 'x');
    testsupport::WriteFile("tree.ged", ("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ada /Lee/\n"
                                        "1 NOTE @N1@\n0 @N1@ NOTE " +
                                        shared + "\n0 TRLR\n")
                                           .c_str());
    ASSERT_EQ(CreateKinloom(), 0) << Page("kinloom.log");
    EXPECT_EQ(Page("html/ind/000/ind000001.htm").find("<div class=\"note\">"), std::string::npos);
    EXPECT_NE(Page("html/nti/000/nti000001.htm").find(shared), std::string::npos);
}

} // namespace
