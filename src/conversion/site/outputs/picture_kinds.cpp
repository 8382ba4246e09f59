// The kinds of file a photo may be: pictures, sounds, videos and PDF, each known
// by its extension and the first bytes such a file starts with. A picture is
// published only when its bytes show the kind its name claims, so that a key, a
// password file or a page named photo.jpg (or index.html) never reaches the site.
#include <cstring>
#include <strings.h>

#include "conversion/site/site.h"

namespace {

// Looks up a name's last extension, in any case, in one constant table, and tests a file's first
// bytes against the signature its row gives. One entry point judges the name alone and needs no
// file content; the other also takes the leading bytes and passes them through the row's signature
// to the byte tests. Nothing is kept between calls.
enum Signature {
    kJpeg,
    kPng,
    kGif,
    kBmp,
    kTiff,
    kWebp,
    kIco,
    kPcx,
    kPdf,
    kMp3,
    kWav,
    kAvi,
    kOgg,
    kIsoMedia,
    kMatroska,
    kFlac,
    kAsf,
    kMpeg
};

struct PictureKind {
    const char *extension;
    Signature signature;
};

// Several extensions may share a signature, so a PNG's bytes under a .jpg name fail, while an
// mp4's under .mov pass.
const PictureKind aPictureKinds[] = {
    {"jpg", kJpeg},      {"jpeg", kJpeg},     {"jpe", kJpeg},      {"jfif", kJpeg},
    {"png", kPng},       {"gif", kGif},       {"bmp", kBmp},       {"tif", kTiff},
    {"tiff", kTiff},     {"webp", kWebp},     {"ico", kIco},       {"pcx", kPcx},
    {"pdf", kPdf},       {"mp3", kMp3},       {"wav", kWav},       {"avi", kAvi},
    {"ogg", kOgg},       {"oga", kOgg},       {"ogv", kOgg},       {"mp4", kIsoMedia},
    {"m4a", kIsoMedia},  {"m4v", kIsoMedia},  {"mov", kIsoMedia},  {"3gp", kIsoMedia},
    {"heic", kIsoMedia}, {"avif", kIsoMedia}, {"webm", kMatroska}, {"mkv", kMatroska},
    {"flac", kFlac},     {"wma", kAsf},       {"wmv", kAsf},       {"asf", kAsf},
    {"mpg", kMpeg},      {"mpeg", kMpeg},
};

// The length is tested first, so memcmp stays within the n bytes given. `len` is passed because
// some signatures contain zero bytes, where strlen would stop short.
bool Starts(const unsigned char *b, size_t n, const char *magic, size_t len, size_t at = 0) {
    return n >= at + len && memcmp(b + at, magic, len) == 0;
}

bool Shows(Signature s, const unsigned char *b, size_t n) {
    switch (s) {
    case kJpeg:
        return Starts(b, n, "\xFF\xD8\xFF", 3);
    case kPng:
        return Starts(b, n, "\x89PNG\r\n\x1A\n", 8);
    case kGif:
        return Starts(b, n, "GIF87a", 6) || Starts(b, n, "GIF89a", 6);
    case kBmp:
        return Starts(b, n, "BM", 2);
    case kTiff:
        return Starts(b, n, "II*\0", 4) || Starts(b, n, "MM\0*", 4);
    // Bytes 4 to 7 hold the RIFF size, which varies, so the form name is compared at 8; fewer than
    // 12 bytes fail.
    case kWebp:
        return Starts(b, n, "RIFF", 4) && Starts(b, n, "WEBP", 4, 8);
    case kIco:
        return Starts(b, n, "\0\0\1\0", 4);
    case kPcx:
        return n >= 2 && b[0] == 0x0A && b[1] <= 5;
    case kPdf:
        return Starts(b, n, "%PDF-", 5);
    case kMp3:
        // Without an ID3 tag, the eleven set bits of an MPEG frame sync must open the file: FF FB
        // passes, a JPEG's FF D8 does not (D8 & E0 is C0).
        return Starts(b, n, "ID3", 3) || (n >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0);
    case kWav:
        return Starts(b, n, "RIFF", 4) && Starts(b, n, "WAVE", 4, 8);
    case kAvi:
        return Starts(b, n, "RIFF", 4) && Starts(b, n, "AVI ", 4, 8);
    case kOgg:
        return Starts(b, n, "OggS", 4);
    case kIsoMedia:
        return Starts(b, n, "ftyp", 4, 4);
    case kMatroska:
        return Starts(b, n, "\x1A\x45\xDF\xA3", 4);
    case kFlac:
        return Starts(b, n, "fLaC", 4);
    case kAsf:
        return Starts(b, n, "\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8);
    case kMpeg:
        return Starts(b, n, "\0\0\1\xBA", 4) || Starts(b, n, "\0\0\1\xB3", 4);
    }
    return false;
}

} // namespace

bool fPictureName(const char *name) {
    const char *dot = strrchr(name, '.');
    // A name without a dot, or with its only dot in front (".jpg"), has no extension here.
    if (!dot || dot == name) return false;
    for (const PictureKind &k : aPictureKinds)
        if (strcasecmp(dot + 1, k.extension) == 0) return true;
    return false;
}

bool fPictureOfItsKind(const char *name, const unsigned char *head, size_t n) {
    const char *dot = strrchr(name, '.');
    if (!dot || dot == name) return false;
    for (const PictureKind &k : aPictureKinds)
        if (strcasecmp(dot + 1, k.extension) == 0) return Shows(k.signature, head, n);
    return false;
}
