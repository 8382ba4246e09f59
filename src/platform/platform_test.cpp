// Tests of the Windows-style layer on the headless backend: dialogs from templates,
// the dialog manager's keys, modal loops, the queue, resources, the file dialog,
// opening documents, the session end and the ANSI text form.
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/headless.h"
#include "platform/model.h"
#include "testsupport/testsupport.h"

namespace {

// Drives a small in-memory program, with dialogs, a menu and strings of its own, and checks what
// its two procedures record. TestProc writes to the global seen and FrameProc to frameMessages;
// the Layer fixture clears both before each of its tests. Clicks and keys go through the queue, so
// a test calls headless::Pump, or runs a modal loop, before it looks at the recorded commands.
// Steps queued with headless::AddStep run inside such a loop and must therefore be added before
// the call that blocks.
const DialogItemTemplate aItems[] = {
    {10, CTL_RADIOBUTTON, WS_TABSTOP | WS_GROUP, 2, 2, 40, 10, "One"},
    {11, CTL_RADIOBUTTON, 0, 2, 14, 40, 10, "Two"},
    {12, CTL_RADIOBUTTON, WS_GROUP, 2, 26, 40, 10, "Other group"},
    {-1, CTL_LTEXT, 0, 50, 2, 30, 8, "Label"},
    {20, CTL_EDITTEXT, WS_TABSTOP | WS_BORDER, 50, 12, 30, 12, "start"},
    {30, CTL_CHECKBOX, WS_TABSTOP, 50, 26, 30, 12, "Box"},
    {40, CTL_PUSHBUTTON, WS_TABSTOP, 2, 40, 30, 14, "Push"},
    {41, CTL_DEFPUSHBUTTON, WS_TABSTOP, 40, 40, 30, 14, "Default"},
};
// The closing 8 must equal the number of rows in aItems, which the template holds as a bare
// pointer. Positions and sizes are dialog units, doubled on creation.
const DialogTemplate dlgTest = {
    WS_POPUP | WS_CAPTION | WS_VISIBLE, 4, 6, 100, 60, "menu", "Test", 0, nullptr, aItems, 8};
const DialogItemTemplate aPlainItems[] = {{20, CTL_EDITTEXT, WS_TABSTOP, 0, 0, 10, 10, ""}};
// Placed at 0, 0 so that the owner's corner alone decides where it lands, and left without
// WS_VISIBLE so that it starts hidden.
const DialogTemplate dlgPlain = {WS_POPUP, 0, 0,       50,          50, nullptr,
                                 "Plain",  0, nullptr, aPlainItems, 1};
const MenuItemTemplate aMenu[] = {{MF_POPUP | MF_END, 0, "&File"}, {MF_END, 99, "E&xit"}};
// With its terminator the first text exactly fills an 8-byte buffer; the second, of 10 characters,
// has to be cut.
const StringTableEntry aStrings[] = {{1, "kinloom"}, {2, "0123456789"}};
// The last field counts the elements behind the pointer; LoadString walks a string table up to it.
// Dialogs are keyed by number and the menu by name, so both kinds of lookup are covered.
const Resource aResources[] = {
    {RT_DIALOG, 7, &dlgTest, 1},
    {RT_DIALOG, 8, &dlgPlain, 1},
    {RT_MENU, "menu", aMenu, 2},
    {RT_STRING, 1, aStrings, 2},
};
// The 4 is the row count of aResources and bounds the scan in FindResource, so it has to grow with
// the table.
const Instance instTest = {"test", aResources, 4};

// What a test procedure saw, and what it answers.
struct Seen {
    std::vector<UINT> messages;
    // The wParam as it arrived, which the tests compare with bare control ids.
    std::vector<WPARAM> commands;
    // The default -1 is the id of the label, which takes no clicks, so no button ends the dialog
    // unless a test sets this.
    int endOn = -1; // EndDialog(result = id) on this command
};
Seen seen;

// Returning FALSE leaves a message to the dialog manager, which is how WM_SYSCOMMAND gets its
// standard handling. Every WM_COMMAND counts as handled, IDCANCEL too, so Escape alone does not
// close the dialog.
BOOL TestProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    seen.messages.push_back(message);
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        seen.commands.push_back(wParam);
        // The command is recorded before this check, so the one that ends the dialog is in the
        // list as well.
        if (static_cast<int>(wParam) == seen.endOn) EndDialog(hDlg, static_cast<INT_PTR>(wParam));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        // The result 0 tells a close apart from the -1 of a failed or abandoned dialog.
        EndDialog(hDlg, 0);
        return TRUE;
    }
    return FALSE;
}

