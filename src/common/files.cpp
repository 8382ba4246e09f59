// The one place where the program opens its own files. Reading: kinloom.cfg and
// the page fragments. Writing: the work files, the run lock, the run log, the
// pages, gendex.txt and the temporary file kinloom.cfg is saved through; and the
// new files of the copies a working folder and a site get (OpenNewFileAt), and
// the site's folders they go into.
//
// Every file is opened without waiting, so a FIFO or device of that name cannot
// stall the dialog or the run, and only a regular file is used. A file that is
// written is also never reached through a symbolic link in its last component:
// a link planted as indv.dat or html/fam00001.htm would otherwise make the run
// overwrite whatever it points to. A path of the site ("html/...") is opened one
// folder at a time below "html", never through a link at any level: a link at
// html/search or html/pho/thumbs would otherwise take the run's writes and
// deletions out of the site. "html" itself may be a link (a folder that points
// at a web root is the user's own choice) and is followed.
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/common.h"

// A descriptor of a regular file, blocking again; -1 with errno set (the file
// closed) when it is none. `flags` are those it was opened with; *pSize (when
// given) receives the file's size.
static int KeepRegularFile(int fd, int flags, off_t *pSize = nullptr) {
    if (fd < 0) return -1;
    struct stat st;
    int err = 0;
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    // I/O on a regular file never blocks; the flag is cleared all the same. Of the
    // flags the file was opened with only O_APPEND is one F_SETFL keeps.
    fcntl(fd, F_SETFL, flags & O_APPEND);
    if (pSize) *pSize = st.st_size;
    return fd;
}

// A stream on fd, or nullptr with errno set and fd closed.
static FILE *StreamOf(int fd, const char *mode) {
    if (fd < 0) return nullptr;
    FILE *fp = fdopen(fd, mode);
    if (!fp) {
        int err = errno;
        close(fd);
        errno = err;
    }
    return fp;
}

// ---------------------------------------------------------------- paths of the site
static bool IsSitePath(const char *path) {
    return strncmp(path, "html/", 5) == 0;
}

// The folder a file is opened in, and its name there.
struct ParentFolder {
    int fd = -1;
    const char *leaf = nullptr;
    ParentFolder() = default;
    ParentFolder(const ParentFolder &) = delete;
    ParentFolder &operator=(const ParentFolder &) = delete;
    ~ParentFolder() {
        if (fd >= 0) close(fd); // AT_FDCWD, for a file of html itself, is not
    }
};

// Why a folder of the path could not be opened below `dir`: a link there is named so.
static int FolderError(int dir, const char *name, int err) {
    struct stat st;
    if ((err == ELOOP || err == ENOTDIR) && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        return kLinkOnTheWay;
    return err;
}

// Opens the folder of `path`: a path of the site folder by folder below "html"
// without following a link, any other path as the system opens it. 0 or an errno
// value (kLinkOnTheWay, EINVAL for an empty, "." or ".." part of a site path).
static int OpenParent(const char *path, ParentFolder *parent) {
    if (!IsSitePath(path)) {
        parent->fd = AT_FDCWD;
        parent->leaf = path;
        return 0;
    }
    const char *p = path + 5;
    if (!strchr(p, '/')) { // a file of html itself: no folder of its own to open
        parent->fd = AT_FDCWD;
        parent->leaf = path;
        return *p && strcmp(p, ".") != 0 && strcmp(p, "..") != 0 ? 0 : EINVAL;
    }
    // The first folder is opened with "html" in one call: O_NOFOLLOW holds for
    // the last part of a path only, so "html" is followed and the folder is not.
    int dir = AT_FDCWD;
    bool fFirst = true;
    for (const char *slash; (slash = strchr(p, '/')) != nullptr; p = slash + 1, fFirst = false) {
        std::string name(p, (size_t)(slash - p));
        if (name.empty() || name == "." || name == "..") {
            if (dir >= 0) close(dir);
            return EINVAL;
        }
        if (fFirst) name = "html/" + name;
        int next = OpenFolderAt(dir, name.c_str());
        if (next < 0) {
            int err = FolderError(dir, name.c_str(), errno);
            if (dir >= 0) close(dir);
            return err;
        }
        if (dir >= 0) close(dir);
        dir = next;
    }
    parent->fd = dir;
    parent->leaf = p;
    if (!*p || strcmp(p, ".") == 0 || strcmp(p, "..") == 0) return EINVAL;
    return 0;
}

// A name beside `leaf` in the same folder: ".NAME.kltmp".
static std::string Beside(const char *leaf) {
    return std::string(".") + leaf + ".kltmp";
}

int MakeSiteFolder(const char *path) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    if (mkdirat(parent.fd, parent.leaf, 0755) == 0) return 0;
    return errno;
}

