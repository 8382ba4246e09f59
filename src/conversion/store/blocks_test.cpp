// The block cache beneath the work files: a store many times larger than the
// cache reads back what was written, by number and by record number, after writes
// that were evicted, rewritten and moved; the files hold exactly the written bytes
// once flushed; a block that cannot be written when it leaves the cache is noted.
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "conversion/store/store_internal.h"
#include "testsupport/testsupport.h"

namespace {

// More records than the cache holds: 20,000 x 633 bytes is six times its size.
constexpr int32_t kMany = 20000;

std::string NameOf(int32_t no) {
    return "Person " + std::to_string(no) + " /Family" + std::to_string(no % 97) + "/";
}

individual Person(int32_t no) {
    individual r{};
    r.indvno = no;
    TextCopy(r.name, NameOf(no).c_str());
    TextCopy(r.birthdate, std::to_string(1800 + no % 200).c_str());
    for (int s = 0; s < kSlots; ++s) r.fams[s] = no * 100 + s; // fills the record to its end
    return r;
}

// Numbers are handed out in a scrambled order so that slots are written all over
// the index file, as the name sort does.
int32_t NumberAt(int32_t recno) {
    return (int32_t)(((int64_t)recno * 7919) % kMany) + 1;
}

class Blocks : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    void SetUp() override {
        ResetKinloomState();
        ASSERT_EQ(OpenKinloomFiles(), RC_OK);
    }
    void TearDown() override { CloseKinloomFiles(); }

    void WriteMany() {
        for (int32_t r = 1; r <= kMany; ++r) {
            individual p = Person(NumberAt(r));
            WriteIndividualRecord(p.indvno, r, &p);
        }
    }
    void ExpectMany(const char *when) {
        SCOPED_TRACE(when);
        for (int32_t r = 1; r <= kMany; ++r) {
            int32_t no = NumberAt(r);
            ASSERT_EQ(readindvrec(r), no) << "record " << r;
            individual got;
            readindv(no, &got);
            ASSERT_EQ(got.indvno, no);
            ASSERT_EQ(NameOf(no), got.name);
            ASSERT_EQ(got.fams[kSlots - 1], no * 100 + kSlots - 1);
        }
        EXPECT_EQ(readindvrec(kMany + 1), 0); // the file ends after the last record
    }
};

TEST_F(Blocks, AStoreLargerThanTheCacheReadsBackWhatWasWritten) {
    WriteMany();
    ExpectMany("after writing");
    // Exchange neighbours from both ends, as the sort does, then read everything again.
    for (int32_t i = 1, j = kMany; i < j; i += 3, j -= 5) {
        individual a, b;
        readindvdat(i, &a);
        readindvdat(j, &b);
        WriteIndividualRecord(a.indvno, j, &a);
        WriteIndividualRecord(b.indvno, i, &b);
    }
    for (int32_t i = 1, j = kMany; i < j; i += 3, j -= 5) { // and back again
        individual a, b;
        readindvdat(i, &a);
        readindvdat(j, &b);
        WriteIndividualRecord(a.indvno, j, &a);
        WriteIndividualRecord(b.indvno, i, &b);
    }
    ExpectMany("after the exchanges");
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

TEST_F(Blocks, FlushedFilesHoldExactlyTheWrittenBytes) {
    WriteMany();
    individual far = Person(kMany * 3);
    WriteIndividualRecord(far.indvno, kMany + 1, &far); // a slot well past the others
    FlushWorkFiles();

    struct stat st;
    ASSERT_EQ(stat("indv.dat", &st), 0);
    EXPECT_EQ((int64_t)st.st_size, (int64_t)(kMany + 1) * kIndividualSize);
    ASSERT_EQ(stat("indv.idx", &st), 0);
    EXPECT_EQ((int64_t)st.st_size, (int64_t)kMany * 3 * 4 + 4) << "no block beyond the last slot";

    // What the file holds, read past the cache, is what the codec makes of each record.
    int fd = open("indv.dat", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> want(kIndividualSize), got(kIndividualSize);
    for (int32_t r : {1, 2, 6, 7, 13, kMany / 2, kMany, kMany + 1}) {
        SCOPED_TRACE(r);
        individual p = r == kMany + 1 ? far : Person(NumberAt(r));
        EncodeIndividual(&p, want.data());
        ASSERT_EQ(pread(fd, got.data(), got.size(), (off_t)(r - 1) * kIndividualSize),
                  (ssize_t)got.size());
        EXPECT_EQ(memcmp(want.data(), got.data(), got.size()), 0);
    }
    close(fd);
    // A slot between the written ones is still a hole that reads as 0.
    EXPECT_EQ(indvno(kMany * 2), 0);
    EXPECT_EQ(indvno(kMany * 3), kMany * 3);
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

// The file under the cache is replaced by a read-only one of the same descriptor
// number: the written blocks can no longer reach it, and asking for failures says so.
TEST_F(Blocks, ABlockThatCannotBeWrittenIsNotedForItsFile) {
    individual p = Person(5);
    WriteIndividualRecord(5, 1, &p);
    ASSERT_STREQ(indvname(5), NameOf(5).c_str()); // served from the cache
    int ro = open("indv.dat", O_RDONLY);
    ASSERT_GE(ro, 0);
    int saved = dup(fpindv);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(dup2(ro, fpindv), fpindv);
    close(ro);
    EXPECT_STREQ(WorkFileFailure(), "indv.dat");
    dup2(saved, fpindv);
    close(saved);
    ClearWorkFileFailure();
}

// A second run opens new files, perhaps under the same descriptor numbers: nothing
// the cache held for the first run, written or read, is served or written again.
TEST_F(Blocks, ANewRunStartsWithAnEmptyCache) {
    WriteMany();
    EXPECT_EQ(indvno(NumberAt(1)), NumberAt(1));
    CloseKinloomFiles();
    ASSERT_EQ(OpenKinloomFiles(), RC_OK);
    EXPECT_EQ(readindvrec(1), 0);
    individual got;
    readindv(NumberAt(1), &got);
    EXPECT_EQ(got.indvno, 0);
    FlushWorkFiles();
    struct stat st;
    ASSERT_EQ(stat("indv.dat", &st), 0);
    EXPECT_EQ(st.st_size, 0) << "blocks of the first run written into the second";
    EXPECT_EQ(WorkFileFailure(), nullptr);
}

} // namespace