// Filled from the creation of the frame onwards; a test that wants only later messages clears it
// after calling Frame.
std::vector<UINT> frameMessages;
LRESULT FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    frameMessages.push_back(message);
    // The 3 comes back as the result of headless::Pump, which shows that the quit started here.
    if (message == WM_DESTROY) PostQuitMessage(3);
    // Every message goes on to DefWindowProc, since the tests rely on its work: FrameProc itself
    // neither destroys the window on WM_CLOSE nor hides anything on SC_MINIMIZE.
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Fixture for the window tests. The reset on both sides keeps what one test leaves in the backend
// from reaching the next.
class Layer : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        // Cleared after the reset, so that anything the procedures record while it runs is dropped
        // too.
        seen = {};
        frameMessages.clear();
    }
    void TearDown() override { headless::Reset(); }
    // Creates dialog 7 without an owner. TestProc has already seen WM_INITDIALOG when this
    // returns; the result is null if creation fails.
    HWND Modeless() {
        HRSRC r = FindResource(&instTest, 7, RT_DIALOG);
        return CreateDialogIndirect(&instTest, LockResource(LoadResource(&instTest, r)), nullptr,
                                    TestProc);
    }
    // Registers the class on each call, so it can be used again right after headless::Reset. The
    // corner 10, 20 is relied on by the placement and move tests.
    HWND Frame() {
        WNDCLASS wc = {};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "frame";
        RegisterClass(&wc);
        return CreateWindow("frame", "Frame", WS_CAPTION, 10, 20, 200, 100, nullptr, nullptr,
                            &instTest, nullptr);
    }
};

TEST_F(Layer, DialogUnitsBecomeFixedPixelsBelowTheMenuBar) {
    HWND hDlg = Modeless();
    ASSERT_TRUE(hDlg);
    RECT r;
    GetWindowRect(hDlg, &r);
    EXPECT_EQ(r.left, 8);
    // The template's top of 6 units gives 12 pixels.
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right - r.left, 200);
    // The 60 units become 120 pixels and the menu bar is added to them, so the dialog grows and
    // its controls lose no room.
    EXPECT_EQ(r.bottom - r.top, 120 + kMenuBarHeight);
    HWND edit = GetDlgItem(hDlg, 20);
    EXPECT_EQ(edit->rect.left, 100);
    // Control positions count from below the menu bar: 12 units give 24, with no bar height added.
    EXPECT_EQ(edit->rect.top, 24);
    // Right is the sum of left and width, doubled: (50 + 30) * 2 = 160. Bottom follows as (12 +
    // 12) * 2 = 48.
    EXPECT_EQ(edit->rect.right, 160);
    EXPECT_EQ(edit->rect.bottom, 48);
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ(seen.messages.front(), WM_INITDIALOG);
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 10)) << "TRUE from WM_INITDIALOG: first tab stop";
}

