// The pictures of the photo pages, copied into the site by the stage
// CopyPhotoFiles, before any page links them: each photo's file is looked for as
// the GEDCOM wrote it (relative to the working folder, or absolute), then by its
// bare name in the working folder, then by its name below the GEDCOM file's
// folder and PHOTODIR (picture_search.cpp), judged, and copied to the name its page shows,
// beside the page, when that copy is missing or older. A GEDCOM file written by
// someone else must not publish the user's own files: a picture is copied only
// when it is a regular file (a link judged by its target), not a dot-name, not
// under /proc, /sys or /dev, when its first bytes show the kind its extension
// names, and, outside the GEDCOM file's folder and the working folder, when
// others may read it. A photo refused, or one whose copy failed, loses its file
// name in the store, so that no page links it; a photo whose file is not found
// keeps its page, which says so unless the user put the picture beside it. A
// picture on the web (an http or https address) is shown from there, or linked
// when it names no picture; any other address is refused.
#include <algorithm>
#include <map>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conversion/site/site.h"
#include "conversion/site/shown.h"

int32_t lMissingPhotoFiles;
int32_t lRefusedPhotoFiles;
int32_t lUncopiedPhotoFiles;

namespace {

bool IsRegularFile(const char *path, struct stat *st) {
    return stat(path, st) == 0 && S_ISREG(st->st_mode);
}

const char *BareName(const char *path) {
    const char *bare = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\') bare = p + 1;
    return bare;
}

// The spellings a file system may give a picture's name: the store's own (the
// bytes of a file in Windows ANSI), then the same in UTF-8 ("Zo\xC3\xAB_1890.jpg",
// "\xC5\x81ukasz.jpg" for the store's "&#321;ukasz.jpg"), as a UTF-8 file and
// the system write it.
std::vector<std::string> Spellings(const char *path) {
    std::vector<std::string> all = {path};
    std::string utf8 = StoredTextUtf8(path);
    if (utf8 != all[0]) all.push_back(utf8);
    return all;
}

// The picture as the GEDCOM names it: the path as written, the same with the
// separators of the exporting Windows machine, then its bare name here.
bool FindWrittenPhoto(const char *path, std::string *found, struct stat *st) {
    if (strncasecmp(path, "file://", 7) == 0) path += 7; // file:///photos/a.jpg
    if (!*path) return false;
    std::string candidates[3] = {path, path, BareName(path)};
    for (char &c : candidates[1])
        if (c == '\\') c = '/';
    for (const std::string &c : candidates) {
        if (!c.empty() && IsRegularFile(c.c_str(), st)) {
            *found = c;
            return true;
        }
    }
    return false;
}

// The files that the photos of people kept private name, by device and inode: a
// picture found by its name alone that is one of them is not published (a dead
// man's FILE of the same name as the living woman's portrait). Gathered at the
// first picture found by name, at most kListedPrivate of them; past that, no
// picture found by name is published.
struct FileId {
    dev_t dev;
    ino_t ino;
    bool operator<(const FileId &o) const { return dev < o.dev || (dev == o.dev && ino < o.ino); }
};
constexpr size_t kListedPrivate = 50000;
std::vector<FileId> privateFiles;
bool fPrivateListed, fPrivateCut;

void ListPrivatePictures() {
    fPrivateListed = true;
    for (int32_t p = 1; p <= lPhotoCount && !fPrivateCut; ++p) {
        const char *path = photopath(p);
        if (fPhotoShown(p) || !path[0] || fWebPicture(path)) continue;
        std::string found;
        struct stat st;
        bool fFound = false;
        for (const std::string &spelt : Spellings(path)) {
            fFound = fFound || FindWrittenPhoto(spelt.c_str(), &found, &st);
            fFound = fFound || (FindPictureByName(spelt.c_str(), &found) > 0 &&
                                IsRegularFile(found.c_str(), &st));
        }
        if (!fFound) continue;
        if (privateFiles.size() >= kListedPrivate)
            fPrivateCut = true;
        else
            privateFiles.push_back({st.st_dev, st.st_ino});
    }
    std::sort(privateFiles.begin(), privateFiles.end());
}

void ForgetPrivatePictures() {
    std::vector<FileId>().swap(privateFiles);
    fPrivateListed = fPrivateCut = false;
}

bool NamedByAPrivatePhoto(const struct stat &st) {
    if (!fPrivateListed) ListPrivatePictures();
    return fPrivateCut || std::binary_search(privateFiles.begin(), privateFiles.end(),
                                             FileId{st.st_dev, st.st_ino});
}

// The picture at its written path, or found by its name below the tree's folders
// when it is the one best match there and no photo of someone kept private names
// it; false, with the log line of why, otherwise.
bool FindPhotoSource(const char *path, std::string *found, struct stat *st) {
    const std::vector<std::string> spellings = Spellings(path);
    for (const std::string &spelt : spellings)
        if (FindWrittenPhoto(spelt.c_str(), found, st)) return true;
    int matches = 0;
    for (const std::string &spelt : spellings)
        if (matches == 0) matches = FindPictureByName(spelt.c_str(), found);
    if (matches == 0 || !IsRegularFile(found->c_str(), st)) {
        LogFormat("Photo file not found: %.200s", path);
        return false;
    }
    if (matches > 1) {
        LogFormat("Photo file not found: %.200s: %d files of that name match it as well as "
                  "each other.",
                  path, matches);
        return false;
    }
    if (NamedByAPrivatePhoto(*st)) {
        LogFormat("Photo file not found: %.200s: %.200s, of that name, is the picture of "
                  "someone kept private.",
                  path, found->c_str());
        return false;
    }
    LogFormat("Photo file %.200s found as %.200s", path, found->c_str());
    return true;
}

// An address of a scheme (javascript:, data:, ftp:, ...), which is no file here
// and which no page may show. "c:\pics\a.jpg" is a Windows path, file:// a local one.
bool fOtherScheme(const char *path) {
    size_t n = strcspn(path, ":/\\?#");
    if (path[n] != ':' || n < 2) return false;
    return !(n == 4 && strncasecmp(path, "file", 4) == 0);
}

bool Older(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A name the site's own files use: a page (by the page extension) or gendex.txt.
bool NamesAPage(const char *name) {
    size_t n = strlen(name), e = strlen(extension);
    if (strcmp(name, aPageKinds[kPageGendex].prefix) == 0) return true;
    return n > e && name[n - e - 1] == '.' && strcasecmp(name + n - e, extension) == 0;
}

// The folders whose files the user put there for the site: the working folder,
// the GEDCOM file's folder and PHOTODIR, as real paths ending in '/'.
struct TrustedFolders {
    std::string folders[3];
};

std::string RealFolder(const char *path) {
    char real[PATH_MAX];
    if (!realpath(path, real)) return "";
    std::string s = real;
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

TrustedFolders FoldersOfTheTree() {
    TrustedFolders t;
    t.folders[0] = RealFolder(".");
    std::string ged = gedfile;
    size_t slash = ged.find_last_of('/');
    t.folders[1] = RealFolder(slash == std::string::npos ? "." : ged.substr(0, slash + 1).c_str());
    if (photodir[0]) t.folders[2] = RealFolder(photodir);
    return t;
}

bool Under(const std::string &path, const std::string &folder) {
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

// Opens the found file once and judges it on what was opened, so that a link
// swapped in between cannot change what is copied: where it lies (the path of
// the descriptor itself), that it is a regular file, who may read it and its
// first bytes. Why it may not be published, or nullptr with *pfd open on it (the
// caller closes it) and *st its fstat.
const char *OpenPicture(const std::string &source, const char *siteName, const TrustedFolders &tree,
                        int *pfd, struct stat *st) {
    std::string path;
    int err = OpenResolvedFile(source.c_str(), pfd, &path, st);
    if (err != 0) return err == ENOENT ? "its real path cannot be found" : "it cannot be read";
    const char *why = nullptr;
    unsigned char head[16];
    ssize_t n = 0;
    for (const char *system : {"/proc/", "/sys/", "/dev/"})
        if (Under(path, system)) why = "it is a file of the system";
    if (why) {
    } else if (BareName(path.c_str())[0] == '.') {
        why = "it is a hidden file";
    } else if (!S_ISREG(st->st_mode)) {
        why = "it is no regular file";
    } else if (!Under(path, tree.folders[0]) && !Under(path, tree.folders[1]) &&
               !Under(path, tree.folders[2]) && !(st->st_mode & S_IROTH)) {
        why = "only its owner may read it";
    } else if ((n = ReadFileHead(*pfd, head, sizeof head)) < 0) {
        why = "it cannot be read";
    } else if (!fPictureOfItsKind(siteName, head, (size_t)n)) {
        why = "it is no picture, sound, video or PDF of the kind its name says";
    }
    if (why) {
        close(*pfd);
        *pfd = -1;
    }
    return why;
}

// The photo keeps its record but no file name: no page links it.
void Unlink(struct photos &photo) {
    photo.filename[0] = '\0';
    ReplacePhotoRecord(&photo);
}

void Refuse(struct photos &photo, const char *why) {
    ++lRefusedPhotoFiles;
    LogFormat("Photo file refused: %.150s: %s.", photo.path, why);
    Unlink(photo);
}

// Copies source to `name` beside the photo pages when the copy there is missing
// or older; a copy as new as the source stays. A file that is there is replaced
// by one written beside it and renamed (CopyFileReplacing), so that a hard link
// to a file elsewhere is never written through. Anything else at the name (a
// link, a folder) is the user's and stays. False with errno when not copied.
bool CopyPicture(int source, const struct stat &from, const char *name, bool *pfCopied) {
    *pfCopied = false;
    std::string path = pathname(aPageKinds[kPagePhoto].folder, name);
    struct stat to;
    int err = StatSiteFile(path.c_str(), &to);
    bool fExists = err == 0;
    if (err != 0 && err != ENOENT) {
        errno = err;
        return false;
    }
    if (fExists && !S_ISREG(to.st_mode)) {
        errno = S_ISLNK(to.st_mode)   ? kSymbolicLink
                : S_ISDIR(to.st_mode) ? EISDIR
                                      : kNotRegularFile;
        return false;
    }
    if (fExists && !fOwnSiteFile(path.c_str())) {
        errno = kUsersOwnFile;
        return false;
    }
    if (fExists && !Older(to.st_mtim, from.st_mtim)) return true;
    // The site's own, to delete when no page shows it.
    NoteSiteFileComing(path.c_str(), SiteFdHash(source), (long long)from.st_size, true);
    bool fWriteFailed;
    errno = CopyFileReplacing(source, path.c_str(), fExists, &fWriteFailed);
    *pfCopied = errno == 0;
    return errno == 0;
}

// The names the copies of this run have, each with the file it was copied from:
// two different pictures of one name (photo.jpg of two folders, Portrait.JPG
// and x/portrait.jpg) get two copies, the later one under a name of its own.
// At most kClaimedNames are kept; past them the log says that names are no
// longer told apart.
constexpr size_t kClaimedNames = 50000;
std::map<std::string, FileId> claimedNames;
bool fClaimsCut;

// "portrait-1a2b3c4d.jpg": the name with a suffix from the FILE value as the
// GEDCOM wrote it, so that the copy keeps its name from run to run.
std::string NameOfItsOwn(const struct photos &photo) {
    std::string name = photo.filename;
    std::string suffix = "-" + SiteBytesHash(photo.path, strlen(photo.path)).substr(0, 8);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + suffix : name.insert(dot, suffix);
}

// The name the picture opened as `from` is copied to: its own, unless a copy of
// another file already has it in this run. The photo record takes a new name.
void ClaimCopyName(struct photos &photo, const struct stat &from) {
    const FileId id{from.st_dev, from.st_ino};
    auto it = claimedNames.find(photo.filename);
    if (it != claimedNames.end() && (it->second.dev != id.dev || it->second.ino != id.ino)) {
        std::string own = NameOfItsOwn(photo);
        LogFormat("Photo file %.150s has the name of another picture: copied as %.150s.",
                  photo.path, own.c_str());
        TextCopy(photo.filename, own.c_str());
        ReplacePhotoRecord(&photo);
        it = claimedNames.find(photo.filename);
    }
    if (it != claimedNames.end()) return;
    if (claimedNames.size() < kClaimedNames) {
        claimedNames.emplace(std::string(photo.filename), id);
    } else if (!fClaimsCut) {
        fClaimsCut = true;
        LogFormat("Photo files: past %zu names, two pictures of one name are not told apart.",
                  kClaimedNames);
    }
}

void CopyPhotoFile(int32_t p, const TrustedFolders &tree) {
    struct photos photo;
    readphoto(p, &photo);
    if (fWebPicture(photo.path)) return; // the page shows it from the web
    if (fOtherScheme(photo.path)) return Refuse(photo, "it is an address no page may show");
    if (photo.filename[0] == '.') return Refuse(photo, "a hidden name");
    if (NamesAPage(photo.filename)) return Refuse(photo, "the name of a page of the site");
    std::string source;
    struct stat from;
    if (!FindPhotoSource(photo.path, &source, &from)) {
        ++lMissingPhotoFiles;
        return;
    }
    int fd;
    if (const char *why = OpenPicture(source, photo.filename, tree, &fd, &from))
        return Refuse(photo, why);
    ClaimCopyName(photo, from);
    bool fCopied;
    bool ok = CopyPicture(fd, from, photo.filename, &fCopied);
    int err = errno;
    close(fd);
    if (ok) return;
    LogFormat("Photo file not copied: %.200s: %s.", photo.path, strFileError(err));
    // A link or a folder the user put at the picture's name is theirs, and shown,
    // as is a file of theirs there (never replaced, but counted as not copied); a
    // copy that failed (a full disk, a file-size limit) leaves no picture.
    if (err == kSymbolicLink || err == EISDIR || err == kNotRegularFile) return;
    ++lUncopiedPhotoFiles;
    if (err == kUsersOwnFile) return;
    Unlink(photo);
}

} // namespace

bool fWebPicture(const char *path) {
    return strncasecmp(path, "http://", 7) == 0 || strncasecmp(path, "https://", 8) == 0;
}

bool fWebImage(const char *url) {
    std::string path(url, strcspn(url, "?#"));
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (const char *known : {"jpg", "jpeg", "png", "gif", "webp", "svg", "bmp", "avif"})
        if (strcasecmp(ext.c_str(), known) == 0) return true;
    return false;
}

int16_t CopyPhotoFiles() {
    lMissingPhotoFiles = lRefusedPhotoFiles = lUncopiedPhotoFiles = 0;
    TrustedFolders tree = FoldersOfTheTree();
    ForgetPictureListing(); // the folders as they are now
    ForgetPrivatePictures();
    claimedNames.clear();
    fClaimsCut = false;
    for (int32_t p = 1; p <= lPhotoCount; ++p) {
        if (!fPhotoShown(p)) continue; // nor of the living
        CopyPhotoFile(p, tree);
        if (p % 100 == 0) ReportProgress("Photo files", p, lPhotoCount);
    }
    ForgetPictureListing();
    ForgetPrivatePictures();
    claimedNames.clear();
    if (lRefusedPhotoFiles > 0) LogFormat("Photo files refused=%ld", (long)lRefusedPhotoFiles);
    return RC_OK;
}

// The photo pages' view of the copy: modern pages show a thumbnail of it.
PhotoInSite PhotoPicture(int32_t p, PhotoThumbnail *thumb) {
    if (fWebPicture(photopath(p))) return kPhotoOnWeb; // the page shows it from the web
    const char *name = photofilename(p);
    std::string path = pathname(aPageKinds[kPagePhoto].folder, name);
    struct stat copy;
    if (StatSiteFile(path.c_str(), &copy) != 0) return kPhotoAbsent; // not found: the page says so
    // A link the user put at the picture's name is theirs, and shown where it leads
    // to a picture.
    if (S_ISLNK(copy.st_mode))
        return stat(path.c_str(), &copy) == 0 && S_ISREG(copy.st_mode) ? kPhotoCopied
                                                                       : kPhotoAbsent;
    if (!S_ISREG(copy.st_mode)) return kPhotoAbsent;
    if (!thumb) return kPhotoCopied;
    return MakePhotoThumbnail(name, copy, thumb) ? kPhotoWithThumbnail : kPhotoCopied;
}
