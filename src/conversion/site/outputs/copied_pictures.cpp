// Copied pictures follow the pages: every picture Kinloom copies into the site
// is recorded in "kinloom.pic" of the working folder (its size, its time and
// where it lies below "html"), and each picture a page of the run shows is noted
// in a list of the run. At the end of a run that built its site, a recorded copy
// that no page of this run shows is deleted, so that the portrait of a person
// now kept private does not stay in the folder the user uploads. Only the
// copies of the record are ever deleted, and only while they are still as
// Kinloom wrote them: a file the user put there, or wrote over a copy, stays.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "conversion/site/site.h"

const char strPictureRecord[] = "kinloom.pic";
static const char strPictureRecordNew[] = "kinloom.pic.new";

namespace {

FILE *fpShown; // the pictures this run's pages show, one "folder name" line each

// A copy as the record holds it.
struct Copy {
    long long size = 0, sec = 0, nsec = 0;
    bool fShown = false;
};

// Record lines: "size seconds nanoseconds folder name", folder "." for html itself.
bool ParseRecordLine(const char *line, Copy *copy, std::string *where) {
    int used = 0;
    char folder[8];
    if (sscanf(line, "%lld %lld %lld %7s %n", &copy->size, &copy->sec, &copy->nsec, folder,
               &used) != 4 ||
        used == 0 || !line[used])
        return false;
    if (strcmp(folder, ".") != 0 && strcmp(folder, aPageKinds[kPagePhoto].folder) != 0)
        return false;
    std::string name(line + used);
    // A picture of the photo folder, or its thumbnail in thumbs/ below it.
    std::string bare = name.compare(0, 7, "thumbs/") == 0 ? name.substr(7) : name;
    if (bare.empty() || bare.find('/') != std::string::npos || bare[0] == '.') return false;
    *where = std::string(folder) + " " + name;
    return true;
}

// A line without its line end; false at the end of the file.
bool ReadLine(FILE *fp, std::string *line) {
    line->clear();
    int c;
    while ((c = getc(fp)) != EOF && c != '\n') *line += (char)c;
    return c != EOF || !line->empty();
}

// The file of `where` ("folder name"), looked at in the site without following a
// link; `dir` comes back open on its folder when it is a regular file.
bool StatCopy(int html, const std::string &where, struct stat *st, int *dir, std::string *name) {
    size_t blank = where.find(' ');
    std::string folder = where.substr(0, blank);
    *name = where.substr(blank + 1);
    *dir = folder == "." ? dup(html) : OpenFolderAt(html, folder.c_str());
    if (*dir < 0) return false;
    if (fstatat(*dir, name->c_str(), st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st->st_mode))
        return true;
    close(*dir);
    *dir = -1;
    return false;
}

bool SameAsCopied(const struct stat &st, const Copy &copy) {
    return st.st_size == copy.size && st.st_mtim.tv_sec == copy.sec &&
           st.st_mtim.tv_nsec == copy.nsec;
}

constexpr size_t kRecordBatch = 4096; // record lines held at once

} // namespace

void ForgetShownPictures() {
    if (fpShown) fclose(fpShown);
    fpShown = nullptr;
}

// "pho" with the page folders, "." for html itself: where the photo pages lie.
static const char *PhotoFolderName() {
    return subdirs == 'Y' ? aPageKinds[kPagePhoto].folder : ".";
}

void NoteShownPicture(const char *name) {
    if (!fpShown) fpShown = tmpfile();
    if (fpShown) fprintf(fpShown, "%s %s\n", PhotoFolderName(), name);
}

void NoteCopiedPicture(const char *name) {
    struct stat st;
    if (lstat(pathname(aPageKinds[kPagePhoto].folder, name), &st) != 0) return;
    int fd = OpenOutputDescriptor(strPictureRecord, O_WRONLY | O_APPEND);
    if (fd < 0) {
        LogFormat("Unable to write %s: %s.", strPictureRecord, strFileError(errno));
        return;
    }
    char line[400];
    int n = snprintf(line, sizeof line, "%lld %lld %lld %s %s\n", (long long)st.st_size,
                     (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec, PhotoFolderName(),
                     name);
    if (n <= 0 || (size_t)n >= sizeof line || write(fd, line, (size_t)n) != n)
        LogFormat("Unable to write %s.", strPictureRecord);
    close(fd);
}

// Marks the copies of `batch` that this run's pages show.
static void MarkShown(std::unordered_map<std::string, Copy> &batch) {
    if (!fpShown) return;
    rewind(fpShown);
    std::string line;
    while (ReadLine(fpShown, &line)) {
        auto it = batch.find(line);
        if (it != batch.end()) it->second.fShown = true;
    }
}

// Deletes the copies of `batch` no page shows, and writes those still shown and
// still as copied into the new record. Returns how many were deleted.
static long SweepBatch(int html, std::unordered_map<std::string, Copy> &batch, FILE *out,
                       bool *pfWriteFailed) {
    MarkShown(batch);
    long removed = 0;
    for (const auto &[where, copy] : batch) {
        struct stat st;
        int dir;
        std::string name;
        if (!StatCopy(html, where, &st, &dir, &name)) continue; // gone, or no file any more
        if (SameAsCopied(st, copy)) {
            if (copy.fShown) {
                if (fprintf(out, "%lld %lld %lld %s\n", copy.size, copy.sec, copy.nsec,
                            where.c_str()) < 0)
                    *pfWriteFailed = true;
            } else if (unlinkat(dir, name.c_str(), 0) == 0) {
                ++removed;
            } else {
                LogFormat("Unable to delete the picture %s: %s.", name.c_str(), strerror(errno));
            }
        }
        close(dir);
    }
    batch.clear();
    return removed;
}

void RemoveStalePictures() {
    FILE *in = OpenInputFile(strPictureRecord);
    if (!in) {
        ForgetShownPictures();
        return;
    }
    int html = OpenSiteFolder();
    int fd = OpenOutputDescriptor(strPictureRecordNew, O_WRONLY | O_TRUNC);
    FILE *out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (html < 0 || !out) {
        // Without the site or a new record nothing is deleted: the old record stays.
        if (out)
            fclose(out);
        else if (fd >= 0)
            close(fd);
        if (html >= 0) close(html);
        fclose(in);
        unlink(strPictureRecordNew);
        ForgetShownPictures();
        return;
    }
    std::unordered_map<std::string, Copy> batch;
    std::string line, where;
    long removed = 0;
    bool fWriteFailed = false;
    while (ReadLine(in, &line)) {
        Copy copy;
        if (!ParseRecordLine(line.c_str(), &copy, &where)) continue;
        batch[where] = copy; // a later line of the same copy is the newer one
        if (batch.size() >= kRecordBatch) removed += SweepBatch(html, batch, out, &fWriteFailed);
    }
    removed += SweepBatch(html, batch, out, &fWriteFailed);
    fclose(in);
    close(html);
    fWriteFailed = fclose(out) != 0 || fWriteFailed;
    if (fWriteFailed || rename(strPictureRecordNew, strPictureRecord) != 0) {
        unlink(strPictureRecordNew);
        LogFormat("Unable to write %s.", strPictureRecord);
    }
    if (removed > 0)
        LogFormat("Deleted %ld pictures copied by an earlier run that no page of this run shows.",
                  removed);
    ForgetShownPictures();
}
