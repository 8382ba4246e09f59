// Headless Chromium runs for the browser tests (see browser.h).
#include "testsupport/browser.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace testsupport {

// Builds one shell command line per run and hands it to RunCommand, so paths and URLs go through
// Quote first: a'b becomes 'a'\''b', the quote closed, escaped and opened again. Dom calls Run and
// then reads the file that Run sent standard output to. Both name their files from the shared
// counter `runs`.
std::string Quote(const std::string &s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string FindChromium() {
    return FindOnPath("chromium");
}

int Browser::Run(const std::string &action, const std::string &url, const std::string &out,
                 std::string *err) {
    std::string profile = scratch + "/profile" + std::to_string(++runs);
    fs::create_directories(profile);
    std::string errFile = profile + ".err";
    std::string cmd = "HOME=" + Quote(scratch) + " XDG_CONFIG_HOME=" + Quote(profile) +
                      " XDG_CACHE_HOME=" + Quote(profile) + " timeout 120 " + Quote(program) +
                      " --headless --disable-gpu --disable-quic --no-first-run"
                      " --disable-background-networking --disable-component-update"
                      " --disable-sync --hide-scrollbars --window-size=" +
                      windowSize + " --user-data-dir=" + Quote(profile) +
                      (geteuid() == 0 ? " --no-sandbox" : "") + " " + action + " " + Quote(url) +
                      " >" + Quote(out) + " 2>" + Quote(errFile) + " </dev/null";
    // When the 120 seconds run out, timeout ends Chromium and exits with 124, so a hung page comes
    // back as a nonzero status.
    int status = RunCommand(cmd);
    *err = ReadFile(errFile);
    return status;
}

std::string Browser::Dom(const std::string &url) {
    // Run raises the counter itself, hence the + 1: the first page goes to dom1.html beside
    // profile1.
    std::string out = scratch + "/dom" + std::to_string(runs + 1) + ".html", err;
    int status = Run("--dump-dom", url, out, &err);
    EXPECT_EQ(status, 0) << url << "\n" << err;
    return ReadFile(out);
}

} // namespace testsupport
