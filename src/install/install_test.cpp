// Kinloom as a user installs it: `cmake --install` into a DESTDIR (moved after
// the install, so that only the programs' own location can lead them to their
// files) and the Debian package unpacked with dpkg-deb -x. From each, the
// installed kinloom-batch prepares a working folder with --init and converts the
// installed example, with nothing of the source or build tree on its path or in
// its environment. The manual pages must say what --help says.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "testsupport/browser.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;

std::string BuildDir() {
    return fs::absolute(testsupport::BinDir() + "/..").lexically_normal().string();
}

bool HasGui() {
    return testsupport::FileExists(testsupport::BinDir() + "/kinloom");
}

std::string Env(const char *name) {
    const char *v = getenv(name);
    return v ? v : "";
}

// Runs a command with an empty environment but for PATH (system folders only),
// HOME and the sanitizers' options; its standard output and error in *out.
int RunClean(const std::string &command, std::string *out) {
    std::string file = fs::absolute("clean-run.out").string();
    std::string env = "env -i PATH=/usr/bin:/bin HOME=" + Quote(fs::current_path().string());
    if (!Env("ASAN_OPTIONS").empty()) env += " ASAN_OPTIONS=" + Quote(Env("ASAN_OPTIONS"));
    if (!Env("UBSAN_OPTIONS").empty()) env += " UBSAN_OPTIONS=" + Quote(Env("UBSAN_OPTIONS"));
    int status = RunCommand(env + " " + command + " >" + Quote(file) + " 2>&1 </dev/null");
    *out = ReadFile(file);
    return status;
}

// The lines of a text, blank ones dropped and each trimmed of blanks at both ends.
std::vector<std::string> TrimmedLines(const std::string &text) {
    std::vector<std::string> lines;
    for (const std::string &line : testsupport::SplitLines(text)) {
        size_t a = line.find_first_not_of(' '), b = line.find_last_not_of(' ');
        if (a != std::string::npos) lines.push_back(line.substr(a, b - a + 1));
    }
    return lines;
}

// What a reader of the manual page sees, without the title lines at top and foot.
std::vector<std::string> RenderedManPage(const std::string &page) {
    std::string out;
    std::string cmd = "groff -man -Tascii -P-c -P-b -P-u " + Quote(page) + " 2>&1";
    RunClean(cmd, &out);
    std::vector<std::string> lines = TrimmedLines(out);
    if (lines.size() >= 2) {
        lines.erase(lines.begin());
        lines.pop_back();
    }
    return lines;
}

// `prefix` is an installed tree (bin/, share/): --init and a conversion of its
// example, run from a scratch folder outside the source tree.
void CheckInstalledTree(const std::string &prefix) {
    std::string batch = prefix + "/bin/kinloom-batch";
    std::string share = prefix + "/share/kinloom";
    for (const char *f : {"help.htm", "meta.htm", "sand1.jpg", "example/family.ged",
                          "example/kinloom.cfg", "example/photos/walter_1910.jpg"})
        EXPECT_TRUE(fs::is_regular_file(share + "/" + f)) << f;
    ASSERT_TRUE(fs::is_regular_file(batch));

    // --init makes the folder, copies the three files in and writes kinloom.cfg.
    std::string out;
    EXPECT_EQ(RunClean(Quote(batch) + " --init fresh", &out), 0) << out;
    EXPECT_EQ(out, "help.htm: copied\nmeta.htm: copied\nsand1.jpg: copied\nkinloom.cfg: written\n");
    for (const char *f : {"help.htm", "meta.htm", "sand1.jpg"})
        EXPECT_EQ(ReadFile(std::string("fresh/") + f), ReadFile(share + "/" + f)) << f;
    // Again, with the user's own help page: nothing is overwritten.
    testsupport::WriteFile("fresh/help.htm", "<p>mine</p>");
    fs::remove("fresh/meta.htm");
    EXPECT_EQ(RunClean(Quote(batch) + " -C fresh --init", &out), 0) << out;
    EXPECT_EQ(out, "help.htm: already there, kept\nmeta.htm: copied\nsand1.jpg: already there, "
                   "kept\nkinloom.cfg: already there, kept\n");
    EXPECT_EQ(ReadFile("fresh/help.htm"), "<p>mine</p>");

    // The installed example converts; its background picture lands beside the pages.
    fs::copy(share + "/example", "site", fs::copy_options::recursive);
    EXPECT_EQ(RunClean(Quote(batch) + " --quiet -C site", &out), 0) << out;
    // Its photos are copied beside the photo pages, the one named by a path of
    // the exporting machine too.
    EXPECT_EQ(out, "Finished\n");
    EXPECT_TRUE(fs::is_regular_file("site/html/surnames.htm"));
    for (const char *dir : {"site/html", "site/html/fam", "site/html/ped"})
        EXPECT_EQ(ReadFile(std::string(dir) + "/sand1.jpg"), ReadFile(share + "/sand1.jpg")) << dir;
}

