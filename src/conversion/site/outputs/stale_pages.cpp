// No stale pages: every page file the run creates is marked in the record store
// (page_marks.cpp), and at the end of a run that built its site the files under
// "html" that bear a name Kinloom writes, in a folder Kinloom writes such files
// to, and that this run did not write, are deleted (the pages of people no longer
// in the file, say). Anything else stays: the user's own index.html, pictures,
// folders and links.
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conversion/site/site.h"

namespace {

// The kinds of file the site holds; the first six are the numbered pages.
enum SiteFileKind { kFam, kInd, kNti, kNtf, kPed, kPho, kNames, kSurnames, kGendex, kKinds };
constexpr const char *aPrefixes[6] = {"fam", "ind", "nti", "ntf", "ped", "pho"};
// Folder 0 is "html"; folder k (1 to 6) is the subdirectory of kind k - 1.
constexpr int kFolders = 7;

// The mark slot of a kind in a folder: the nine kinds in "html", then the six
// numbered kinds in their subdirectories.
int16_t MarkSlot(SiteFileKind kind, int folder) {
    return (int16_t)(folder == 0 ? kind : kKinds + kind);
}
static_assert(kKinds + 6 == kPageMarkSlots);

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
bool SiteFileName(const char *name, SiteFileKind *kind, int32_t *no) {
    if (strcmp(name, "gendex.txt") == 0) {
        *kind = kGendex;
        *no = 0;
        return true;
    }
    std::string tail = std::string(".") + extension;
    size_t len = strlen(name);
    if (len <= tail.size() || name[0] == '.' || strcmp(name + len - tail.size(), tail.c_str()) != 0)
        return false;
    size_t stem = len - tail.size();
    if (std::string(name, stem) == "surnames") {
        *kind = kSurnames;
        *no = 0;
        return true;
    }
    // The names pages have no leading zeros, the numbered pages five digits at
    // least: a name is taken only when it is written back the same.
    if (stem > 5 && strncmp(name, "names", 5) == 0) {
        int32_t n;
        if (!ReadNumber(name + 5, stem - 5, &n)) return false;
        char again[40];
        TextFormat(again, sizeof again, "names%d.%s", (int)n, extension);
        if (strcmp(again, name) != 0) return false;
        *kind = kNames;
        *no = n;
        return true;
    }
    for (int k = 0; k < 6; ++k) {
        if (stem <= 3 || strncmp(name, aPrefixes[k], 3) != 0) continue;
        int32_t n;
        if (!ReadNumber(name + 3, stem - 3, &n)) return false;
        if (strcmp(strGenFilename(aPrefixes[k], n), name) != 0) return false;
        *kind = (SiteFileKind)k;
        *no = n;
        return true;
    }
    return false;
}

// May a file of this kind lie in this folder? The subdirectories hold their
// own kind only; "html" holds every kind (all pages lie there with
// subdirectories off).
bool KindBelongsIn(SiteFileKind kind, int folder) {
    return folder == 0 || (int)kind == folder - 1;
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
long SweepFolder(int dir, int folder, const char *shown, bool *pfStop) {
    DIR *d = fdopendir(dir);
    if (!d) {
        close(dir);
        return 0;
    }
    std::vector<std::string> stale;
    long removed = 0;
    while (struct dirent *e = readdir(d)) {
        SiteFileKind kind;
        int32_t no;
        if (!SiteFileName(e->d_name, &kind, &no) || !KindBelongsIn(kind, folder)) continue;
        int16_t written = PageWritten(MarkSlot(kind, folder), no);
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

} // namespace

void NoteWrittenPage(const char *path) {
    // "html/" [subdirectory "/"] name, as pathname builds it.
    const char *p = path;
    if (strncmp(p, "html", 4) != 0 || p[4] != kPathSeparator) return;
    p += 5;
    int folder = 0;
    if (const char *sep = strchr(p, kPathSeparator)) {
        for (int k = 0; k < 6; ++k)
            if ((size_t)(sep - p) == 3 && strncmp(p, aPrefixes[k], 3) == 0) folder = k + 1;
        if (folder == 0) return;
        p = sep + 1;
    }
    SiteFileKind kind;
    int32_t no;
    if (SiteFileName(p, &kind, &no) && KindBelongsIn(kind, folder))
        MarkWrittenPage(MarkSlot(kind, folder), no);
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
        for (int folder = 1; folder < kFolders && !fStop; ++folder) {
            int dir = OpenFolderAt(html, aPrefixes[folder - 1]);
            if (dir < 0) continue;
            std::string shown = std::string("html/") + aPrefixes[folder - 1] + "/";
            removed += SweepFolder(dir, folder, shown.c_str(), &fStop);
        }
        if (fStop)
            close(html);
        else
            removed += SweepFolder(html, 0, "html/", &fStop); // closes html
    }
    if (removed > 0)
        LogFormat("Deleted %ld files of an earlier run that this run did not write.", removed);
    if (fStop) Log("Unable to read work file pages.dat: no more stale files deleted.");
}