TEST_F(Layer, OwnedDialogIsPlacedFromItsOwner) {
    HWND frame = Frame();
    HRSRC r = FindResource(&instTest, 8, RT_DIALOG);
    HWND hDlg =
        CreateDialogIndirect(&instTest, LockResource(LoadResource(&instTest, r)), frame, TestProc);
    ASSERT_TRUE(hDlg);
    // The owner's left edge, 10, plus the template's 0; the top is 20 plus 0 in the same way.
    EXPECT_EQ(hDlg->rect.left, 10);
    EXPECT_EQ(hDlg->rect.top, 20);
    EXPECT_FALSE(IsWindowVisible(hDlg)) << "no WS_VISIBLE in its template";
}

// The limit counts the terminator, so 10 leaves room for 9 characters and 1 for none, while the
// returned length leaves the terminator out.
TEST_F(Layer, GetDlgItemTextCopiesAtMostItsLimitLessOne) {
    HWND hDlg = Modeless();
    SetDlgItemText(hDlg, 20, "abcdefghij");
    struct Case {
        int max;
        const char *want;
    } cases[] = {{11, "abcdefghij"}, {10, "abcdefghi"}, {2, "a"}, {1, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.max);
        char buf[16];
        // The filler makes a stray write visible. The largest limit, 11, still leaves buf[11]
        // inside the 16 bytes.
        memset(buf, 'x', sizeof buf);
        EXPECT_EQ(GetDlgItemText(hDlg, 20, buf, c.max), strlen(c.want));
        EXPECT_STREQ(buf, c.want);
        EXPECT_EQ(buf[c.max], 'x') << "nothing written past the limit";
    }
    // Filled beforehand, so that an empty result proves the call wrote the terminator even without
    // a control.
    char none[4] = "abc";
    EXPECT_EQ(GetDlgItemText(hDlg, 99, none, 4), 0u) << "a missing control gives the empty text";
    EXPECT_STREQ(none, "");
}

// WS_GROUP on 10 and on 12 splits the radio buttons: 10 and 11 exclude each other, and 12 stands
// alone.
TEST_F(Layer, RadioButtonsCheckThemselvesWithinTheirGroupCheckBoxesDoNot) {
    HWND hDlg = Modeless();
    CheckDlgButton(hDlg, 12, BST_CHECKED);
    ASSERT_TRUE(headless::Click(hDlg, 11));
    ASSERT_TRUE(headless::Click(hDlg, 30));
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 11), BST_CHECKED) << "checked by the click itself";
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 12), BST_CHECKED) << "another group keeps its state";
    EXPECT_TRUE(seen.commands.empty()) << "clicks are posted, not sent";
    headless::Pump();
    EXPECT_EQ(seen.commands, (std::vector<WPARAM>{11, 30}));
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 30), BST_UNCHECKED) << "only the program checks a box";
    ASSERT_TRUE(headless::Click(hDlg, 10));
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 10), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 11), BST_UNCHECKED);
    // This call works on the id range and not on the groups: 10 is cleared although 12 belongs to
    // another group.
    CheckRadioButton(hDlg, 10, 12, 12);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 10), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 12), BST_CHECKED);
}

TEST_F(Layer, DisabledControlsAndLabelsTakeNoClicks) {
    HWND hDlg = Modeless();
    EnableWindow(GetDlgItem(hDlg, 30), FALSE);
    EXPECT_FALSE(headless::Click(hDlg, 30));
    EXPECT_FALSE(headless::Click(hDlg, -1));
    EXPECT_FALSE(headless::Click(hDlg, 20)) << "an edit field is no button";
    EXPECT_FALSE(headless::Type(hDlg, 30, "x"));
    EnableWindow(GetDlgItem(hDlg, 20), FALSE);
    EXPECT_FALSE(headless::Type(hDlg, 20, "typed"));
    // Nothing may be waiting in the queue either, so it is emptied before the commands are
    // checked.
    headless::Pump();
    EXPECT_TRUE(seen.commands.empty());
    EXPECT_EQ(headless::Text(hDlg, 20), "start");
}

