// A damaged record: html-record.txt, and kinloom.pic as an older version kept
// it, cut at every length and shuffled before a private run of a small tree
// first published in full. The run after stays sound: it deletes no file but
// those whole lines of the record name as Kinloom's (never the user's), its list
// of changes is right against the record it had, and its new record matches the
// site file by file.
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>

#include "conversion/site/site_testing.h"
#include "testsupport/site_record.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Tom, born 1990, is living; his parents are not. Each has a photo and a note.
const char kTree[] = "0 HEAD\n1 CHAR UTF-8\n"
                     "0 @I1@ INDI\n1 NAME Tom /Hill/\n1 BIRT\n2 DATE 1990\n1 FAMC @F1@\n"
                     "1 NOTE Tom's note\n1 OBJE\n2 FILE tom.jpg\n"
                     "0 @I2@ INDI\n1 NAME Sam /Hill/\n1 BIRT\n2 DATE 1900\n1 DEAT\n2 DATE 1980\n"
                     "1 FAMS @F1@\n1 OBJE\n2 FILE sam.jpg\n"
                     "0 @I3@ INDI\n1 NAME Ada /Hill/\n1 BIRT\n2 DATE 1905\n1 DEAT\n2 DATE 1985\n"
                     "1 FAMS @F1@\n"
                     "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n0 TRLR\n";

struct Snapshot {
    std::map<std::string, std::string> files; // below html
    std::map<std::string, struct timespec> times;
};

Snapshot Take() {
    Snapshot s;
    for (const std::string &f : testsupport::ListFiles("html")) {
        s.files[f] = ReadFile("html/" + f);
        struct stat st;
        stat(("html/" + f).c_str(), &st);
        s.times[f] = st.st_mtim;
    }
    return s;
}

void Restore(const Snapshot &s) {
    fs::remove_all("html");
    for (const auto &[path, text] : s.files) {
        fs::create_directories(fs::path("html/" + path).parent_path());
        WriteFile("html/" + path, text);
        const struct timespec t[2] = {s.times.at(path), s.times.at(path)};
        utimensat(AT_FDCWD, ("html/" + path).c_str(), t, 0);
    }
}

