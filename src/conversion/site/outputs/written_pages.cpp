// The pages a run wrote: every page file the run creates is marked in the record
// store (page_marks.cpp) by its kind and number, so that the sitemap can list
// them. (Which files of an earlier run go is the site record's business:
// site_record.cpp deletes those of its files that this run did not write.)
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <mutex>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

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

// The kind and number of a page file from its path below the working folder,
// "html/" [subdirectory "/" [folder of 1,000 "/"]] name, as pathname and the
// modern frame build it; false for any other file. *folder is the subdirectory.
bool PageOfPath(const char *path, PageKindId *kind, int32_t *no, const char **pFolder,
                bool *pfBucket) {
    const char *p = path;
    if (strncmp(p, "html", 4) != 0 || p[4] != kPathSeparator) return false;
    p += 5;
    const char *folder = nullptr;
    int32_t bucket = -1;
    if (const char *sep = strchr(p, kPathSeparator)) {
        for (const PageKind &row : aPageKinds)
            if (row.folder && strlen(row.folder) == (size_t)(sep - p) &&
                strncmp(p, row.folder, sep - p) == 0)
                folder = row.folder;
        if (!folder) return false;
        p = sep + 1;
        if (const char *next = strchr(p, kPathSeparator)) {
            std::string name(p, next - p);
            if (!BucketName(name.c_str(), &bucket)) return false;
            p = next + 1;
        }
    }
    bool fBucket = bucket >= 0;
    if (!SiteFileName(p, kind, no, fBucket) || !KindBelongsIn(*kind, folder) ||
        (fBucket && *no / 1000 != bucket))
        return false;
    *pFolder = folder;
    *pfBucket = fBucket;
    return true;
}

std::mutex mutexChanges;
PageChanges changes; // under mutexChanges

bool Before(const PageRef &a, const PageRef &b) {
    return a.kind != b.kind ? a.kind < b.kind : a.n < b.n;
}

// Keeps the first kShownChanges pages by kind and number, whatever order the
// writers come in: the home page is the same for every JOBS.
void KeepFirst(std::vector<PageRef> &first, PageRef page) {
    auto at = std::lower_bound(first.begin(), first.end(), page, Before);
    if ((size_t)(at - first.begin()) >= kShownChanges || (at != first.end() && *at == page)) return;
    first.insert(at, page);
    if (first.size() > kShownChanges) first.pop_back();
}

const char strPeopleChangesFile[] = "html-record.people";

} // namespace

void NotePageChanged(const char *path, bool fNew) {
    PageKindId kind;
    int32_t no;
    const char *folder;
    bool fBucket;
    if (!PageOfPath(path, &kind, &no, &folder, &fBucket)) return;
    if (kind != kPageFamily && kind != kPageIndividual) return;
    std::lock_guard<std::mutex> hold(mutexChanges);
    ++(fNew ? changes.added : changes.updated);
    KeepFirst(fNew ? changes.firstAdded : changes.firstUpdated, PageOf(kind, no));
}

PageChanges PeopleChangedSoFar() {
    std::lock_guard<std::mutex> hold(mutexChanges);
    return changes;
}

void ForgetPageChanges() {
    std::lock_guard<std::mutex> hold(mutexChanges);
    changes = PageChanges();
}

// "people ADDED UPDATED", then a line "A|U KIND N" for each page shown.
bool SavePageChanges(const PageChanges &c) {
    std::string text = "people " + std::to_string(c.added) + " " + std::to_string(c.updated) + "\n";
    for (int pass = 0; pass < 2; ++pass)
        for (const PageRef &page : pass == 0 ? c.firstAdded : c.firstUpdated)
            text += std::string(pass == 0 ? "A " : "U ") + aPageKinds[page.kind].prefix + " " +
                    std::to_string(page.n) + "\n";
    std::string old;
    bool fTooLarge = false;
    bool fExists = ReadExistingFile(strPeopleChangesFile, &old, 4096, &fTooLarge, nullptr) == 0;
    if (fExists && old == text) return true;
    bool fWriteFailed = false;
    return WriteFileReplacing(strPeopleChangesFile, text.data(), text.size(), fExists,
                              &fWriteFailed) == 0;
}

PageChanges LoadPageChanges() {
    PageChanges c;
    std::string text;
    bool fTooLarge = false;
    if (ReadExistingFile(strPeopleChangesFile, &text, 4096, &fTooLarge, nullptr) != 0 || fTooLarge)
        return c;
    size_t at = 0;
    bool fHeader = false;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        std::string line = text.substr(at, end - at);
        at = end + 1;
        char tag[8] = {}, prefix[16] = {};
        long a = 0, b = 0;
        char extra = 0;
        if (!fHeader) {
            if (sscanf(line.c_str(), "people %ld %ld%c", &a, &b, &extra) != 2 || a < 0 || b < 0)
                return PageChanges();
            c.added = a;
            c.updated = b;
            fHeader = true;
            continue;
        }
        if (sscanf(line.c_str(), "%7s %15s %ld%c", tag, prefix, &a, &extra) != 3) continue;
        PageKindId kind = strcmp(prefix, aPageKinds[kPageFamily].prefix) == 0 ? kPageFamily
                          : strcmp(prefix, aPageKinds[kPageIndividual].prefix) == 0
                              ? kPageIndividual
                              : kPageKindCount;
        if (kind == kPageKindCount || a < 1 || a > INT32_MAX) continue;
        if (strcmp(tag, "A") == 0) KeepFirst(c.firstAdded, PageOf(kind, (int32_t)a));
        if (strcmp(tag, "U") == 0) KeepFirst(c.firstUpdated, PageOf(kind, (int32_t)a));
    }
    return c;
}

void NoteWrittenPage(const char *path) {
    PageKindId kind;
    int32_t no;
    const char *folder;
    bool fBucket;
    if (PageOfPath(path, &kind, &no, &folder, &fBucket))
        MarkWrittenPage(MarkSlot(kind, folder, fBucket), no);
}

// The slot that marks a numbered kind's pages where the frame in use puts them.
static int16_t SlotInUse(const PageKind &row) {
    if (Frame().fBuckets && row.naming == kNamedByNumber) return row.bucketMarkSlot;
    return row.folder && subdirs == 'Y' ? row.folderMarkSlot : row.markSlot;
}

bool fPageWrittenThisRun(PageRef page) {
    return page.fPage() && PageWritten(SlotInUse(aPageKinds[page.kind]), page.n) == 1;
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
        walk(row, SlotInUse(row));
    }
}
