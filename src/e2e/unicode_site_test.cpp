// Unicode GEDCOM files as their readers see them: the UTF-8 file of
// testdata/unicode with and without a byte-order mark and its UTF-16LE and
// UTF-16BE twins give byte-identical sites, and headless Chromium, reading the
// pages as windows-1252 (meta.htm says so), shows every name, place and note
// with its own letters.
#include <filesystem>
#include <regex>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "testsupport/browser.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Quote;
using testsupport::ReadFile;

const char *const kTwins[] = {"names-utf8.ged", "names-utf8-bom.ged", "names-utf16le.ged",
                              "names-utf16be.ged"};

struct Folders {
    std::string source = fs::absolute(testsupport::SourceDir()).lexically_normal().string();
    std::string bin = fs::absolute(testsupport::BinDir()).lexically_normal().string();
};

// Converts testdata/unicode/`ged` in the folder `work` (made here, with the
// fixture and meta.htm) with notes, sources, Soundex codes and every pedigree
// chart on. Returns kinloom-batch's exit status; what it said goes to *said.
int BuildSite(const Folders &folders, const std::string &work, const std::string &ged,
              char ucsurname, std::string *said) {
    fs::create_directories(work);
    std::string data = folders.source + "/testdata/unicode/";
    fs::copy_file(data + ged, work + "/" + ged);
    fs::copy_file(data + "meta.htm", work + "/meta.htm");
    std::string out = work + ".out";
    int status = testsupport::RunCommand(
        "SOURCE_DATE_EPOCH=1700000000 TZ=UTC " + Quote(folders.bin + "/kinloom-batch") +
        " --quiet -C " + Quote(work) +
        " --set EMAIL=me@example.org --set HOME=https://example.org/ --set NOTES=Y"
        " --set SOURCES=Y --set SOUNDEX=Y --set PEDIGREEALL=Y --set SUBDIRS=N --set UCSURNAME=" +
        std::string(1, ucsurname) + " " + Quote(ged) + " >" + Quote(out) + " 2>&1 </dev/null");
    *said = ReadFile(out);
    return status;
}

TEST(UnicodeSite, Utf8AndUtf16TwinsGiveByteIdenticalSites) {
    Folders folders;
    testsupport::ScratchDir dir;
    std::vector<std::string> want;
    std::string first;
    for (const char *ged : kTwins) {
        SCOPED_TRACE(ged);
        std::string work = dir.path() + "/" + ged + ".site", said;
        ASSERT_EQ(BuildSite(folders, work, ged, 'Y', &said), 0) << said;
        EXPECT_EQ(said, "Finished\n");
        std::vector<std::string> files = testsupport::ListFiles(work + "/html");
        if (first.empty()) {
            first = work;
            want = files;
            // 6 families, Šimon's own page and his note, 14 charts, 2 indexes, gendex.txt.
            EXPECT_EQ(files.size(), 25u);
            std::string gendex = ReadFile(work + "/html/gendex.txt");
            EXPECT_NE(
                gendex.find("|WA&#322;&#281;SA|&#321;ukasz /Wa&#322;&#281;sa/||Gda&#324;sk|||"),
                std::string::npos)
                << gendex;
            continue;
        }
        EXPECT_EQ(files, want);
        for (const std::string &f : files) {
            SCOPED_TRACE(f);
            EXPECT_TRUE(ReadFile(work + "/html/" + f) == ReadFile(first + "/html/" + f));
        }
    }
}

// ---------------------------------------------------------------- in the browser

// The text a reader sees in a DOM that Chromium wrote: tags dropped, the few
// entities of its serialisation decoded, runs of white space made one blank.
std::string TextOf(const std::string &dom) {
    std::string text = std::regex_replace(dom, std::regex("<[^>]*>"), " ");
    const std::pair<const char *, const char *> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto &[from, to] : entities)
        for (size_t p; (p = text.find(from)) != std::string::npos;)
            text.replace(p, strlen(from), to);
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

struct Shown {
    const char *page;
    std::vector<std::string> texts; // each must appear in the page's text
};

void ExpectShown(testsupport::Browser &browser, const std::string &html, const Shown &s) {
    SCOPED_TRACE(s.page);
    std::string dom = browser.Dom("file://" + html + "/" + s.page);
    std::string text = TextOf(dom);
    ASSERT_FALSE(text.empty());
    for (const std::string &t : s.texts)
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // No reference shown as text, no UTF-8 read as Windows ANSI.
    EXPECT_EQ(text.find("&#"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u00C3"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u00C5\u201A"), std::string::npos) << text;
}

