// Sorting lines on disk: in one piece, in runs merged once, and in so many runs
// that they are merged in two rounds, with lines longer than the memory; the
// result is std::sort's, and no run file is left behind.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "common/common.h"
#include "testsupport/testsupport.h"

TEST(LineSort, MatchesAnInMemorySortForEveryNumberOfRuns) {
    testsupport::ScratchDir dir;
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::string text;
    for (int k = 0; k < 5000; ++k) {
        // Every thousandth line is longer than the smallest memory: a run of its own.
        size_t length = k % 1000 == 500 ? 3000 : random() % 40;
        std::string line = "fam/" + std::to_string(random() % 100000) + "\tx" +
                           std::string(length, 'a' + (char)(k % 26)) + "\n";
        lines.push_back(line);
        text += line;
    }
    testsupport::WriteFile("in.txt", text + "last without a newline");
    lines.push_back("last without a newline\n");
    std::sort(lines.begin(), lines.end());
    std::string want;
    for (const std::string &l : lines) want += l;
    // 1 MB holds it all; 64 KB makes a few runs; 1 KB makes hundreds, merged twice.
    for (size_t memory : {size_t(1) << 20, size_t(64) << 10, size_t(1) << 10}) {
        SCOPED_TRACE(memory);
        ASSERT_TRUE(SortLinesOnDisk("in.txt", "out.txt", memory));
        EXPECT_EQ(testsupport::ReadFile("out.txt"), want);
        size_t files = 0;
        for (const auto &e : std::filesystem::directory_iterator(".")) files += e.is_regular_file();
        EXPECT_EQ(files, 2u); // in.txt and out.txt only
    }
    EXPECT_FALSE(SortLinesOnDisk("missing.txt", "out2.txt", 1024));
}
