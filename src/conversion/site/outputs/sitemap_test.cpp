// sitemap.xml and robots.txt through whole runs of the search fixture: every
// page of the site and nothing else, valid against the sitemaps schema (a copy in
// testdata/sitemaps, checked with xmllint), split with an index past the limit;
// none without SITEURL; a SITEURL that is no http or https address refused with
// 10 before any page.
#include <algorithm>
#include <regex>

#include "conversion/site/site_testing.h"

using namespace sitetest;
using testsupport::FileExists;
using testsupport::ReadFile;

namespace {

// The scratch member is built before SetUp runs and destroyed after TearDown, so the relative
// names in SetUp and in the tests are used only while it exists.
class SitemapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
        testsupport::UseRunSettings("tree.ged");
        testsupport::WriteFile(
            "tree.ged", ReadFile(testsupport::SourceDir() + "/testdata/search/search_tree.ged"));
        // With 'Y' the sitemap's walk of pages adds the search page after the others, so its
        // address has to match a search page on disk.
        searchpage = 'Y';
    }
    void TearDown() override {
        // The limit is a global of the sitemap code and outlives a test. Without this reset, the
        // limit of 3 set below would split the sitemap of whichever test ran next.
        SetSitemapAddresses(kSitemapAddressesMax);
        unsetenv("SOURCE_DATE_EPOCH");
    }
    testsupport::ScratchDir scratch;
};

// Returns the text of each loc element in document order, from a sitemap or an index alike.
// Entities are left undecoded, so comparing with plain paths works only for addresses that need no
// escaping.
std::vector<std::string> Locations(const std::string &xml) {
    std::vector<std::string> out;
    // The iterator keeps a pointer to the expression, so it must be a named object that outlives
    // the loop.
    std::regex re("<loc>([^<]*)</loc>");
    for (std::sregex_iterator it(xml.begin(), xml.end(), re), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

// xmllint's verdict on `file` against the schema `xsd` of testdata/sitemaps.
bool Validates(const std::string &file, const char *xsd) {
    std::string schema = testsupport::SourceDir() + "/testdata/sitemaps/" + xsd;
    // The messages go to xmllint.out, which the callers print when the check fails; each call
    // overwrites it.
    return testsupport::RunCommand("xmllint --noout --schema '" + schema + "' '" + file +
                                   "' 2>xmllint.out") == 0;
}

// The pages of the site as the sitemap should name them.
std::vector<std::string> PagesOnDisk(const std::string &base) {
    std::vector<std::string> pages;
    // The length test comes first because size() - 4 would wrap round for a shorter name. The base
    // is joined as it is, so it must end in "/".
    for (const std::string &rel : testsupport::ListFiles("html"))
        if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".htm") == 0)
            pages.push_back(base + rel);
    std::sort(pages.begin(), pages.end());
    return pages;
}

TEST_F(SitemapTest, ListsEveryPageUnderTheSiteAddressAndValidates) {
    KINLOOM_NEED_TOOL(!testsupport::FindOnPath("xmllint").empty(), "xmllint");
    for (char sub : {'N', 'Y'}) {
        SCOPED_TRACE(sub);
        // A fresh folder for each pass, so that pages of the first layout are not counted among
        // those of the second.
        testsupport::ScratchDir run;
        testsupport::WriteFile(
            "tree.ged", ReadFile(testsupport::SourceDir() + "/testdata/search/search_tree.ged"));
        subdirs = sub;
        TextCopy(siteurl, "https://tree.example.org/smith"); // no "/" at the end: one is put
        ASSERT_EQ(CreateKinloom(), 0);
        std::string xml = ReadFile("html/sitemap.xml");
        std::vector<std::string> locs = Locations(xml);
        // The sitemap follows page kind and number, the disk list follows the path, so both are
        // sorted before comparing. A page listed twice still fails.
        std::sort(locs.begin(), locs.end());
        EXPECT_EQ(locs, PagesOnDisk("https://tree.example.org/smith/"));
        // Two empty lists would also be equal; this floor rules that out.
        EXPECT_GE(locs.size(), 7u) << xml;
        EXPECT_TRUE(Validates("html/sitemap.xml", "sitemap.xsd")) << ReadFile("xmllint.out");
        EXPECT_EQ(ReadFile("html/robots.txt"),
                  "User-agent: *\nAllow: /\nSitemap: https://tree.example.org/smith/sitemap.xml\n");
    }
}

