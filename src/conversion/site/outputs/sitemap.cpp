// With SITEURL: "sitemap.xml", the address of every page this run wrote under
// SITEURL in the sitemaps protocol, and "robots.txt", which names it. Past
// 50,000 addresses, as the protocol allows a file no more, the addresses go
// into sitemap1.xml, sitemap2.xml, ... and sitemap.xml is their index. The pages
// come from the marks of written pages, by kind and number, so the files are the
// same on every run and nothing per page is held in memory.
#include <cerrno>
#include <cstring>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"

namespace {

long lSitemapAddresses = kSitemapAddressesMax;
const char strSitemapsNamespace[] = "http://www.sitemaps.org/schemas/sitemap/0.9";

std::string Address(const std::string &link) {
    return XmlText(strSiteAddress(link).c_str());
}

// Every page, the search page and a modern site's home page with them.
void ForEachPage(const std::function<void(const std::string &)> &fn) {
    ForEachWrittenPage(fn);
    if (searchpage == 'Y') fn(strPagePath(PageOf(kPageSearch)));
    if (Frame().fModern) fn(strPagePath(HomePage()));
}

// One file of addresses: sitemap.xml, a kind of the site's files, when it is
// the only one; else sitemap<n>.xml, opened and closed by its path.
struct UrlSet {
    FILE *fp = nullptr;
    std::string path; // empty for sitemap.xml
    bool Open(int files, int n) {
        if (files == 1) {
            fp = OpenPage(kPageSitemap, 0, nullptr);
            return fp != nullptr;
        }
        char name[32];
        TextFormat(name, sizeof name, "sitemap%d.xml", n);
        path = pathname(nullptr, name);
        fp = CreatePageFile(path.c_str());
        if (!fp) {
            int err = errno;
            Log("Unable to create new SITEMAP file.");
            LogError("Unable to write %s: %s.", path.c_str(), strFileError(err));
        }
        return fp != nullptr;
    }
    int16_t Close() {
        fputs("</urlset>\n", fp);
        int16_t rc = path.empty() ? ClosePage(fp) : CloseOutputFile(fp, path.c_str());
        fp = nullptr;
        return rc;
    }
};

int16_t WriteUrlSets(long pages, int files) {
    UrlSet set;
    long written = 0;
    int file = 0;
    int16_t rc = RC_OK;
    ForEachPage([&](const std::string &link) {
        if (rc != RC_OK) return;
        if (!set.fp) {
            if (!set.Open(files, ++file)) {
                rc = RC_OUTPUT_NOT_CREATED;
                return;
            }
            fprintf(set.fp, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<urlset xmlns=\"%s\">\n",
                    strSitemapsNamespace);
        }
        fprintf(set.fp, "<url><loc>%s</loc></url>\n", Address(link).c_str());
        if (++written % lSitemapAddresses == 0 || written == pages) rc = set.Close();
    });
    if (set.fp) { // fewer pages on the second walk: never, but the file is closed
        int16_t closed = set.Close();
        if (rc == RC_OK) rc = closed;
    }
    return rc;
}

int16_t WriteSitemapIndex(int files) {
    FILE *fp = OpenPage(kPageSitemap, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sitemapindex xmlns=\"%s\">\n",
            strSitemapsNamespace);
    for (int k = 1; k <= files; ++k) {
        char name[32];
        TextFormat(name, sizeof name, "sitemap%d.xml", k);
        fprintf(fp, "<sitemap><loc>%s</loc></sitemap>\n", Address(name).c_str());
    }
    fputs("</sitemapindex>\n", fp);
    return ClosePage(fp);
}

int16_t WriteRobots() {
    FILE *fp = OpenPage(kPageRobots, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "User-agent: *\nAllow: /\nSitemap: %s\n",
            Address(strPagePath(PageOf(kPageSitemap))).c_str());
    return ClosePage(fp);
}

} // namespace

void SetSitemapAddresses(long n) {
    lSitemapAddresses = n > 0 && n <= kSitemapAddressesMax ? n : kSitemapAddressesMax;
}

int16_t BuildSitemap() {
    if (!siteurl[0]) return RC_OK; // the run does not call it then
    long pages = 0;
    ForEachPage([&](const std::string &) { ++pages; });
    int files = (int)((pages + lSitemapAddresses - 1) / lSitemapAddresses);
    if (files == 0) files = 1;
    int16_t rc = WriteUrlSets(pages, files);
    if (rc == RC_OK && files > 1) rc = WriteSitemapIndex(files);
    if (rc == RC_OK) rc = WriteRobots();
    if (rc != RC_OK) return rc;
    LogFormat("Sitemap: %ld addresses in %d files", pages, files);
    return RC_OK;
}
