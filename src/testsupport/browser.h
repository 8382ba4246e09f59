// Headless Chromium for the tests that look at built pages as a reader does:
// finding the program, one run per page with a fresh profile, the rendered DOM.
#pragma once

#include <string>

namespace testsupport {

// `s` as one word for /bin/sh.
std::string Quote(const std::string &s);

// The chromium program on PATH, or "" when there is none.
std::string FindChromium();

// One headless Chromium per call, with a profile of its own in the scratch
// folder, its home pointed there too, and everything that would reach the
// network switched off. The sandbox cannot start as root, and only there is it
// turned off.
struct Browser {
    std::string program, scratch;
    int runs = 0;
    std::string windowSize = "1000,1200"; // width,height of the window in pixels

    // Runs Chromium with `action` (--dump-dom or --screenshot=...) on `url`,
    // standard output to `out`. Returns its exit status; stderr goes to `err`.
    int Run(const std::string &action, const std::string &url, const std::string &out,
            std::string *err);

    // The rendered DOM of the page at `url`, as Chromium serialises it (UTF-8).
    std::string Dom(const std::string &url);
};

} // namespace testsupport
