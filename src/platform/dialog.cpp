// The dialog manager: dialogs and their controls built from templates, modeless and
// modal (DialogBox returns only after EndDialog), the keyboard handling of
// IsDialogMessage (Enter, Escape, Tab), and the control calls of the procedures.
#include <cstring>

#include "common/common.h"
#include "platform/model.h"

// Turns a template into a tree of windows and runs it: a dialog holds its controls in template
// order, and that order decides the tab order, the radio groups and which control answers to an
// id. Creation fills the model first, then asks the backend for widgets, sends WM_INITDIALOG and
// shows the window last. EndDialog only marks and hides a dialog; the loop in DialogBox sees the
// mark and destroys it. A procedure may destroy its own dialog while it handles a message, so
// several places test the handle again after running one.
static bool IsPushButton(const Wnd *c) {
    return c->control == CTL_PUSHBUTTON || c->control == CTL_DEFPUSHBUTTON;
}
static bool TakesFocus(const Wnd *c) {
    // The tab stop style is not enough by itself: texts and icons are passed over even when their
    // template carries it.
    return c->enabled && c->visible && (c->style & WS_TABSTOP) && c->control != CTL_LTEXT &&
           c->control != CTL_CTEXT && c->control != CTL_ICON;
}

// Fills only the model; no widget exists yet when it returns. The template is kept by pointer, so
// it must outlive the dialog.
static Wnd *BuildDialog(HINSTANCE hInst, const DialogTemplate *t, HWND owner, DLGPROC proc) {
    Wnd *dlg = NewWindow(WK_DIALOG);
    dlg->style = t->style;
    dlg->text = t->caption ? t->caption : "";
    dlg->owner = owner;
    dlg->dlgproc = proc;
    dlg->instance = hInst;
    dlg->dlgTemplate = t;
    if (t->menu) dlg->menu = FindResource(hInst, t->menu, RT_MENU);
    int left = DialogUnitsToPixelsX(t->x), top = DialogUnitsToPixelsY(t->y);
    // With a live owner the template's position counts from the owner's corner, otherwise from the
    // screen's.
    if (IsWindow(owner)) {
        left += owner->rect.left;
        top += owner->rect.top;
    }
    // The template's height leaves out the menu bar, so a dialog with a menu grows by that much.
    int height = DialogUnitsToPixelsY(t->cy) + (dlg->menu ? kMenuBarHeight : 0);
    dlg->rect = {left, top, left + DialogUnitsToPixelsX(t->cx), top + height};
    for (int16_t i = 0; i < t->count; i++) {
        const DialogItemTemplate &it = t->items[i];
        Wnd *c = NewWindow(WK_CONTROL);
        c->control = it.kind;
        c->id = it.id;
        c->style = it.style;
        c->text = it.text ? it.text : "";
        c->parent = dlg;
        c->enabled = !(it.style & WS_DISABLED);
        c->visible = true;
        // Control positions stay relative to the dialog; its own left and top are not added.
        int x = DialogUnitsToPixelsX(it.x), y = DialogUnitsToPixelsY(it.y);
        c->rect = {x, y, x + DialogUnitsToPixelsX(it.cx), y + DialogUnitsToPixelsY(it.cy)};
        // For an icon control the template's text is the name of the icon resource.
        if (it.kind == CTL_ICON) c->icon = LoadIcon(hInst, c->text.c_str());
        dlg->controls.push_back(c);
    }
    return dlg;
}

// A dialog whose widgets cannot be made leaves the model again without a trace.
static void Discard(Wnd *dlg) {
    // The controls go first, while the dialog that lists them still exists.
    for (Wnd *c : dlg->controls) DiscardWindow(c);
    DiscardWindow(dlg);
}

static HWND FirstTabStop(HWND hDlg) {
    for (Wnd *c : hDlg->controls)
        if (TakesFocus(c)) return c;
    return nullptr;
}

static HWND CreateDialogFrom(HINSTANCE hInst, const DialogTemplate *t, HWND owner, DLGPROC proc,
                             bool modal) {
    if (!t || !proc) return nullptr;
    Wnd *dlg = BuildDialog(hInst, t, owner, proc);
    dlg->modal = modal;
    // The backend sees the complete model, controls included, before the procedure gets its first
    // message.
    if (!pBackend->createDialog(dlg)) {
        Discard(dlg);
        return nullptr;
    }
    HWND first = FirstTabStop(dlg);
    // A nonzero answer to WM_INITDIALOG leaves the focus to the dialog manager; with zero the
    // procedure has placed it itself.
    if (SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && first)
        SetFocus(first);
    // The procedure may have destroyed the dialog during WM_INITDIALOG. A modal dialog is shown
    // even without WS_VISIBLE, since its loop waits for the user.
    if (IsWindow(dlg) && (modal || (t->style & WS_VISIBLE))) ShowWindow(dlg, SW_SHOW);
    return IsWindow(dlg) ? dlg : nullptr;
}

