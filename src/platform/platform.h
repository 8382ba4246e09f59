// Kinloom's small Windows-style layer: windows and dialogs built from resource
// templates, controls, one message queue, message boxes, cursors, the file-open
// dialog and opening a document. The user interface (src/ui) is written against
// these calls; a backend (headless for the tests, FLTK for people) shows them.
// Names follow the calls the procedures use; every value here is the layer's own.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- basic types
using BOOL = int;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct Wnd; // a window, dialog or control of the model (platform/model.h)
struct Instance; // a running module and its resources
struct Resource; // one resource of an instance
struct CursorShape; // a stock cursor
using HWND = Wnd *;
using HINSTANCE = const Instance *;
using HRSRC = const Resource *;
using HGLOBAL = const Resource *; // resources live in the program's data: loading is a lookup
using HICON = const Resource *;
using HMENU = const Resource *;
using HCURSOR = const CursorShape *;
using HBRUSH = intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

struct RECT {
    int32_t left, top, right, bottom;
};
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// ---------------------------------------------------------------- messages
enum : UINT {
    WM_NULL = 0,
    WM_CREATE,
    WM_DESTROY,
    WM_MOVE,
    WM_SETFOCUS,
    WM_CLOSE,
    WM_QUIT,
    WM_QUERYENDSESSION,
    WM_ENDSESSION,
    WM_KEYDOWN,
    WM_CHAR,
    WM_INITDIALOG,
    WM_COMMAND,
    WM_SYSCOMMAND,
};
// wParam of WM_SYSCOMMAND
enum : WPARAM { SC_CLOSE = 1, SC_MOVE, SC_MINIMIZE, SC_RESTORE };
// wParam of WM_KEYDOWN: the keys the dialog manager acts on
enum : WPARAM { VK_RETURN = 1, VK_ESCAPE, VK_TAB };
// Command ids the dialog manager sends for Enter without a default button and for Escape.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// ---------------------------------------------------------------- styles
enum : uint32_t {
    WS_VISIBLE = 1u << 0,
    WS_DISABLED = 1u << 1,
    WS_CAPTION = 1u << 2,
    WS_SYSMENU = 1u << 3,
    WS_MINIMIZEBOX = 1u << 4,
    WS_POPUP = 1u << 5,
    WS_BORDER = 1u << 6,
    WS_TABSTOP = 1u << 7,
    WS_GROUP = 1u << 8,
    WS_DLGFRAME = 1u << 9,
    DS_MODALFRAME = 1u << 10,
    DS_SYSMODAL = 1u << 11,
    ES_AUTOHSCROLL = 1u << 12, // edit field scrolls; without it it takes what its width shows
    BS_LEFTTEXT = 1u << 13, // check box text to the left of its box
};
enum : uint32_t { CS_VREDRAW = 1, CS_HREDRAW = 2 };
constexpr int CW_USEDEFAULT = -32768;

// ---------------------------------------------------------------- resources
// A resource name is a number or a text, as in the templates.
struct ResName {
    int id = 0;
    const char *name = nullptr;
    constexpr ResName(int i) : id(i) {}
    constexpr ResName(const char *n) : name(n) {}
};
constexpr ResName MAKEINTRESOURCE(int i) {
    return ResName(i);
}

enum ResType : int { RT_DIALOG = 1, RT_MENU, RT_STRING, RT_ICON };

// Control kinds of a dialog template item.
enum ControlKind : uint8_t {
    CTL_PUSHBUTTON,
    CTL_DEFPUSHBUTTON,
    CTL_CHECKBOX, // the program sets its state on every click
    CTL_RADIOBUTTON, // checks itself and unchecks the others of its group
    CTL_EDITTEXT,
    CTL_LTEXT, // static text, left aligned
    CTL_CTEXT, // static text, centred
    CTL_ICON, // the icon resource named by its text
};
struct DialogItemTemplate {
    int16_t id; // -1: a control without an id (labels)
    ControlKind kind;
    uint32_t style;
    int16_t x, y, cx, cy; // dialog units
    const char *text;
};
struct DialogTemplate {
    uint32_t style;
    int16_t x, y, cx, cy; // dialog units
    const char *menu; // menu resource name, or nullptr
    const char *caption; // nullptr: no caption
    int16_t pointsize;
    const char *font;
    const DialogItemTemplate *items;
    int16_t count;
};
// A menu is a list of popups, each followed by its items.
enum : uint16_t { MF_POPUP = 1, MF_END = 2 };
struct MenuItemTemplate {
    uint16_t flags; // MF_POPUP starts a popup; MF_END ends a popup (and, on a popup, the menu)
    uint16_t id;
    const char *text;
};
struct StringTableEntry {
    int id;
    const char *text;
};
struct IconData {
    int width, height;
    const char *const *xpm; // XPM rows: header, palette, pixels
};
struct Resource {
    ResType type;
    ResName name;
    const void *data;
    size_t count; // items of the data (menu items, strings); 1 for the others
};
struct Instance {
    const char *module;
    const Resource *resources;
    size_t count;
};

