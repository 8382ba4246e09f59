// Thumbnails of the copied pictures, for the modern pages: "thumbs/" beside the
// pictures holds one of at most kThumbnailSide pixels each way for each picture
// the image layer can read (pfnMakeThumbnail), named after the picture. Each
// thumbnail's comment stamps the size of the picture it was made from, and the
// thumbnail takes the picture's time, so a later run makes it again only when
// the picture changed. The time is kept out of the bytes: two runs of the same
// pictures in two folders give the same thumbnails.
#include <cerrno>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site.h"

ThumbnailFn pfnMakeThumbnail;

namespace {

const char strStampHead[] = "Kinloom thumbnail of ";

// "Kinloom thumbnail of 123456 bytes": the size of the picture it was made from.
std::string StampOf(const struct stat &picture) {
    char stamp[64];
    TextFormat(stamp, sizeof stamp, "%s%lld bytes", strStampHead, (long long)picture.st_size);
    return stamp;
}

bool SameTime(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool EndsWithNoCase(const char *s, const char *end) {
    size_t n = strlen(s), e = strlen(end);
    return n >= e && strcasecmp(s + n - e, end) == 0;
}

// A thumbnail of the picture's own kind keeps its name; one of the other kind
// (a PNG without transparency becomes a JPEG) adds its extension.
std::string ThumbnailName(const char *picture, bool fPng) {
    if (fPng ? EndsWithNoCase(picture, ".png")
             : EndsWithNoCase(picture, ".jpg") || EndsWithNoCase(picture, ".jpeg"))
        return picture;
    return std::string(picture) + (fPng ? ".png" : ".jpg");
}

// Whether thumbs/name was made from the picture as it is now: it has the
// picture's time, and its stamp (in the first bytes of the file, in the JPEG
// comment or PNG text) the picture's size, followed by the thumbnail's own.
bool UpToDate(int thumbs, const std::string &name, const struct stat &source,
              const std::string &stamp, int *w, int *h) {
    int fd = openat(thumbs, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    char head[1024];
    ssize_t n = -1;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && SameTime(st.st_mtim, source.st_mtim))
        n = read(fd, head, sizeof head - 1);
    close(fd);
    if (n <= 0) return false;
    std::string text(head, (size_t)n);
    size_t at = text.find(stamp + " ");
    if (at == std::string::npos) return false;
    return sscanf(text.c_str() + at + stamp.size() + 1, "%dx%d", w, h) == 2 && *w > 0 && *h > 0;
}

bool WriteAll(int fd, const std::string &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += (size_t)w;
    }
    return true;
}

// Written beside its place and renamed over it, so that a page never shows half
// a thumbnail and nothing of that name (a link) is ever written through.
bool StoreThumbnail(int thumbs, const std::string &name, const std::string &bytes,
                    const struct stat &source) {
    std::string fresh = "." + name + ".new";
    unlinkat(thumbs, fresh.c_str(), 0);
    int fd = OpenNewFileAt(thumbs, fresh.c_str());
    if (fd < 0) return false;
    const struct timespec times[2] = {source.st_mtim, source.st_mtim};
    bool ok = WriteAll(fd, bytes) && futimens(fd, times) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && renameat(thumbs, fresh.c_str(), thumbs, name.c_str()) == 0) return true;
    unlinkat(thumbs, fresh.c_str(), 0);
    return false;
}

// The thumbnails of both kinds that a picture may have had.
void RemoveOtherThumbnails(int thumbs, const char *picture, const std::string &keep) {
    for (const std::string &name :
         {std::string(picture), std::string(picture) + ".jpg", std::string(picture) + ".png"}) {
        struct stat st;
        if (name != keep && fstatat(thumbs, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlinkat(thumbs, name.c_str(), 0);
    }
}

int OpenThumbsFolder(int folder) {
    mkdirat(folder, "thumbs", 0755);
    return OpenFolderAt(folder, "thumbs");
}

} // namespace

bool MakePhotoThumbnail(int folder, const char *picture, const struct stat &source,
                        PhotoThumbnail *out) {
    std::string stamp = StampOf(source);
    int thumbs = OpenThumbsFolder(folder);
    if (thumbs < 0) {
        LogFormat("Picture only linked, thumbs folder not made: %.150s: %s.", picture,
                  strFileError(errno));
        return false;
    }
    for (bool fPng : {false, true}) {
        std::string name = ThumbnailName(picture, fPng);
        if (UpToDate(thumbs, name, source, stamp, &out->width, &out->height)) {
            close(thumbs);
            out->name = "thumbs/" + name;
            return true;
        }
    }
    bool ok = false;
    std::string why = "no image library";
    ThumbnailMade made;
    int fd = openat(folder, picture, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    FILE *in = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!in) {
        if (fd >= 0) close(fd);
        why = strFileError(errno);
    } else {
        if (pfnMakeThumbnail) ok = pfnMakeThumbnail(in, kThumbnailSide, stamp.c_str(), &made, &why);
        fclose(in);
    }
    std::string name = ThumbnailName(picture, made.fPng);
    if (ok && !StoreThumbnail(thumbs, name, made.bytes, source)) {
        ok = false;
        why = std::string("thumbnail not written: ") + strFileError(errno);
    }
    RemoveOtherThumbnails(thumbs, picture, ok ? name : std::string());
    close(thumbs);
    if (!ok) {
        LogFormat("Picture only linked, no thumbnail: %.150s: %.80s.", picture, why.c_str());
        return false;
    }
    out->name = "thumbs/" + name;
    out->width = made.width;
    out->height = made.height;
    return true;
}
