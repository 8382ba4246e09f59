// The layer's model of windows and controls, and the interface a backend fills in.
// The model decides everything (texts, states, focus, the queue); a backend only
// shows the model and turns the user's input into ClickControl, SetControlText and
// posted messages. Used by the platform files and the two backends.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

enum WndKind : uint8_t { WK_FRAME, WK_DIALOG, WK_CONTROL };

struct Wnd {
    WndKind kind = WK_FRAME;
    ControlKind control = CTL_LTEXT; // for WK_CONTROL
    int id = -1;
    uint32_t style = 0;
    std::string text; // Windows ANSI
    RECT rect{}; // screen pixels for windows, pixels in the client area for controls
    Wnd *parent = nullptr; // the dialog of a control
    Wnd *owner = nullptr; // the owner of a dialog
    std::vector<Wnd *> controls;
    bool enabled = true, visible = false, checked = false, destroyed = false;
    bool minimized = false;
    WNDPROC wndproc = nullptr;
    DLGPROC dlgproc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    // dialogs
    const DialogTemplate *dlgTemplate = nullptr;
    HMENU menu = nullptr;
    Wnd *focus = nullptr; // the control with the keyboard focus
    bool modal = false, ended = false;
    INT_PTR result = 0;
    void *backend = nullptr; // the backend's widget
};

// What changed in a window, for Backend::changed.
enum Change : uint8_t { CH_TEXT, CH_CHECK, CH_ENABLE, CH_VISIBLE, CH_RECT, CH_FOCUS };

struct Backend {
    const char *name;
    // Builds the widgets of a dialog and its controls; false when it cannot.
    bool (*createDialog)(Wnd *dlg);
    void (*destroyWindow)(Wnd *w);
    void (*changed)(Wnd *w, Change what);
    // Blocks until input may have produced messages; false when none can ever come.
    bool (*wait)();
    int (*messageBox)(Wnd *owner, const char *text, const char *caption, UINT type);
    // Fills `path` with the chosen file; false on cancel.
    bool (*openFile)(const OPENFILENAME *ofn, std::string *path);
    int (*shellOpen)(const char *path);
    void (*setCursor)(int shape);
};
extern const Backend *pBackend; // the headless backend until another is installed
extern const Backend HeadlessBackend;

// ---- used by the backends
// A user's press on a button: radio buttons check themselves, then WM_COMMAND is posted.
// Returns false when the control is disabled or hidden (nothing happens).
bool ClickControl(HWND ctl);
// Text typed into an edit field (Windows ANSI); the model takes it without notifying.
void SetControlText(HWND ctl, const std::string &text);
// Pixels from dialog units: fixed base units of 8 by 16 pixels, so the layout
// does not depend on the fonts installed (4 horizontal units per base unit, 8 vertical).
inline int DialogUnitsToPixelsX(int x) {
    return x * 2;
}
inline int DialogUnitsToPixelsY(int y) {
    return y * 2;
}
// Height of a dialog's menu bar in pixels.
constexpr int kMenuBarHeight = 26;
// Every live window, in creation order.
const std::vector<Wnd *> &LiveWindows();
// The modal dialog on top, or nullptr.
HWND ActiveModalDialog();
// The session-end signals (SIGTERM, SIGHUP) seen so far.
bool SessionEndRequested();
int SessionEndWakeFd(); // readable after a session-end signal; -1 before installation

// Opens `path` with `program` (found on PATH), started directly with the path as its
// one argument, never through a shell. SHELL_OPENED, or SHELL_NO_OPENER when it cannot start.
int SpawnOpener(const char *program, const char *path);
void ReapOpeners(); // collects openers that have ended

// ---- shared by the platform files
Wnd *NewWindow(WndKind kind); // a new live window of the model
void DiscardWindow(Wnd *w); // leaves the model without any message
// What a dialog does with a message: its procedure first, then the dialog manager.
LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The next message: 1, 0 on the quit message, -1 when no input can come any more.
int NextMessage(MSG *msg);
bool MessagesPending(); // queued messages, a quit message or a session end
void InstallSessionSignals(); // SIGTERM and SIGHUP end the session

// ---- used by the headless backend's Reset
void ResetModel(); // windows, classes, focus, cursor
void ResetQueue(); // queued messages and the quit flag
void ResetSessionSignals(); // puts the signal handlers back

// Windows ANSI (code page 1252) to UTF-8 and back; characters outside it become '?'.
std::string AnsiToUtf8(const std::string &ansi);
std::string Utf8ToAnsi(const std::string &utf8);
