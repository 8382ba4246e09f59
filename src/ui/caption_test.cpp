// While Create Page runs, the main dialog's caption names the stage and how far
// it is ("Kinloom - Reading 45%"); afterwards it is "Kinloom" again, whatever
// the outcome.
#include "ui/ui_testing.h"

namespace {

using CaptionProgress = UiTest;

// Create Page's stand-in: reports progress as the stages do and keeps each
// caption shown.
std::vector<std::string> aCaptions;
int16_t iResult;
void Keep() {
    char caption[128];
    GetWindowText(hQryDlgBox, caption, sizeof caption);
    aCaptions.push_back(caption);
}
int16_t ReportingRun() {
    ReportProgress("Reading", 4096, 0L); // the whole is not known yet
    Keep();
    ReportProgress("Reading", 45, 100L);
    Keep();
    ReportProgress("Family pages", 7, 7L);
    Keep();
    ReportProgress("Sorting names", 256);
    Keep();
    return iResult;
}

TEST_F(CaptionProgress, ShowsStageAndPercentAndIsRestoredAfterwards) {
    Start();
    char caption[64];
    GetWindowText(hDlg, caption, sizeof caption);
    ASSERT_STREQ(caption, "Kinloom");
    pfnCreatePage = ReportingRun;
    for (int16_t rc : {RC_OK, RC_INVALID_GEDCOM}) {
        SCOPED_TRACE(rc);
        aCaptions.clear();
        iResult = rc;
        Press(IDC_CREATE);
        EXPECT_EQ(aCaptions, (std::vector<std::string>{"Kinloom - Reading", "Kinloom - Reading 45%",
                                                       "Kinloom - Family pages 100%",
                                                       "Kinloom - Sorting names"}));
        GetWindowText(hDlg, caption, sizeof caption);
        EXPECT_STREQ(caption, "Kinloom");
        EXPECT_EQ(pfnProgress, nullptr) << "no caption updates outside a run";
    }
}

// A real run of a small tree: every caption it shows, in order, from the
// reader's to the last builder's, and "Kinloom" again at the end.
std::vector<std::string> aRunCaptions;
ProgressFn pfnDialogProgress;
void KeepEachCaption(const char *stage, long done, int percent) {
    pfnDialogProgress(stage, done, percent);
    char caption[128];
    GetWindowText(hQryDlgBox, caption, sizeof caption);
    if (aRunCaptions.empty() || aRunCaptions.back() != caption) aRunCaptions.push_back(caption);
}

TEST_F(CaptionProgress, RealRunShowsEachStage) {
    WriteSmallWorkingFolder();
    Start();
    aRunCaptions.clear();
    pfnCreatePage = [] {
        pfnDialogProgress = pfnProgress;
        pfnProgress = KeepEachCaption;
        return CreateKinloom();
    };
    Press(IDC_CREATE);
    EXPECT_EQ(headless::Boxes().back().text.rfind(
                  "           Finished\n4 files written, 0 unchanged, 0 deleted.\n\n", 0),
              0u);
    EXPECT_EQ(aRunCaptions, (std::vector<std::string>{
                                "Kinloom - Reading 100%", "Kinloom - Family pages 100%",
                                "Kinloom - Individual note pages", "Kinloom - Family note pages"}));
    char caption[64];
    GetWindowText(hDlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kinloom");
}

TEST(WindowText, CutToTheBufferAndEmptyForNoWindow) {
    headless::Reset();
    char buf[4] = "xyz";
    EXPECT_EQ(GetWindowText(nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(SetWindowText(nullptr, "a"));
}

} // namespace