HRSRC FindResource(HINSTANCE hInst, ResName name, ResType type);
HGLOBAL LoadResource(HINSTANCE hInst, HRSRC hRes);
const void *LockResource(HGLOBAL hRes);
BOOL GlobalUnlock(HGLOBAL hRes);
BOOL FreeResource(HGLOBAL hRes);
// Copies string `id` into buf (at most max-1 characters, terminated); returns its length, 0 if
// none.
int LoadString(HINSTANCE hInst, int id, char *buf, int max);
HICON LoadIcon(HINSTANCE hInst, ResName name);
enum : int { IDC_ARROW = 1, IDC_WAIT };
HCURSOR LoadCursor(HINSTANCE hInst, int cursor);
enum : int { WHITE_BRUSH = 1 };
HBRUSH GetStockObject(int object);
inline DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
    return proc;
}
inline void FreeProcInstance(DLGPROC) {}

// ---------------------------------------------------------------- windows
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra, cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char *lpszMenuName;
    const char *lpszClassName;
};
BOOL RegisterClass(const WNDCLASS *wc);
HWND CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int cx,
                  int cy, HWND parent, HMENU menu, HINSTANCE hInst, void *param);
BOOL DestroyWindow(HWND hWnd); // destroys its owned windows and its controls first
BOOL IsWindow(HWND hWnd);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOW = 5 };
BOOL ShowWindow(HWND hWnd, int cmdShow);
BOOL GetWindowRect(HWND hWnd, RECT *rect);
// Flags are accepted and ignored: every call places, sizes and keeps the window's visibility.
BOOL SetWindowPos(HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL EnableWindow(HWND hWnd, BOOL enable); // returns TRUE when it was disabled before
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HCURSOR SetCursor(HCURSOR cursor); // returns the cursor shown before
// The caption of a window or dialog (the text of a control). SetWindowText shows
// the new caption at once, also while the program runs a long job without
// taking messages.
BOOL SetWindowText(HWND hWnd, const char *text);
// Copies at most max-1 characters of it into buf and terminates it; returns its length.
int GetWindowText(HWND hWnd, char *buf, int max);

// ---------------------------------------------------------------- messages
BOOL GetMessage(MSG *msg, HWND hWnd, UINT first, UINT last); // 0 on the quit message
BOOL TranslateMessage(const MSG *msg);
LRESULT DispatchMessage(const MSG *msg);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int code);

// ---------------------------------------------------------------- dialogs
HWND CreateDialogIndirect(HINSTANCE hInst, const void *dlgTemplate, HWND owner, DLGPROC proc);
INT_PTR DialogBox(HINSTANCE hInst, ResName name, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND hDlg, INT_PTR result);
BOOL IsDialogMessage(HWND hDlg, MSG *msg);
HWND GetDlgItem(HWND hDlg, int id);
BOOL SetDlgItemText(HWND hDlg, int id, const char *text);
// Copies at most max-1 characters of the control's text into buf and terminates it.
UINT GetDlgItemText(HWND hDlg, int id, char *buf, int max);
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1 };
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
BOOL CheckRadioButton(HWND hDlg, int first, int last, int check);
UINT IsDlgButtonChecked(HWND hDlg, int id);

// ---------------------------------------------------------------- feedback
enum : UINT { MB_OK = 0, MB_YESNO = 4, MB_ICONEXCLAMATION = 0x30 };
// Returns IDOK, or with MB_YESNO the button chosen: IDYES, or IDNO (also Escape
// and the close box).
int MessageBox(HWND owner, const char *text, const char *caption, UINT type);

// ---------------------------------------------------------------- file-open dialog
enum : uint32_t { OFN_PATHMUSTEXIST = 1, OFN_FILEMUSTEXIST = 2 };
struct OPENFILENAME {
    HWND hwndOwner;
    const char *lpstrFilter; // pairs of description and pattern, each zero-ended, then a zero
    uint32_t nFilterIndex; // 1-based pair shown first
    char *lpstrFile; // in: initial name; out: the full path
    uint32_t nMaxFile;
    char *lpstrFileTitle; // out: the bare name
    uint32_t nMaxFileTitle;
    const char *lpstrInitialDir;
    const char *lpstrTitle;
    uint32_t Flags;
};
// Non-zero when the user confirmed an existing file whose path fits lpstrFile.
BOOL GetOpenFileName(OPENFILENAME *ofn);

// ---------------------------------------------------------------- shell
enum : int { SHELL_OPENED = 0, SHELL_NOT_FOUND, SHELL_NO_OPENER };
// Opens a document with the desktop's program for it; verb, parameters and directory
// are not used (the document is named relative to the working directory).
int ShellExecute(HWND owner, const char *verb, const char *file, const char *params,
                 const char *dir, int show);
