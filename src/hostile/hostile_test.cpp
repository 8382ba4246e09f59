// Hostile and broken GEDCOM files and configuration files: each case is a small
// generated file with the result code its run must end with and what must (not)
// be on disk afterwards. Every run must end with its code, leave no work file and
// keep the index files' real disk use small, and its pages may hold no markup from
// the file. Files that broke earlier versions (found by probing and by the fuzz
// targets in fuzz/) are kept in testdata/hostile/ and run through the same checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hostile/hostile.h"
#include "testsupport/linkcheck.h"
#include "testsupport/markup.h"

using hostile::RunResult;
using testsupport::FileExists;
using testsupport::ReadFile;

namespace {

// Index files stay sparse: a high slot may make one gigabytes long, but what it
// really takes on disk stays below this.
constexpr long long kIndexDiskLimit = 1 << 20;

std::string RandomBytes(uint32_t seed, size_t n) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char &c : s) c = (char)(gen() & 0xFF);
    return s;
}

std::string Repeat(const std::string &s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

std::string Page(const std::string &path) {
    return ReadFile("html/" + path);
}

// A small complete family: three people, a marriage with its source, a note with
// a continuation, a photo and a source record.
const char strFamily[] = "0 HEAD\n"
                         "0 @I1@ INDI\n"
                         "1 NAME John /Smith/\n"
                         "1 SEX M\n"
                         "1 BIRT\n"
                         "2 DATE 1 JAN 1900\n"
                         "2 PLAC Boston\n"
                         "1 FAMS @F1@\n"
                         "1 NOTE John kept a diary\n"
                         "2 CONT for forty years.\n"
                         "1 OBJE\n"
                         "2 FILE photos\\john.jpg\n"
                         "2 TITL John in 1920\n"
                         "0 @I2@ INDI\n"
                         "1 NAME Mary /Jones/\n"
                         "1 FAMS @F1@\n"
                         "0 @I3@ INDI\n"
                         "1 NAME Anna /Smith/\n"
                         "1 FAMC @F1@\n"
                         "1 SOUR Parish register\n"
                         "0 @F1@ FAM\n"
                         "1 HUSB @I1@\n"
                         "1 WIFE @I2@\n"
                         "1 CHIL @I3@\n"
                         "1 MARR\n"
                         "2 DATE 2 FEB 1925\n"
                         "2 PLAC Salem\n"
                         "2 SOUR @S1@\n"
                         "0 @S1@ SOUR\n"
                         "1 TITL Town records\n"
                         "0 TRLR\n";

// ---------------------------------------------------------------- generated files

std::string RandomFile() {
    return RandomBytes(20240601, 64 * 1024);
}
std::string NulFile() {
    return std::string(1 << 20, '\0');
}

// A complete family, then a 10 MB trailer line that never ends.
std::string LongLineFile() {
    return "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Long/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n"
           "0 TRLR " +
           std::string(10 << 20, 'x');
}

std::string ManyConcFile() {
    std::string s = "0 @I1@ INDI\n1 NAME Nora /Notes/\n1 NOTE It began\n";
    s += Repeat("2 CONC , and went on\n", 100000);
    s += "2 CONC  to the END-OF-NOTE.\n0 TRLR\n";
    return s;
}

std::string TwelveDigitFile() {
    return "0 @I123456789012@ INDI\n1 NAME Ida /Twelve/\n1 FAMS @F999999999999@\n"
           "0 @F123456789012@ FAM\n1 HUSB @I123456789012@\n1 CHIL @I000000000007@\n0 TRLR\n";
}

std::string NoDigitFile() {
    return "0 @IA@ INDI\n1 NAME Al /Nodigit/\n1 FAMS @FX@\n0 @FX@ FAM\n1 HUSB @IB@\n"
           "0 @F7@ FAM\n1 HUSB @IA@\n0 TRLR\n";
}

std::string HugeIdentifierFile() {
    return "0 @I2147483647@ INDI\n1 NAME Max /Int/\n1 FAMS @F2147483646@\n"
           "1 NOTE @NI2147483645@\n1 SOUR @S2147483647@\n1 OBJE\n2 FILE max.jpg\n"
           "0 @I2000000000@ INDI\n1 NAME Bill /Ion/\n1 FAMC @F2147483646@\n"
           "0 @F2147483646@ FAM\n1 HUSB @I2147483647@\n1 CHIL @I2000000000@\n"
           "1 NOTE Family of Max\n"
           "0 @NI2147483645@ NOTE Max was counted\n1 CONT twice.\n"
           "0 @S2147483647@ SOUR\n1 TITL Census\n0 TRLR\n";
}

// One family with 1,000 children lines and one spouse with 1,000 FAMS lines;
// only the first 25 of each are kept.
std::string ManyLinksFile() {
    std::string s = "0 @I1@ INDI\n1 NAME Pa /Many/\n" + Repeat("1 FAMS @F1@\n", 1000);
    for (int i = 2; i <= 1001; ++i)
        s += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Kid" + std::to_string(i) +
             " /Many/\n1 FAMC @F1@\n";
    s += "0 @F1@ FAM\n1 HUSB @I1@\n";
    for (int i = 2; i <= 1001; ++i) s += "1 CHIL @I" + std::to_string(i) + "@\n";
    return s + "0 TRLR\n";
}

std::string StrangeLevelFile() {
    return "0 @I1@ INDI\n1 NAME Lev /Real/\n10 NAME Wrong /Ten/\n99 FAMS @F9@\n"
           "-1 NAME Wrong /Minus/\n-1 FAMC @F8@\n 1 BIRT\n12 DATE 1 JAN 1800\n"
           ":1 PLAC Nowhere\n/ HUSB @I5@\n0 TRLR\n";
}

std::string LoopFile() {
    return "0 @I1@ INDI\n1 NAME Adam /Loop/\n1 FAMS @F2@\n1 FAMC @F1@\n"
           "0 @I2@ INDI\n1 NAME Eve /Loop/\n1 FAMS @F1@\n1 FAMC @F2@\n"
           "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
           "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n";
}

std::string EveryLineTwiceFile() {
    std::string out, line;
    for (char c : std::string(strFamily)) {
        line += c;
        if (c == '\n') {
            out += line + line;
            line.clear();
        }
    }
    return out;
}

const char strTwoPeople[] = "0 @I1@ INDI\n1 NAME Anna /First/\n1 BIRT\n2 DATE 1 MAY 1901\n";
std::string EndsInRecordFile() {
    return std::string(strTwoPeople) + "0 @I2@ INDI\n1 NAME Bert /Cut";
}
std::string EndsInObjeFile() {
    return std::string(strTwoPeople) +
           "0 @I2@ INDI\n1 NAME Carl /Obj/\n1 OBJE\n2 FILE c:\\pics\\carl.jpg\n2 TITL Carl at";
}
std::string EndsInNoteFile() {
    return std::string(strTwoPeople) +
           "0 @I2@ INDI\n1 NAME Dora /Note/\n1 NOTE Her story\n2 CONT goes";
}

// The family with its line ends in turn LF, CR LF and CR.
std::string MixedLineEndFile() {
    const char *ends[] = {"\n", "\r\n", "\r"};
    std::string out;
    int k = 0;
    for (char c : std::string(strFamily)) {
        if (c == '\n')
            out += ends[k++ % 3];
        else
            out += c;
    }
    return out;
}

std::string MarkupFile() {
    return "0 @I1@ INDI\n1 NAME <script>alert(1)<b> /\"Q&A\" <i>/\n"
           "1 BIRT\n2 DATE <script>x</script>|\n2 PLAC Tom & \"Jerry's\" <script>|\n"
           "1 FAMS @F1@\n1 NOTE <script>document.write(1)</script> & \"so\"\n"
           "2 CONC <SCRIPT src=x></SCRIPT>\n"
           "1 OBJE\n2 FILE <script>.jpg\n2 TITL <script>photo</script>\n"
           "1 SOUR <script>cited</script> & co\n"
           "0 @I2@ INDI\n1 NAME Wife|| /<Script>|/\n1 FAMS @F1@\n"
           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 PLAC <script>&amp\"\n"
           "1 NOTE <script>fam</script>\n0 TRLR\n";
}

std::string Family() {
    return strFamily;
}

// ---------------------------------------------------------------- configuration files

std::string LongValueConfig() {
    std::string s;
    for (const char *key : {"SHUSBAND", "SWIFE", "SSURNAMES", "SHOME", "SPEDIGREEFOR"})
        s += std::string(key) + "=" + std::string(300, 'L') + "\r\n";
    for (const char *key : {"BGCOLOR", "TEXTC", "LINKC", "VLINKC"})
        s += std::string(key) + "=" + std::string(300, 'C') + "\r\n";
    s += "EXTENSION=" + std::string(300, 'x') + "\r\n";
    s += "BGPIC=" + std::string(300, 'p') + "\r\n";
    return s;
}

std::string JunkConfig() {
    return RandomBytes(77, 16 * 1024);
}

// ---------------------------------------------------------------- checks

// Neither is a family tree: the run ends before a page is written.
void CheckRandom(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("input.ged is not a GEDCOM file."));
    EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{});
}