HWND CreateDialogIndirect(HINSTANCE hInst, const void *dlgTemplate, HWND owner, DLGPROC proc) {
    return CreateDialogFrom(hInst, static_cast<const DialogTemplate *>(dlgTemplate), owner, proc,
                            false);
}

HWND ActiveModalDialog() {
    const auto &live = LiveWindows();
    // Searches from the back, so of nested modal dialogs the last in the list wins, and the one
    // before it counts again as soon as that one has ended.
    for (size_t i = live.size(); i-- > 0;)
        if (live[i]->kind == WK_DIALOG && live[i]->modal && !live[i]->ended) return live[i];
    return nullptr;
}

extern int iAbandonedDialogs; // headless.cpp

INT_PTR DialogBox(HINSTANCE hInst, ResName name, HWND owner, DLGPROC proc) {
    HRSRC res = FindResource(hInst, name, RT_DIALOG);
    if (!res) return -1;
    const auto *t = static_cast<const DialogTemplate *>(LockResource(LoadResource(hInst, res)));
    // EnableWindow tells whether the owner was disabled before. An owner disabled by an outer
    // dialog therefore stays disabled afterwards, and TRUE for a missing owner skips the enabling
    // below.
    BOOL ownerWasDisabled = IsWindow(owner) ? EnableWindow(owner, FALSE) : TRUE;
    HWND dlg = CreateDialogFrom(hInst, t, owner, proc, true);
    if (!dlg) {
        if (!ownerWasDisabled) EnableWindow(owner, TRUE);
        return -1;
    }
    while (IsWindow(dlg) && !dlg->ended) {
        MSG msg;
        int got = NextMessage(&msg);
        if (got == 0) { // the quit message ends the dialog and goes on to the outer loop
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0) { // no input can come: the dialog was left open
            iAbandonedDialogs++;
            break;
        }
        // A message for a window outside the dialog is refused there and takes the ordinary route,
        // so other windows keep working while this loop runs.
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Leaving the loop without EndDialog, by a quit message or for want of input, gives -1.
    INT_PTR result = dlg->ended ? dlg->result : -1;
    // The owner gets its former state back before the focus returns to it.
    if (!ownerWasDisabled) EnableWindow(owner, TRUE);
    DestroyWindow(dlg);
    if (IsWindow(owner)) SetFocus(owner);
    return result;
}

// The window stays alive, so a procedure can go on using its handle after this call. A second call
// replaces the result.
BOOL EndDialog(HWND hDlg, INT_PTR result) {
    if (!IsWindow(hDlg) || hDlg->kind != WK_DIALOG) return FALSE;
    hDlg->ended = true;
    hDlg->result = result;
    ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}

// What a dialog's procedure leaves to the dialog manager.
LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure comes first; a nonzero answer ends the handling here.
    if (hDlg->dlgproc && hDlg->dlgproc(hDlg, message, wParam, lParam)) return TRUE;
    if (!IsWindow(hDlg)) return FALSE;
    switch (message) {
    case WM_SYSCOMMAND:
        // The close box only becomes a WM_CLOSE for the procedure. If that ignores it, nothing
        // here closes the dialog.
        if (wParam == SC_CLOSE) SendMessage(hDlg, WM_CLOSE, 0, 0);
        return FALSE;
    case WM_SETFOCUS:
        // Focus given to the dialog itself is passed on to the control that last had it.
        if (IsWindow(hDlg->focus)) SetFocus(hDlg->focus);
        return FALSE;
    default:
        return FALSE;
    }
}

static HWND DefaultButton(HWND hDlg) {
    for (Wnd *c : hDlg->controls)
        if (c->control == CTL_DEFPUSHBUTTON) return c;
    return nullptr;
}

// Starts after the given control and wraps round: with four controls and the focus on index 2 it
// tries 3, 0, 1 and 2. A control not in the list makes it start at 0.
static void MoveFocus(HWND hDlg, HWND from) {
    const auto &cs = hDlg->controls;
    size_t start = 0;
    for (size_t i = 0; i < cs.size(); i++)
        if (cs[i] == from) start = i + 1;
    for (size_t k = 0; k < cs.size(); k++) {
        Wnd *c = cs[(start + k) % cs.size()];
        if (TakesFocus(c)) {
            SetFocus(c);
            return;
        }
    }
}

