// The FLTK backend: a window per dialog with its controls placed from the model,
// and the user's input turned into the layer's messages. Buttons only report the
// click (check boxes do not check themselves; the model checks radio buttons),
// Enter and Escape become WM_KEYDOWN for the dialog manager, the close box
// becomes the system menu's Close. Frame windows are never shown and have no widget.
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <unistd.h>

#include "platform/fltk.h"
#include "platform/model.h"
#include "platform/widgets_fltk.h"

int FltkMessageBox(Wnd *owner, const char *text, const char *caption, UINT type); // msgbox_fltk
bool FltkOpenFile(const OPENFILENAME *ofn, std::string *path); // filedlg_fltk

// MakeControl and CreateDialog store the Wnd in each widget's user_data. DestroyWindowWidgets sets
// it to null, so a callback that arrives after that gets nullptr here.
static Wnd *WndOf(Fl_Widget *w) {
    return w ? static_cast<Wnd *>(w->user_data()) : nullptr;
}

// The control with the keyboard focus in FLTK, or the dialog itself.
static Wnd *FocusedOr(Wnd *dlg) {
    // The focused widget may belong to another window, or be the menu bar, whose user_data is the
    // dialog itself. The tests on kind and parent turn both cases into dlg.
    Wnd *w = WndOf(Fl::focus());
    return w && w->kind == WK_CONTROL && w->parent == dlg ? w : dlg;
}

// Passes on an Enter key that neither the window nor its controls used, as a posted message, so
// the dialog manager acts on it later and not inside FLTK's event handling.
class DialogWindow : public Fl_Double_Window {
  public:
    DialogWindow(Wnd *dlg, int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h), dlg_(dlg) {}
    int handle(int event) override {
        if (Fl_Double_Window::handle(event)) return 1;
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            PostMessage(FocusedOr(dlg_), WM_KEYDOWN, VK_RETURN, 0);
            // FLTK offers an unused key press again as FL_SHORTCUT. Returning 1 ends the search,
            // so one press posts one message.
            return 1;
        }
        return 0;
    }

  private:
    Wnd *dlg_;
};

// The window's callback hears both Escape and the close box; the dialog's procedure
// decides what either does.
static void OnWindow(Fl_Widget *w, void *) {
    Wnd *dlg = WndOf(w);
    // The link is already cut when the window is waiting for its deletion.
    if (!dlg) return;
    if (Fl::event() == FL_CLOSE)
        PostMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (Fl::event_key() == FL_Escape)
        PostMessage(FocusedOr(dlg), WM_KEYDOWN, VK_ESCAPE, 0);
}

static void OnButton(Fl_Widget *w, void *) {
    ClickControl(WndOf(w));
}

// The command id travels in the callback's pointer argument, put there by AddMenu. It is a number
// and must not be dereferenced.
static void OnMenu(Fl_Widget *bar, void *id) {
    Wnd *dlg = WndOf(bar);
    if (dlg) PostMessage(dlg, WM_COMMAND, reinterpret_cast<WPARAM>(id), 0);
}

