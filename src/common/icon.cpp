// The Kinloom icon (data/kinloom.xpm, the picture the dialog shows as its window
// icon) as the files that carry it elsewhere: a PNG for the desktop entry
// (tools/xpm2png) and favicon.ico for a modern site, so that one picture serves
// all three. The PNG is stored uncompressed, which for 32 by 32 pixels is a few
// kilobytes; the ICO holds that PNG, as every browser reads it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/common.h"
#include "data/kinloom.xpm"

namespace {

uint32_t Crc32(const unsigned char *p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

void Put32(std::string *out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<char>(v >> s & 0xFF));
}

void PutLittle(std::string *out, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out->push_back(static_cast<char>(v >> (8 * k) & 0xFF));
}

void Chunk(std::string *png, const char *type, const std::string &data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png->append(body);
    Put32(png, Crc32(reinterpret_cast<const unsigned char *>(body.data()), body.size()));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string &raw) {
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(&z, b << 16 | a);
    return z;
}

} // namespace

std::string IconPng(int *pWidth, int *pHeight) {
    int w, h, ncolors, cpp;
    if (sscanf(kinloom_xpm[0], "%d %d %d %d", &w, &h, &ncolors, &cpp) != 4 || cpp != 1 || w <= 0 ||
        h <= 0 || w > 256 || h > 256 || ncolors <= 0 || ncolors > 256)
        return "";
    uint32_t rgba[256] = {};
    for (int i = 1; i <= ncolors; ++i) {
        const char *row = kinloom_xpm[i];
        const char *hex = strstr(row, " c #");
        unsigned char key = static_cast<unsigned char>(row[0]);
        if (hex && strlen(hex + 4) >= 6)
            rgba[key] = static_cast<uint32_t>(strtoul(std::string(hex + 4, 6).c_str(), nullptr, 16))
                            << 8 |
                        0xFF;
        else
            rgba[key] = 0; // None: transparent
    }
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0); // no filter
        const char *row = kinloom_xpm[1 + ncolors + y];
        for (int x = 0; x < w; ++x) Put32(&raw, rgba[static_cast<unsigned char>(row[x])]);
    }
    std::string png = "\x89PNG\r\n\x1a\n", ihdr;
    Put32(&ihdr, static_cast<uint32_t>(w));
    Put32(&ihdr, static_cast<uint32_t>(h));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    Chunk(&png, "IHDR", ihdr);
    Chunk(&png, "IDAT", Stored(raw));
    Chunk(&png, "IEND", "");
    if (pWidth) *pWidth = w;
    if (pHeight) *pHeight = h;
    return png;
}

std::string IconIco() {
    int w = 0, h = 0;
    std::string png = IconPng(&w, &h);
    if (png.empty()) return "";
    std::string ico;
    PutLittle(&ico, 0, 2); // reserved
    PutLittle(&ico, 1, 2); // an icon
    PutLittle(&ico, 1, 2); // of one picture:
    ico.push_back(static_cast<char>(w & 0xFF)); // 0 stands for 256
    ico.push_back(static_cast<char>(h & 0xFF));
    PutLittle(&ico, 0, 2); // no palette, reserved
    PutLittle(&ico, 1, 2); // planes
    PutLittle(&ico, 32, 2); // bits per pixel
    PutLittle(&ico, static_cast<uint32_t>(png.size()), 4);
    PutLittle(&ico, 6 + 16, 4); // where the PNG begins
    return ico + png;
}
