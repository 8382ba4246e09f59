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

// The folder below thumbs/ of the thumbnails whose name a picture has.
const char strOtherKind[] = "of";

// A thumbnail of the picture's own kind keeps its name; one of the other kind
// (a PNG without transparency becomes a JPEG) adds its extension, and lies in
// thumbs/of/ when a picture of the site has that name (a.png's "a.png.jpg"
// beside the picture a.png.jpg, whose own thumbnail is "a.png.jpg"): no
// thumbnail of a picture's own kind is named "of", so no two names meet.
std::string ThumbnailName(const char *picture, bool fPng) {
    if (fPng ? EndsWithNoCase(picture, ".png")
             : EndsWithNoCase(picture, ".jpg") || EndsWithNoCase(picture, ".jpeg"))
        return picture;
    std::string name = std::string(picture) + (fPng ? ".png" : ".jpg");
    struct stat st;
    if (StatSiteFile(pathname(aPageKinds[kPagePhoto].folder, name.c_str()), &st) == 0)
        return std::string(strOtherKind) + "/" + name;
    return name;
}

// "html/[pho/]thumbs/name".
std::string ThumbPath(const std::string &name) {
    return pathname(aPageKinds[kPagePhoto].folder, ("thumbs/" + name).c_str());
}

// Whether thumbs/name is Kinloom's and was made from the picture as it is now: it
// has the picture's time, and its stamp (in the first bytes of the file, in the
// JPEG comment or PNG text) the picture's size, followed by the thumbnail's own.
bool UpToDate(const std::string &name, const struct stat &source, const std::string &stamp, int *w,
              int *h) {
    std::string path = ThumbPath(name);
    int fd;
    struct stat st;
    if (OpenExistingSiteFile(path.c_str(), &fd, &st) != 0) return false;
    char head[1024];
    ssize_t n = -1;
    if (SameTime(st.st_mtim, source.st_mtim)) n = read(fd, head, sizeof head - 1);
    close(fd);
    if (n <= 0 || !fOwnSiteFile(path.c_str())) return false;
    std::string text(head, (size_t)n);
    size_t at = text.find(stamp + " ");
    if (at == std::string::npos) return false;
    return sscanf(text.c_str() + at + stamp.size() + 1, "%dx%d", w, h) == 2 && *w > 0 && *h > 0;
}

// Written beside its place and renamed over it, so that a page never shows half
// a thumbnail and nothing of that name (a link) is ever written through; a file
// of the user's own at its name stays. 0 or an errno value.
int StoreThumbnail(const std::string &name, const std::string &bytes, const struct stat &source) {
    std::string path = ThumbPath(name);
    struct stat st;
    if (name.find('/') != std::string::npos) {
        std::string folder = ThumbPath(strOtherKind);
        int made = MakeSiteFolder(folder.c_str());
        if (made == EEXIST)
            made =
                StatSiteFile(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : kSymbolicLink;
        if (made != 0) return made;
    }
    int err = StatSiteFile(path.c_str(), &st);
    bool fExists = err == 0;
    if (err != 0 && err != ENOENT) return err;
    if (fExists && !fOwnSiteFile(path.c_str())) return kUsersOwnFile;
    NoteSiteFileComing(path.c_str(), SiteBytesHash(bytes.data(), bytes.size()),
                       (long long)bytes.size(), true);
    bool fWriteFailed;
    err = WriteFileReplacing(path.c_str(), bytes.data(), bytes.size(), fExists, &fWriteFailed);
    if (err == 0) err = SetSiteFileTime(path.c_str(), source.st_mtim);
    return err;
}

} // namespace

bool MakePhotoThumbnail(const char *picture, const struct stat &source, PhotoThumbnail *out) {
    std::string stamp = StampOf(source);
    std::string thumbs = pathname(aPageKinds[kPagePhoto].folder, "thumbs");
    int err = MakeSiteFolder(thumbs.c_str());
    struct stat st;
    if (err == EEXIST)
        err = StatSiteFile(thumbs.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : kSymbolicLink;
    if (err != 0) {
        LogFormat("Picture only linked, thumbs folder not made: %.150s: %s.", picture,
                  strFileError(err));
        return false;
    }
    for (bool fPng : {false, true}) {
        std::string name = ThumbnailName(picture, fPng);
        if (UpToDate(name, source, stamp, &out->width, &out->height)) {
            out->name = "thumbs/" + name;
            return true;
        }
    }
    bool ok = false;
    std::string why = "no image library";
    ThumbnailMade made;
    int fd;
    struct stat pst;
    err = OpenExistingSiteFile(pathname(aPageKinds[kPagePhoto].folder, picture), &fd, &pst);
    FILE *in = err == 0 ? fdopen(fd, "rb") : nullptr;
    if (!in) {
        if (err == 0) {
            err = errno;
            close(fd);
        }
        why = strFileError(err);
    } else {
        if (pfnMakeThumbnail) ok = pfnMakeThumbnail(in, kThumbnailSide, stamp.c_str(), &made, &why);
        fclose(in);
    }
    std::string name = ThumbnailName(picture, made.fPng);
    if (ok && (err = StoreThumbnail(name, made.bytes, source)) != 0) {
        ok = false;
        why = std::string("thumbnail not written: ") + strFileError(err);
    }
    if (!ok) {
        LogFormat("Picture only linked, no thumbnail: %.150s: %.80s.", picture, why.c_str());
        return false;
    }
    out->name = "thumbs/" + name;
    out->width = made.width;
    out->height = made.height;
    return true;
}