void CheckNothingStored(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("Ind recs Written=0"));
    EXPECT_TRUE(r.LogHas("input.ged holds no people."));
    EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{});
}

void CheckLongLine(const RunResult &) {
    EXPECT_NE(Page("fam/fam00001.htm").find("Ann"), std::string::npos);
}

void CheckManyConc(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("Ind Note lines Written=100002"));
    std::string page = Page("nti/nti00001.htm");
    EXPECT_NE(page.find("It began, and went on, and went on"), std::string::npos);
    EXPECT_NE(page.find("to the END-OF-NOTE."), std::string::npos);
}

// Digits beyond 32 bits give fresh numbers above the highest kept one (7: leading
// zeros are no digits too many); the links nothing defines stay broken.
void CheckTwelveDigits(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("INDI identifiers given new numbers=1 from 8"));
    EXPECT_TRUE(r.LogHas("FAM identifiers given new numbers=2 from 1"));
    EXPECT_TRUE(r.LogHas("FAM rec 1 for INDV rec 8 does not exist"));
    EXPECT_TRUE(r.LogHas("INDV rec 7 from FAM rec 2 does not exist"));
    EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{});
}

// Identifiers without digits get numbers of their own; the HUSB that names no
// record stays a broken link.
void CheckNoDigits(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("INDV rec 2 from FAM rec 8 does not exist"));
    EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{});
}

