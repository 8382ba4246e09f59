// Fuzz target: the three character set converters on texts of at most 269
// characters. Each text lies in a buffer of exactly its own size (IBM PC, in
// place) or of the 270 bytes the converters are given (ANSEL), and the bytes
// after the terminating zero are junk, which must never change a result.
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
    return 0;
}