TEST_F(SitemapTest, PastTheLimitFilesOfAddressesAndAnIndex) {
    KINLOOM_NEED_TOOL(!testsupport::FindOnPath("xmllint").empty(), "xmllint");
    TextCopy(siteurl, "http://example.net/");
    SetSitemapAddresses(3);
    ASSERT_EQ(CreateKinloom(), 0);
    std::vector<std::string> pages = PagesOnDisk("http://example.net/");
    // Rounds up as BuildSitemap does: 7 pages give 9 / 3 = 3 files, and 9 pages give 11 / 3 = 3.
    size_t files = (pages.size() + 2) / 3;
    ASSERT_GE(files, 3u);
    std::vector<std::string> index = Locations(ReadFile("html/sitemap.xml"));
    EXPECT_TRUE(Validates("html/sitemap.xml", "siteindex.xsd")) << ReadFile("xmllint.out");
    // Fatal on a mismatch, because the loop below reads index[k - 1] for every file.
    ASSERT_EQ(index.size(), files);
    std::vector<std::string> all;
    for (size_t k = 1; k <= files; ++k) {
        std::string name = "sitemap" + std::to_string(k) + ".xml";
        EXPECT_EQ(index[k - 1], "http://example.net/" + name);
        std::vector<std::string> locs = Locations(ReadFile("html/" + name));
        // Every file but the last is full. With 7 pages the last holds 7 - 3 * 2 = 1, with 9 it
        // holds 3.
        EXPECT_EQ(locs.size(), k < files ? 3u : pages.size() - 3 * (files - 1)) << name;
        EXPECT_TRUE(Validates("html/" + name, "sitemap.xsd")) << ReadFile("xmllint.out");
        all.insert(all.end(), locs.begin(), locs.end());
    }
    std::sort(all.begin(), all.end());
    // Joined together, the files must give each page once, so none is lost or repeated where one
    // file ends and the next begins.
    EXPECT_EQ(all, pages);
    EXPECT_FALSE(FileExists("html/sitemap" + std::to_string(files + 1) + ".xml"));
}

TEST_F(SitemapTest, NoneWithoutASiteAddress) {
    ASSERT_EQ(CreateKinloom(), 0);
    // Shows that the run did write pages, so the two missing files are not just the result of a
    // run that stopped early.
    EXPECT_TRUE(FileExists("html/search.htm"));
    EXPECT_FALSE(FileExists("html/sitemap.xml"));
    EXPECT_FALSE(FileExists("html/robots.txt"));
}

TEST_F(SitemapTest, AnAddressThatIsNoWebAddressEndsTheRunBeforeAnyPage) {
    // The scheme may be in capitals and a port is accepted, but a host is required. A space, a
    // quote or an angle bracket refuses the address.
    struct {
        const char *address;
        bool fTaken;
    } cases[] = {
        {"https://example.org", true},
        {"HTTP://EXAMPLE.ORG/tree/", true},
        {"http://example.org:8080/a-b_c/~d/", true},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://", false},
        {"https:///tree", false},
        {"https://example.org/my tree", false},
        {"https://example.org/\"><script>", false},
        {"https://example.org/</loc>", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(fSiteAddress(c.address), c.fTaken);
    }
    TextCopy(siteurl, "file:///var/www/");
    EXPECT_EQ(CreateKinloom(), RC_SETTING_REFUSED);
    EXPECT_FALSE(FileExists("html/fam00001.htm"));
    EXPECT_FALSE(FileExists("html/sitemap.xml"));
    std::string log = ReadFile(strLogFile);
    EXPECT_NE(log.find("SITEURL is not an http or https address: file:///var/www/"),
              std::string::npos)
        << log;
    EXPECT_NE(std::string(RunMessage(RC_SETTING_REFUSED)).find("SITEURL"), std::string::npos);
}

} // namespace
