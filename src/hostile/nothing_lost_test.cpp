// Nothing a tree holds is dropped without a word: each row is a tree through
// the real kinloom-batch, in the frames it names, and what its pages must still
// show (every child of a family of 40 or of 10,000, every family and picture of
// a man of 30 marriages, a dangling link past the 25th child found), within
// the memory a run may take.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::SourceDir;
using testsupport::WriteFile;

// The peak memory a run may take; the benchmark holds a million people in 6 MB,
// a page is held whole until it is written. The sanitizers' shadow memory comes on top,
// and the quarantine of freed memory (256 MB by default), which a long run fills.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakKb = 512 * 1024;
#else
constexpr long kPeakKb = 32 * 1024;
#endif

using Outcome = testsupport::MeasuredRun;

// The real program in the scratch folder, its peak memory from wait4.
Outcome Batch(const std::vector<std::string> &sets) {
    return testsupport::RunBatchOnTree(sets);
}

std::string Indi(const std::string &id, const std::string &name, const std::string &lines) {
    return "0 @" + id + "@ INDI\n1 NAME " + name + "\n" + lines;
}

// Adam and Eve's family F1 with `children` children C1, C2, ... and the lines
// `family` of its own; the child `missing` (0: none) is named by the family but
// has no record.
std::string FamilyOf(int children, int missing = 0, const std::string &family = "") {
    std::string g = "0 HEAD\n1 CHAR UTF-8\n" + Indi("I1", "Adam /Many/", "1 FAMS @F1@\n") +
                    Indi("I2", "Eve /Many/", "1 FAMS @F1@\n");
    for (int k = 1; k <= children; ++k)
        if (k != missing)
            g += Indi("C" + std::to_string(k), "Child" + std::to_string(k) + " /Many/",
                      "1 FAMC @F1@\n");
    g += "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n" + family;
    for (int k = 1; k <= children; ++k) g += "1 CHIL @C" + std::to_string(k) + "@\n";
    return g + "0 TRLR\n";
}

// Adam married 30 times (F1 to F30, wives W1 to W30), with 30 pictures p1.jpg
// to p30.jpg; F1 has a child, so Adam is on F1's page.
std::string ThirtyMarriages() {
    std::string adam = "1 SEX M\n";
    for (int k = 1; k <= 30; ++k) adam += "1 FAMS @F" + std::to_string(k) + "@\n";
    for (int k = 1; k <= 30; ++k)
        adam += "1 OBJE\n2 FILE p" + std::to_string(k) + ".jpg\n2 TITL Picture " +
                std::to_string(k) + "\n";
    std::string g = "0 HEAD\n1 CHAR UTF-8\n" + Indi("I1", "Adam /Many/", adam);
    for (int k = 1; k <= 30; ++k)
        g += Indi("W" + std::to_string(k), "Wife" + std::to_string(k) + " /Other/",
                  "1 FAMS @F" + std::to_string(k) + "@\n");
    g += Indi("C1", "Child1 /Many/", "1 FAMC @F1@\n");
    for (int k = 1; k <= 30; ++k)
        g += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I1@\n1 WIFE @W" + std::to_string(k) +
             "@\n" + (k == 1 ? "1 CHIL @C1@\n" : "");
    return g + "0 TRLR\n";
}

void ThirtyPictures() {
    std::string jpeg = ReadFile(SourceDir() + "/testdata/pictures/tree/Photos/anna_1901.jpg");
    ASSERT_FALSE(jpeg.empty());
    for (int k = 1; k <= 30; ++k) WriteFile("p" + std::to_string(k) + ".jpg", jpeg);
}

// The different words "<prefix><digits>" a text holds ("Child1", "Child40").
size_t Distinct(const std::string &text, const std::string &prefix) {
    std::set<std::string> seen;
    for (size_t p = text.find(prefix); p != std::string::npos; p = text.find(prefix, p + 1)) {
        size_t end = p + prefix.size();
        while (end < text.size() && isdigit((unsigned char)text[end])) ++end;
        if (end > p + prefix.size()) seen.insert(text.substr(p, end - p));
    }
    return seen.size();
}

