// Every link of a site and of its other outputs leads to a file of the site: the
// example and a fixture of today's exports, converted by kinloom-batch with every
// option on, in both frames and with and without SUBDIRS. The link checker
// follows every link and picture of every page (anchors too) and every page
// named by gendex.txt, the search index, the JSON-LD of the pages, the sitemap,
// robots.txt and html-changes.txt; and every modern page is reached by a chain
// of links from the home page.
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

#include "testsupport/browser.h"
#include "testsupport/linkcheck.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;

const char kSiteUrl[] = "https://example.org/tree/";

const char kEveryOption[] =
    " --set NOTES=Y --set SOURCES=Y --set PHOTOS=Y --set SOUNDEX=Y --set UCSURNAME=Y"
    " --set PEDIGREEALL=Y --set PRIVACY=Y --set FACTS=Y --set DROPLINKS=Y --set SEARCH=Y"
    " --set DESCENDANTS=Y --set SOURCEPAGES=Y --set PLACES=Y --set EXTENSION=htm --set "
    "SITEURL=https://example.org/tree/"
    " --set HOME=https://example.org/ --set EMAIL=me@example.org";

struct Site {
    const char *folder; // below the source folder, copied whole
    const char *gedcom; // "" for the folder's own kinloom.cfg
};

void ExpectNoDeadLink(const std::string &work) {
    testsupport::LinkCheckOptions options;
    options.fAnchors = true;
    testsupport::LinkReport pages = testsupport::CheckSiteLinks(work + "/html", options);
    EXPECT_GT(pages.pages, 3u);
    // The example's one anchor without a target is by design (see
    // example_site_test): the surnames page lists the blank surname of the
    // stillborn son whom the names page leaves out.
    for (const std::string &p : pages.problems)
        if (p.find(": names1.htm# : no such anchor") == std::string::npos) ADD_FAILURE() << p;
    testsupport::LinkReport outputs = testsupport::CheckSiteOutputs(work + "/html", kSiteUrl);
    EXPECT_GT(outputs.links, pages.pages) << "every page in the sitemap, and more";
    for (const std::string &p : outputs.problems) ADD_FAILURE() << p;
}

TEST(EveryLink, ResolvesInBothFramesWithAndWithoutSubdirectoriesAndFromEveryOutput) {
    const std::string source = fs::absolute(testsupport::SourceDir()).lexically_normal().string();
    const std::string bin = fs::absolute(testsupport::BinDir()).lexically_normal().string();
    const Site sites[] = {{"examples", ""},
                          {"testdata/modern", "multimedia_records.ged"},
                          {"testdata/modern", "note_records.ged"},
                          {"testdata/citations", "citations.ged"},
                          {"testdata/citations", "whole.ged"},
                          {"testdata/places", "places.ged"}};
    for (const Site &site : sites) {
        for (const char *frame : {"N", "Y"}) {
            for (const char *subdirs : {"N", "Y"}) {
                SCOPED_TRACE(std::string(site.folder) + " " + site.gedcom + " MODERN=" + frame +
                             " SUBDIRS=" + subdirs);
                testsupport::ScratchDir dir;
                std::string work = dir.path() + "/work";
                fs::copy(source + "/" + site.folder, work, fs::copy_options::recursive);
                std::string out = dir.path() + "/batch.out";
                int status =
                    RunCommand("SOURCE_DATE_EPOCH=1700000000 " + Quote(bin + "/kinloom-batch") +
                               " --quiet -C " + Quote(work) + kEveryOption +
                               " --set MODERN=" + frame + " --set SUBDIRS=" + subdirs + " " +
                               site.gedcom + " >" + Quote(out) + " 2>&1 </dev/null");
                ASSERT_EQ(status, 0) << ReadFile(out);
                ExpectNoDeadLink(work);
                // Every modern page is reached from the home page. The classic
                // individual page links no chart, as the first version's did:
                // only the charts of people without a family are reached by none.
                const char *entry = *frame == 'Y' ? "index.html" : "surnames.htm";
                for (const std::string &page : testsupport::UnreachedPages(work + "/html", entry))
                    if (*frame == 'Y' || fs::path(page).filename().string().rfind("ped", 0) != 0)
                        ADD_FAILURE() << page << " is reached by no link from " << entry;
                // The sitemap lists every page the run wrote, those in the folders of 1,000 too.
                size_t pages = 0;
                for (const std::string &rel : testsupport::ListFiles(work + "/html")) {
                    std::string ext = fs::path(rel).extension().string();
                    if (ext != ".htm" && ext != ".html") continue;
                    ++pages;
                    EXPECT_NE(ReadFile(work + "/html/sitemap.xml")
                                  .find("<loc>" + std::string(kSiteUrl) + rel + "</loc>"),
                              std::string::npos)
                        << rel;
                }
                EXPECT_GT(pages, 3u);
            }
        }
    }
}

} // namespace