TEST(Install, DestdirCopyWorksWhereverItIsMoved) {
    testsupport::ScratchDir dir;
    std::string out;
    std::string cmake = Env("KINLOOM_CMAKE");
    ASSERT_FALSE(cmake.empty()) << "KINLOOM_CMAKE is set by ctest";
    int status =
        RunCommand("DESTDIR=" + Quote(dir.path() + "/stage") + " " + Quote(cmake) + " --install " +
                   Quote(BuildDir()) + " --prefix /usr/local >install.out 2>&1");
    ASSERT_EQ(status, 0) << ReadFile("install.out");
    // Moved: nothing built into the programs can name the place they are now in.
    fs::rename("stage", "moved");
    std::string prefix = dir.path() + "/moved/usr/local";

    std::vector<std::string> expected = {"bin/kinloom-batch", "share/man/man1/kinloom-batch.1"};
    if (HasGui())
        for (const char *f :
             {"bin/kinloom", "share/man/man1/kinloom.1", "share/applications/kinloom.desktop",
              "share/icons/hicolor/32x32/apps/kinloom.png", "share/pixmaps/kinloom.xpm"})
            expected.push_back(f);
    for (const std::string &f : expected) EXPECT_TRUE(fs::is_regular_file(prefix + "/" + f)) << f;
    CheckInstalledTree(prefix);
}

// The manual pages are the --help texts, line for line, as man shows them.
TEST(Install, ManualPagesSayWhatHelpSays) {
    testsupport::ScratchDir dir;
    std::vector<std::string> programs = {"kinloom-batch"};
    if (HasGui()) programs.push_back("kinloom");
    for (const std::string &program : programs) {
        SCOPED_TRACE(program);
        std::string help;
        ASSERT_EQ(RunClean(Quote(testsupport::BinDir() + "/" + program) + " --help", &help), 0);
        std::vector<std::string> shown = RenderedManPage(BuildDir() + "/man/" + program + ".1");
        std::vector<std::string> want = TrimmedLines(help);
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(shown, want);
    }
}

TEST(Install, DesktopEntryStartsTheInstalledProgramWithItsIcon) {
    if (!HasGui()) GTEST_SKIP() << "built without the desktop program";
    std::string entry = testsupport::SourceDir() + "/data/kinloom.desktop";
    // Checked wherever the validator is, and always under `make test`, which installs it.
    if (!testsupport::FindOnPath("desktop-file-validate").empty() || testsupport::ToolsRequired()) {
        std::string out;
        EXPECT_EQ(RunClean("desktop-file-validate " + Quote(entry), &out), 0) << out;
        EXPECT_EQ(out, "");
    }
    std::vector<std::string> lines = testsupport::ReadLines(entry);
    auto has = [&](const std::string &l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    };
    EXPECT_TRUE(has("Exec=kinloom -C \"~/Kinloom\""));
    EXPECT_TRUE(has("Icon=kinloom"));
    EXPECT_TRUE(has("StartupWMClass=kinloom")) << "the dialog's window class";
    std::string xpm = testsupport::SourceDir() + "/data/kinloom.xpm";
    EXPECT_EQ(ReadFile(xpm).rfind("/* XPM */", 0), 0u);
    // The PNG of the icon theme is the window icon's picture, pixel for pixel.
    std::string png = BuildDir() + "/share/icons/hicolor/32x32/apps/kinloom.png";
    std::string bytes = ReadFile(png);
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x20\0\0\0\x20", 8)) << "32 by 32";
    if (!testsupport::FindOnPath("convert").empty() || testsupport::ToolsRequired()) {
        std::string a, b;
        EXPECT_EQ(RunClean("convert " + Quote(xpm) + " rgba:-", &a), 0);
        EXPECT_EQ(RunClean("convert " + Quote(png) + " rgba:-", &b), 0);
        EXPECT_EQ(a.size(), 32u * 32u * 4u);
        EXPECT_TRUE(a == b) << "the PNG differs from the XPM";
    }
}

TEST(Package, DebianPackageUnpacksAndConverts) {
    std::string cpack = Env("KINLOOM_CPACK");
    ASSERT_FALSE(cpack.empty()) << "KINLOOM_CPACK is set by ctest";
    KINLOOM_NEED_TOOL(!testsupport::FindOnPath("dpkg-deb").empty(), "dpkg-deb");
    testsupport::ScratchDir dir;
    int status = RunCommand(Quote(cpack) + " --config " + Quote(BuildDir() + "/CPackConfig.cmake") +
                            " -B " + Quote(dir.path() + "/pkg") + " >cpack.out 2>&1");
    ASSERT_EQ(status, 0) << ReadFile("cpack.out");
    std::string deb;
    for (const auto &e : fs::directory_iterator("pkg"))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << ReadFile("cpack.out");
    EXPECT_NE(deb.find("kinloom_2.20"), std::string::npos) << deb;

    std::string out;
    ASSERT_EQ(RunClean("dpkg-deb -f " + Quote(deb) + " Package Version Depends", &out), 0) << out;
    EXPECT_NE(out.find("Package: kinloom\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Version: 2.20"), std::string::npos) << out;
    for (const char *lib : {"libc6", "libstdc++6", "libgcc-s1"})
        EXPECT_NE(out.find(lib), std::string::npos) << lib << " in " << out;
    if (HasGui()) {
        EXPECT_NE(out.find("libfltk1.3"), std::string::npos) << out;
    }

    ASSERT_EQ(RunClean("dpkg-deb -x " + Quote(deb) + " root", &out), 0) << out;
    CheckInstalledTree(dir.path() + "/root/usr");
    if (HasGui()) {
        EXPECT_TRUE(fs::is_regular_file("root/usr/bin/kinloom"));
        EXPECT_TRUE(fs::is_regular_file("root/usr/share/applications/kinloom.desktop"));
        EXPECT_TRUE(fs::is_regular_file("root/usr/share/man/man1/kinloom.1"));
    }
}

} // namespace