// Every page of the site, one after another.
std::string WholeSite() {
    std::string all;
    for (const std::string &f : testsupport::ListFiles("html"))
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".htm") == 0) all += ReadFile("html/" + f);
    return all;
}

// The descendant chart of the site that names `who`.
std::string ChartNaming(const std::string &who) {
    for (const std::string &f : testsupport::ListFiles("html")) {
        std::string base = f.substr(f.rfind('/') + 1);
        if (base.compare(0, 3, "des") != 0) continue;
        std::string page = ReadFile("html/" + f);
        if (page.find(who) != std::string::npos) return page;
    }
    return "";
}

// A picture of the example's, readable, and a 4 x 4 PNG without transparency
// (whose thumbnail is a JPEG).
std::string Jpeg(const char *name = "zoe_1890.jpg") {
    return ReadFile(SourceDir() + "/examples/photos/" + name);
}
const std::string kOpaquePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00"
    "\x00\x04\x08\x02\x00\x00\x00\x26\x93\x09\x29\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63"
    "\x38\xa0\xa0\x00\x47\x0c\xc4\x71\x00\xaa\x43\x10\x01\xb5\xa6\xac\x86\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82",
    73);

// The files of the site holding exactly `bytes`, by their paths below html.
std::vector<std::string> FilesHolding(const std::string &bytes) {
    std::vector<std::string> found;
    for (const std::string &f : testsupport::ListFiles("html"))
        if (ReadFile("html/" + f) == bytes) found.push_back(f);
    return found;
}

// A family page of the frame: F1's, or another family's.
std::string FamilyPage(bool fModern, int n = 1) {
    char name[64];
    snprintf(name, sizeof name, fModern ? "html/fam/000/fam%06d.htm" : "html/fam%05d.htm", n);
    return ReadFile(name);
}

// True when every embedding, override and isolate a page's text opens is
// closed again by the end of the page (an isolate's end closes those inside it).
bool fDirectionsClosed(const std::string &page) {
    std::string open; // 'E' an embedding or override, 'I' an isolate
    for (size_t k = 0; k + 2 < page.size(); ++k) {
        if ((unsigned char)page[k] != 0xE2) continue;
        unsigned cp = ((page[k] & 0x0F) << 12) | ((page[k + 1] & 0x3F) << 6) | (page[k + 2] & 0x3F);
        if (cp >= 0x202A && cp <= 0x202E && cp != 0x202C) open += 'E';
        if (cp == 0x202C && !open.empty() && open.back() == 'E') open.pop_back();
        if (cp >= 0x2066 && cp <= 0x2068) open += 'I';
        if (cp == 0x2069 && open.find('I') != std::string::npos) open.erase(open.rfind('I'));
    }
    return open.empty();
}

struct Case {
    const char *name;
    std::function<std::string()> tree = {};
    std::vector<std::string> sets = {};
    std::vector<const char *> frames = {"N", "Y"};
    void (*plant)() = nullptr;
    int status = 0;
    // Run in the scratch folder afterwards, the frame's MODERN value given.
    std::function<void(bool fModern, const Outcome &)> check = {};
};

