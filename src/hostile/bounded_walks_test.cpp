// Trees whose links claim more than a tree can hold: 25 children who are also
// spouses of their parents' family, a family that is its own grandparent. Every
// chart shows each family (and the pedigree each ancestor) once, with a link
// where it comes again, so a 2 KB file stays a small site built in little
// memory (before, the descendant chart took 1.5 GB and ended "Out of memory").
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The peak memory a run may take; the benchmark holds a million people in 6 MB.
// The sanitizers' shadow memory comes on top.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakKb = 256 * 1024;
#else
constexpr long kPeakKb = 32 * 1024;
#endif

using Outcome = testsupport::MeasuredRun;

// The real program in the scratch folder, its own peak memory from wait4.
Outcome Batch(const std::vector<std::string> &sets) {
    return testsupport::RunBatchOnTree(sets);
}

// Adam and Eve's family F1 with 25 children, each of whom also names F1 as a
// family of their own.
std::string FanOutTree() {
    std::string g = "0 HEAD\n1 CHAR ASCII\n"
                    "0 @I1@ INDI\n1 NAME Adam /Fan/\n1 SEX M\n1 FAMS @F1@\n"
                    "0 @I2@ INDI\n1 NAME Eve /Fan/\n1 SEX F\n1 FAMS @F1@\n";
    for (int k = 3; k < 28; ++k)
        g += "0 @I" + std::to_string(k) + "@ INDI\n1 NAME C" + std::to_string(k) +
             " /Fan/\n1 FAMC @F1@\n1 FAMS @F1@\n";
    g += "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
    for (int k = 3; k < 28; ++k) g += "1 CHIL @I" + std::to_string(k) + "@\n";
    return g + "0 TRLR\n";
}

size_t Count(const std::string &s, const std::string &what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

TEST(BoundedWalks, AFamilyClaimedByItsOwnChildrenIsShownOncePerChart) {
    ASSERT_LT(FanOutTree().size(), 2200u);
    for (const char *frame : {"N", "Y"}) {
        SCOPED_TRACE(std::string("MODERN=") + frame);
        testsupport::ScratchDir dir;
        WriteFile("tree.ged", FanOutTree());
        Outcome r = Batch(
            {"DESCENDANTS=Y", "CHARTDEPTH=10", "PEDIGREEALL=Y", std::string("MODERN=") + frame});
        EXPECT_EQ(r.status, 0) << ReadFile("batch.out");
        EXPECT_LT(r.peakKb, kPeakKb);
        // A modern site writes its charts in the modern frame, in folders of 1,000.
        bool fModern = frame[0] == 'Y';
        auto chartOf = [&](int n) {
            return ReadFile(fModern ? "html/des/000/des00000" + std::to_string(n) + ".htm"
                                    : "html/des0000" + std::to_string(n) + ".htm");
        };
        std::string chart = chartOf(1);
        ASSERT_FALSE(chart.empty());
        EXPECT_LT(chart.size(), 16u * 1024) << "one entry per child, one repeat each";
        // Adam's family once with its 25 children, and each child's claim of it
        // a link back to it.
        std::string repeat =
            fModern ? "<a href=\"#f1\">(see above)</a>" : "<A HREF=\"#f1\">(see above)</A>";
        EXPECT_EQ(Count(chart, fModern ? "C3 Fan</a>" : "C3 Fan</A>"), 1u);
        EXPECT_EQ(Count(chart, fModern ? "<a id=\"f1\"></a>" : "<A NAME=\"f1\"></A>"), 1u);
        EXPECT_EQ(Count(chart, repeat), 25u);
        std::string child = chartOf(3);
        EXPECT_EQ(Count(child, repeat), 25u)
            << "C3's chart: F1 below C3, then each child's claim, C3's own too";
    }
}

} // namespace
