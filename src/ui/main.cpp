// The desktop program: the user interface over the FLTK backend of the layer.
#include "platform/fltk.h"
#include "ui/ui.h"

int main() {
    UseFltkBackend();
    return WINMAIN(KinloomInstance(), nullptr, "", SW_SHOWNORMAL);
}