const Case aCases[] = {
    {.name = "a family of 40 children lists all 40, on its page and its chart",
     .tree = [] { return FamilyOf(40); },
     .sets = {"DESCENDANTS=Y"},
     .check =
         [](bool fModern, const Outcome &) {
             std::string page = FamilyPage(fModern);
             EXPECT_EQ(Distinct(page, "Child"), 40u);
             EXPECT_NE(page.find("Child40 Many"), std::string::npos);
             EXPECT_EQ(Distinct(ChartNaming("Adam"), "Child"), 40u);
         }},
    {.name = "the JSON-LD of a family of 40 names all 40",
     .tree = [] { return FamilyOf(40); },
     .sets = {"SITEURL=https://example.org/tree/"},
     .frames = {"Y"},
     .check =
         [](bool fModern, const Outcome &) {
             std::string page = FamilyPage(fModern);
             size_t json = page.find("application/ld+json");
             ASSERT_NE(json, std::string::npos);
             EXPECT_EQ(Distinct(page.substr(json, page.find("</script>", json) - json), "Child"),
                       40u);
         }},
    {.name = "the privacy walk reaches a child past the 25th",
     .tree = [] { return FamilyOf(30, 0, "1 MARR\n2 DATE 1800\n"); },
     .sets = {"PRIVACY=Y"},
     .check =
         [](bool, const Outcome &) {
             // Children of an 1800 marriage are long dead, every one shown by name.
             EXPECT_EQ(Distinct(WholeSite(), "Child"), 30u);
         }},
    {.name = "a man of 30 marriages shows all 30 and his 30 pictures",
     .tree = ThirtyMarriages,
     .sets = {"PHOTOS=Y"},
     .plant = ThirtyPictures,
     .check =
         [](bool fModern, const Outcome &) {
             std::string page = FamilyPage(fModern);
             // Wife1 is the page's own wife, the 29 others his other families.
             EXPECT_EQ(Distinct(page, "Wife"), 30u);
             EXPECT_EQ(Distinct(page, fModern ? "pho/000/pho" : "pho"), 30u);
             EXPECT_FALSE(FamilyPage(fModern, 30).empty());
         }},
    {.name = "a child past the 25th without a record is a dangling link",
     .tree = [] { return FamilyOf(30, 28); },
     .frames = {"N"},
     .status = 5,
     .check =
         [](bool, const Outcome &) {
             EXPECT_NE(ReadFile("kinloom.log").find(" from FAM rec 1 does not exist"),
                       std::string::npos);
         }},
    {.name = "with DROPLINKS the dangling child past the 25th goes, the others stay",
     .tree = [] { return FamilyOf(30, 28); },
     .sets = {"DROPLINKS=Y"},
     .check =
         [](bool fModern, const Outcome &) {
             std::string page = FamilyPage(fModern);
             EXPECT_EQ(Distinct(page, "Child"), 29u);
             EXPECT_NE(page.find("Child30 Many"), std::string::npos);
             EXPECT_NE(ReadFile("kinloom.log").find("Broken links removed=1"), std::string::npos);
         }},
    {.name = "a name and a place that turn their direction keep it to themselves",
     .tree =
         [] {
             // "Eve" RLO " evil", and a Hebrew place with an RLI never closed.
             return "0 HEAD\n1 CHAR UTF-8\n" +
                    Indi("I1", "Eve\u202E evil /Smith/",
                         "1 BIRT\n2 PLAC \u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD\u2067, "
                         "Israel\n1 FAMS @F1@\n") +
                    Indi("I2", "Adam /Jones/", "1 FAMS @F1@\n") +
                    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n0 TRLR\n";
         },
     .sets = {"PEDIGREEALL=Y", "DESCENDANTS=Y", "PLACES=Y", "SEARCH=Y"},
     .frames = {"Y"},
     .check =
         [](bool, const Outcome &) {
             size_t pages = 0;
             for (const std::string &f : testsupport::ListFiles("html")) {
                 std::string page = ReadFile("html/" + f);
                 if (page.find("evil") == std::string::npos &&
                     page.find("Israel") == std::string::npos)
                     continue;
                 ++pages;
                 EXPECT_TRUE(fDirectionsClosed(page)) << f;
             }
             EXPECT_GT(pages, 3u);
         }},
    {.name = "a site address of 1,500 characters is kept whole",
     .tree = [] { return FamilyOf(2); },
     .sets = {"SITEURL=https://example.org/" + std::string(1470, 'a') + "/"},
     .frames = {"Y"},
     .check =
         [](bool fModern, const Outcome &) {
             EXPECT_NE(
                 FamilyPage(fModern).find("<link rel=\"canonical\" href=\"https://example.org/" +
                                          std::string(1470, 'a') + "/fam/000/fam000001.htm\">"),
                 std::string::npos);
         }},
    {.name = "a home page address of 2,001 characters is refused, not cut",
     .tree = [] { return FamilyOf(2); },
     .sets = {"HOME=https://example.org/" + std::string(1981, 'h')},
     .frames = {"N"},
     .status = 10,
     .check =
         [](bool, const Outcome &r) {
             EXPECT_NE(r.output.find("--set HOME is longer than 2000 characters"),
                       std::string::npos)
                 << r.output;
         }},
    {.name = "a site address of 2,001 characters in kinloom.cfg is refused, not cut",
     .tree = [] { return FamilyOf(2); },
     .frames = {"N"},
     .plant =
         [] {
             WriteFile("kinloom.cfg",
                       "SITEURL=https://example.org/" + std::string(1981, 's') + "\r\n");
         },
     .status = 10,
     .check =
         [](bool, const Outcome &) {
             EXPECT_NE(ReadFile("kinloom.log").find("SITEURL is longer than 2000 characters"),
                       std::string::npos);
             EXPECT_FALSE(testsupport::FileExists("html/fam00001.htm"));
         }},
    {.name = "html-changes.txt names only plain paths this run wrote or deleted",
     .tree = [] { return FamilyOf(2); },
     .frames = {"N"},
     .plant =
         [] {
             // A record planted before the run, naming what the run never wrote, and
             // files of the user's whose names hold a terminal's escape sequences.
             std::string hash(32, '0');
             std::string record;
             for (const char *p :
                  {"/etc/passwd", "../outside.htm", "gone.htm", "old/gone.htm", "esc\x1b[2J.htm",
                   "csi\xc2\x9b"
                   "2J.htm"})
                 record += std::string(p) + "\t" + hash + "\t5\t0\tkinloom\n";
             ASSERT_EQ(mkdir("html", 0755), 0);
             WriteFile("html-record.txt", record);
             WriteFile("html/mine\x1b]0;title\x07.htm", "the user's\n");
             WriteFile("html/my\xc2\x9b"
                       "31m.htm",
                       "the user's\n");
             WriteFile("html/plain.htm", "the user's\n");
         },
     .check =
         [](bool, const Outcome &) {
             std::string changes = ReadFile("html-changes.txt");
             EXPECT_NE(changes.find("A fam00001.htm\n"), std::string::npos) << changes;
             for (const std::string &line : testsupport::SplitLines(changes)) {
                 SCOPED_TRACE(line);
                 ASSERT_GT(line.size(), 2u);
                 EXPECT_TRUE(line[0] == 'A' || line[0] == 'M') << "nothing was deleted";
                 EXPECT_EQ(line.find("gone.htm"), std::string::npos);
                 EXPECT_EQ(line.find("mine"), std::string::npos) << "the user's file";
                 EXPECT_EQ(line.find("plain.htm"), std::string::npos) << "the user's file";
                 for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0xC2);
             }
         }},
    {.name = "pictures named in UTF-8 are found as the file system writes them",
     .tree =
         [] {
             return "0 HEAD\n1 CHAR UTF-8\n" +
                    Indi("I1", "Zo\u00eb /Ward/",
                         "1 OBJE\n2 FILE Zo\u00eb_1890.jpg\n1 OBJE\n2 FILE \u0141ukasz.jpg\n"
                         "1 OBJE\n2 FILE photos/\u738b\u5c0f\u660e.jpg\n") +
                    "0 TRLR\n";
         },
     .sets = {"PHOTOS=Y"},
     .plant =
         [] {
             ASSERT_EQ(mkdir("photos", 0755), 0);
             WriteFile("Zo\u00eb_1890.jpg", Jpeg("zoe_1890.jpg"));
             WriteFile("\u0141ukasz.jpg", Jpeg("walter_1910.jpg"));
             WriteFile("photos/\u738b\u5c0f\u660e.jpg", Jpeg("claire_1935.jpg"));
         },
     .check =
         [](bool, const Outcome &) {
             EXPECT_EQ(ReadFile("kinloom.log").find("Photo file not found"), std::string::npos);
             for (const char *name : {"zoe_1890.jpg", "walter_1910.jpg", "claire_1935.jpg"})
                 EXPECT_EQ(FilesHolding(Jpeg(name)).size(), 1u) << name << ": one copy";
         }},
    {.name = "two different pictures of one name get two copies, under names that stay",
     .tree =
         [] {
             return "0 HEAD\n1 CHAR UTF-8\n" +
                    Indi("I1", "Bo /B/", "1 OBJE\n2 FILE x/photo.jpg\n") +
                    Indi("I2", "Cy /C/", "1 OBJE\n2 FILE y/Photo.JPG\n") +
                    Indi("I3", "Di /D/", "1 OBJE\n2 FILE x/photo.jpg\n") + "0 TRLR\n";
         },
     .sets = {"PHOTOS=Y"},
     .plant =
         [] {
             ASSERT_EQ(mkdir("x", 0755), 0);
             ASSERT_EQ(mkdir("y", 0755), 0);
             WriteFile("x/photo.jpg", Jpeg("zoe_1890.jpg"));
             WriteFile("y/Photo.JPG", Jpeg("walter_1910.jpg"));
         },
     .check =
         [](bool fModern, const Outcome &) {
             std::vector<std::string> x = FilesHolding(Jpeg("zoe_1890.jpg")),
                                      y = FilesHolding(Jpeg("walter_1910.jpg"));
             ASSERT_EQ(x.size(), 1u) << "Bo's and Di's picture, one file, one copy";
             ASSERT_EQ(y.size(), 1u) << "Cy's own copy";
             EXPECT_NE(x[0], y[0]);
             // Each page shows its own; a second run keeps the names.
             std::string cy = y[0].substr(y[0].rfind('/') + 1);
             std::vector<std::string> before = testsupport::ListFiles("html");
             Outcome again = Batch({"PHOTOS=Y", std::string("MODERN=") + (fModern ? "Y" : "N")});
             EXPECT_EQ(again.status, 0);
             EXPECT_EQ(testsupport::ListFiles("html"), before);
             EXPECT_EQ(FilesHolding(Jpeg("walter_1910.jpg")), y);
             bool fLinked = false;
             for (const std::string &f : before)
                 if (f.find("pho") != std::string::npos && f.size() > 4 &&
                     f.compare(f.size() - 4, 4, ".htm") == 0)
                     fLinked = fLinked || ReadFile("html/" + f).find(cy) != std::string::npos;
             EXPECT_TRUE(fLinked) << cy << " is shown by a photo page";
         }},
    {.name = "the thumbnails of a.png and a.png.jpg are two files",
     .tree =
         [] {
             return "0 HEAD\n1 CHAR UTF-8\n" +
                    Indi("I1", "Al /A/", "1 OBJE\n2 FILE a.png\n1 OBJE\n2 FILE a.png.jpg\n") +
                    "0 TRLR\n";
         },
     .sets = {"PHOTOS=Y"},
     .frames = {"Y"},
     .plant =
         [] {
             WriteFile("a.png", kOpaquePng);
             WriteFile("a.png.jpg", Jpeg());
         },
     .check =
         [](bool, const Outcome &) {
             std::set<std::string> thumbs, shown;
             for (const std::string &f : testsupport::ListFiles("html")) {
                 if (f.find("thumbs/") != std::string::npos) thumbs.insert(f);
                 std::string page = ReadFile("html/" + f);
                 for (size_t at = page.find("thumbs/"); at != std::string::npos;
                      at = page.find("thumbs/", at + 1))
                     shown.insert(page.substr(at, page.find('"', at) - at));
             }
             EXPECT_EQ(thumbs.size(), 2u);
             EXPECT_EQ(shown.size(), 2u) << "each picture's page shows its own";
         }},
    {.name = "a name of a megabyte keeps its surname, and the log names the record",
     .tree =
         [] {
             std::string given;
             for (int k = 0; k < 200000; ++k) given += "Anna ";
             return "0 HEAD\n1 CHAR UTF-8\n" + Indi("I1", given + "/Smith/", "") + "0 TRLR\n";
         },
     .check =
         [](bool, const Outcome &) {
             std::string site = WholeSite();
             EXPECT_NE(site.find("Smith"), std::string::npos)
                 << "the given names cut, the surname kept";
             EXPECT_EQ(site.find("[no surname]"), std::string::npos);
             EXPECT_NE(
                 ReadFile("kinloom.log").find("The name of @I1@, line 4, is longer than its field"),
                 std::string::npos);
         }},
    {.name = "a family of 10,000 children lists 10,000 in flat memory",
     .tree = [] { return FamilyOf(10000); },
     .check =
         [](bool fModern, const Outcome &r) {
             EXPECT_EQ(Distinct(FamilyPage(fModern), "Child"), 10000u);
             EXPECT_LT(r.peakKb, kPeakKb);
         }},
};