void CheckHugeIdentifiers(const RunResult &r) {
    // The individual index reaches slot 2147483647: 8 GiB apparent, a few blocks real.
    EXPECT_GE(r.use.indexSize, 4LL * 2147483647);
    EXPECT_TRUE(FileExists("html/fam/fam2147483646.htm"));
    EXPECT_TRUE(FileExists("html/ped/ped2147483647.htm"));
    // The note page of Max, who points at note record @NI2147483645@.
    EXPECT_NE(Page("nti/nti2147483647.htm").find("Max was counted<BR>\ntwice."), std::string::npos);
    EXPECT_NE(Page("fam/fam2147483646.htm").find("Census"), std::string::npos);
}

// Every child is on the page; the family Pa names 1,000 times is his page's own.
void CheckManyLinks(const RunResult &) {
    std::string page = Page("fam/fam00001.htm");
    EXPECT_NE(page.find("Kid26 "), std::string::npos);
    EXPECT_NE(page.find("Kid1001 "), std::string::npos);
}

void CheckStrangeLevels(const RunResult &) {
    std::string page = Page("ind/ind00001.htm");
    EXPECT_NE(page.find("Lev"), std::string::npos);
    EXPECT_EQ(page.find("Wrong"), std::string::npos);
}

// The loop is named and the site still built whole.
void CheckLoop(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("Someone is their own ancestor: Adam Loop. The loop runs through:"));
    EXPECT_TRUE(r.LogHas("<BuildGendexFile"));
    EXPECT_TRUE(FileExists("html/gendex.txt"));
}

// A doubled record line goes on with its record: three people, none left unread.
void CheckTwice(const RunResult &r) {
    EXPECT_TRUE(r.LogHas("Ind recs Written=3"));
    EXPECT_FALSE(r.LogHas("is defined twice"));
    std::string page = Page("fam/fam00001.htm");
    EXPECT_NE(page.find("Salem"), std::string::npos);
    EXPECT_NE(page.find("Anna"), std::string::npos);
}

void CheckEndsInRecord(const RunResult &) {
    EXPECT_TRUE(FileExists("html/ind/ind00001.htm"));
    EXPECT_FALSE(FileExists("html/ind/ind00002.htm"));
}

void CheckEndsInNote(const RunResult &r) {
    CheckEndsInRecord(r);
    EXPECT_TRUE(r.LogHas("Ind Note lines Written=2"));
}

