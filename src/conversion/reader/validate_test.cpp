// ValidateGedcom on stored fixtures: every dangling family-individual link is
// logged in record order, and the run stops with 5.
#include "conversion/reader/reader_testing.h"

using readertest::ReaderTest;

namespace {

using Lines = std::vector<std::string>;

TEST_F(ReaderTest, ValidationLogsEveryDanglingLink) {
    struct Case {
        const char *fixture;
        int16_t rc;
        Lines lines; // between ">IsValidGedcom" and "<IsValidGedcom"
    } cases[] = {
        {"validate_dangling_husband.ged",
         RC_INVALID_GEDCOM,
         {"INDV rec 99 from FAM rec 1 does not exist"}},
        {"validate_undefined_family.ged",
         RC_INVALID_GEDCOM,
         {"FAM rec 7 for INDV rec 1 does not exist", "FAM rec 7 for INDV rec 1 does not exist"}},
        {"validate_one_sided.ged", RC_OK, {}},
        // Records without digits get numbers above the highest kept one (pointers
        // count: @I7@, @F9@); their broken links are logged under those numbers.
        {"validate_zero_numbers.ged",
         RC_INVALID_GEDCOM,
         {"INDV rec 7 from FAM rec 10 does not exist", "FAM rec 9 for INDV rec 8 does not exist"}},
        {"validate_order.ged",
         RC_INVALID_GEDCOM,
         {"INDV rec 49 from FAM rec 2 does not exist", "INDV rec 50 from FAM rec 2 does not exist",
          "INDV rec 51 from FAM rec 2 does not exist", "INDV rec 52 from FAM rec 2 does not exist",
          "FAM rec 9 for INDV rec 1 does not exist", "FAM rec 8 for INDV rec 1 does not exist"}},
        {"empty.ged", RC_OK, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_EQ(ReadFixture(c.fixture), RC_OK);
        EXPECT_EQ(ValidateGedcom(), c.rc);
        Lines want = {">IsValidGedcom"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.push_back("<IsValidGedcom");
        EXPECT_EQ(LogFrom(">IsValidGedcom"), want);
    }
}

TEST_F(ReaderTest, ValidationChangesNothingInTheStore) {
    ASSERT_EQ(ReadFixture("validate_order.ged"), RC_OK);
    std::vector<std::string> before = WorkFileContents();
    EXPECT_EQ(ValidateGedcom(), RC_INVALID_GEDCOM);
    EXPECT_EQ(WorkFileContents(), before);
}

TEST_F(ReaderTest, RunStopsWithResult5BeforeAnyPage) {
    testsupport::WriteFile("input.ged", readertest::Fixture("validate_dangling_husband.ged"));
    EXPECT_EQ(CreateKinloom(), RC_INVALID_GEDCOM);
    Lines log = LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<CreateKinloom 5");
    EXPECT_TRUE(testsupport::ListFiles("html").empty());
    for (const char *f : readertest::kWorkFiles) EXPECT_FALSE(testsupport::FileExists(f)) << f;
}

} // namespace
