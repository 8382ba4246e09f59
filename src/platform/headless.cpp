// The headless backend: the whole model without a display. Message boxes are
// recorded and answered with OK, the file dialog from the script, and an empty
// queue runs the next scripted user action. The default backend of the layer.
#include "platform/headless.h"

#include <cstring>
#include <deque>
#include <unistd.h>

#include "platform/model.h"

// Plays the user from a script: tests queue steps and answers beforehand, the backend functions
// use them up as the program asks, and what was shown is kept in lists for checking. Wait is where
// the script meets the program, handing over one step each time it is called. Pump delivers what
// is queued and stops when nothing is pending. The script and records are shared by the whole
// process, so a test starts with Reset.
int iAbandonedDialogs;
void ResetCursor(); // resource.cpp

namespace headless {

static std::deque<std::function<void()>> aSteps;
static std::function<void(const BoxShown &)> fnBoxHook;
static std::deque<FileAnswer> aFileAnswers;
static bool fFailNextDialog;
static int iShellResult = SHELL_OPENED;
static int iYesNoAnswer = IDNO; // the next Yes/No box's answer
static std::vector<BoxShown> aBoxes;
static std::vector<FileDialogShown> aFileDialogs;
static std::vector<std::string> aShellOpened;
static std::vector<int> aCursors;

static bool CreateDialog(Wnd *) {
    // The failure is used up by one creation; CreateDialogFrom then discards the model and returns
    // null.
    if (!fFailNextDialog) return true;
    fFailNextDialog = false;
    return false;
}

static bool Wait() {
    if (aSteps.empty()) return false;
    // Taken off the queue before it runs, because a step may open a modal dialog whose own loop
    // comes back here for the next step.
    auto step = std::move(aSteps.front());
    aSteps.pop_front();
    step();
    return true;
}

static int ShowBox(Wnd *owner, const char *text, const char *caption, UINT type) {
    // Recorded before the hook runs, so the hook already finds this box in Boxes().
    aBoxes.push_back({owner, text, caption, type});
    if (fnBoxHook) fnBoxHook(aBoxes.back());
    // The low four bits name the set of buttons; masking drops the icon flags above them.
    if ((type & 0x0F) != MB_YESNO) return IDOK;
    int answer = iYesNoAnswer;
    // Back to No, so a scripted Yes cannot answer a later question.
    iYesNoAnswer = IDNO;
    return answer;
}

static bool OpenFile(const OPENFILENAME *ofn, std::string *path) {
    FileDialogShown shown{"", ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "", ofn->nFilterIndex,
                          ofn->Flags};
    // The filter is a run of strings closed by an empty one: "A\0*.a\0\0" is recorded as "A|*.a|".
    for (const char *p = ofn->lpstrFilter; p && *p; p += strlen(p) + 1) {
        shown.filter += p;
        shown.filter += '|';
    }
    aFileDialogs.push_back(shown);
    // Without a scripted answer the dialog counts as cancelled, though it is on record.
    if (aFileAnswers.empty()) return false;
    FileAnswer a = aFileAnswers.front();
    aFileAnswers.pop_front();
    // The directory changes even when the answer is a cancel; a directory that cannot be entered
    // also reads as one.
    if (!a.chdirTo.empty() && chdir(a.chdirTo.c_str()) != 0) return false;
    *path = a.path;
    return a.confirm;
}

static int ShellOpen(const char *path) {
    aShellOpened.push_back(path);
    // Not used up by the call: the result holds until SetShellResult or Reset changes it.
    return iShellResult;
}

static void ShowCursor(int shape) {
    aCursors.push_back(shape);
}

void Reset() {
    ResetModel();
    ResetQueue();
    ResetSessionSignals();
    ResetCursor();
    aSteps.clear();
    fnBoxHook = nullptr;
    aFileAnswers.clear();
    fFailNextDialog = false;
    iShellResult = SHELL_OPENED;
    iYesNoAnswer = IDNO;
    aBoxes.clear();
    aFileDialogs.clear();
    aShellOpened.clear();
    aCursors.clear();
    iAbandonedDialogs = 0;
}

void AddStep(std::function<void()> step) {
    aSteps.push_back(std::move(step));
}
void OnMessageBox(std::function<void(const BoxShown &)> hook) {
    fnBoxHook = std::move(hook);
}
void AddFileAnswer(FileAnswer answer) {
    aFileAnswers.push_back(std::move(answer));
}
void FailNextDialog() {
    fFailNextDialog = true;
}
void AnswerNextYesNo(int answer) {
    iYesNoAnswer = answer;
}
void SetShellResult(int result) {
    iShellResult = result;
}
const std::vector<BoxShown> &Boxes() {
    return aBoxes;
}
const std::vector<FileDialogShown> &FileDialogs() {
    return aFileDialogs;
}
const std::vector<std::string> &ShellOpened() {
    return aShellOpened;
}
const std::vector<int> &CursorHistory() {
    return aCursors;
}
int AbandonedDialogs() {
    return iAbandonedDialogs;
}

bool Click(HWND hDlg, int id) {
    return ClickControl(GetDlgItem(hDlg, id));
}

bool Type(HWND hDlg, int id, const std::string &text) {
    HWND c = GetDlgItem(hDlg, id);
    if (!c || c->control != CTL_EDITTEXT || !c->enabled || !c->visible) return false;
    // Only the text changes; no message goes to the procedure.
    SetControlText(c, text);
    return true;
}

void Key(HWND ctl, WPARAM key) {
    // Only queued: nothing happens until Pump or a modal loop delivers it.
    PostMessage(ctl, WM_KEYDOWN, key, 0);
}

void CloseBox(HWND hWnd) {
    PostMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Delivers the queue like the program's loop; a modal dialog opened on the way runs
// the script's steps in its own loop.
int Pump() {
    MSG msg;
    while (MessagesPending()) {
        if (NextMessage(&msg) <= 0) return static_cast<int>(msg.wParam);
        HWND dlg = ActiveModalDialog();
        if (!dlg) {
            // Without a modal dialog the last visible modeless one in the list gets the keyboard
            // handling.
            for (Wnd *w : LiveWindows())
                if (w->kind == WK_DIALOG && !w->modal && w->visible) dlg = w;
        }
        if (!dlg || !IsDialogMessage(dlg, &msg)) DispatchMessage(&msg);
    }
    return -1;
}

std::string Text(HWND hDlg, int id) {
    HWND c = GetDlgItem(hDlg, id);
    return c ? c->text : std::string();
}

} // namespace headless

const Backend HeadlessBackend = {
    "headless",
    headless::CreateDialog,
    nullptr,
    nullptr,
    headless::Wait,
    headless::ShowBox,
    headless::OpenFile,
    headless::ShellOpen,
    headless::ShowCursor,
};
// The layer calls its backend through this pointer, so another backend takes over by being
// assigned here.
const Backend *pBackend = &HeadlessBackend;
