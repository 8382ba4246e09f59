// The one message queue of the program: posting, sending, the loop's GetMessage and
// DispatchMessage, the quit message, and the end of the desktop session, which
// arrives as WM_ENDSESSION with a non-zero wParam for every top-level window.
#include <deque>

#include "platform/model.h"

static std::deque<MSG> aQueue;
static bool fQuitPosted;
static int iQuitCode;
static bool fSessionEnded;

void ResetQueue() {
    aQueue.clear();
    fQuitPosted = false;
    iQuitCode = 0;
    fSessionEnded = false;
}

static LRESULT CallWindow(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (hWnd->kind) {
    case WK_FRAME:
        return hWnd->wndproc ? hWnd->wndproc(hWnd, message, wParam, lParam) : 0;
    case WK_DIALOG:
        return DialogWindowProc(hWnd, message, wParam, lParam);
    case WK_CONTROL:
        return 0;
    }
    return 0;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hWnd)) return 0;
    return CallWindow(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !IsWindow(hWnd)) return FALSE;
    aQueue.push_back({hWnd, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int code) {
    fQuitPosted = true;
    iQuitCode = code;
}

// Every top-level window hears that the session ends; then the loop ends as on quit.
static void EndSession() {
    fSessionEnded = true;
    std::vector<Wnd *> tops;
    for (Wnd *w : LiveWindows())
        if (w->kind != WK_CONTROL) tops.push_back(w);
    for (Wnd *w : tops) SendMessage(w, WM_ENDSESSION, TRUE, 0);
}

int NextMessage(MSG *msg) {
    InstallSessionSignals();
    for (;;) {
        if (SessionEndRequested() && !fSessionEnded) EndSession();
        if (fSessionEnded) {
            *msg = {nullptr, WM_QUIT, 0, 0};
            return 0;
        }
        while (!aQueue.empty()) {
            *msg = aQueue.front();
            aQueue.pop_front();
            if (!msg->hwnd || IsWindow(msg->hwnd)) return 1; // messages of gone windows are dropped
        }
        if (fQuitPosted) {
            fQuitPosted = false;
            *msg = {nullptr, WM_QUIT, static_cast<WPARAM>(iQuitCode), 0};
            return 0;
        }
        if (!pBackend->wait()) return -1;
    }
}

bool MessagesPending() {
    return !aQueue.empty() || fQuitPosted || SessionEndRequested();
}

BOOL GetMessage(MSG *msg, HWND, UINT, UINT) {
    int got = NextMessage(msg);
    if (got < 0) *msg = {nullptr, WM_QUIT, 0, 0}; // no input can come: the loop ends
    return got > 0;
}

BOOL TranslateMessage(const MSG *) {
    return FALSE;
} // keys reach the layer already translated

LRESULT DispatchMessage(const MSG *msg) {
    if (!msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
