// The headless backend: no display. Message boxes are recorded and answered with
// OK (a Yes/No box as scripted, No unless told), the file dialog is answered from a script, and
// when the queue runs dry the next scripted user action runs (a modal dialog's loop included).
// Tests and the layer's own model use it; nothing here needs a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace headless {

struct BoxShown {
    HWND owner;
    std::string text, caption;
    UINT type;
};
struct FileDialogShown {
    std::string filter; // pairs joined with '|'
    std::string initialDir;
    uint32_t filterIndex, flags;
};
// One answer of the file dialog: confirm `path`, or cancel; `chdirTo` (if set) is
// made the working directory while the dialog is open, as a real dialog may do.
struct FileAnswer {
    bool confirm;
    std::string path;
    std::string chdirTo;
};

// Puts the whole layer back to its start: windows, classes, queue, focus, cursor,
// scripts, records and the session-end signal handlers.
void Reset();
// A user action run when the queue is empty; the steps run in order.
void AddStep(std::function<void()> step);
// Called while a message box is up (before it is answered), e.g. to look at files.
void OnMessageBox(std::function<void(const BoxShown &)> hook);
void AddFileAnswer(FileAnswer answer);
// The next dialog creation fails (as if no display could be opened).
void FailNextDialog();
// The answer of the next Yes/No message box (IDYES or IDNO; IDNO unless set).
void AnswerNextYesNo(int answer);
// Result of the next ShellExecute when the document exists (default SHELL_OPENED).
void SetShellResult(int result);

const std::vector<BoxShown> &Boxes();
const std::vector<FileDialogShown> &FileDialogs();
const std::vector<std::string> &ShellOpened(); // documents handed to the opener
const std::vector<int> &CursorHistory(); // IDC_ values, in the order shown
// Modal dialogs that were still open when the script ran out (they are ended with -1).
int AbandonedDialogs();

// A user's click on a control of a dialog; false when it is disabled, hidden or missing.
bool Click(HWND hDlg, int id);
// The user types a whole new text into an edit field; false when it is disabled or hidden.
bool Type(HWND hDlg, int id, const std::string &text);
// A key pressed while the control has the focus (VK_RETURN, VK_ESCAPE).
void Key(HWND ctl, WPARAM key);
// The close box of a window's frame (the system menu's Close).
void CloseBox(HWND hWnd);
// Delivers every queued message as the program's loop would; only a modal dialog
// opened on the way runs the scripted steps.
// Returns the code of the quit message that ended it, or -1 when the queue ran dry.
int Pump();
// The text of a control, for checks.
std::string Text(HWND hDlg, int id);

} // namespace headless