// Enter presses the focused push button, else the default button (IDOK without one);
// Escape sends IDCANCEL, which a procedure may ignore; Tab moves to the next control.
// Every other message of the dialog or its controls is dispatched here.
BOOL IsDialogMessage(HWND hDlg, MSG *msg) {
    if (!IsWindow(hDlg) || !msg->hwnd) return FALSE;
    if (msg->hwnd != hDlg && msg->hwnd->parent != hDlg) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        // A key sent to the dialog itself counts as pressed in its focused control.
        HWND ctl = msg->hwnd->kind == WK_CONTROL ? msg->hwnd : hDlg->focus;
        switch (msg->wParam) {
        case VK_RETURN: {
            HWND button = IsWindow(ctl) && IsPushButton(ctl) ? ctl : DefaultButton(hDlg);
            // A disabled button swallows Enter; no other button is tried.
            if (button && !button->enabled) return TRUE;
            SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(button ? button->id : IDOK), 0);
            return TRUE;
        }
        case VK_ESCAPE:
            SendMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        case VK_TAB:
            MoveFocus(hDlg, ctl);
            return TRUE;
        }
    }
    // TRUE tells the caller that the message is already delivered and must not be dispatched
    // again.
    DispatchMessage(msg);
    return TRUE;
}

// ---------------------------------------------------------------- controls
HWND GetDlgItem(HWND hDlg, int id) {
    if (!IsWindow(hDlg)) return nullptr;
    // When ids repeat, the first control in template order is found and the others cannot be
    // reached by id.
    for (Wnd *c : hDlg->controls)
        if (c->id == id) return c;
    return nullptr;
}

BOOL SetDlgItemText(HWND hDlg, int id, const char *text) {
    HWND c = GetDlgItem(hDlg, id);
    if (!c) return FALSE;
    c->text = text ? text : "";
    if (pBackend->changed) pBackend->changed(c, CH_TEXT);
    return TRUE;
}

UINT GetDlgItemText(HWND hDlg, int id, char *buf, int max) {
    if (!buf || max <= 0) return 0;
    HWND c = GetDlgItem(hDlg, id);
    TextCopy(buf, static_cast<size_t>(max), c ? c->text.c_str() : "");
    // Measured on the buffer, so it counts what was stored; a missing control gives an empty
    // string and 0.
    return static_cast<UINT>(strlen(buf));
}

static void SetCheck(HWND c, bool checked) {
    // The backend hears only of real changes.
    if (c->checked == checked) return;
    c->checked = checked;
    if (pBackend->changed) pBackend->changed(c, CH_CHECK);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
    HWND c = GetDlgItem(hDlg, id);
    if (!c) return FALSE;
    SetCheck(c, check == BST_CHECKED);
    return TRUE;
}

BOOL CheckRadioButton(HWND hDlg, int first, int last, int check) {
    if (!IsWindow(hDlg)) return FALSE;
    // With 101 to 103 and check 102, 101 and 103 are cleared. A check outside the range clears
    // them all.
    for (Wnd *c : hDlg->controls)
        if (c->id >= first && c->id <= last) SetCheck(c, c->id == check);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    HWND c = GetDlgItem(hDlg, id);
    return c && c->checked ? BST_CHECKED : BST_UNCHECKED;
}

// The radio buttons next to each other in the template form one group (a WS_GROUP
// style starts a new one); a click checks one and unchecks the rest.
static void CheckInGroup(HWND ctl) {
    auto &cs = ctl->parent->controls;
    // The search has no end test: the control must be in its parent's list, where BuildDialog puts
    // it.
    size_t at = 0;
    while (cs[at] != ctl) at++;
    size_t first = at, last = at;
    // Going back stops on a button with WS_GROUP, going forward stops before one. With radio
    // buttons at 3 to 6 and WS_GROUP on 3 and 5, a click on 4 covers just 3 and 4.
    while (first > 0 && cs[first - 1]->control == CTL_RADIOBUTTON && !(cs[first]->style & WS_GROUP))
        first--;
    while (last + 1 < cs.size() && cs[last + 1]->control == CTL_RADIOBUTTON &&
           !(cs[last + 1]->style & WS_GROUP))
        last++;
    for (size_t i = first; i <= last; i++) SetCheck(cs[i], i == at);
}

// A radio button is checked before the message is posted, so the procedure finds the new state. A
// check box is not toggled here; its procedure must do that. Posting makes the procedure run
// later, from the message loop.
bool ClickControl(HWND ctl) {
    if (!IsWindow(ctl) || ctl->kind != WK_CONTROL || !ctl->enabled || !ctl->visible ||
        !ctl->parent->enabled)
        return false;
    switch (ctl->control) {
    case CTL_RADIOBUTTON:
        CheckInGroup(ctl);
        break;
    case CTL_PUSHBUTTON:
    case CTL_DEFPUSHBUTTON:
    case CTL_CHECKBOX:
        break;
    default:
        return false;
    }
    PostMessage(ctl->parent, WM_COMMAND, static_cast<WPARAM>(ctl->id),
                reinterpret_cast<LPARAM>(ctl));
    return true;
}

void SetControlText(HWND ctl, const std::string &text) {
    // Unlike SetDlgItemText this does not notify the backend.
    if (IsWindow(ctl)) ctl->text = text;
}
