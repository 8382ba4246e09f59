// The pedigree list: which individual numbers the setting names, and the answer
// of fInPedigreeList with its cache of the list read last.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conversion/site/site.h"

namespace {

using Numbers = std::vector<int32_t>;

// Returns just the numbers found. The buffer holds 64, so max must not go above that.
Numbers Read(const std::string &list, int16_t max = 50) {
    int32_t out[64] = {};
    int16_t n = ReadPedigreeList(list.c_str(), out, max);
    return Numbers(out, out + n);
}

// Reading ends at the first value that is not positive: "0,5" gives nothing, and the x in
// "1,2,x,4" reads as 0, so 4 is never reached. Text after a number is skipped up to the next
// comma, which is why "4x ,9" still gives 4 and 9. A value beyond 32 bits also reads as 0 and ends
// the list.
TEST(PedigreeList, ReadingTheList) {
    struct Case {
        const char *list;
        Numbers want;
    } cases[] = {
        {"3, 7", {3, 7}},
        {"0,5", {}},
        {"1,2,x,4", {1, 2}},
        {"", {}},
        {"5", {5}},
        {" 12 , 4x ,9", {12, 4, 9}},
        {"+5,-2,6", {5}},
        {"1,,2", {1}},
        {"4,4", {4, 4}},
        {"99999999999,3", {}},
        {"2147483647", {2147483647}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Read(c.list), c.want);
    }
}

TEST(PedigreeList, LongerListIsCutAtItsTable) {
    std::string list;
    Numbers first50;
    for (int k = 1; k <= 60; ++k) {
        list += (k > 1 ? "," : "") + std::to_string(k);
        if (k <= 50) first50.push_back(k);
    }
    EXPECT_EQ(Read(list), first50);
    EXPECT_EQ(Read(list, 3), (Numbers{1, 2, 3}));
}

// The settings are globals, so each test starts again from the defaults.
class PedigreeListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetKinloomState();
        AssignDefaultSettings();
    }
    Numbers Charted(int32_t from, int32_t to) {
        Numbers out;
        for (int32_t n = from; n <= to; ++n)
            if (fInPedigreeList(n)) out.push_back(n);
        return out;
    }
};

// The range starts below zero to show that 0 and negatives are not matched. "4,4" gives one 4
// because each number is asked about once.
TEST_F(PedigreeListTest, AnswersForTheListedNumbersOnly) {
    struct Case {
        const char *list;
        char all;
        Numbers want; // among -2..60
    } cases[] = {
        {"3, 7", 'N', {3, 7}}, {"0,5", 'N', {}},  {"1,2,x,4", 'N', {1, 2}},
        {"", 'N', {}},         {"4,4", 'N', {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        TextCopy(pedigreelist, c.list);
        pedigreeall = c.all;
        EXPECT_EQ(Charted(-2, 60), c.want);
    }
}

// The 'Y' settles the answer before the list is searched, so even -1 and 0 get 1.
TEST_F(PedigreeListTest, PedigreeAllAnswersForEveryNumber) {
    pedigreeall = 'Y';
    for (const char *list : {"", "3, 7", "0"}) {
        SCOPED_TRACE(list);
        TextCopy(pedigreelist, list);
        for (int32_t n : {-1, 0, 1, 3, 8, 2147483647}) EXPECT_EQ(fInPedigreeList(n), 1) << n;
    }
}

// The cache is keyed on the list's text, so each new text, the empty one included, must replace
// the old numbers.
TEST_F(PedigreeListTest, ChangedListIsReadAgain) {
    TextCopy(pedigreelist, "3");
    EXPECT_EQ(fInPedigreeList(3), 1);
    TextCopy(pedigreelist, "4");
    EXPECT_EQ(fInPedigreeList(3), 0);
    EXPECT_EQ(fInPedigreeList(4), 1);
    TextCopy(pedigreelist, "");
    EXPECT_EQ(fInPedigreeList(4), 0);
    // A full field names at most 50 numbers: all are kept.
    std::string list;
    // Fifty digits and 49 commas make 99 characters. The last digit becomes 8, so finding 8 proves
    // the fiftieth number was kept.
    for (int k = 0; k < 50; ++k) list += k ? ",9" : "9";
    list.back() = '8';
    ASSERT_EQ(list.size(), 99u);
    TextCopy(pedigreelist, list.c_str());
    EXPECT_EQ(fInPedigreeList(8), 1);
    EXPECT_EQ(fInPedigreeList(9), 1);
}

} // namespace
