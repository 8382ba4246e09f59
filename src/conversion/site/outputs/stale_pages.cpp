// No stale pages: every page file the run creates is marked in the record store
// (page_marks.cpp), and at the end of a run that built its site the files under
// "html" that bear a name Kinloom writes, in a folder Kinloom writes such files
// to, and that this run did not write, are deleted (the pages of people no longer
// in the file, say). Anything else stays: the user's own index.html, pictures,
// folders and links.
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conversion/site/frames.h"

namespace {

// A folder is nullptr for "html" itself, else the folder of a kind of page
// (aPageKinds): each holds its own kind only, directly or (fBucket, a modern
// site) in its folders of 1,000.
int16_t MarkSlot(PageKindId kind, const char *folder, bool fBucket = false) {
    if (fBucket) return aPageKinds[kind].bucketMarkSlot;
    return folder ? aPageKinds[kind].folderMarkSlot : aPageKinds[kind].markSlot;
}

// Reads a decimal number of at most ten digits without sign, from 1 (no page of
// the site has number 0); false otherwise.
bool ReadNumber(const char *s, size_t n, int32_t *value) {
    if (n == 0 || n > 10) return false;
    long long v = 0;
    for (size_t k = 0; k < n; ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
        v = v * 10 + (s[k] - '0');
    }
    if (v < 1 || v > INT32_MAX) return false;
    *value = (int32_t)v;
    return true;
}

// True when `name` is exactly the name Kinloom gives a file of some kind with
// this run's extension: the kind and the number (0 for the unnumbered) come back.
// A number is taken only when the name is written back the same (the names
// pages have no leading zeros, the numbered pages five digits at least).
// In a folder of 1,000 (fBucket) the numbered pages have six digits at least, as a
// modern site names them, and only they are taken; elsewhere the classic five.
bool SiteFileName(const char *name, PageKindId *kind, int32_t *no, bool fBucket = false) {
    if (name[0] == '.') return false;
    std::string tail = std::string(".") + extension;
    size_t len = strlen(name);
    for (const PageKind &row : aPageKinds) {
        size_t prefix = strlen(row.prefix);
        int32_t n = 0;
        switch (row.naming) {
        case kNamedExactly:
        case kNamedOnce:
            break;
        case kNamedByNumber:
        case kNamedByCount:
            // prefix, digits, tail
            if (len <= prefix + tail.size() || strncmp(name, row.prefix, prefix) != 0) continue;
            if (!ReadNumber(name + prefix, len - tail.size() - prefix, &n)) continue;
            break;
        }
        if (row.markSlot < 0) continue;
        if (fBucket && row.naming != kNamedByNumber) continue;
        if (row.naming == kNamedByNumber) {
            char again[150];
            TextFormat(again, sizeof again, fBucket ? "%s%06ld.%s" : "%s%05ld.%s", row.prefix,
                       (long)n, extension);
            if (strcmp(again, name) != 0) continue;
        } else if (strcmp(strPageName(row.id, n), name) != 0) {
            continue;
        }
        *kind = row.id;
        *no = n;
        return true;
    }
    return false;
}

// May a file of this kind lie in this folder? The subdirectories hold their
// own kind only; "html" holds every kind (all pages lie there with
// subdirectories off).
bool KindBelongsIn(PageKindId kind, const char *folder) {
    return !folder || (aPageKinds[kind].folder && strcmp(aPageKinds[kind].folder, folder) == 0);
}

// Names gathered before they are deleted: a bounded batch, so that a folder of a
// million stale pages costs no more memory than a few.
constexpr size_t kDeleteBatch = 1024;

// Deletes those of `names` (in the folder open as `dir`) that are regular files:
// a link of such a name, or a folder, is not the run's. Returns how many went.
long DeleteFiles(int dir, std::vector<std::string> &names, const char *shown) {
    long removed = 0;
    for (const std::string &name : names) {
        struct stat st;
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (unlinkat(dir, name.c_str(), 0) == 0)
            ++removed;
        else
            LogFormat("Unable to delete %s%s.", shown, name.c_str());
    }
    names.clear();
    return removed;
}

// Deletes the stale files of one folder; `dir` is open on it and is closed here.
// Returns how many. Deleting the names already read does not disturb the reading.
// `bucket` (0 and above) names the folder of 1,000 below `folder` being swept.
long SweepFolder(int dir, const char *folder, const char *shown, bool *pfStop,
                 int32_t bucket = -1) {
    DIR *d = fdopendir(dir);
    if (!d) {
        close(dir);
        return 0;
    }
    std::vector<std::string> stale;
    long removed = 0;
    while (struct dirent *e = readdir(d)) {
        PageKindId kind;
        int32_t no;
        bool fBucket = bucket >= 0;
        if (!SiteFileName(e->d_name, &kind, &no, fBucket) || !KindBelongsIn(kind, folder) ||
            (fBucket && no / 1000 != bucket))
            continue;
        int16_t written = PageWritten(MarkSlot(kind, folder, fBucket), no);
        if (written < 0) { // not known: nothing more is deleted
            stale.clear();
            *pfStop = true;
            break;
        }
        if (written == 0) stale.push_back(e->d_name);
        if (stale.size() >= kDeleteBatch) removed += DeleteFiles(dirfd(d), stale, shown);
    }
    removed += DeleteFiles(dirfd(d), stale, shown);
    closedir(d);
    return removed;
}

// A folder of 1,000 of a modern site: its name is the number / 1000 in three
// digits at least, as strPageFolder writes it.
bool BucketName(const char *name, int32_t *bucket) {
    size_t n = strlen(name);
    if (n < 3 || n > 7) return false;
    long v = 0;
    for (size_t k = 0; k < n; ++k) {
        if (name[k] < '0' || name[k] > '9') return false;
        v = v * 10 + (name[k] - '0');
    }
    char again[16];
    TextFormat(again, sizeof again, "%03ld", v);
    if (strcmp(again, name) != 0) return false;
    *bucket = (int32_t)v;
    return true;
}

// Sweeps the folders of 1,000 below the folder of `row`, open as `dir` (which stays open).
long SweepBuckets(int dir, const PageKind &row, bool *pfStop) {
    if (row.bucketMarkSlot < 0) return 0;
    int again = OpenFolderAt(dir, "."); // a descriptor of its own: a dup would share its offset
    if (again < 0) return 0;
    DIR *d = fdopendir(again);
    if (!d) {
        close(again);
        return 0;
    }
    std::vector<std::string> buckets;
    while (struct dirent *e = readdir(d)) {
        int32_t bucket;
        if (BucketName(e->d_name, &bucket)) buckets.push_back(e->d_name);
    }
    closedir(d);
    long removed = 0;
    for (const std::string &b : buckets) {
        if (*pfStop) break;
        int bd = OpenFolderAt(dir, b.c_str());
        if (bd < 0) continue;
        int32_t bucket = 0;
        BucketName(b.c_str(), &bucket);
        std::string shown = std::string("html/") + row.folder + "/" + b + "/";
        removed += SweepFolder(bd, row.folder, shown.c_str(), pfStop, bucket);
    }
    return removed;
}

} // namespace

