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
        EXPECT_EQ(RunStage(ValidateGedcom), c.rc);
        Lines want = {">IsValidGedcom"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.push_back("<IsValidGedcom");
        EXPECT_EQ(LogFrom(">IsValidGedcom"), want);
    }
}

// With DROPLINKS each broken link is logged as without it, then taken out of its
// record; the good links keep their order from the front, and the run goes on.
TEST_F(ReaderTest, DropLinksTakesEveryBrokenLinkOutAndGoesOn) {
    struct Case {
        const char *fixture;
        Lines lines; // between ">IsValidGedcom" and "<IsValidGedcom"
    } cases[] = {
        {"validate_dangling_husband.ged",
         {"INDV rec 99 from FAM rec 1 does not exist", "Broken links removed=1"}},
        {"validate_undefined_family.ged",
         {"FAM rec 7 for INDV rec 1 does not exist", "FAM rec 7 for INDV rec 1 does not exist",
          "Broken links removed=2"}},
        {"validate_one_sided.ged", {}},
        {"validate_order.ged",
         {"INDV rec 49 from FAM rec 2 does not exist", "INDV rec 50 from FAM rec 2 does not exist",
          "INDV rec 51 from FAM rec 2 does not exist", "INDV rec 52 from FAM rec 2 does not exist",
          "FAM rec 9 for INDV rec 1 does not exist", "FAM rec 8 for INDV rec 1 does not exist",
          "Broken links removed=6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        droplinks = 'Y';
        ASSERT_EQ(ReadFixture(c.fixture), RC_OK);
        EXPECT_EQ(RunStage(ValidateGedcom), RC_OK);
        Lines want = {">IsValidGedcom"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.push_back("<IsValidGedcom");
        EXPECT_EQ(LogFrom(">IsValidGedcom"), want);
        // Nothing broken is left, for the accessors and for the records on disk.
        droplinks = 'N';
        EXPECT_EQ(RunStage(ValidateGedcom), RC_OK);
        EXPECT_EQ(BrokenLinkCount(), 0);
    }
}

TEST_F(ReaderTest, DropLinksKeepsTheGoodLinksInOrder) {
    droplinks = 'Y';
    ASSERT_EQ(Read("0 @I1@ INDI\n1 FAMS @F8@\n1 FAMS @F2@\n1 FAMC @F9@\n1 FAMC @F3@\n"
                   "0 @I2@ INDI\n0 @I3@ INDI\n"
                   "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I50@\n1 CHIL @I51@\n1 CHIL @I2@\n"
                   "1 CHIL @I52@\n1 CHIL @I3@\n0 @F3@ FAM\n1 CHIL @I1@\n0 TRLR\n"),
              RC_OK);
    EXPECT_EQ(famhusb(2), 1); // read before the repair: the cache must not keep the old record
    EXPECT_EQ(famwife(2), 50);
    EXPECT_EQ(RunStage(ValidateGedcom), RC_OK);
    EXPECT_EQ(BrokenLinkCount(), 5);
    EXPECT_EQ(famhusb(2), 1);
    EXPECT_EQ(famwife(2), 0);
    std::vector<int32_t> children, fams, famc;
    for (int16_t j = 0; j < 4; ++j) children.push_back(famchild(2, j));
    for (int16_t j = 0; j < 2; ++j) fams.push_back(indvfams(1, j));
    for (int16_t j = 0; j < 2; ++j) famc.push_back(indvfamc(1, j));
    EXPECT_EQ(children, (std::vector<int32_t>{2, 3, 0, 0}));
    EXPECT_EQ(fams, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(famc, (std::vector<int32_t>{3, 0}));
    family stored;
    readfam(2, &stored);
    EXPECT_EQ(stored.child[0], 2);
    EXPECT_EQ(readfamrec(1), 2); // the records keep their places
    EXPECT_EQ(readindvrec(1), 1);
}

TEST_F(ReaderTest, ValidationChangesNothingInTheStore) {
    ASSERT_EQ(ReadFixture("validate_order.ged"), RC_OK);
    std::vector<std::string> before = WorkFileContents();
    EXPECT_EQ(RunStage(ValidateGedcom), RC_INVALID_GEDCOM);
    EXPECT_EQ(WorkFileContents(), before);
}

TEST_F(ReaderTest, RunStopsWithResult5BeforeAnyPage) {
    testsupport::WriteFile("input.ged", readertest::Fixture("validate_dangling_husband.ged"));
    EXPECT_EQ(CreateKinloom(), RC_INVALID_GEDCOM);
    Lines log = LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<CreateKinloom 5");
    EXPECT_TRUE(testsupport::ListFiles("html").empty());
    for (const char *f : aWorkFileNames) EXPECT_FALSE(testsupport::FileExists(f)) << f;
}

} // namespace