// The same family with one kind of line end and with three must give the same site.
void CheckMixedLineEnds(const RunResult &) {
    std::vector<std::string> files = testsupport::ListFiles("html");
    ASSERT_FALSE(files.empty());
    std::vector<std::string> pages;
    for (const std::string &f : files) pages.push_back(Page(f));
    std::filesystem::remove_all("html");
    testsupport::WriteFile("input.ged", strFamily);
    RunResult plain = hostile::RunConversion();
    ASSERT_EQ(plain.rc, RC_OK);
    ASSERT_EQ(testsupport::ListFiles("html"), files);
    for (size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        EXPECT_EQ(Page(files[k]), pages[k]);
    }
}

void CheckMarkupShownAsText(const RunResult &) {
    int pages = 0;
    for (const std::string &f : testsupport::ListFiles("html")) {
        if (f.size() < 4 || f.substr(f.size() - 4) != ".htm") continue;
        SCOPED_TRACE(f);
        ++pages;
        EXPECT_EQ(testsupport::ForeignMarkup(Page(f)), "");
    }
    EXPECT_GE(pages, 6);
    std::string fam = Page("fam/fam00001.htm");
    EXPECT_NE(fam.find("&lt;script&gt;alert(1)&lt;b&gt; &quot;Q&amp;A&quot; &lt;i&gt;"),
              std::string::npos);
    EXPECT_NE(fam.find("Tom &amp; &quot;Jerry's&quot; &lt;script&gt;"), std::string::npos);
    EXPECT_NE(
        Page("nti/nti00001.htm").find("&lt;script&gt;document.write(1)&lt;/script&gt; &amp; "),
        std::string::npos);
}

// A text longer than its bound is refused, not cut: the run ends with 10 and the
// log names the first such setting (BGPIC, the first of the file's rows),
// before any page is written. A colour that
// is not six hexadecimal digits is refused and takes its default.
void CheckLongValues(const RunResult &r) {
    EXPECT_EQ(strlen(shusband), 100u) << "kept one past the bound";
    EXPECT_EQ(std::string(bgcolor), "FFFFEF");
    EXPECT_EQ(std::string(textc), "000000");
    EXPECT_TRUE(r.LogHas("BGPIC is longer than 149 characters"));
    EXPECT_EQ(testsupport::ListFiles("html"), std::vector<std::string>{});
}

void CheckJunkConfig(const RunResult &) {
    EXPECT_TRUE(FileExists("html/fam/fam00001.htm"));
    EXPECT_STREQ(extension, "htm");
}

// ---------------------------------------------------------------- the table

struct HostileCase {
    const char *name;
    std::string (*gedcom)();
    std::string (*config)(); // kinloom.cfg, or nullptr for the defaults
    int16_t rc;
    void (*check)(const RunResult &);
};

const HostileCase aHostileCases[] = {
    {"random bytes", RandomFile, nullptr, RC_GEDCOM_NOT_OPENED, CheckRandom},
    {"NUL bytes", NulFile, nullptr, RC_GEDCOM_NOT_OPENED, CheckNothingStored},
    {"10 MB line without line end", LongLineFile, nullptr, RC_OK, CheckLongLine},
    {"100,000 CONC lines in one note", ManyConcFile, nullptr, RC_OK, CheckManyConc},
    {"12-digit identifiers", TwelveDigitFile, nullptr, RC_INVALID_GEDCOM, CheckTwelveDigits},
    {"identifiers without digits", NoDigitFile, nullptr, RC_INVALID_GEDCOM, CheckNoDigits},
    {"huge identifiers", HugeIdentifierFile, nullptr, RC_OK, CheckHugeIdentifiers},
    {"1,000 CHIL and 1,000 FAMS lines", ManyLinksFile, nullptr, RC_OK, CheckManyLinks},
    {"levels beyond 9 and negative-looking levels", StrangeLevelFile, nullptr, RC_OK,
     CheckStrangeLevels},
    {"ancestry loop of two people", LoopFile, nullptr, RC_ANCESTRY_LOOP, CheckLoop},
    {"every line twice", EveryLineTwiceFile, nullptr, RC_OK, CheckTwice},
    {"file ends inside a record", EndsInRecordFile, nullptr, RC_OK, CheckEndsInRecord},
    {"file ends inside an OBJE", EndsInObjeFile, nullptr, RC_OK, CheckEndsInRecord},
    {"file ends inside a note", EndsInNoteFile, nullptr, RC_OK, CheckEndsInNote},
    {"CR, LF and CR LF mixed", MixedLineEndFile, nullptr, RC_OK, CheckMixedLineEnds},
    {"markup in names, places and notes", MarkupFile, nullptr, RC_OK, CheckMarkupShownAsText},
    {"300-character labels and colours", Family, LongValueConfig, RC_SETTING_REFUSED,
     CheckLongValues},
    {"kinloom.cfg of binary junk", Family, JunkConfig, RC_OK, CheckJunkConfig},
};