// A dialog may show only some of its controls (the label editor's pages): the hidden
// ones take neither clicks nor typing, and Tab passes over them.
TEST_F(Layer, HiddenControlsTakeNoInputAndTabSkipsThem) {
    HWND hDlg = Modeless();
    for (int id : {20, 30}) ShowWindow(GetDlgItem(hDlg, id), SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, 20)));
    EXPECT_FALSE(headless::Click(hDlg, 30));
    EXPECT_FALSE(headless::Type(hDlg, 20, "typed"));
    SetFocus(GetDlgItem(hDlg, 10));
    // After 10 the tab stops are 20, 30, 40 and 41; the first two are hidden, so the focus lands
    // on 40.
    headless::Key(GetDlgItem(hDlg, 10), VK_TAB);
    headless::Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 40)) << "past the hidden field and box";
    EXPECT_TRUE(seen.commands.empty());
    EXPECT_EQ(headless::Text(hDlg, 20), "start");
    ShowWindow(GetDlgItem(hDlg, 20), SW_SHOW);
    // Typing replaces the whole text of the field: start becomes typed, with nothing appended.
    EXPECT_TRUE(headless::Type(hDlg, 20, "typed"));
    EXPECT_EQ(headless::Text(hDlg, 20), "typed");
}

TEST_F(Layer, EnterPressesTheFocusedPushButtonOrTheDefaultEscapeSendsCancel) {
    HWND hDlg = Modeless();
    // The three keys are queued and handled in one Pump, so the recorded commands also prove their
    // order.
    headless::Key(GetDlgItem(hDlg, 20), VK_RETURN); // in an edit field: the default button
    headless::Key(GetDlgItem(hDlg, 40), VK_RETURN); // on a push button: that button
    headless::Key(GetDlgItem(hDlg, 20), VK_ESCAPE);
    headless::Pump();
    EXPECT_EQ(seen.commands, (std::vector<WPARAM>{41, 40, IDCANCEL}));
    EXPECT_TRUE(IsWindow(hDlg)) << "the procedure decides what Escape does";
    seen.commands.clear();
    EnableWindow(GetDlgItem(hDlg, 41), FALSE);
    headless::Key(GetDlgItem(hDlg, 20), VK_RETURN);
    headless::Pump();
    EXPECT_TRUE(seen.commands.empty()) << "a disabled default button is not pressed";
}

TEST_F(Layer, TabMovesTheFocusToTheNextEnabledTabStop) {
    HWND hDlg = Modeless();
    SetFocus(GetDlgItem(hDlg, 20));
    // Control 30 is the next tab stop after 20; with it disabled, Tab has to go on to 40.
    EnableWindow(GetDlgItem(hDlg, 30), FALSE);
    headless::Key(GetDlgItem(hDlg, 20), VK_TAB);
    headless::Pump();
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 40));
}

TEST_F(Layer, DialogBoxReturnsOnlyAfterEndDialog) {
    seen.endOn = 40;
    bool openDuringStep = false;
    // Both steps are queued first because DialogBox does not return until the dialog ends.
    // Capturing by reference works since the step runs before that return.
    headless::AddStep([&] {
        HWND dlg = ActiveModalDialog();
        openDuringStep = IsWindow(dlg);
        headless::Click(dlg, 30); // does not end it
    });
    headless::AddStep([] { headless::Click(ActiveModalDialog(), 40); });
    // The 40 is the id that TestProc passes to EndDialog when the second step's click arrives.
    EXPECT_EQ(DialogBox(&instTest, 7, nullptr, TestProc), 40);
    EXPECT_TRUE(openDuringStep);
    EXPECT_EQ(seen.commands, (std::vector<WPARAM>{30, 40}));
    EXPECT_EQ(ActiveModalDialog(), nullptr) << "destroyed on return";
    EXPECT_EQ(headless::AbandonedDialogs(), 0);
}

