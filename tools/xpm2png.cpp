// Writes the Kinloom icon (data/kinloom.xpm, the picture the dialog shows as its
// window icon) as a PNG file for the desktop entry, so that one picture serves
// both (common/icon.cpp). Used by the build. Usage: xpm2png OUT.png
#include <cstdio>
#include <string>

#include "common/common.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: xpm2png OUT.png\n");
        return 64;
    }
    std::string png = IconPng();
    if (png.empty()) {
        fprintf(stderr, "xpm2png: the icon's header is not understood\n");
        return 1;
    }
    FILE *fp = fopen(argv[1], "wb");
    if (!fp || fwrite(png.data(), 1, png.size(), fp) != png.size() || fclose(fp) != 0) {
        fprintf(stderr, "xpm2png: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