std::vector<std::string> Split(const std::string &line) {
    std::vector<std::string> f;
    size_t from = 0, tab;
    while ((tab = line.find('\t', from)) != std::string::npos) {
        f.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
    f.push_back(line.substr(from));
    return f;
}

bool Hex32(const std::string &s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The usable lines of a (damaged) record, a last one without its line end too:
// path to its fields, the first line of a path deciding, as the run reads them.
std::map<std::string, std::vector<std::string>> WholeLines(const std::string &record) {
    std::map<std::string, std::vector<std::string>> lines;
    for (const std::string &line : testsupport::SplitLines(record)) {
        std::vector<std::string> f = Split(line);
        bool fNumbers = f.size() >= 4 && !f[2].empty() && !f[3].empty() &&
                        f[2].find_first_not_of("0123456789") == std::string::npos &&
                        f[3].find_first_not_of("0123456789") == std::string::npos;
        bool fOwner = f.size() == 4 || (f.size() == 5 && (f[4] == "kinloom" || f[4] == "user"));
        if (fNumbers && fOwner && Hex32(f[1]) && !lines.count(f[0])) lines[f[0]] = f;
    }
    return lines;
}

class SiteRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", sitetest::kEpoch, 1);
        WriteFile("tree.ged", kTree);
        WriteFile("tom.jpg", "\xFF\xD8\xFF\xE0 Tom on his bicycle");
        WriteFile("sam.jpg", "\xFF\xD8\xFF\xE0 Sam at the mill");
    }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
    static int16_t Run(char priv) {
        testsupport::UseRunSettings("tree.ged");
        notes = photos = subdirs = 'Y';
        privacy = priv;
        return CreateKinloom();
    }
    // The private run after `record` (and `pictures` as kinloom.pic) replaced
    // the public site's own: checked against what the record said.
    static void PrivateRunOver(const Snapshot &published, const std::string &record,
                               const std::string *pictures) {
        Restore(published);
        WriteFile("html/mine.htm", "the user's own page\n");
        WriteFile(strSiteRecordFile, record);
        if (pictures) WriteFile(strPictureRecord, *pictures);
        // A page the damaged record no longer names is the user's now: it stays
        // as it is, and the run ends with 6 for it, having built the rest.
        int16_t rc = Run('Y');
        ASSERT_TRUE(rc == RC_OK || rc == RC_OUTPUT_NOT_CREATED) << rc;
        std::vector<std::string> log = testsupport::ReadLines(strLogFile);
        auto start = std::find(log.rbegin(), log.rend(), ">CreateKinloom").base();
        for (auto line = start; line != log.end(); ++line)
            if (line->rfind("Unable to write", 0) == 0) {
                EXPECT_NE(line->find("a file of the user's own is in its place"), std::string::npos)
                    << *line;
                std::string path = line->substr(16, line->find(':') - 16);
                EXPECT_EQ(ReadFile(path), published.files.at(path.substr(5))) << path;
            }
        EXPECT_EQ(rc != RC_OK, SiteFilesRefused() > 0);
        EXPECT_EQ(ReadFile("html/mine.htm"), "the user's own page\n");
        std::map<std::string, std::vector<std::string>> old = WholeLines(record);
        // kinloom.pic's whole lines name copies of Kinloom's too.
        std::set<std::string> pictureLines;
        if (pictures) {
            for (const std::string &line : testsupport::SplitLines(*pictures)) {
                size_t name = line.find(" pho ");
                if (name != std::string::npos) pictureLines.insert("pho/" + line.substr(name + 5));
            }
        }
        Snapshot after = Take();
        std::set<std::string> gone;
        for (const auto &[path, text] : published.files)
            if (!after.files.count(path)) gone.insert(path);
        for (const std::string &path : gone) {
            SCOPED_TRACE(path);
            auto it = old.find(path);
            bool fKinloom = it != old.end() && (it->second.size() == 5 ? it->second[4] == "kinloom"
                                                                       : it->second[3] == "0");
            EXPECT_TRUE(fKinloom || pictureLines.count(path)) << "deleted, but not recorded";
        }
        // The changes against the record the run had, of the files that are
        // Kinloom's now (a file of the user's is never listed), and those it deleted.
        std::map<std::string, std::vector<std::string>> now =
            WholeLines(ReadFile(strSiteRecordFile));
        std::set<std::string> added, deleted, changed;
        for (const auto &[path, text] : after.files) {
            auto it = old.find(path);
            if (!now.count(path) || now[path][4] != "kinloom") continue;
            if (it == old.end())
                added.insert(path);
            else if (it->second[1] != testsupport::RecordHash(text))
                changed.insert(path);
        }
        for (const auto &[path, f] : old)
            if (!after.files.count(path)) deleted.insert(path);
        std::set<std::string> listed[3];
        for (const std::string &line : testsupport::ReadLines(strSiteChangesFile))
            listed[line[0] == 'A' ? 0 : line[0] == 'D' ? 1 : 2].insert(line.substr(2));
        EXPECT_EQ(listed[0], added);
        EXPECT_EQ(listed[1], deleted);
        EXPECT_EQ(listed[2], changed);
        // The new record names every file as it is, once.
        EXPECT_EQ(now.size(), after.files.size());
        for (const auto &[path, text] : after.files) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(now.count(path));
            EXPECT_EQ(now[path][1], testsupport::RecordHash(text));
            EXPECT_EQ(now[path][4], path == "mine.htm" ? "user" : now[path][4]);
        }
        EXPECT_FALSE(testsupport::FileExists(strPictureRecord));
    }
    testsupport::ScratchDir scratch;
};