TEST_F(Layer, DialogBoxLeftOpenByTheScriptEndsWithMinusOne) {
    // With no step queued, nothing could end the loop; the headless backend gives up, counts the
    // dialog as abandoned and returns -1.
    EXPECT_EQ(DialogBox(&instTest, 7, nullptr, TestProc), -1);
    EXPECT_EQ(headless::AbandonedDialogs(), 1);
    EXPECT_EQ(DialogBox(&instTest, 42, nullptr, TestProc), -1) << "no such template";
}

TEST_F(Layer, CloseBoxArrivesAsTheSystemMenusClose) {
    headless::AddStep([] { headless::CloseBox(ActiveModalDialog()); });
    // The 0 comes from the WM_CLOSE branch of TestProc, so the close box took the whole way
    // through the procedure.
    EXPECT_EQ(DialogBox(&instTest, 7, nullptr, TestProc), 0);
    auto has = [](UINT m) {
        return std::find(seen.messages.begin(), seen.messages.end(), m) != seen.messages.end();
    };
    EXPECT_TRUE(has(WM_SYSCOMMAND));
    EXPECT_TRUE(has(WM_CLOSE)) << "the dialog manager turns SC_CLOSE into WM_CLOSE";
}

TEST_F(Layer, DestroyingAFrameDestroysItsDialogsFirstAndDropsTheirMessages) {
    HWND frame = Frame();
    HRSRC r = FindResource(&instTest, 7, RT_DIALOG);
    HWND hDlg =
        CreateDialogIndirect(&instTest, LockResource(LoadResource(&instTest, r)), frame, TestProc);
    // Posted ahead of the close, so this command is still delivered: the queue keeps its order and
    // TestProc records 40 before the frame goes.
    PostMessage(hDlg, WM_COMMAND, 40, 0);
    PostMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(headless::Pump(), 3) << "the quit code posted from WM_DESTROY";
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(seen.commands, (std::vector<WPARAM>{40}));
    // The dialog hears of its own destruction, and nothing reaches it afterwards.
    EXPECT_EQ(seen.messages.back(), WM_DESTROY);
    EXPECT_FALSE(PostMessage(hDlg, WM_COMMAND, 40, 0)) << "a gone window takes no messages";
    // A handled command would return TRUE and add a second entry; the 0 and the unchanged count
    // show that TestProc was not called.
    EXPECT_EQ(SendMessage(hDlg, WM_COMMAND, 40, 0), 0);
    EXPECT_EQ(seen.commands.size(), 1u);
}

TEST_F(Layer, MovingAWindowSendsWmMoveOnlyWhenItsPlaceChanges) {
    HWND frame = Frame();
    // Drops the messages of the creation, which would otherwise hide whether the next call sends
    // anything.
    frameMessages.clear();
    SetWindowPos(frame, nullptr, 10, 20, 300, 300, 0);
    EXPECT_TRUE(frameMessages.empty()) << "same place, new size";
    MoveWindow(frame, 50, 60, 300, 300, TRUE);
    EXPECT_EQ(frameMessages, (std::vector<UINT>{WM_MOVE}));
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 50);
    // Position plus size: 60 + 300 = 360.
    EXPECT_EQ(r.bottom, 360);
}

TEST_F(Layer, MinimisingAFrameHidesItsDialogsUntilItIsRestored) {
    HWND frame = Frame();
    HRSRC r = FindResource(&instTest, 7, RT_DIALOG);
    HWND hDlg =
        CreateDialogIndirect(&instTest, LockResource(LoadResource(&instTest, r)), frame, TestProc);
    // Sent and not posted, so the effect is there on return and no Pump is needed. Dialog 7 suits
    // this test because its template makes it visible from the start.
    SendMessage(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(hDlg));
    SendMessage(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(hDlg));
}

TEST_F(Layer, FailedDialogCreationLeavesNoWindow) {
    headless::FailNextDialog();
    EXPECT_EQ(Modeless(), nullptr);
    EXPECT_TRUE(seen.messages.empty()) << "the procedure never ran";
    EXPECT_TRUE(LiveWindows().empty());
    EXPECT_TRUE(Modeless()) << "only the next one fails";
}

