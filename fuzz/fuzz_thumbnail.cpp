// Fuzz target: the image layer's decoders (libjpeg-turbo, libpng) and scaler on
// any bytes, as a picture file of the site would give them. The first byte
// chooses the thumbnail's largest side (1 to 256); a thumbnail that is made must
// fit it and read back as a picture of its own size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/images/thumbnail.h"

static void Fail(const char *what) {
    fprintf(stderr, "%s\n", what);
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    int maxSide = 1 + data[0];
    std::string file(reinterpret_cast<const char *>(data) + 1, size - 1);
    FILE *in = fmemopen(file.data(), file.size() ? file.size() : 1, "rb");
    if (!in) return 0;
    ThumbnailMade made;
    std::string why;
    bool ok = MakeThumbnail(in, maxSide, "fuzz", &made, &why);
    fclose(in);
    if (!ok) {
        if (why.empty()) Fail("a refused picture without a reason");
        return 0;
    }
    if (made.width < 1 || made.height < 1 || made.width > maxSide || made.height > maxSide)
        Fail("a thumbnail outside its bounds");
    FILE *back = fmemopen(made.bytes.data(), made.bytes.size(), "rb");
    ThumbnailMade again;
    if (!MakeThumbnail(back, maxSide, "fuzz", &again, &why)) Fail("a thumbnail that does not read");
    fclose(back);
    if (again.width != made.width || again.height != made.height) Fail("a thumbnail changed size");
    return 0;
}