TEST(UnicodeSite, ChromiumShowsEveryNameWithItsOwnLetters) {
    std::string chromium = testsupport::FindChromium();
    KINLOOM_NEED_TOOL(!chromium.empty(), "chromium (Debian package chromium)");
    Folders folders;
    testsupport::ScratchDir dir;
    testsupport::Browser browser{chromium, dir.path()};

    // Surnames as written.
    std::string work = dir.path() + "/as-written", said;
    ASSERT_EQ(BuildSite(folders, work, "names-utf8.ged", 'N', &said), 0) << said;
    std::string html = work + "/html";
    const Shown asWritten[] = {
        {"names1.htm",
         {"Müller, Jürgen (3 MAR 1901-)", "Strauß, Käthe", "Éluard, Émile", "Cœur, Chloé",
          "Kierkegård, Søren", "Øvergård, Åse", "Wałęsa, Łukasz", "Łukasiewicz, Małgorzata",
          "Παππάς, Αλέξης", "Νικολάου, Ελένη", "王, 小明", "李, 美玲", "王, 嘉𠮷 (1 JAN 1990-)",
          "Žák, Šimon, ml."}},
        {"surnames.htm",
         {"Müller", "Strauß", "Éluard", "Cœur", "Kierkegård", "Øvergård", "Wałęsa", "Łukasiewicz",
          "Παππάς", "Νικολάου", "王", "李", "Žák"}},
        {"fam00001.htm",
         {"Husband: Jürgen Müller (M460)", "Born: 3 MAR 1901 at: Zürich 1",
          "Wife: Käthe Strauß (S360)", "Married: 2 MAY 1924 at: Düsseldorf", "Émile Éluard",
          "1) Kirchenbuch Zürich – Taufen 1901"}},
        {"fam00002.htm", {"Émile Éluard/Chloé Cœur", "at: Besançon", "at: Orléans"}},
        {"fam00003.htm",
         {"Søren Kierkegård", "Åse Øvergård", "at: København", "Died:", "at: Tromsø"}},
        {"fam00004.htm",
         {"Łukasz Wałęsa (W200)", "Małgorzata Łukasiewicz (Ł222)", "at: Gdańsk", "at: Łódź",
          "Married: at: Kraków"}},
        {"fam00005.htm", {"Αλέξης Παππάς", "Ελένη Νικολάου", "at: Αθήνα", "at: Θεσσαλονίκη"}},
        {"fam00006.htm", {"小明 王/美玲 李", "at: 北京", "at: 上海", "嘉𠮷 王"}},
        {"ind00014.htm", {"Name: Šimon Žák, ml. (Ž200)", "at: Brno"}},
        {"nti00014.htm",
         {"Notes for Šimon Žák, ml.",
          "“Šimon” paid 5 € — a fee of 0,5 ‰ … for the “Œuvre” • ‘Ž’ – ™ ‹ ›",
          "„ ‚ ƒ † ‡ ˆ ˜ Ÿ œ š ž and Ğ Ş İ ı"}},
        {"ped00013.htm", {"Pedigree Chart For 嘉𠮷 王", "小明 王", "美玲 李"}},
    };
    for (const Shown &s : asWritten) ExpectShown(browser, html, s);

    // Surnames in capitals: the Windows ANSI letters become capitals, the
    // letters written as references keep their case.
    work = dir.path() + "/capitals";
    ASSERT_EQ(BuildSite(folders, work, "names-utf16be.ged", 'Y', &said), 0) << said;
    html = work + "/html";
    const Shown capitals[] = {
        {"names1.htm",
         {"MÜLLER, Jürgen", "STRAUß, Käthe", "ÉLUARD, Émile", "CœUR, Chloé", "KIERKEGÅRD, Søren",
          "WAłęSA, Łukasz", "ŁUKASIEWICZ, Małgorzata", "Παππάς, Αλέξης", "王, 嘉𠮷",
          "ŽÁK, Šimon, ML."}},
        {"fam00004.htm", {"Łukasz WAłęSA", "Małgorzata ŁUKASIEWICZ"}},
    };
    for (const Shown &s : capitals) ExpectShown(browser, html, s);
}

} // namespace
