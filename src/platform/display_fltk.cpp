// Opening the X display for the FLTK backend, so that a missing display is a
// failed dialog creation (reported by the program) instead of FLTK ending the process.
#include <FL/x.H>

#include "platform/widgets_fltk.h"

bool OpenFltkDisplay() {
    if (fl_display) return true;
    Display *d = XOpenDisplay(nullptr);
    if (!d) return false;
    fl_open_display(d);
    return true;
}

std::string LiteralLabel(const std::string &utf8) {
    std::string out;
    for (char c : utf8) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}