TEST_F(SiteRecordTest, ARecordCutAtAnyLengthOrShuffledDeletesOnlyWhatItNames) {
    ASSERT_EQ(Run('N'), RC_OK);
    Snapshot published = Take();
    ASSERT_TRUE(published.files.count("pho/tom.jpg"));
    ASSERT_TRUE(published.files.count("nti/nti00001.htm"));
    std::string record = ReadFile(strSiteRecordFile);
    ASSERT_GT(record.size(), 200u);
    for (size_t n = 0; n <= record.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        PrivateRunOver(published, record.substr(0, n), nullptr);
        if (HasFailure()) return;
    }
    // The whole record, shuffled: the same site as in its order, Tom's picture gone.
    std::vector<std::string> lines = testsupport::SplitLines(record);
    std::mt19937 random(35);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("shuffled " + std::to_string(round));
        std::shuffle(lines.begin(), lines.end(), random);
        std::string shuffled;
        for (const std::string &l : lines) shuffled += l + "\n";
        PrivateRunOver(published, shuffled, nullptr);
        EXPECT_FALSE(testsupport::FileExists("html/pho/tom.jpg"));
        EXPECT_FALSE(testsupport::FileExists("html/nti/nti00001.htm"));
    }
}

// An older version's site: its record without owners, in which the copies are
// files it found (a time, not 0), and kinloom.pic naming those copies.
TEST_F(SiteRecordTest, AnOlderKinloomPicCutAtAnyLengthOrShuffledDeletesOnlyWhatItNames) {
    ASSERT_EQ(Run('N'), RC_OK);
    Snapshot published = Take();
    std::string older, pictures;
    for (const std::string &line : testsupport::ReadLines(strSiteRecordFile)) {
        std::vector<std::string> f = Split(line);
        ASSERT_EQ(f.size(), 5u);
        bool fCopy = f[0].rfind("pho/", 0) == 0 && f[0].find(".htm") == std::string::npos;
        struct stat st;
        ASSERT_EQ(stat(("html/" + f[0]).c_str(), &st), 0);
        std::string time =
            std::to_string((long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
        older += f[0] + "\t" + f[1] + "\t" + f[2] + "\t" + (fCopy ? time : "0") + "\n";
        if (fCopy)
            pictures += std::to_string((long long)st.st_size) + " " +
                        std::to_string((long long)st.st_mtim.tv_sec) + " " +
                        std::to_string((long long)st.st_mtim.tv_nsec) + " pho " + f[0].substr(4) +
                        "\n";
    }
    ASSERT_NE(pictures.find("pho tom.jpg\n"), std::string::npos);
    for (size_t n = 0; n <= pictures.size(); ++n) {
        SCOPED_TRACE("kinloom.pic cut at " + std::to_string(n));
        std::string cut = pictures.substr(0, n);
        PrivateRunOver(published, older, &cut);
        if (HasFailure()) return;
        // Tom's copy goes exactly when its whole line is there; Sam's copy, whose
        // line is whole, is Kinloom's and stays so.
        bool fNamed = cut.find("pho tom.jpg\n") != std::string::npos ||
                      (cut.size() >= 11 && cut.compare(cut.size() - 11, 11, "pho tom.jpg") == 0);
        EXPECT_EQ(testsupport::FileExists("html/pho/tom.jpg"), !fNamed);
        bool fSam = cut.find("pho sam.jpg\n") != std::string::npos ||
                    (cut.size() >= 11 && cut.compare(cut.size() - 11, 11, "pho sam.jpg") == 0);
        EXPECT_EQ(lUncopiedPhotoFiles, fSam ? 0 : 1);
        for (const std::string &line : testsupport::ReadLines(strSiteRecordFile))
            if (line.rfind("pho/sam.jpg\t", 0) == 0) {
                EXPECT_EQ(line.substr(line.rfind('\t') + 1), fSam ? "kinloom" : "user");
            }
    }
    std::vector<std::string> lines = testsupport::SplitLines(pictures);
    std::mt19937 random(38);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("shuffled " + std::to_string(round));
        std::shuffle(lines.begin(), lines.end(), random);
        std::string shuffled;
        for (const std::string &l : lines) shuffled += l + "\n";
        PrivateRunOver(published, older, &shuffled);
        EXPECT_FALSE(testsupport::FileExists("html/pho/tom.jpg"));
    }
}

} // namespace