// A check box with its text to the left of the box.
class LeftTextCheck : public Fl_Button {
  public:
    // The button keeps FLTK's normal type, which puts its old value back after a click. The tick
    // therefore changes only when Changed gets CH_CHECK.
    LeftTextCheck(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
    void draw() override {
        draw_box(FL_FLAT_BOX, color());
        const int side = 13;
        // The box sits one pixel in from the right edge and is centred in height. With x 10, width
        // 100, y 0 and height 20, bx is 96 and by is 3.
        int bx = x() + w() - side - 1, by = y() + (h() - side) / 2;
        draw_box(FL_DOWN_BOX, bx, by, side, side, active_r() ? FL_BACKGROUND2_COLOR : color());
        Fl_Color ink = active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR);
        if (value()) {
            fl_color(ink);
            fl_line_style(FL_SOLID, 2);
            fl_line(bx + 3, by + 6, bx + 5, by + 9, bx + 10, by + 3);
            // The line style is shared drawing state, so it goes back to the default before
            // anything else is drawn.
            fl_line_style(0);
        }
        fl_font(labelfont(), labelsize());
        fl_color(ink);
        // The last argument turns off FLTK's @ symbols, which is why LabelOf can leave a check
        // box's text unescaped. The text is clipped 3 pixels short of the box.
        fl_draw(label(), x(), y(), bx - x() - 3, h(), FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
        if (Fl::focus() == this && visible_focus())
            draw_focus(FL_FLAT_BOX, x(), y() + 2, bx - x() - 2, h() - 4);
    }
};

// An edit field whose model text follows every change; one without horizontal
// scrolling refuses what would not fit its width.
class EditField : public Fl_Input {
  public:
    EditField(Wnd *wnd, int x, int y, int w, int h) : Fl_Input(x, y, w, h), wnd_(wnd) {}
    int handle(int event) override {
        // A copy is needed because value() points into the field's own buffer, which the base
        // class is about to edit.
        std::string before = value();
        int pos = position(), mk = mark();
        int r = Fl_Input::handle(event);
        if (before == value()) return r;
        if (!(wnd_->style & ES_AUTOHSCROLL)) {
            fl_font(textfont(), textsize());
            // The width is measured in the field's own font, with 4 pixels to spare inside the
            // frame. If the field is 100 wide and its frame takes 4, text up to 92 wide is
            // accepted. A paste that is too long is refused whole.
            if (fl_width(value()) > w() - Fl::box_dw(box()) - 4) {
                value(before.c_str());
                // Setting the value moves the cursor, so the cursor and the selection from before
                // the key are put back too.
                position(pos, mk);
                return r;
            }
        }
        // The model holds code page 1252 text, so a character outside that page reaches it as '?'.
        SetControlText(wnd_, Utf8ToAnsi(value()));
        return r;
    }

