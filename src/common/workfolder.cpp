// A working folder's starting files: where the files installed with Kinloom lie
// (share/kinloom beside the program's bin folder, so a copy unpacked anywhere
// finds its own), and copying one into a folder without ever replacing or writing
// through what is there (files.cpp opens the new file). Used by kinloom-batch
// --init, the dialog's first start and the run's copy of the background picture.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common.h"

const char *const aStarterFiles[kStarterFiles] = {"help.htm", "meta.htm", "sand1.jpg"};

bool KinloomDataDir(char *dir, size_t cap) {
    if (cap == 0) return false;
    dir[0] = '\0';
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = '\0';
    char *slash = strrchr(exe, '/');
    if (!slash) return false;
    *slash = '\0'; // the program's folder
    char candidate[4096];
    TextFormat(candidate, sizeof candidate, "%s/../share/kinloom", exe);
    char resolved[4096];
    if (!realpath(candidate, resolved)) return false;
    struct stat st;
    if (stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (strlen(resolved) >= cap) return false; // cut, it would name another folder
    TextCopy(dir, cap, resolved);
    return true;
}

// Writes all of buf, across short writes and interruptions.
static bool WriteAll(int fd, const char *buf, size_t len) {
    while (len > 0) {
        ssize_t w = write(fd, buf, len);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        buf += w;
        len -= static_cast<size_t>(w);
    }
    return true;
}

int CopyNewFile(const char *src, int dirfd, const char *name) {
    FILE *in = OpenInputFile(src);
    if (!in) return CF_NO_SOURCE;
    int out = OpenNewFileAt(dirfd, name);
    if (out < 0) {
        int err = errno;
        fclose(in);
        errno = err;
        return err == EEXIST ? CF_EXISTS : CF_FAILED;
    }
    char buf[16384];
    bool ok = true;
    int err = 0;
    size_t got;
    while (ok && (got = fread(buf, 1, sizeof buf, in)) > 0) {
        ok = WriteAll(out, buf, got);
        if (!ok) err = errno;
    }
    if (ok && ferror(in)) ok = false, err = EIO;
    fclose(in);
    if (close(out) != 0 && ok) ok = false, err = errno;
    if (!ok) {
        RemoveFileAt(dirfd, name); // no half picture or page stays behind
        errno = err;
        return CF_FAILED;
    }
    return CF_COPIED;
}

int InitWorkingFolder(const char *dataDir, const char *folder, StarterFileFn report) {
    int dirfd = OpenFolder(folder);
    if (dirfd < 0) return kStarterFiles;
    int failed = 0;
    for (const char *name : aStarterFiles) {
        char src[4096];
        TextFormat(src, sizeof src, "%s/%s", dataDir, name);
        int rc = CopyNewFile(src, dirfd, name);
        if (rc == CF_FAILED || rc == CF_NO_SOURCE) ++failed;
        if (report) report(name, rc);
    }
    close(dirfd);
    return failed;
}

bool FolderIsEmpty(const char *folder) {
    return fFolderEmpty(folder);
}
