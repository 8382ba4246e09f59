// The whole program on the headless backend, through WINMAIN and its message loop:
// every way of ending it saves the settings (typed fields only through Quit and
// File Exit), the session end, an unwritable kinloom.cfg, a failed start-up, and
// the hidden main window that the dialog follows.
#include <csignal>
#include <sys/stat.h>

#include "ui/ui_testing.h"

namespace {

using Program = UiTest;

int RunProgram() {
    return WINMAIN(KinloomInstance(), nullptr, "", SW_SHOWNORMAL);
}

// Before the end: a colour typed but not applied, and an option switched off.
void TypeAndSwitch() {
    headless::AddStep([] {
        headless::Type(hQryDlgBox, IDC_TEXTC, "ABCDEF");
        headless::Click(hQryDlgBox, IDC_NOTES);
    });
}

TEST_F(Program, EveryWayOfEndingSavesTheSettings) {
    struct Way {
        const char *what;
        std::function<void()> end;
        const char *textc; // the typed colour counts only where the fields are read
    } ways[] = {
        {"Quit", [] { headless::Click(hQryDlgBox, IDC_QUIT); }, "ABCDEF"},
        {"File Exit", [] { PostMessage(hQryDlgBox, WM_COMMAND, IDM_EXIT, 0); }, "ABCDEF"},
        {"system menu Close", [] { headless::CloseBox(hQryDlgBox); }, "000000"},
        {"the dialog's WM_CLOSE", [] { PostMessage(hQryDlgBox, WM_CLOSE, 0, 0); }, "000000"},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        headless::Reset();
        ResetKinloomState();
        ResetUiState();
        remove("kinloom.cfg");
        TypeAndSwitch();
        headless::AddStep(w.end);
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(Saved("TEXTC"), w.textc);
        EXPECT_EQ(Saved("NOTES"), "N");
        EXPECT_FALSE(IsWindow(hWndMain)) << "the main window was destroyed";
        EXPECT_TRUE(headless::Boxes().empty());
    }
}

TEST_F(Program, TheDialogsOwnCloseReleasesItsTemplate) {
    headless::AddStep([] {
        EXPECT_TRUE(hdlgr);
        PostMessage(hQryDlgBox, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(hdlgr, nullptr);
    EXPECT_EQ(hQryDlgBox, nullptr);
}

TEST_F(Program, SessionEndSavesWithoutReadingTheFields) {
    for (int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM}) {
        SCOPED_TRACE(sig);
        headless::Reset();
        ResetKinloomState();
        ResetUiState();
        remove("kinloom.cfg");
        TypeAndSwitch();
        headless::AddStep([sig] { raise(sig); });
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(Saved("NOTES"), "N");
        EXPECT_EQ(Saved("TEXTC"), "000000");
        EXPECT_TRUE(IsWindow(hWndMain)) << "no WM_DESTROY when the session ends";
    }
}

TEST_F(Program, LabelTextsEditedAreSavedAtTheEnd) {
    headless::AddStep([] { PostMessage(hQryDlgBox, WM_COMMAND, IDM_EDITTEXT, 0); });
    headless::AddStep([] {
        headless::Type(ActiveModalDialog(), IDC_SHUSBAND, "Spouse");
        headless::Click(ActiveModalDialog(), IDC_EDITPAGE);
    });
    headless::AddStep([] {
        headless::Type(ActiveModalDialog(), IDC_FIRSTMORELABEL + 1, "Private");
        headless::Click(ActiveModalDialog(), IDC_EDITOK);
    });
    headless::AddStep([] { headless::Click(hQryDlgBox, IDC_QUIT); });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(Saved("SHUSBAND"), "Spouse");
    EXPECT_EQ(Saved("SLIVING"), "Private") << "a label of the second page";
}

TEST_F(Program, UnwritableSettingsFileIsReported) {
    ASSERT_EQ(mkdir("kinloom.cfg", 0755), 0); // a directory cannot be replaced by the file
    headless::AddStep([] { headless::Click(hQryDlgBox, IDC_QUIT); });
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_NE(LastBoxText().find("could not be saved"), std::string::npos);
    EXPECT_EQ(headless::Boxes()[0].type, 0x30u);

    // At the end of the session nobody could answer a box: it goes to standard error.
    headless::Reset();
    ResetKinloomState();
    ResetUiState();
    headless::AddStep([] { raise(SIGTERM); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(headless::Boxes().empty());
    EXPECT_NE(err.find("kinloom.cfg cannot be written"), std::string::npos) << err;
}

// A line break pasted into a field: Create Page refuses the run (result 10) and
// Quit saves nothing, so kinloom.cfg never gains the lines after it.
TEST_F(Program, AControlCharacterTypedIntoAFieldIsRefusedAndNeverSaved) {
    WriteSmallWorkingFolder();
    const std::string before = testsupport::ReadFile("kinloom.cfg");
    headless::AddStep([] {
        headless::Type(hQryDlgBox, IDC_HOME, "https://smith.example/\r\nPRIVACY=N");
        headless::Click(hQryDlgBox, IDC_CREATE);
    });
    headless::AddStep([] { headless::Click(hQryDlgBox, IDC_QUIT); });
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(headless::Boxes().size(), 2u);
    EXPECT_NE(headless::Boxes()[0].text.find("A setting cannot be used"), std::string::npos)
        << headless::Boxes()[0].text;
    EXPECT_NE(testsupport::ReadFile("kinloom.log").find("HOME holds a control character"),
              std::string::npos);
    EXPECT_EQ(LastBoxText(), "The settings were not saved: HOME holds a line break or another "
                             "control character.");
    EXPECT_EQ(testsupport::ReadFile("kinloom.cfg"), before);
    EXPECT_FALSE(testsupport::FileExists("html/surnames.htm"));
}

TEST_F(Program, FailedDialogCreationStopsWithAMessageAndSavesNothing) {
    testsupport::WriteFile("kinloom.cfg", "HOME=https://mine.example/\r\n");
    headless::FailNextDialog();
    testing::internal::CaptureStderr();
    EXPECT_NE(RunProgram(), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("main dialog could not be created"), std::string::npos) << err;
    EXPECT_EQ(testsupport::ReadFile("kinloom.cfg"), "HOME=https://mine.example/\r\n");
    EXPECT_EQ(hdlgr, nullptr);
}

TEST_F(Program, DialogFollowsTheMainWindowAndSendsItItsSystemCommands) {
    Start();
    RECT before;
    GetWindowRect(hDlg, &before);
    int w = before.right - before.left, h = before.bottom - before.top;
    MoveWindow(hWndMain, 100, 150, w, h, TRUE);
    RECT after;
    GetWindowRect(hDlg, &after);
    EXPECT_EQ(after.left, 100);
    EXPECT_EQ(after.top, 150);
    EXPECT_EQ(after.right - after.left, w);
    SendMessage(hDlg, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(hWndMain->minimized) << "minimising minimises the main window";
    EXPECT_FALSE(IsWindowVisible(hDlg)) << "while its owned dialog is hidden";
    SendMessage(hDlg, WM_SYSCOMMAND, SC_RESTORE, 0); // the dialog is hidden: from the icon
    SendMessage(hWndMain, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_TRUE(SendMessage(hWndMain, WM_QUERYENDSESSION, 0, 0));
}

} // namespace