void NoteWrittenPage(const char *path) {
    // "html/" [subdirectory "/" [folder of 1,000 "/"]] name, as pathname and the
    // modern frame build it.
    const char *p = path;
    if (strncmp(p, "html", 4) != 0 || p[4] != kPathSeparator) return;
    p += 5;
    const char *folder = nullptr;
    int32_t bucket = -1;
    if (const char *sep = strchr(p, kPathSeparator)) {
        for (const PageKind &row : aPageKinds)
            if (row.folder && strlen(row.folder) == (size_t)(sep - p) &&
                strncmp(p, row.folder, sep - p) == 0)
                folder = row.folder;
        if (!folder) return;
        p = sep + 1;
        if (const char *next = strchr(p, kPathSeparator)) {
            std::string name(p, next - p);
            if (!BucketName(name.c_str(), &bucket)) return;
            p = next + 1;
        }
    }
    PageKindId kind;
    int32_t no;
    bool fBucket = bucket >= 0;
    if (SiteFileName(p, &kind, &no, fBucket) && KindBelongsIn(kind, folder) &&
        (!fBucket || no / 1000 == bucket))
        MarkWrittenPage(MarkSlot(kind, folder, fBucket), no);
}

void RemoveStalePages() {
    // Marks that may be missing (a work file failed) could name a page of this
    // run stale: then nothing is deleted.
    if (WorkFileFailure()) return;
    long removed = 0;
    bool fStop = false;
    // The site folder is where the run wrote, a link or not; below it no link
    // is followed.
    int html = OpenSiteFolder();
    if (html >= 0) {
        for (const PageKind &row : aPageKinds) {
            if (!row.folder || fStop) continue;
            int dir = OpenFolderAt(html, row.folder);
            if (dir < 0) continue;
            std::string shown = std::string("html/") + row.folder + "/";
            removed += SweepBuckets(dir, row, &fStop);
            if (fStop) {
                close(dir);
                continue;
            }
            removed += SweepFolder(dir, row.folder, shown.c_str(), &fStop);
        }
        if (fStop)
            close(html);
        else
            removed += SweepFolder(html, nullptr, "html/", &fStop); // closes html
    }
    if (removed > 0)
        LogFormat("Deleted %ld files of an earlier run that this run did not write.", removed);
    if (fStop) Log("Unable to read work file pages.dat: no more stale files deleted.");
}

void ForEachWrittenPage(const std::function<void(const std::string &link)> &fn) {
    int32_t limit = PageMarkLimit();
    std::string tail = std::string(".") + extension; // pages, not gendex.txt
    // The pages of a kind the run wrote where the frame puts them: numbered ones
    // in their kind's folder, in html, or in the folders of 1,000.
    auto walk = [&](const PageKind &row, int16_t slot) {
        if (slot < 0) return;
        bool fNumbered = row.naming == kNamedByNumber || row.naming == kNamedByCount;
        for (int32_t n = fNumbered ? 1 : 0; n < (fNumbered ? limit : 1); ++n) {
            if (PageWritten(slot, n) != 1) continue;
            std::string path = strPagePath(PageOf(row.id, n));
            if (path.size() <= tail.size() ||
                path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            fn(path);
        }
    };
    for (const PageKind &row : aPageKinds) {
        if (row.markSlot < 0) continue;
        bool fBuckets = Frame().fBuckets && row.naming == kNamedByNumber;
        if (fBuckets)
            walk(row, row.bucketMarkSlot);
        else
            walk(row, row.folder && subdirs == 'Y' ? row.folderMarkSlot : row.markSlot);
    }
}