// Sets up the folder and the settings, runs, and checks what every run promises.
RunResult RunHostile(const std::string &gedcom, const std::string *config, int16_t rc,
                     const char *pedigreeList = nullptr) {
    testsupport::WriteFile("input.ged", gedcom);
    ResetKinloomState();
    if (config) {
        testsupport::WriteFile(strConfigFile, *config);
        GetKinloomConfig();
    } else {
        AssignDefaultSettings();
    }
    hostile::UseRunSettings();
    if (pedigreeList) {
        pedigreeall = 'N';
        TextCopy(pedigreelist, pedigreeList);
    }
    RunResult r = hostile::RunConversion();
    EXPECT_EQ(r.rc, rc);
    hostile::ExpectCleanEnd(r);
    EXPECT_LT(r.use.indexAllocated, kIndexDiskLimit);
    // Every GENDEX line keeps its seven fields, whatever the names hold.
    std::vector<std::string> gendex = testsupport::ReadLines("html/gendex.txt");
    for (size_t k = 1; k < gendex.size(); ++k) {
        SCOPED_TRACE(gendex[k]);
        EXPECT_EQ(std::count(gendex[k].begin(), gendex[k].end(), '|'), 7);
        EXPECT_EQ(gendex[k].back(), '|');
    }
    for (const std::string &f : testsupport::ListFiles("html")) {
        if (f == "gendex.txt") continue;
        SCOPED_TRACE(f);
        EXPECT_EQ(testsupport::ForeignMarkup(Page(f)), "");
    }
    // A site that was built has no link that leads nowhere (pictures are the user's).
    if (r.rc == RC_OK) {
        testsupport::LinkCheckOptions options;
        options.extension = extension;
        options.fImages = false;
        for (const std::string &p : testsupport::CheckSiteLinks("html", options).problems)
            ADD_FAILURE() << p;
    }
    return r;
}

class HostileInput : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "946684800", 1); }
    void TearDown() override { ResetKinloomState(); }
};

TEST_F(HostileInput, EveryCaseEndsWithItsResultAndLeavesNoWorkFile) {
    for (const HostileCase &c : aHostileCases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        std::string config = c.config ? c.config() : "";
        RunResult r = RunHostile(c.gedcom(), c.config ? &config : nullptr, c.rc);
        if (c.check) c.check(r);
    }
}

// Things in the working folder where the run wants its own files.
struct FolderCase {
    const char *name;
    void (*prepare)(); // after input.ged is written
    int16_t rc;
    const char *logLine;
};
const FolderCase aFolderCases[] = {
    {"a folder where a work file goes", [] { std::filesystem::create_directory("fam.idx"); },
     RC_WORK_FILE_FAILED, "Unable to create work file fam.idx: a folder is in its place."},
    {"a file where the html folder goes", [] { testsupport::WriteFile("html", "x"); },
     RC_OUTPUT_NOT_CREATED, "Unable to create new FAM file."},
    {"the GEDCOM file is a folder",
     [] {
         std::filesystem::remove("input.ged");
         std::filesystem::create_directory("input.ged");
     },
     RC_GEDCOM_NOT_OPENED, ">ReadGedcom"},
    // Opening a FIFO with no writer must not wait for one.
    {"the GEDCOM file is a FIFO",
     [] {
         std::filesystem::remove("input.ged");
         mkfifo("input.ged", 0644);
     },
     RC_GEDCOM_NOT_OPENED, ">ReadGedcom"},
};