  private:
    Wnd *wnd_;
};

// FLTK's default callback would put the widget on the queue for Fl::readqueue(). EditField::handle
// already reports the changes, so the field gets this empty one instead.
static void NoCallback(Fl_Widget *, void *) {}

// Check boxes draw their own text, without FLTK's symbols.
static std::string LabelOf(const Wnd *c) {
    std::string utf8 = AnsiToUtf8(c->text);
    return c->control == CTL_CHECKBOX ? utf8 : LiteralLabel(utf8);
}

// Holds the picture of one icon at a time. The same IconData gives the same image again, while
// another one deletes it, so a returned pointer is good only until a call with a different icon.
static Fl_Pixmap *IconImage(const IconData *icon) {
    static const IconData *loaded;
    static Fl_Pixmap *image;
    if (loaded != icon) {
        delete image;
        image = new Fl_Pixmap(icon->xpm);
        loaded = icon;
    }
    return image;
}

// Builds the widget for one control and links the two both ways, through user_data and backend.
// The new widget joins the window by itself, because FLTK adds it to the group still open in
// CreateDialog. dy moves it below the menu bar.
static Fl_Widget *MakeControl(Wnd *c, int dy) {
    int x = c->rect.left, y = c->rect.top + dy;
    int w = c->rect.right - c->rect.left, h = c->rect.bottom - c->rect.top;
    Fl_Widget *widget = nullptr;
    switch (c->control) {
    case CTL_PUSHBUTTON:
        widget = new Fl_Button(x, y, w, h);
        break;
    case CTL_DEFPUSHBUTTON:
        widget = new DefaultButton(x, y, w, h);
        break;
    case CTL_CHECKBOX:
        widget = new LeftTextCheck(x, y, w, h);
        break;
    case CTL_RADIOBUTTON: {
        auto *b = new Fl_Round_Button(x, y, w, h);
        b->type(FL_NORMAL_BUTTON); // the model checks it
        widget = b;
        break;
    }
    case CTL_EDITTEXT: {
        auto *e = new EditField(c, x, y, w, h);
        e->textfont(kDialogFont);
        e->textsize(kDialogFontSize);
        e->value(AnsiToUtf8(c->text).c_str());
        e->callback(NoCallback);
        e->when(FL_WHEN_NEVER);
        widget = e;
        break;
    }
    case CTL_LTEXT:
    case CTL_CTEXT: {
        auto *b = new Fl_Box(x, y, w, h);
        b->align((c->control == CTL_LTEXT ? FL_ALIGN_LEFT : FL_ALIGN_CENTER) | FL_ALIGN_INSIDE);
        widget = b;
        break;
    }
    case CTL_ICON: {
        const auto *icon = c->icon ? static_cast<const IconData *>(c->icon->data) : nullptr;
        // An icon control with no width of its own takes the size of its picture.
        if (w == 0 && icon) w = icon->width, h = icon->height;
        auto *b = new Fl_Box(x, y, w, h);
        if (icon) b->image(IconImage(icon));
        widget = b;
        break;
    }
    }
    widget->user_data(c);
    widget->labelfont(kDialogFont);
    widget->labelsize(kDialogFontSize);
    // An edit field shows its text as its value, so a label would be a second copy. The others
    // need copy_label, since the string from LabelOf is gone after this statement.
    if (c->control != CTL_EDITTEXT && c->control != CTL_ICON)
        widget->copy_label(LabelOf(c).c_str());
    // This relies on the button kinds standing before the others in the enum, with CTL_RADIOBUTTON
    // last. Only those widgets may be cast to Fl_Button.
    if (c->control <= CTL_RADIOBUTTON) {
        widget->callback(OnButton);
        static_cast<Fl_Button *>(widget)->value(c->checked);
    }
    if (!c->enabled) widget->deactivate();
    c->backend = widget;
    return widget;
}

// The template is a flat list in which a popup entry names the menu for the items after it.
// "&File" followed by "E&xit" gives the FLTK path "&File/E&xit". A second popup entry replaces the
// first, so menus are one level deep.
static void AddMenu(Wnd *dlg, int width) {
    const auto *items = static_cast<const MenuItemTemplate *>(dlg->menu->data);
    auto *bar = new Fl_Menu_Bar(0, 0, width, kMenuBarHeight);
    bar->user_data(dlg);
    bar->textfont(kDialogFont);
    bar->textsize(kDialogFontSize);
    // Keeps the menu bar from taking the keyboard focus away from the controls.
    bar->clear_visible_focus();
    std::string popup;
    for (size_t i = 0; i < dlg->menu->count; i++) {
        const MenuItemTemplate &it = items[i];
        if (it.flags & MF_POPUP) {
            popup = AnsiToUtf8(it.text);
            continue;
        }
        std::string path = popup + "/" + AnsiToUtf8(it.text);
        bar->add(path.c_str(), 0, OnMenu, reinterpret_cast<void *>(static_cast<uintptr_t>(it.id)));
    }
}

// The bytes carry no meaning; their arrival is enough to make Fl::wait() return. They must be
// drained or the descriptor would stay readable and every wait would end at once. The loop stops
// at 0 or an error, so the descriptor has to be non-blocking.
static void OnSessionWake(int fd, void *) {
    char buf[16];
    while (read(fd, buf, sizeof buf) > 0) {
    }
}

// Runs its setup once, at the first dialog. The flag is set only after the display has opened, so
// a failed attempt is tried again by the next dialog.
static bool Start() {
    static bool started;
    if (started) return true;
    if (!OpenFltkDisplay()) return false;
    started = true;
    // File dialogs use FLTK's own chooser instead of the GTK one.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    Fl::visible_focus(1);
    InstallSessionSignals();
    if (SessionEndWakeFd() >= 0) Fl::add_fd(SessionEndWakeFd(), FL_READ, OnSessionWake);
    return true;
}

// The icon comes from the dialog's owner, and a dialog without one gets none. The image is made
// from the first icon met and then shared by later windows, so it is never deleted here.
static const Fl_RGB_Image *WindowIcon(Wnd *dlg) {
    static Fl_RGB_Image *image;
    HICON icon = dlg->owner ? dlg->owner->icon : nullptr;
    if (!icon) return nullptr;
    if (!image) {
        Fl_Pixmap pixmap(static_cast<const IconData *>(icon->data)->xpm);
        image = new Fl_RGB_Image(&pixmap);
    }
    return image;
}

// Builds the window and its widgets but does not show it; that waits for CH_VISIBLE. It fails only
// when the display cannot be opened, and then dlg->backend is left as it was.
static bool CreateDialog(Wnd *dlg) {
    if (!Start()) return false;
    int w = dlg->rect.right - dlg->rect.left, h = dlg->rect.bottom - dlg->rect.top;
    auto *win = new DialogWindow(dlg, dlg->rect.left, dlg->rect.top, w, h);
    win->user_data(dlg);
    win->callback(OnWindow);
    win->copy_label(AnsiToUtf8(dlg->text).c_str());
    win->xclass("kinloom");
    if (!(dlg->style & WS_CAPTION)) {
        win->clear_border();
        win->box(FL_UP_BOX); // its dialog frame
    }
    if (dlg->modal) win->set_modal();
    if (const Fl_RGB_Image *icon = WindowIcon(dlg)) win->icon(icon);
    int dy = 0;
    if (dlg->menu) {
        AddMenu(dlg, w);
        dy = kMenuBarHeight;
    }
    for (Wnd *c : dlg->controls) MakeControl(c, dy);
    // The constructor opened the window as the current group. Without this, widgets made later
    // would land inside it.
    win->end();
    dlg->backend = win;
    return true;
}

static void DestroyWindowWidgets(Wnd *w) {
    if (w->kind != WK_DIALOG || !w->backend) return;
    auto *win = static_cast<Fl_Window *>(w->backend);
    win->hide();
    // Links are cut before the deletion, so that late callbacks find no Wnd and the model no
    // longer points at widgets about to go.
    win->user_data(nullptr);
    for (Wnd *c : w->controls) {
        if (c->backend) static_cast<Fl_Widget *>(c->backend)->user_data(nullptr);
        c->backend = nullptr;
    }
    // The deletion is put off until FLTK is back in its event loop, because this may run inside a
    // callback of the same window. The child widgets go with it.
    Fl::delete_widget(win);
    w->backend = nullptr;
}

// Carries a change in the model over to its widget. A Wnd without a widget, such as a frame
// window, is passed over.
static void Changed(Wnd *w, Change what) {
    auto *widget = static_cast<Fl_Widget *>(w->backend);
    if (!widget) return;
    switch (what) {
    case CH_TEXT:
        if (w->control == CTL_EDITTEXT && w->kind == WK_CONTROL)
            static_cast<Fl_Input *>(widget)->value(AnsiToUtf8(w->text).c_str());
        else if (w->kind == WK_DIALOG) {
            // The caption goes to the window manager now: a long job that sets it
            // takes no events until it ends.
            // Fl_Window's own copy_label (not virtual) also renames the X window.
            static_cast<Fl_Window *>(widget)->copy_label(AnsiToUtf8(w->text).c_str());
            Fl::flush();
        } else
            widget->copy_label(LabelOf(w).c_str());
        widget->redraw();
        break;
    case CH_CHECK:
        static_cast<Fl_Button *>(widget)->value(w->checked);
        break;
    case CH_ENABLE:
        if (w->enabled)
            widget->activate();
        else
            widget->deactivate();
        break;
    case CH_VISIBLE:
        if (!w->visible) {
            widget->hide();
            break;
        }
        widget->show();
        // A focus set while the window was hidden was skipped under CH_FOCUS, so it is applied
        // here once the window is shown.
        if (w->kind == WK_DIALOG && w->focus && w->focus->backend)
            static_cast<Fl_Widget *>(w->focus->backend)->take_focus();
        break;
    case CH_RECT:
        // Only dialogs are moved or resized; a control keeps the place MakeControl gave it.
        if (w->kind == WK_DIALOG)
            widget->resize(w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                           w->rect.bottom - w->rect.top);
        break;
    case CH_FOCUS:
        if (widget->window() && widget->window()->shown()) widget->take_focus();
        break;
    }
}

// One turn of the message loop: it blocks until FLTK has handled something, which includes input
// on the session wake descriptor.
static bool Wait() {
    ReapOpeners();
    Fl::wait();
    return true;
}

static int ShellOpen(const char *path) {
    return SpawnOpener("xdg-open", path);
}

// The stock wait cursor on every window, drawn before the long job starts.
static void ShowCursor(int shape) {
    for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
        w->cursor(shape == IDC_WAIT ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    Fl::flush();
}

// The entries are matched by position, so they must keep the order of the fields in Backend.
static const Backend FltkBackend = {
    "fltk",       CreateDialog, DestroyWindowWidgets, Changed, Wait, FltkMessageBox,
    FltkOpenFile, ShellOpen,    ShowCursor,
};

// Only selects the table. The display is not opened until the first dialog is created.
void UseFltkBackend() {
    pBackend = &FltkBackend;
}
