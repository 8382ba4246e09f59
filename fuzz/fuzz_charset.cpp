// Fuzz target: the character set converters on texts of at most 269 characters.
// Each text lies in a buffer of exactly its own size (IBM PC, in place) or of the
// 270 bytes the converters are given (ANSEL), and the bytes after the terminating
// zero are junk, which must never change a result. The UTF-8 converter writes
// into a buffer of exactly the capacity it is given, and Windows ANSI text sent
// through UTF-8 must come back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/common.h"

constexpr size_t kCapacity = 270;

static void Fail(const char *what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

// Code page 1252 from 80 to 9F, by byte; 0 where it has no character.
constexpr uint32_t aCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

static void CheckUtf8(const std::string &text, uint8_t capByte) {
    // Any bytes, into a buffer of exactly `cap` bytes: terminated inside it, and
    // a prefix of what a roomy buffer gets.
    size_t cap = 1 + capByte % 64;
    std::unique_ptr<char[]> small(new char[cap]), roomy(new char[4096]);
    ConvertUtf8ToAnsi(small.get(), cap, text.c_str());
    ConvertUtf8ToAnsi(roomy.get(), 4096, text.c_str());
    if (strnlen(small.get(), cap) == cap) Fail("ConvertUtf8ToAnsi left its text unterminated");
    if (strncmp(small.get(), roomy.get(), strlen(small.get())) != 0)
        Fail("ConvertUtf8ToAnsi gave a different start in a smaller buffer");

    // The Windows ANSI letters of the text, written in UTF-8, come back as they were.
    std::string ansi, utf8;
    for (unsigned char c : text) {
        uint32_t cp = c >= 0x80 && c < 0xA0 ? aCp1252High[c - 0x80] : c;
        if (cp == 0) continue;
        unsigned char bytes[4];
        size_t n = EncodeUtf8(cp, bytes);
        ansi += (char)c;
        utf8.append(reinterpret_cast<const char *>(bytes), n);
    }
    std::unique_ptr<char[]> back(new char[kCapacity]);
    ConvertUtf8ToAnsi(back.get(), kCapacity, utf8.c_str());
    if (ansi != back.get()) Fail("Windows ANSI through UTF-8 did not come back unchanged");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The text: the input up to its first zero byte, at most 269 bytes; the rest
    // of the input is the junk behind the terminating zero.
    size_t len =
        strnlen(reinterpret_cast<const char *>(data), size < kCapacity - 1 ? size : kCapacity - 1);
    std::string text(reinterpret_cast<const char *>(data), len);
    std::string junk(reinterpret_cast<const char *>(data) + len, size - len);

    // IBM PC: in place, length kept; a buffer of exactly len + 1 bytes.
    std::unique_ptr<char[]> exact(new char[len + 1]);
    memcpy(exact.get(), text.c_str(), len + 1);
    ConvertIbmpcToAnsi(exact.get());
    if (strlen(exact.get()) != len) Fail("ConvertIbmpcToAnsi changed the length");

    // ANSEL: two 270-byte buffers, one zero behind the text, one junk behind it.
    std::unique_ptr<char[]> clean(new char[kCapacity]()), dirty(new char[kCapacity]);
    memcpy(clean.get(), text.c_str(), len + 1);
    memcpy(dirty.get(), text.c_str(), len + 1);
    for (size_t k = len + 1; k < kCapacity; ++k)
        dirty[k] = junk.empty() ? '\xE2' : junk[k % junk.size()];
    ConvertAnselToAnsi(clean.get());
    ConvertAnselToAnsi(dirty.get());
    if (strlen(clean.get()) > len) Fail("ConvertAnselToAnsi made the text longer");
    if (strcmp(clean.get(), dirty.get()) != 0) Fail("ConvertAnselToAnsi read past the text");

    // Plain letters: at most two letters for one, cut at 269; a cut stops before
    // a character reference, which is at most 36 characters ("&#x", 32 digits, ";").
    std::string plain = NormalizeSpecialAnsiChars(exact.get());
    if (plain.size() > kCapacity - 1) Fail("NormalizeSpecialAnsiChars went past 269 characters");
    if (plain.size() < len && plain.size() + 36 <= kCapacity - 1)
        Fail("NormalizeSpecialAnsiChars lost characters");
    if (plain.size() > 2 * len) Fail("NormalizeSpecialAnsiChars made too much of the text");
    if (std::string(NormalizeSpecialAnsiChars(exact.get())) != plain)
        Fail("NormalizeSpecialAnsiChars is not repeatable");

    CheckUtf8(text, junk.empty() ? 0 : (uint8_t)junk[junk.size() - 1]);
    return 0;
}