TEST_F(HostileInput, ObstaclesInTheWorkingFolder) {
    for (const FolderCase &c : aFolderCases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        testsupport::WriteFile("input.ged", strFamily);
        c.prepare();
        ResetKinloomState();
        AssignDefaultSettings();
        hostile::UseRunSettings();
        RunResult r = hostile::RunConversion();
        EXPECT_EQ(r.rc, c.rc);
        hostile::ExpectCleanEnd(r);
        EXPECT_TRUE(r.LogHas(c.logLine));
    }
    // What the run did not create it leaves alone.
    testsupport::ScratchDir dir;
    std::filesystem::create_directory("src.dat");
    testsupport::WriteFile("input.ged", strFamily);
    AssignDefaultSettings();
    hostile::UseRunSettings();
    EXPECT_EQ(hostile::RunConversion().rc, RC_WORK_FILE_FAILED);
    EXPECT_TRUE(std::filesystem::is_directory("src.dat"));
}

// FIFOs where the run reads kinloom.cfg and the page fragments: nothing waits for
// a writer. A hang ends the test through the alarm.
TEST_F(HostileInput, FifosInPlaceOfInputFilesAreSkipped) {
    testsupport::ScratchDir dir;
    testsupport::WriteFile("input.ged", strFamily);
    for (const char *name : {strConfigFile, "meta.htm", "header.htm", "footer.htm"})
        ASSERT_EQ(mkfifo(name, 0644), 0) << name;
    alarm(60);
    ResetKinloomState();
    GetKinloomConfig();
    EXPECT_STREQ(extension, "htm");
    hostile::UseRunSettings();
    RunResult r = hostile::RunConversion();
    alarm(0);
    EXPECT_EQ(r.rc, RC_OK);
    hostile::ExpectCleanEnd(r);
    std::string page = Page("fam/fam00001.htm");
    EXPECT_NE(page.find("</HEAD>\n<BODY "), std::string::npos);
}

// Files that once crashed, hung or flooded a run, with the result code each must
// give, a line its log must hold and one it must not, and a text of one page.
struct FixtureCase {
    const char *file; // in testdata/hostile
    const char *pedigreelist; // nullptr: a chart for everyone
    int16_t rc;
    const char *logLine;
    const char *notLogged;
    const char *page, *pageText;
    size_t pageAtMost; // bytes
};
const FixtureCase aFixtureCases[] = {
    // Ancestors reached along every line of descent: the chart of I1 doubled with
    // each generation (2^20 lines, without end for a few more generations). Each
    // ancestor is now drawn once in full, then once more with "(see above)" for
    // their second child: four lines a generation.
    {"implex_20_generations.ged", "1", RC_OK, "<PedigreeChart", "cut at", "ped/ped00001.htm",
     "\">A2 Implex</A> </b> (see above)\n", 20000},
};

TEST_F(HostileInput, FilesThatBrokeEarlierVersions) {
    for (const FixtureCase &c : aFixtureCases) {
        SCOPED_TRACE(c.file);
        std::string gedcom = ReadFile(testsupport::SourceDir() + "/testdata/hostile/" + c.file);
        ASSERT_FALSE(gedcom.empty());
        testsupport::ScratchDir dir;
        RunResult r = RunHostile(gedcom, nullptr, c.rc, c.pedigreelist);
        if (c.logLine) {
            EXPECT_TRUE(r.LogHas(c.logLine));
        }
        if (c.notLogged) {
            EXPECT_FALSE(r.LogHas(c.notLogged));
        }
        if (c.page) {
            std::string page = Page(c.page);
            EXPECT_NE(page.find(c.pageText), std::string::npos) << page.substr(0, 3000);
            EXPECT_LE(page.size(), c.pageAtMost);
        }
    }
}

} // namespace

namespace {

// The markup check itself: what it lets pass and what it reports.
TEST(ForeignMarkup, ReportsTagsNoBuilderWritesAndUnpairedQuotes) {
    struct Case {
        const char *html, *foreign;
    } aCases[] = {
        {"<HTML><B>John &lt;script&gt;</B><BR>\n</HTML>", ""},
        {"<A HREF=\"fam00001.htm\">a &amp; b</A>", ""},
        {"<B><script>alert(1)</script></B>", "<script>"},
        {"<SCRIPT src=x>", "<SCRIPT src=x>"},
        {"Tom < Jerry", "< Jerry"},
        {"<A HREF=\"x\"y\">z</A>", "<A HREF=\"x\"y\">"},
        {"<A HREF=\"x<i>\">", "<A HREF=\"x<i>"},
        {"<B>cut", ""},
        {"<HR", "<HR"},
    };
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(testsupport::ForeignMarkup(c.html), c.foreign);
    }
}

} // namespace
