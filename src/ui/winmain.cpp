// Start-up, the message loop and the hidden main window. The main window owns the
// modeless main dialog, stands for the program towards the system and saves the
// settings when it is destroyed or when the desktop session ends.
#include <cstdio>

#include "conversion/kinloom.h"
#include "ui/ui.h"

// Brings the program up in a fixed order and saves its settings on the way out. The steps hand
// their results on through the globals below: the class name must be loaded before the main window
// is created, and the instance, the window and the dialog procedure must be set before the dialog
// is. Destroying the main window saves and then posts the quit message that ends the loop, while a
// session end saves and leaves the window standing.
SETUPDATA SetUpData;
HINSTANCE hInst;
HWND hWndMain;
HWND hQryDlgBox;
HGLOBAL hdlgr;
DLGPROC lpModelessProc;
static bool fEndingSession; // nobody is left to read a message box

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char *lpszCmdLine, int cmdShow) {
    MSG msg;
    if (!InitKinloom(hInstance, hPrevInstance, lpszCmdLine, cmdShow)) {
        // The settings were never read, so nothing is saved over kinloom.cfg.
        fprintf(stderr, "kinloom: the main dialog could not be created"
                        " (is a display available? DISPLAY must name one)\n");
        return 1;
    }
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // The dialog gets first refusal, which makes its keyboard handling work. A message it has
        // taken must not be dispatched again. Once the dialog is gone, messages go the ordinary
        // way.
        if (hQryDlgBox && IsWindow(hQryDlgBox) && IsDialogMessage(hQryDlgBox, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The quit message carries the code given to PostQuitMessage, 0 in this window's procedure.
    return static_cast<int>(msg.wParam);
}

// Each process is its own first instance: there is never a previous one to copy from.
BOOL InitKinloom(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char *, int cmdShow) {
    if (!hPrevInstance && !InitKinloomFirst(hInstance)) return FALSE;
    return InitKinloomEvery(hInstance, cmdShow);
}

BOOL InitKinloomFirst(HINSTANCE hInstance) {
    WNDCLASS wcKinloomClass = {};
    // Comes first because the same string names the window class and the icon. "kinloom" and its
    // zero take 8 of the 10 bytes.
    LoadString(hInstance, IDS_APPNAME, SetUpData.szAppName, sizeof SetUpData.szAppName);
    wcKinloomClass.lpszClassName = SetUpData.szAppName;
    wcKinloomClass.hInstance = hInstance;
    wcKinloomClass.lpfnWndProc = KINLOOMWNDPROC;
    wcKinloomClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wcKinloomClass.hIcon = LoadIcon(hInstance, SetUpData.szAppName);
    wcKinloomClass.lpszMenuName = nullptr;
    wcKinloomClass.hbrBackground = GetStockObject(WHITE_BRUSH);
    wcKinloomClass.style = CS_HREDRAW | CS_VREDRAW;
    wcKinloomClass.cbClsExtra = 0;
    wcKinloomClass.cbWndExtra = 0;
    return RegisterClass(&wcKinloomClass);
}

BOOL InitKinloomEvery(HINSTANCE hInstance, int) {
    hInst = hInstance;
    hWndMain = CreateWindow(SetUpData.szAppName, SetUpData.szAppName,
                            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 10, 19, 270, 123, nullptr,
                            nullptr, hInstance, nullptr);
    if (!hWndMain) return FALSE;
    // InitMainDlg reads this global, so it is set before the call.
    lpModelessProc = MakeProcInstance(MAINDLGBOXPROC, hInstance);
    return InitMainDlg(hWndMain);
}

BOOL InitMainDlg(HWND hWnd) {
    HRSRC hRes = FindResource(hInst, MAKEINTRESOURCE(IDD_MAIN), RT_DIALOG);
    hdlgr = LoadResource(hInst, hRes);
    const void *lpDlgTemplate = LockResource(hdlgr);
    // On failure the template is released and the handle cleared. On success it stays loaded, with
    // hdlgr holding it for a later release.
    if (!CreateDialogIndirect(hInst, lpDlgTemplate, hWnd, lpModelessProc)) {
        GlobalUnlock(hdlgr);
        FreeResource(hdlgr);
        hdlgr = nullptr;
        return FALSE;
    }
    return TRUE;
}

LRESULT KINLOOMWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        CloseKinloom(hWnd);
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
    case WM_SETFOCUS:
        if (IsWindow(hQryDlgBox)) SendMessage(hQryDlgBox, message, wParam, lParam);
        return 0;
    case WM_CLOSE:
        // Does not save by itself: destroying the window sends WM_DESTROY, which does.
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
        return 1;
    case WM_ENDSESSION:
        // A zero wParam means the session is not ending after all. The flag is set before the call
        // because CloseKinloom reads it to choose standard error over a message box.
        if (wParam) {
            fEndingSession = true;
            CloseKinloom(hWnd);
        }
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void CloseKinloom(HWND hWnd) {
    if (SaveKinloomConfig()) return;
    // Asked before the file is blamed, so that the message names the setting at fault, for example
    // HOME, instead of an unwritable kinloom.cfg.
    if (const SettingRow *row = SettingWithControl()) {
        // Saved, the line break would have made lines of its own in kinloom.cfg.
        char what[200];
        TextFormat(what, sizeof what,
                   "The settings were not saved: %s holds a line break or another control "
                   "character.",
                   row->key);
        if (fEndingSession)
            fprintf(stderr, "kinloom: %s\n", what);
        else
            MessageBox(hWnd, what, "Kinloom", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (fEndingSession) {
        fprintf(stderr, "kinloom: the settings could not be saved: %s cannot be written\n",
                strConfigFile);
        return;
    }
    MessageBox(hWnd,
               "The settings could not be saved: kinloom.cfg cannot be written in the "
               "working directory.",
               "Kinloom", MB_OK | MB_ICONEXCLAMATION);
}

void ResetUiState() {
    SetUpData = {};
    hInst = nullptr;
    hWndMain = nullptr;
    hQryDlgBox = nullptr;
    hdlgr = nullptr;
    lpModelessProc = nullptr;
    fEndingSession = false;
    color[0] = '\0';
    pfnCreatePage = CreateKinloom;
}
