// A link checker for a built site, used by the tests that run whole
// conversions: every relative HREF and SRC of every page must name a file
// that exists, and (on request) every "#anchor" a NAME anchor of its page.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct LinkCheckOptions {
    std::string extension = "htm"; // the pages checked: files ending in "." + extension
    bool fImages = true; // check IMG SRC (photo pictures the user adds)
    bool fAnchors = false; // check "#name" against the NAME anchors of the target
    std::string bgpic; // the background picture, never checked
};

// The pages (files ending in "." + extension) below `siteDir` that no chain of
// links from `entry` (a path below it) reaches, in the order of ListFiles.
std::vector<std::string> UnreachedPages(const std::string &siteDir, const std::string &entry,
                                        const std::string &extension = "htm");

struct LinkReport {
    size_t pages = 0; // pages read
    size_t links = 0; // relative links checked
    size_t images = 0; // of them, picture references
    std::vector<std::string> problems; // "page: link: why", in page order
};

// Reads every page below `siteDir`. Outside addresses (a scheme such as http:
// or mailto:, or "//host") are not checked, nor the background picture.
LinkReport CheckSiteLinks(const std::string &siteDir, const LinkCheckOptions &options = {});

// The pages the site's other outputs name, each of which must be a file of the
// site: the first field of every line of gendex.txt, the address of every row
// of the search shards (search/*.js, as the search page resolves them), every
// JSON-LD "url" of the pages and every <loc> of sitemap.xml and its parts (both
// under `siteUrl`; an address outside it is a problem), the sitemap robots.txt
// names, and every file html-changes.txt (in the folder above `siteDir`) lists
// as added or changed. Problems read "output: target: why"; `links` counts the
// targets checked.
LinkReport CheckSiteOutputs(const std::string &siteDir, const std::string &siteUrl,
                            const LinkCheckOptions &options = {});

} // namespace testsupport
