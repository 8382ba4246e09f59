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

struct LinkReport {
    size_t pages = 0; // pages read
    size_t links = 0; // relative links checked
    size_t images = 0; // of them, picture references
    std::vector<std::string> problems; // "page: link: why", in page order
};

// Reads every page below `siteDir`. Outside addresses (a scheme such as http:
// or mailto:, or "//host") are not checked, nor the background picture.
LinkReport CheckSiteLinks(const std::string &siteDir, const LinkCheckOptions &options = {});

} // namespace testsupport
