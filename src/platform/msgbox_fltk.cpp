// Message boxes of the FLTK backend, built here since FLTK's own show other buttons
// and icons: type 0 has the text and an OK button, type 0x30 adds the exclamation
// icon. Enter, Space, Escape and the close box all mean OK. MB_YESNO shows Yes
// (the default: Enter) and No (Escape, the close box). Centred on the owner.
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <algorithm>
#include <cstdio>

#include "platform/model.h"
#include "platform/widgets_fltk.h"

namespace {

class ExclamationIcon : public Fl_Widget {
  public:
    ExclamationIcon(int x, int y) : Fl_Widget(x, y, 32, 32) {}
    void draw() override {
        int cx = x() + 16, top = y() + 1, bottom = y() + 30;
        fl_color(fl_rgb_color(250, 205, 30));
        fl_polygon(cx, top, x() + 31, bottom, x() + 1, bottom);
        fl_color(FL_BLACK);
        fl_loop(cx, top, x() + 31, bottom, x() + 1, bottom);
        fl_font(FL_HELVETICA_BOLD, 18);
        fl_draw("!", x(), y() + 8, 32, 22, FL_ALIGN_CENTER, nullptr, 0);
    }
};

class BoxWindow : public Fl_Double_Window {
  public:
    BoxWindow(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h) {}
    int *yes = nullptr; // a Yes/No box: Enter answers Yes here
    int handle(int event) override {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            if (yes) *yes = IDYES;
            hide();
            return 1;
        }
        return Fl_Double_Window::handle(event);
    }
};

void OnClose(Fl_Widget *w, void *) {
    (w->window() ? w->window() : static_cast<Fl_Window *>(w))->hide();
}

// The Yes button: the answer, then the box closes.
void OnYes(Fl_Widget *w, void *answer) {
    *static_cast<int *>(answer) = IDYES;
    OnClose(w, nullptr);
}

} // namespace

int FltkMessageBox(Wnd *owner, const char *text, const char *caption, UINT type) {
    if (!OpenFltkDisplay()) { // no one can see a box: the text goes to the terminal
        fprintf(stderr, "%s: %s\n", caption, text);
        return (type & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
    std::string body = LiteralLabel(AnsiToUtf8(text));
    bool exclamation = (type & 0xF0) == MB_ICONEXCLAMATION;
    fl_font(kDialogFont, kDialogFontSize);
    int tw = 0, th = 0;
    fl_measure(body.c_str(), tw, th, 1);
    const int margin = 16, iconSide = 32, buttonW = 80, buttonH = 26;
    int left = margin + (exclamation ? iconSide + margin : 0);
    int textH = std::max(th, exclamation ? iconSide : 0);
    int w = std::max(left + tw + margin, 2 * buttonW + 3 * margin);
    w = std::max(w, static_cast<int>(fl_width(AnsiToUtf8(caption).c_str())) + 80);
    int h = margin + textH + margin + buttonH + margin;

    int x = (Fl::w() - w) / 2, y = (Fl::h() - h) / 2;
    if (owner) {
        x = (owner->rect.left + owner->rect.right - w) / 2;
        y = (owner->rect.top + owner->rect.bottom - h) / 2;
    }
    BoxWindow win(std::max(x, 0), std::max(y, 0), w, h);
    win.copy_label(AnsiToUtf8(caption).c_str());
    win.xclass("kinloom");
    win.callback(OnClose);
    win.box(FL_UP_BOX); // a frame of its own where no window manager draws one
    if (exclamation) new ExclamationIcon(margin, margin);
    auto *label = new Fl_Box(left, margin, tw, textH);
    label->copy_label(body.c_str());
    label->labelfont(kDialogFont);
    label->labelsize(kDialogFontSize);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    bool yesNo = (type & 0x0F) == MB_YESNO;
    int answer = yesNo ? IDNO : IDOK;
    int left0 = yesNo ? (w - 2 * buttonW - margin) / 2 : (w - buttonW) / 2;
    auto *ok = new DefaultButton(left0, h - margin - buttonH, buttonW, buttonH);
    ok->label(yesNo ? "Yes" : "OK");
    ok->labelfont(kDialogFont);
    ok->labelsize(kDialogFontSize);
    if (yesNo)
        ok->callback(OnYes, &answer);
    else
        ok->callback(OnClose);
    if (yesNo) {
        auto *no = new Fl_Button(left0 + buttonW + margin, h - margin - buttonH, buttonW, buttonH);
        no->label("No");
        no->labelfont(kDialogFont);
        no->labelsize(kDialogFontSize);
        no->callback(OnClose);
    }
    win.end();
    if (yesNo) win.yes = &answer;
    win.set_modal();
    win.show();
    ok->take_focus();
    while (win.shown()) {
        Fl::wait();
        if (SessionEndRequested()) win.hide();
    }
    return answer;
}
