// FLTK pieces shared by the backend's files: the font, the default push button and
// the display. Included only by the *_fltk.cpp files.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>
#include <string>

constexpr Fl_Font kDialogFont = FL_HELVETICA;
constexpr int kDialogFontSize = 12;

// A push button that Enter presses: a plain button with a heavier frame.
class DefaultButton : public Fl_Button {
  public:
    DefaultButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
    void draw() override {
        Fl_Button::draw();
        fl_color(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
        fl_rect(x(), y(), w(), h());
    }
};

// FLTK reads "@" in a label as the start of a symbol; the layer's texts mean it literally.
std::string LiteralLabel(const std::string &utf8);
// Opens the display once; false when there is none.
bool OpenFltkDisplay();