TEST(NothingLost, EachCaseThroughTheRealProgram) {
    setenv("SOURCE_DATE_EPOCH", "946684800", 1); // judged living as in 2000
    for (const Case &c : aCases) {
        for (const char *frame : c.frames) {
            SCOPED_TRACE(std::string(c.name) + ", MODERN=" + frame);
            testsupport::ScratchDir dir;
            WriteFile("tree.ged", c.tree());
            if (c.plant) c.plant();
            std::vector<std::string> sets = c.sets;
            sets.push_back(std::string("MODERN=") + frame);
            Outcome r = Batch(sets);
            EXPECT_EQ(r.status, c.status) << r.output;
            c.check(frame[0] == 'Y', r);
        }
    }
}

} // namespace

namespace {

// Every file below `dir` whose name a staging file has (".NAME.kltmp").
std::vector<std::string> StagingFiles(const std::string &dir) {
    std::vector<std::string> left;
    for (const std::string &f : testsupport::ListFiles(dir)) {
        std::string base = f.substr(f.rfind('/') + 1);
        if (base[0] == '.' && base.size() > 6 && base.compare(base.size() - 6, 6, ".kltmp") == 0)
            left.push_back(f);
    }
    return left;
}

// A signal while the search index's shards grow beside the site takes their
// staging files with it, as it takes the page being written.
TEST(NothingLost, ASignalDuringTheSearchShardsLeavesNoStagingFile) {
    std::string tree = "0 HEAD\n1 CHAR UTF-8\n";
    for (int k = 1; k <= 40000; ++k)
        tree += Indi("I" + std::to_string(k),
                     "Given" + std::to_string(k) + " /Name" + std::to_string(k % 500) + "/",
                     "1 BIRT\n2 DATE 1800\n2 PLAC Town" + std::to_string(k % 300) + "\n");
    tree += "0 TRLR\n";
    const std::string staging = "html/search/.s1.js.part.kltmp";
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        testsupport::ScratchDir dir;
        WriteFile("tree.ged", tree);
        std::string program = testsupport::BinDir() + "/kinloom-batch";
        pid_t pid = fork();
        if (pid == 0) {
            int out = open("batch.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            execl(program.c_str(), program.c_str(), "--quiet", "--set=EMAIL=anna@example.org",
                  "--set=HOME=http://example.org/", "--set=SEARCH=Y", "--set=MODERN=Y", "tree.ged",
                  (char *)nullptr);
            _exit(127);
        }
        int status = 0;
        // Once the first shard's staging file is there, the run is stopped.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (access(staging.c_str(), F_OK) == 0) {
                kill(pid, SIGTERM);
                caught = true;
                break;
            }
        }
        if (!caught) continue; // the run ended first: again
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        EXPECT_EQ(StagingFiles("html"), std::vector<std::string>{});
    }
    EXPECT_TRUE(caught) << "no run was stopped while its shards were staged";
}

} // namespace
