// The FLTK 1.3 backend of the layer (the *_fltk.cpp files, the only code that sees
// FLTK). The desktop program installs it before it starts.
#pragma once

void UseFltkBackend();