TEST_F(Layer, ResourcesAndStrings) {
    char buf[8];
    // The size passed includes the terminator: 7 characters and a zero fill the 8 bytes.
    EXPECT_EQ(LoadString(&instTest, 1, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "kinloom");
    EXPECT_EQ(LoadString(&instTest, 2, buf, sizeof buf), 7) << "cut to the buffer";
    EXPECT_STREQ(buf, "0123456");
    // Id 3 is in no table; the buffer is emptied all the same, so the previous text does not
    // linger.
    EXPECT_EQ(LoadString(&instTest, 3, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(FindResource(&instTest, "MENU", RT_MENU)) << "names match without case";
    EXPECT_FALSE(FindResource(&instTest, "menu", RT_DIALOG));
    EXPECT_FALSE(FindResource(nullptr, 7, RT_DIALOG));
    // Cursor handles can be compared directly, since loading the same shape twice gives the same
    // handle.
    EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), LoadCursor(nullptr, IDC_ARROW));
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // SetCursor returns the cursor it replaces, which is the arrow after a reset. The history
    // lists only the two shapes set here, not that starting arrow.
    EXPECT_EQ(before, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SetCursor(before), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(headless::CursorHistory(), (std::vector<int>{IDC_WAIT, IDC_ARROW}));
}

// Adds a prepared OPENFILENAME whose pointers lead to members of the fixture, so the buffers live
// as long as the structure that uses them.
class FileDialog : public Layer {
  protected:
    testsupport::ScratchDir dir;
    char file[32] = "", title[32] = "";
    OPENFILENAME ofn{};
    void SetUp() override {
        // The base version must run too, or the backend and the records would keep the state of an
        // earlier test.
        Layer::SetUp();
        // Pairs of label and pattern, each closed by a zero. The literal's own terminator supplies
        // the second zero that ends the list.
        ofn.lpstrFilter = "Things(*.T)\0*.t\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = "/start";
        ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    }
};

TEST_F(FileDialog, ConfirmedExistingFileGivesItsPathAndName) {
    testsupport::WriteFile("sub/a.t", "x");
    headless::AddFileAnswer({true, "sub/a.t", ""});
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "sub/a.t");
    EXPECT_STREQ(title, "a.t");
    ASSERT_EQ(headless::FileDialogs().size(), 1u);
    EXPECT_EQ(headless::FileDialogs()[0].filter, "Things(*.T)|*.t|");
    EXPECT_EQ(headless::FileDialogs()[0].initialDir, "/start");
}

TEST_F(FileDialog, RefusesCancelAMissingFileAndAPathTooLongForTheBuffer) {
    // At 40 characters the name exceeds the 32-byte buffer. The file is created all the same, so
    // its length is the only ground for refusal.
    std::string longName(40, 'n');
    testsupport::WriteFile(longName, "x");
    struct Case {
        const char *what;
        headless::FileAnswer answer;
    } cases[] = {
        {"cancel", {false, "", ""}},
        {"missing", {true, "missing.t", ""}},
        {"too long", {true, longName, ""}},
        {"a directory", {true, ".", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew in each round, so that any change made by a refused dialog shows up.
        strcpy(file, "keep");
        headless::AddFileAnswer(c.answer);
        EXPECT_FALSE(GetOpenFileName(&ofn));
        EXPECT_STREQ(file, "keep");
    }
    EXPECT_FALSE(GetOpenFileName(&ofn)) << "no answer scripted: cancel";
}

TEST_F(FileDialog, ShellExecuteOpensOnlyADocumentThatExists) {
    // Called before the file is written: a refused document must leave no entry in the list of
    // opened ones.
    EXPECT_EQ(ShellExecute(nullptr, nullptr, "help.htm", nullptr, nullptr, SW_SHOWNORMAL),
              SHELL_NOT_FOUND);
    EXPECT_TRUE(headless::ShellOpened().empty());
    testsupport::WriteFile("help.htm", "<p>help</p>");
    EXPECT_EQ(ShellExecute(nullptr, nullptr, "help.htm", nullptr, nullptr, SW_SHOWNORMAL),
              SHELL_OPENED);
    EXPECT_EQ(headless::ShellOpened(), (std::vector<std::string>{"help.htm"}));
}

TEST_F(FileDialog, TheOpenerGetsThePathAsItsOneArgumentWithoutAShell) {
    // `touch` stands in for xdg-open: a shell would split this name or run its second half.
    const char *name = "a b; touch injected";
    ASSERT_EQ(SpawnOpener("touch", name), SHELL_OPENED);
    // SpawnOpener returns once the program has started, not when it has finished, so the test
    // polls for up to 200 * 10 ms, or two seconds.
    for (int i = 0; i < 200 && !testsupport::FileExists(name); i++) usleep(10000);
    EXPECT_TRUE(testsupport::FileExists(name));
    // A shell would take the semicolon as the end of a command and create this file, and would cut
    // the first name down to a.
    EXPECT_FALSE(testsupport::FileExists("injected"));
    EXPECT_FALSE(testsupport::FileExists("a"));
    EXPECT_EQ(SpawnOpener("kinloom-no-such-opener", name), SHELL_NO_OPENER);
    // The file can exist before touch has exited. ReapOpeners does not wait for running children,
    // so this pause gives the process time to end and be collected.
    usleep(50000);
    ReapOpeners();
}

TEST_F(Layer, SessionEndSignalsReachEveryTopLevelWindowAsWmEndSession) {
    HWND frame = Frame();
    HWND hDlg = Modeless();
    // The signals that would end the program at once end the session instead.
    for (int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM}) {
        SCOPED_TRACE(sig);
        frameMessages.clear();
        seen.messages.clear();
        // The step runs inside GetMessage, where the handlers have to be in place already; without
        // them raise would end the test process.
        headless::AddStep([sig] {
            // A write past the file-size limit fails instead of killing the program.
            struct sigaction sa;
            sigaction(SIGXFSZ, nullptr, &sa);
            EXPECT_EQ(sa.sa_handler, SIG_IGN);
            raise(sig);
        });
        MSG msg;
        // FALSE marks WM_QUIT, so a program's ordinary message loop ends here without a special
        // case for signals.
        EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_NE(std::find(frameMessages.begin(), frameMessages.end(), WM_ENDSESSION),
                  frameMessages.end());
        EXPECT_NE(std::find(seen.messages.begin(), seen.messages.end(), WM_ENDSESSION),
                  seen.messages.end());
        EXPECT_TRUE(IsWindow(frame)) << "no WM_DESTROY after the session ends";
        // Each signal needs a fresh session: the reset takes the old windows with it, so both are
        // created again for the next round.
        headless::Reset();
        frame = Frame();
        hDlg = Modeless();
    }
    (void)hDlg;
}

TEST(AnsiText, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    // Byte 0 is left out; the other 255 values are all converted, including those that need two or
    // three bytes in UTF-8.
    for (int b = 1; b < 256; b++) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
    struct Case {
        const char *ansi, *utf8;
    } cases[] = {{"caf\xE9", "caf\xC3\xA9"},
                 {"\x80", "\xE2\x82\xAC"},
                 {"\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    }
    // The three bytes form one character, so they give one question mark and not three.
    EXPECT_EQ(Utf8ToAnsi("\xE2\x88\x9A"), "?") << "outside the code page";
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?") << "a cut sequence";
    // A byte that cannot begin a sequence is replaced alone, and decoding goes on with the z after
    // it.
    EXPECT_EQ(Utf8ToAnsi("\xFFz"), "?z");
}

} // namespace
