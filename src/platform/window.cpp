// Windows of the layer's model: classes, frame windows, placement, enabling, focus
// and destruction, and the default procedure of frame windows. Dialogs and their
// controls are built in dialog.cpp on the same model.
#include <cstring>
#include <memory>

#include "common/common.h"
#include "platform/model.h"

static std::vector<std::unique_ptr<Wnd>> aAllWindows; // never freed before ResetModel
static std::vector<Wnd *> aLiveWindows;
struct ClassEntry {
    std::string name;
    WNDCLASS wc;
};
static std::vector<ClassEntry> aClasses;
static Wnd *pFocus;

Wnd *NewWindow(WndKind kind) {
    aAllWindows.push_back(std::make_unique<Wnd>());
    Wnd *w = aAllWindows.back().get();
    w->kind = kind;
    aLiveWindows.push_back(w);
    return w;
}

const std::vector<Wnd *> &LiveWindows() {
    return aLiveWindows;
}

void ResetModel() {
    aLiveWindows.clear();
    aAllWindows.clear();
    aClasses.clear();
    pFocus = nullptr;
}

BOOL IsWindow(HWND hWnd) {
    if (!hWnd) return FALSE;
    for (Wnd *w : aLiveWindows)
        if (w == hWnd) return TRUE;
    return FALSE;
}

BOOL RegisterClass(const WNDCLASS *wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return FALSE;
    for (const ClassEntry &c : aClasses)
        if (c.name == wc->lpszClassName) return FALSE;
    aClasses.push_back({wc->lpszClassName, *wc});
    return TRUE;
}

HWND CreateWindow(const char *className, const char *title, uint32_t style, int x, int y, int cx,
                  int cy, HWND parent, HMENU, HINSTANCE hInst, void *) {
    const ClassEntry *cls = nullptr;
    for (const ClassEntry &c : aClasses)
        if (className && c.name == className) cls = &c;
    if (!cls) return nullptr;
    Wnd *w = NewWindow(WK_FRAME);
    w->style = style;
    w->text = title ? title : "";
    w->owner = parent;
    w->wndproc = cls->wc.lpfnWndProc;
    w->icon = cls->wc.hIcon;
    w->instance = hInst;
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    w->rect = {x, y, x + cx, y + cy};
    SendMessage(w, WM_CREATE, 0, 0);
    if (style & WS_VISIBLE) ShowWindow(w, SW_SHOW);
    return w;
}

static void Forget(Wnd *w) {
    for (size_t i = 0; i < aLiveWindows.size(); i++)
        if (aLiveWindows[i] == w) {
            aLiveWindows.erase(aLiveWindows.begin() + static_cast<long>(i));
            break;
        }
    if (pFocus == w) pFocus = nullptr;
}

void DiscardWindow(Wnd *w) {
    w->destroyed = true;
    Forget(w);
}

BOOL DestroyWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) return FALSE;
    // Owned windows go first, the newest first, as their owner is still there.
    for (;;) {
        Wnd *owned = nullptr;
        for (Wnd *w : aLiveWindows)
            if (w->owner == hWnd && w->kind != WK_CONTROL) owned = w;
        if (!owned) break;
        DestroyWindow(owned);
    }
    if (hWnd->modal && !hWnd->ended) {
        hWnd->ended = true;
        hWnd->result = -1;
    }
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    if (pBackend->destroyWindow) pBackend->destroyWindow(hWnd);
    for (Wnd *c : hWnd->controls) {
        c->destroyed = true;
        Forget(c);
    }
    hWnd->destroyed = true;
    Forget(hWnd);
    return TRUE;
}

// Messages a frame window leaves to the system.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE) SendMessage(hWnd, WM_CLOSE, 0, 0);
        if (wParam == SC_MINIMIZE) ShowWindow(hWnd, SW_SHOWMINIMIZED);
        if (wParam == SC_RESTORE) ShowWindow(hWnd, SW_SHOWNORMAL);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

static void SetVisible(Wnd *w, bool visible) {
    if (w->visible == visible) return;
    w->visible = visible;
    if (pBackend->changed) pBackend->changed(w, CH_VISIBLE);
}

// A minimised window stands for the program as its icon; its owned dialogs are hidden
// until it is restored.
BOOL ShowWindow(HWND hWnd, int cmdShow) {
    if (!IsWindow(hWnd)) return FALSE;
    BOOL was = hWnd->visible;
    bool minimize = cmdShow == SW_SHOWMINIMIZED;
    if (hWnd->kind == WK_FRAME && hWnd->minimized != minimize &&
        (minimize || cmdShow == SW_SHOWNORMAL)) {
        hWnd->minimized = minimize;
        for (Wnd *w : aLiveWindows)
            if (w->owner == hWnd && w->kind == WK_DIALOG) SetVisible(w, !minimize);
    }
    SetVisible(hWnd, cmdShow != SW_HIDE);
    return was;
}

BOOL IsWindowVisible(HWND hWnd) {
    return IsWindow(hWnd) && hWnd->visible;
}

BOOL GetWindowRect(HWND hWnd, RECT *rect) {
    if (!IsWindow(hWnd) || !rect) return FALSE;
    *rect = hWnd->rect;
    return TRUE;
}

// Placing a window sends it WM_MOVE when its position changed (the low 16 bits of
// lParam hold x, the next 16 y).
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL) {
    if (!IsWindow(hWnd)) return FALSE;
    bool moved = hWnd->rect.left != x || hWnd->rect.top != y;
    hWnd->rect = {x, y, x + cx, y + cy};
    if (pBackend->changed) pBackend->changed(hWnd, CH_RECT);
    if (moved)
        SendMessage(hWnd, WM_MOVE, 0,
                    static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 |
                                        (static_cast<uint32_t>(x) & 0xFFFF)));
    return TRUE;
}

BOOL SetWindowPos(HWND hWnd, HWND, int x, int y, int cx, int cy, UINT) {
    return MoveWindow(hWnd, x, y, cx, cy, TRUE);
}

BOOL EnableWindow(HWND hWnd, BOOL enable) {
    if (!IsWindow(hWnd)) return FALSE;
    BOOL wasDisabled = !hWnd->enabled;
    if (hWnd->enabled != (enable != 0)) {
        hWnd->enabled = enable != 0;
        if (pBackend->changed) pBackend->changed(hWnd, CH_ENABLE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    return IsWindow(hWnd) && hWnd->enabled;
}

// The focus moves to a control silently; a window that gets it is told with WM_SETFOCUS
// (wParam: the window that had it), which a dialog answers by focusing its last control.
HWND SetFocus(HWND hWnd) {
    Wnd *before = pFocus;
    if (!IsWindow(hWnd)) return before;
    pFocus = hWnd;
    if (hWnd->kind == WK_CONTROL) {
        hWnd->parent->focus = hWnd;
        if (pBackend->changed) pBackend->changed(hWnd, CH_FOCUS);
    } else {
        SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
    }
    return before;
}

HWND GetFocus() {
    return IsWindow(pFocus) ? pFocus : nullptr;
}

BOOL SetWindowText(HWND hWnd, const char *text) {
    if (!IsWindow(hWnd)) return FALSE;
    hWnd->text = text ? text : "";
    if (pBackend->changed) pBackend->changed(hWnd, CH_TEXT);
    return TRUE;
}

int GetWindowText(HWND hWnd, char *buf, int max) {
    if (!buf || max <= 0) return 0;
    buf[0] = '\0';
    if (!IsWindow(hWnd)) return 0;
    TextCopy(buf, static_cast<size_t>(max), hWnd->text.c_str());
    return static_cast<int>(strlen(buf));
}
