// Source numbering: citations by text and source records share one number space.
// The reader's numbering is checked against a plain model that compares every
// citation with every number, as the numbering is defined.
#include <map>
#include <random>
#include <set>

#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

// Source numbers as defined: a citation takes the last number from 1 to the
// count whose text equals it (a number never written holds the empty text),
// else the next number; a source record takes the next count, under its own number,
// and a second record of that number is not read.
struct SourceModel {
    std::map<int32_t, std::string> slots;
    std::set<int32_t> records;
    int32_t count = 0;

    std::string TextOf(int32_t n) const {
        auto it = slots.find(n);
        return it == slots.end() ? "" : it->second;
    }
    int32_t Cite(const std::string &text) {
        int32_t found = 0;
        for (int32_t n = 1; n <= count; ++n)
            if (TextOf(n) == text) found = n;
        if (found) return found;
        slots[++count] = text;
        return count;
    }
    void Record(int32_t n, const std::string &title) {
        if (!records.insert(n).second) return;
        ++count;
        slots[n] = title;
    }
};

TEST_F(ReaderTest, NumberingMatchesComparingWithEverySource) {
    const std::vector<std::string> texts = {"",      "Census 1881",  "Parish register",
                                            "Bible", "Town records", "Letter",
                                            "Diary", "census 1881",  "Parish register "};
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        SourceModel model;
        std::map<int32_t, int32_t> want; // individual -> source number
        std::string gedcom = "0 HEAD\n";
        for (int32_t k = 1; k <= 600; ++k) {
            const std::string &text = texts[rng() % texts.size()];
            if (rng() % 10 < 7) {
                gedcom += "0 @I" + std::to_string(k) + "@ INDI\n1 SOUR " + text + "\n";
                // "1 SOUR " with a trailing blank and nothing after has the empty value
                want[k] = model.Cite(text.empty() ? "" : text);
            } else {
                int32_t n = 1 + (int32_t)(rng() % 60);
                gedcom += "0 @S" + std::to_string(n) + "@ SOUR\n1 TITL " + text + "\n";
                model.Record(n, text);
            }
        }
        gedcom += "0 TRLR\n";
        ASSERT_EQ(Read(gedcom), RC_OK);
        EXPECT_EQ(lSourceCount, model.count);
        for (auto [k, n] : want) {
            SCOPED_TRACE(k);
            ASSERT_EQ(indvnsourceno(k), n);
        }
        for (int32_t n = 1; n <= std::max(model.count, 60); ++n) {
            SCOPED_TRACE(n);
            ASSERT_EQ(sourcename(n), model.TextOf(n));
        }
    }
}

TEST_F(ReaderTest, LaterSourceRecordTakesTheNumberOfAnInlineText) {
    ASSERT_EQ(Read("0 @I1@ INDI\n1 SOUR Parish register\n"
                   "0 @I2@ INDI\n1 SOUR Bible\n"
                   "0 @S2@ SOUR\n1 TITL Town records\n"
                   "0 @I3@ INDI\n1 SOUR Bible\n" // no longer under 2: a new source
                   "0 @I4@ INDI\n1 SOUR Town records\n" // the record's text is found
                   "0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(indvnsourceno(1), 1);
    EXPECT_EQ(indvnsourceno(2), 2);
    EXPECT_EQ(indvnsourceno(3), 4);
    EXPECT_EQ(indvnsourceno(4), 2);
    EXPECT_STREQ(sourcename(2), "Town records");
    EXPECT_STREQ(sourcename(4), "Bible");
    EXPECT_EQ(lSourceCount, 4);
}

TEST_F(ReaderTest, EmptyCitationFindsANumberNothingWasWrittenUnder) {
    // Two source records with high numbers leave numbers 1 and 2 empty; an empty
    // citation then matches number 2, the last of them, and nothing is stored.
    ASSERT_EQ(Read("0 @S100@ SOUR\n1 TITL Hundred\n0 @S200@ SOUR\n1 TITL Two hundred\n"
                   "0 @I1@ INDI\n1 SOUR\n0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(indvnsourceno(1), 2);
    EXPECT_EQ(lSourceCount, 2);
}

TEST_F(ReaderTest, TwentyThousandDistinctCitations) {
    std::string gedcom;
    for (int k = 1; k <= 20000; ++k) {
        std::string n = std::to_string(k);
        gedcom += "0 @I" + n + "@ INDI\n1 SOUR Register page " + n + "\n";
    }
    for (int k = 1; k <= 20000; k += 997) {
        std::string n = std::to_string(k);
        gedcom += "0 @I" + std::to_string(20000 + k) + "@ INDI\n1 SOUR Register page " + n + "\n";
    }
    gedcom += "0 TRLR\n";
    ASSERT_EQ(Read(gedcom), RC_OK);
    EXPECT_EQ(lSourceCount, 20000);
    for (int k = 1; k <= 20000; ++k) ASSERT_EQ(indvnsourceno(k), k) << k;
    for (int k = 1; k <= 20000; k += 997) EXPECT_EQ(indvnsourceno(20000 + k), k);
    EXPECT_STREQ(sourcename(12345), "Register page 12345");
}

TEST_F(ReaderTest, AddsourceStartsAfreshWithAFreshStore) {
    ASSERT_EQ(Read("0 @I1@ INDI\n1 SOUR Bible\n0 TRLR\n"), RC_OK);
    CloseKinloomFiles();
    ASSERT_EQ(OpenKinloomFiles(), 0);
    lSourceCount = 0;
    EXPECT_EQ(addsource("Letter"), 1);
    EXPECT_EQ(addsource("Bible"), 2);
    EXPECT_EQ(addsource("Letter"), 1);
    EXPECT_STREQ(sourcename(2), "Bible");
}

} // namespace