int RemoveSiteFile(const char *path) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    return unlinkat(parent.fd, parent.leaf, 0) == 0 ? 0 : errno;
}

int StatSiteFile(const char *path, struct stat *st) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    return fstatat(parent.fd, parent.leaf, st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int SetSiteFileTime(const char *path, const struct timespec &time) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    const struct timespec times[2] = {time, time};
    return utimensat(parent.fd, parent.leaf, times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int RemoveFile(const char *path) {
    return unlink(path) == 0 || errno == ENOENT ? 0 : errno;
}

int RemoveFileAt(int dirfd, const char *name) {
    return unlinkat(dirfd, name, 0) == 0 || errno == ENOENT ? 0 : errno;
}

int RenameFile(const char *from, const char *to) {
    return rename(from, to) == 0 ? 0 : errno;
}

int RenameNoReplace(const char *from, const char *to) {
    int rc = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        rc = link(from, to);
        if (rc == 0) unlink(from);
    }
    return rc == 0 ? 0 : errno;
}

int MakeFolder(const char *path) {
    if (mkdir(path, 0755) == 0) return 0;
    int err = errno;
    struct stat st;
    return err == EEXIST && stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : err;
}

int OpenFolder(const char *path) {
    return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool fFolderEmpty(const char *path) {
    DIR *d = opendir(path);
    if (!d) return false;
    bool empty = true;
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    closedir(d);
    return empty;
}

int OpenRegularFileToRead(const char *path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool fRegularFileThere(const char *path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

FILE *OpenInputFile(const char *path) {
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (!IsSitePath(path)) return StreamOf(KeepRegularFile(open(path, flags), flags), "rb");
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) {
        errno = err;
        return nullptr;
    }
    return StreamOf(KeepRegularFile(openat(parent.fd, parent.leaf, flags | O_NOFOLLOW), flags),
                    "rb");
}

int OpenOutputDescriptor(const char *path, int flags) {
    // O_TRUNC waits until the file is known to be a regular one; an empty one
    // (every page of a fresh site) needs none.
    const int openFlags = (flags & ~O_TRUNC) | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    ParentFolder parent;
    int fd = -1;
    if (IsSitePath(path)) {
        int err = OpenParent(path, &parent);
        if (err != 0) {
            errno = err;
            return -1;
        }
        fd = openat(parent.fd, parent.leaf, openFlags, 0644);
    } else {
        fd = open(path, openFlags, 0644);
    }
    if (fd < 0 && errno == ELOOP) {
        struct stat st;
        int dir = parent.leaf ? parent.fd : AT_FDCWD;
        const char *name = parent.leaf ? parent.leaf : path;
        if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = kSymbolicLink;
    }
    off_t size = 0;
    fd = KeepRegularFile(fd, openFlags, &size);
    if (fd >= 0 && (flags & O_TRUNC) && size != 0 && ftruncate(fd, 0) != 0) {
        int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int OpenNewFileAt(int dirfd, const char *name) {
    // O_EXCL fails on any name that is there, a symbolic link (even a dangling
    // one), a FIFO or a folder included: only a new regular file is ever opened.
    return openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

FILE *OpenOutputFile(const char *path) {
    return StreamOf(OpenOutputDescriptor(path, O_WRONLY | O_TRUNC), "w");
}

FILE *OpenAppendFile(const char *path) {
    return StreamOf(OpenOutputDescriptor(path, O_WRONLY | O_APPEND), "a");
}

int OpenSiteFolder() {
    return open("html", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int OpenFolderAt(int dirfd, const char *name) {
    return openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The regular file `path` open for reading, never through a link in its last
// component and never waiting: 0 with *pfd and *st, or an errno value (ENOENT,
// kSymbolicLink, kNotRegularFile, EISDIR, ...) with nothing left open.
static int OpenExistingFile(const char *path, int *pfd, struct stat *st) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    int fd = openat(parent.fd, parent.leaf, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        if (err == ELOOP && fstatat(parent.fd, parent.leaf, st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st->st_mode))
            err = kSymbolicLink;
        return err;
    }
    if (fstat(fd, st) != 0)
        err = errno;
    else if (!S_ISREG(st->st_mode))
        err = S_ISDIR(st->st_mode) ? EISDIR : kNotRegularFile;
    if (err != 0) {
        close(fd);
        return err;
    }
    *pfd = fd;
    return 0;
}

int OpenExistingSiteFile(const char *path, int *pfd, struct stat *st) {
    return OpenExistingFile(path, pfd, st);
}

int ReadExistingFile(const char *path, std::string *contents, size_t limit, bool *pTooLarge,
                     struct stat *pStat) {
    contents->clear();
    *pTooLarge = false;
    int fd = -1;
    struct stat st;
    int err = OpenExistingFile(path, &fd, &st);
    if (err != 0) return err;
    if (pStat) *pStat = st;
    if ((uint64_t)st.st_size > limit)
        *pTooLarge = true;
    else {
        contents->resize((size_t)st.st_size);
        size_t got = 0;
        while (got < contents->size()) {
            ssize_t n = read(fd, &(*contents)[got], contents->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err = errno;
                break;
            }
            if (n == 0) break; // shorter than it was a moment ago
            got += (size_t)n;
        }
        contents->resize(got);
    }
    close(fd);
    return err;
}

// The names being written, one slot per thread that writes site files, for
// DeletePartialFileNow.
static constexpr int kPartialSlots = kMaxFileWriters + 2; // the last: a spilled page
static char aPartialFiles[kPartialSlots][4096];
// Lock-free atomics, so that the writer threads and a signal handler on the main
// thread see each other's marks in order.
static std::atomic<int> afPartialFile[kPartialSlots];
static std::atomic<int> fEndingNow; // set by DeletePartialFileNow: no file is begun after it
static thread_local int iPartialSlot = 0;

void UsePartialFileSlot(int slot) {
    iPartialSlot = slot >= 0 && slot < kPartialSlots ? slot : 0;
}

int WriteToFile(int fd, const char *data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        data += n;
        size -= (size_t)n;
    }
    return 0;
}

// What a new file is written from: bytes in memory, or the rest of an open file.
struct FileSource {
    const char *data = nullptr;
    size_t size = 0;
    int fd = -1;
};

static int WriteSource(int fd, const FileSource &from) {
    if (from.fd < 0) return WriteToFile(fd, from.data, from.size);
    char buf[65536];
    for (;;) {
        ssize_t n = read(from.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        int err = WriteToFile(fd, buf, (size_t)n);
        if (err != 0) return err;
    }
}

// Creates `leaf` in the folder `dir` exclusively and writes it; the name is
// unlinked again when the write fails, and by DeletePartialFileNow (by its whole
// path) while it lasts.
static int WriteNewFile(int dir, const char *leaf, const char *path, const FileSource &from,
                        mode_t mode, bool *pfWriteFailed) {
    char *partial = aPartialFiles[iPartialSlot];
    if (strlen(path) >= sizeof aPartialFiles[0]) return ENAMETOOLONG;
    // Named before the file is made: a signal that comes just as it is made would
    // otherwise leave it there, empty.
    memcpy(partial, path, strlen(path) + 1);
    afPartialFile[iPartialSlot] = 1;
    if (fEndingNow) { // the program is being ended: another thread removes what is begun
        afPartialFile[iPartialSlot] = 0;
        return EINTR;
    }
    int fd = openat(dir, leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        afPartialFile[iPartialSlot] = 0;
        return errno;
    }
    *pfWriteFailed = true; // from here on it is the write that fails
    int err = WriteSource(fd, from);
    if (close(fd) != 0 && err == 0) err = errno;
    if (err != 0)
        unlinkat(dir, leaf, 0);
    else
        *pfWriteFailed = false;
    afPartialFile[iPartialSlot] = 0;
    return err;
}

static int ReplaceFrom(const char *path, const FileSource &from, bool fExists,
                       bool *pfWriteFailed) {
    *pfWriteFailed = false;
    // Made once, before any other thread can ask (a function-local static).
    static const mode_t mode = [] {
        mode_t mask = umask(022);
        umask(mask);
        return (mode_t)(0644 & ~mask);
    }();
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    if (!fExists) {
        err = WriteNewFile(parent.fd, parent.leaf, path, from, mode, pfWriteFailed);
        if (err != EEXIST) return err;
        // Made since it was looked at: replaced like any other.
    }
    const char *slash = strrchr(parent.leaf, '/');
    const char *base = slash ? slash + 1 : parent.leaf;
    std::string folder(parent.leaf, (size_t)(base - parent.leaf));
    std::string temp = folder + Beside(base);
    std::string tempPath = std::string(path, (size_t)(base - path)) + Beside(base);
    // A temporary file left by a run that was killed, or anything planted there, goes:
    // unlink removes a link or a name, never what it points to.
    if (unlinkat(parent.fd, temp.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM))
        return EISDIR;
    err = WriteNewFile(parent.fd, temp.c_str(), tempPath.c_str(), from, mode, pfWriteFailed);
    if (err != 0) return err;
    if (renameat(parent.fd, temp.c_str(), parent.fd, parent.leaf) != 0) {
        err = errno;
        unlinkat(parent.fd, temp.c_str(), 0);
        return err;
    }
    return 0;
}

int WriteFileReplacing(const char *path, const char *data, size_t size, bool fExists,
                       bool *pfWriteFailed) {
    FileSource from;
    from.data = data;
    from.size = size;
    return ReplaceFrom(path, from, fExists, pfWriteFailed);
}

int CopyFileReplacing(int source, const char *path, bool fExists, bool *pfWriteFailed) {
    *pfWriteFailed = false;
    if (lseek(source, 0, SEEK_SET) != 0) return errno;
    FileSource from;
    from.fd = source;
    return ReplaceFrom(path, from, fExists, pfWriteFailed);
}

int CompareWithFile(const char *path, const char *other, bool *pfSame) {
    *pfSame = false;
    int fd = -1;
    struct stat st, sto;
    int err = OpenExistingFile(path, &fd, &st);
    if (err != 0) return err;
    if (StatSiteFile(other, &sto) == 0 && sto.st_size == st.st_size) {
        FILE *a = fdopen(fd, "rb");
        FILE *b = a ? OpenInputFile(other) : nullptr;
        if (a) fd = -1; // the stream owns it now
        bool same = a && b;
        char ba[65536], bb[65536];
        while (same) {
            size_t na = fread(ba, 1, sizeof ba, a), nb = fread(bb, 1, sizeof bb, b);
            if (na != nb || memcmp(ba, bb, na) != 0) same = false;
            if (na == 0) break;
        }
        *pfSame = same && !ferror(a) && !ferror(b);
        if (a) fclose(a);
        if (b) fclose(b);
    }
    if (fd >= 0) close(fd);
    return err;
}

int ReplaceWithFile(const char *from, const char *path) {
    // Both lie in one folder: the spilled file is made beside its page.
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) return err;
    const char *slash = strrchr(from, '/');
    const char *mine = strrchr(parent.leaf, '/');
    std::string fromLeaf = std::string(parent.leaf, mine ? (size_t)(mine + 1 - parent.leaf) : 0) +
                           (slash ? slash + 1 : from);
    return renameat(parent.fd, fromLeaf.c_str(), parent.fd, parent.leaf) == 0 ? 0 : errno;
}

int CreateSpillFile(const char *path, std::string *spill) {
    ParentFolder parent;
    int err = OpenParent(path, &parent);
    if (err != 0) {
        errno = err;
        return -1;
    }
    const char *slash = strrchr(parent.leaf, '/');
    const char *base = slash ? slash + 1 : parent.leaf;
    std::string leaf = std::string(parent.leaf, (size_t)(base - parent.leaf)) + Beside(base);
    *spill = std::string(path, (size_t)(base - path)) + Beside(base);
    if (spill->size() >= sizeof aPartialFiles[0]) return -1;
    if (unlinkat(parent.fd, leaf.c_str(), 0) != 0 && errno == EISDIR) return -1;
    int fd =
        openat(parent.fd, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const int slot = kPartialSlots - 1;
    if (!afPartialFile[slot]) {
        memcpy(aPartialFiles[slot], spill->c_str(), spill->size() + 1);
        afPartialFile[slot] = 1;
    }
    return fd;
}

void ForgetSpillFile(const std::string &spill) {
    const int slot = kPartialSlots - 1;
    if (afPartialFile[slot] && spill == aPartialFiles[slot]) afPartialFile[slot] = 0;
}

// The file this thread was writing is cut short: it goes. A writer thread (which
// receives no signals) either finishes the file it has begun, which then stands
// whole, or, having seen fEndingNow, begins none; one still writing after about
// two seconds (a disk that stalls) has its file removed under it.
void DeletePartialFileNow() {
    fEndingNow = 1;
    if (afPartialFile[iPartialSlot]) unlink(aPartialFiles[iPartialSlot]);
    afPartialFile[iPartialSlot] = 0;
    for (int k = 0; k < kPartialSlots; ++k) {
        // A page spilled beside its own is never whole until it is renamed: it goes.
        for (int wait = 0; afPartialFile[k] && k != kPartialSlots - 1 && wait < 2000; ++wait) {
            struct timespec ms = {0, 1000000};
            nanosleep(&ms, nullptr);
        }
        if (afPartialFile[k]) unlink(aPartialFiles[k]);
    }
}

int OpenResolvedFile(const char *path, int *pfd, std::string *where, struct stat *st) {
    *pfd = -1;
    char real[PATH_MAX];
    if (!realpath(path, real)) return errno;
    int fd = open(real, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ELOOP ? kSymbolicLink : errno;
    // What was opened, whatever became of the path since.
    char self[64], opened[PATH_MAX];
    snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    ssize_t len = readlink(self, opened, sizeof opened - 1);
    int err = len <= 0 ? (errno ? errno : ENOENT) : fstat(fd, st) != 0 ? errno : 0;
    if (err != 0) {
        close(fd);
        return err;
    }
    opened[len] = '\0';
    *where = opened;
    *pfd = fd;
    return 0;
}

ssize_t ReadFileAt(int fd, void *buf, size_t n, off_t at) {
    for (;;) {
        ssize_t got = pread(fd, buf, n, at);
        if (got >= 0 || errno != EINTR) return got;
    }
}

ssize_t ReadFileHead(int fd, void *buf, size_t n) {
    return ReadFileAt(fd, buf, n, 0);
}

int ReadFileRange(const char *path, off_t from, size_t n, std::string *out) {
    out->clear();
    int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    out->resize(n);
    size_t got = 0;
    int err = 0;
    while (got < n) {
        ssize_t r = pread(fd, &(*out)[got], n - got, from + (off_t)got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) err = errno;
        if (r <= 0) break;
        got += (size_t)r;
    }
    close(fd);
    out->resize(got);
    return err;
}

const char *strFileError(int err) {
    switch (err) {
    case kSymbolicLink:
        return "a symbolic link is in its place";
    case kNotRegularFile:
        return "it is no regular file";
    case kLinkOnTheWay:
        return "a folder on its way is a symbolic link";
    case kUsersOwnFile:
        return "a file of the user's own is in its place (html-record.txt does not list it)";
    case EISDIR:
        return "a folder is in its place";
    case ENXIO:
        return "it is no regular file"; // a FIFO without a reader, a device
    default:
        return strerror(err);
    }
}
