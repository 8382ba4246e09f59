// Windows ANSI (code page 1252), the program's text form, to UTF-8 for the screen
// and back. Bytes 0x80-0x9F follow the code page; its five unused ones map to the
// same code points, so every byte survives the round trip.
#include "platform/model.h"

static const uint16_t aHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

static uint32_t CodePoint(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? aHigh[b - 0x80] : b;
}

std::string AnsiToUtf8(const std::string &ansi) {
    std::string out;
    for (unsigned char b : ansi) {
        uint32_t cp = CodePoint(b);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

static char AnsiOf(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; i++)
        if (aHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

std::string Utf8ToAnsi(const std::string &utf8) {
    std::string out;
    size_t i = 0, n = utf8.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        uint32_t cp = more == 0 ? b : more == 1 ? b & 0x1F : more == 2 ? b & 0x0F : b & 0x07;
        bool ok = more >= 0 && i + static_cast<size_t>(more) < n;
        for (int k = 1; ok && k <= more; k++) {
            unsigned char c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) { // a broken sequence gives one '?' for its first byte
            out += '?';
            i++;
            continue;
        }
        out += AnsiOf(cp);
        i += static_cast<size_t>(more) + 1;
    }
    return out;
}
