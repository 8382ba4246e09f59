// The pictures of the photo pages, copied into the site: with photos published,
// each photo's file is looked for as the GEDCOM wrote it (relative to the working
// folder, or absolute), then by its bare name in the working folder, and copied
// to the name its page shows, beside the page, when that copy is missing or
// older. A file that cannot be found is logged and counted; nothing is ever
// written outside "html", and a picture never replaces a page of the site. A
// picture on the web (an http or https address) is shown from there.
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site.h"

int32_t lMissingPhotoFiles;

namespace {

bool IsRegularFile(const char *path, struct stat *st) {
    return stat(path, st) == 0 && S_ISREG(st->st_mode);
}

// The picture as the GEDCOM names it: the path as written, the same with the
// separators of the exporting Windows machine, then its bare name here.
bool FindPhotoSource(const char *path, std::string *found, struct stat *st) {
    if (strncasecmp(path, "file://", 7) == 0) path += 7; // file:///photos/a.jpg
    if (!*path) return false;
    std::string candidates[3] = {path, path, ""};
    for (char &c : candidates[1])
        if (c == '\\') c = '/';
    const char *bare = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\') bare = p + 1;
    candidates[2] = bare;
    for (const std::string &c : candidates) {
        if (!c.empty() && IsRegularFile(c.c_str(), st)) {
            *found = c;
            return true;
        }
    }
    return false;
}

bool Older(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The folder of the photo pages, open; never reached through a link below html.
int OpenPhotoFolder() {
    int html = OpenSiteFolder();
    if (html < 0 || subdirs != 'Y') return html;
    int pho = OpenFolderAt(html, aPageKinds[kPagePhoto].folder);
    close(html);
    return pho;
}

// A name the site's own files use: a page (by the page extension) or gendex.txt.
bool NamesAPage(const char *name) {
    size_t n = strlen(name), e = strlen(extension);
    if (strcmp(name, "gendex.txt") == 0 || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
        return true;
    return n > e && name[n - e - 1] == '.' && strcasecmp(name + n - e, extension) == 0;
}

} // namespace

bool fWebPicture(const char *path) {
    return strncasecmp(path, "http://", 7) == 0 || strncasecmp(path, "https://", 8) == 0;
}

PhotoInSite CopyPhotoFile(int32_t p, PhotoThumbnail *thumb) {
    struct photos photo;
    readphoto(p, &photo);
    if (fWebPicture(photo.path)) return kPhotoAbsent; // the page shows it from the web
    std::string source;
    struct stat from, to;
    if (!FindPhotoSource(photo.path, &source, &from)) {
        ++lMissingPhotoFiles;
        LogFormat("Photo file not found: %.200s", photo.path);
        return kPhotoAbsent;
    }
    if (NamesAPage(photo.filename)) {
        LogFormat("Photo file not copied over a page: %.200s", photo.filename);
        return kPhotoAbsent;
    }
    int folder = OpenPhotoFolder();
    int rc = CF_FAILED;
    if (folder >= 0) {
        // An older copy makes way for the new one; a newer one, or anything that
        // is no regular file (a link, say), stays as it is.
        if (fstatat(folder, photo.filename, &to, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(to.st_mode)) {
            if (!Older(to.st_mtim, from.st_mtim))
                rc = CF_COPIED;
            else
                unlinkat(folder, photo.filename, 0);
        }
        if (rc != CF_COPIED) rc = CopyNewFile(source.c_str(), folder, photo.filename);
    }
    PhotoInSite in = rc == CF_COPIED ? kPhotoCopied : kPhotoAbsent;
    if (rc != CF_COPIED)
        LogFormat("Photo file not copied: %.200s", photo.path);
    else if (thumb && MakePhotoThumbnail(folder, photo.filename, from, thumb))
        in = kPhotoWithThumbnail;
    if (folder >= 0) close(folder);
    return in;
}
