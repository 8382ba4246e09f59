// What a run publishes, and what changed since the last finished run. Every page
// and gendex.txt reaches the site through CommitSiteFile: a file whose bytes are
// those there already (or differ only in the credit line's date) is not written
// again, so it keeps its time and its date, and an upload sends only what
// changed. A file that is there is replaced only when it is Kinloom's own
// (fOwnSiteFile); one of the user's stays as it is, and the run ends with 6
// after building the rest. At the end of a finished run FinishSiteRecord deletes
// the files of the last record (and of runs cut short since) that this run did
// not write, walks "html", writes the record of every file there
// ("html-record.txt": path, hash, size, time, and whose it is, "kinloom" or
// "user") and the list of files added, changed and deleted since the record
// before ("html-changes.txt"), both by renaming a new file into place, so a run
// that fails or is killed leaves the last record whole. Nothing is held per
// file: the commits go to a work file, and the lists are sorted on disk.
//
// The work file of commits is also the journal of a run: a line "path *" goes
// to it before a file is written, so that a run that fails or is killed leaves
// it behind, and the next run takes its files for Kinloom's (and deletes those
// it does not write again). "path hash size" is a file committed, "path +" one
// claimed as it stands (a picture a page shows).
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cinttypes>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include "conversion/site/site.h"

const char strSiteRecordFile[] = "html-record.txt";
const char strSiteChangesFile[] = "html-changes.txt";

namespace {

// The run's own files beside the record; deleted at the end of every run.
const char strCommits[] = "html-record.commits";
const char strCommitsSorted[] = "html-record.commits.sorted";
const char strWalk[] = "html-record.walk";
const char strWalkSorted[] = "html-record.walk.sorted";
const char strRecordNew[] = "html-record.txt.kltmp";
const char strChangesNew[] = "html-changes.txt.kltmp";
const char strCommitsLeft[] = "html-record.commits.left";
const char strCommitsLeftSorted[] = "html-record.commits.left.sorted";
const char strOldSorted[] = "html-record.old.sorted";
const char strRemoved[] = "html-record.removed"; // the paths this run deleted, in order
// Without the journal (strCommits), which a run that does not finish leaves.
const char *const aRecordWorkFiles[] = {strCommitsSorted,     strWalk,       strWalkSorted,
                                        strRecordNew,         strChangesNew, strCommitsLeft,
                                        strCommitsLeftSorted, strOldSorted,  strRemoved};

constexpr size_t kSortMemory = 512 * 1024;
// A credit date of the same day is as long; another day's is at most this much longer.
constexpr size_t kDateSlack = 32;
constexpr int kMaxDepth = 32; // folders below "html" that the walk enters

// The journal, appended to by every writer without a lock: each line is one
// write of its own, which the system keeps whole beside the others'.
int fdCommits = -1;
std::atomic<bool> fJournalFailed;
std::atomic<long> lFilesWritten, lFilesUnchanged, lFilesDeleted, lFilesAdded, lFilesChanged,
    lFilesRefused;

std::string Hash(const char *data, size_t size) {
    return SiteBytesHash(data, size);
}

std::string HashFile(const char *path) {
    return SiteFileHash(path);
}

// The paths this run has noted in its journal, as bits of a fixed filter: a path
// not in it was surely not written by this run; one in it is looked for in the
// journal itself. The filter is asked only for a file that is there and is not
// in the last record, which is rare.
constexpr size_t kFilterBits = (size_t)1 << 20;
std::unique_ptr<std::atomic<uint64_t>[]> filterBits;

void FilterPositions(const std::string &path, size_t pos[3]) {
    XXH128_hash_t h = XXH3_128bits(path.data(), path.size());
    pos[0] = (size_t)(h.low64 % kFilterBits);
    pos[1] = (size_t)((h.low64 >> 32 ^ h.high64) % kFilterBits);
    pos[2] = (size_t)(h.high64 % kFilterBits);
}

void FilterAdd(const std::string &path) {
    if (!filterBits) return;
    size_t pos[3];
    FilterPositions(path, pos);
    for (size_t p : pos)
        filterBits[p / 64].fetch_or((uint64_t)1 << (p % 64), std::memory_order_relaxed);
}

bool FilterHas(const std::string &path) {
    if (!filterBits) return false;
    size_t pos[3];
    FilterPositions(path, pos);
    for (size_t p : pos)
        if (!(filterBits[p / 64].load(std::memory_order_relaxed) & ((uint64_t)1 << (p % 64))))
            return false;
    return true;
}

// The path below "html/", as the record names it.
const char *SitePath(const char *path) {
    if (strncmp(path, "html", 4) == 0 && path[4] == kPathSeparator) return path + 5;
    return path;
}

// True when `old` is `page` but for the text where `page` has its credit date
// (dateAt, dateLength): a date of another day, in the same place.
bool SameBesideDate(const std::string &old, const std::string &page, size_t dateAt,
                    size_t dateLength) {
    if (old == page) return true;
    if (dateLength == 0 || dateAt + dateLength > page.size()) return false;
    size_t tail = page.size() - dateAt - dateLength;
    if (old.size() < dateAt + tail + 1 || old.size() > page.size() + kDateSlack) return false;
    if (old.compare(0, dateAt, page, 0, dateAt) != 0) return false;
    if (old.compare(old.size() - tail, tail, page, page.size() - tail, tail) != 0) return false;
    size_t oldLength = old.size() - dateAt - tail;
    for (size_t k = dateAt; k < dateAt + oldLength; ++k)
        if (old[k] == '<' || old[k] == '>' || old[k] == '\n' || old[k] == '"') return false;
    return oldLength <= dateLength + kDateSlack;
}

// A line of the journal; it is in the file when this returns, so that a run
// killed after it leaves the line behind.
void JournalLine(const char *path, const char *rest) {
    if (fdCommits < 0) return;
    FilterAdd(SitePath(path));
    std::string line = std::string(SitePath(path)) + "\t" + rest + "\n";
    if (WriteToFile(fdCommits, line.data(), line.size()) != 0) fJournalFailed = true;
}

void Commit(const char *path, const std::string &shown) {
    char rest[64];
    snprintf(rest, sizeof rest, "%s\t%zu", Hash(shown.data(), shown.size()).c_str(), shown.size());
    JournalLine(path, rest);
}

// Whether this run's journal names `path`.
bool InJournal(const char *path) {
    std::string key = std::string(SitePath(path)) + "\t";
    if (fdCommits < 0 || !FilterHas(SitePath(path))) return false;
    FILE *in = OpenInputFile(strCommits);
    if (!in) return false;
    bool found = false;
    std::string line;
    int c;
    while (!found && (c = getc(in)) != EOF) {
        if (c != '\n') {
            if (line.size() <= key.size()) line += (char)c;
            continue;
        }
        found = line.compare(0, key.size(), key) == 0;
        line.clear();
    }
    fclose(in);
    return found;
}

// ---------------------------------------------------------------- the walk of "html"
bool Listable(const char *name) {
    for (const char *p = name; *p; ++p)
        if (*p == '\t' || *p == '\n' || *p == '\r') return false;
    return true;
}

bool IsLeftTemporary(const char *name) {
    size_t n = strlen(name);
    return name[0] == '.' && n > 7 && strcmp(name + n - 6, ".kltmp") == 0;
}

// Lists every regular file below the open folder `dir` (closed here) as its
// path below "html"; a temporary file a killed run left is deleted. False, with
// errno, when a folder could not be read.
bool WalkFolder(int dir, const std::string &prefix, int depth, FILE *out) {
    DIR *d = fdopendir(dir);
    if (!d) {
        int err = errno;
        close(dir);
        errno = err;
        return false;
    }
    std::vector<std::string> folders;
    while (struct dirent *e = readdir(d)) {
        const char *name = e->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || !Listable(name)) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
        }
        if (type == DT_REG) {
            if (IsLeftTemporary(name)) {
                RemoveFileAt(dirfd(d), name);
                continue;
            }
            fprintf(out, "%s%s\n", prefix.c_str(), name);
        } else if (type == DT_DIR && depth < kMaxDepth) {
            folders.push_back(name);
        }
    }
    bool ok = true;
    for (const std::string &f : folders) {
        int sub = OpenFolderAt(dirfd(d), f.c_str());
        if (sub >= 0)
            ok = WalkFolder(sub, prefix + f + "/", depth + 1, out) && ok;
        else if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR && errno != EACCES)
            ok = false; // gone, replaced by a link, or closed to us: not the site's
    }
    int err = errno;
    closedir(d);
    errno = err;
    return ok;
}

// ---------------------------------------------------------------- the merge
// One line of a sorted list, split at its tabs.
struct Entry {
    std::string line;
    std::vector<std::string> fields;
    bool fEnd = true;
    const std::string &path() const { return fields[0]; }
};

bool Next(FILE *fp, Entry *e) {
    e->fEnd = true;
    e->fields.clear();
    if (!fp) return false;
    e->line.clear();
    int c;
    while ((c = getc(fp)) != EOF && c != '\n') e->line.push_back((char)c);
    if (c == EOF && e->line.empty()) return false;
    size_t from = 0;
    for (;;) {
        size_t tab = e->line.find('\t', from);
        e->fields.push_back(e->line.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    e->fEnd = false;
    return true;
}

// Record line: path, hash, size, modification time in nanoseconds (0 when this
// run wrote or checked the file, whose hash it then knows without a time), and
// whose file it is, "kinloom" or "user". The record of an older version has no
// owner: there the files its run committed (time 0) were Kinloom's.
void WriteRecordLine(FILE *fp, const std::string &path, const std::string &hash,
                     const std::string &size, const std::string &time, bool fKinloom) {
    fprintf(fp, "%s\t%s\t%s\t%s\t%s\n", path.c_str(), hash.c_str(), size.c_str(), time.c_str(),
            fKinloom ? "kinloom" : "user");
}

// The journal's lines of one path: whether the run wrote it (with the hash and
// size of its commit, when all its commits agree) or claimed it as it stands.
struct Commits {
    bool fWritten = false, fClaimed = false, fNoted = false;
    bool fCopy = false; // a copy: recorded with its time
    std::string hash, size;
};

// Reads the lines of the path at *e into *c; e is left at the next path's first line.
void ReadCommits(FILE *fp, Entry *e, Commits *c) {
    *c = Commits();
    std::string p = e->path();
    bool fAgree = true;
    while (!e->fEnd && e->path() == p) {
        c->fNoted = true;
        if (e->fields.size() >= 3 && e->fields[1] == "=") {
            // made as a copy: its size and time, no hash
        } else if (e->fields.size() >= 3) {
            if (c->fWritten && (c->hash != e->fields[1] || c->size != e->fields[2])) fAgree = false;
            c->fWritten = true;
            c->hash = e->fields[1];
            c->size = e->fields[2];
            c->fCopy = c->fCopy || (e->fields.size() >= 4 && e->fields[3] == "copy");
        } else if (e->fields.size() == 2 && e->fields[1] == "+") {
            c->fClaimed = true;
        }
        Next(fp, e);
    }
    // Written twice with two contents: the file itself tells which one stands.
    if (!fAgree) c->hash.clear();
}

// A line of the old record that the merge can use.
bool UsableOld(const Entry &o) {
    return !o.fEnd && fRecordLine(o.line);
}

// Skips the old record's lines up to `p` and returns whether one of `p` is there
// (its fields in *line).
bool FindOld(FILE *old, Entry *o, const std::string &p, Entry *line) {
    bool found = false;
    while (!o->fEnd && o->path() <= p) {
        if (o->path() == p && UsableOld(*o) && !found) {
            *line = *o;
            found = true;
        }
        Next(old, o);
    }
    return found;
}

// A path html-changes.txt may name, for the scripts that act on it: a plain
// path inside html, in UTF-8, with no control character (C0, DEL or C1, the
// start of a terminal's escape sequences) and no control of direction.
bool fListablePath(const std::string &p) {
    if (!fPlainSitePath(p)) return false;
    for (size_t k = 0; k < p.size();) {
        unsigned char c = (unsigned char)p[k];
        size_t len = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
        if (len == 0 || k + len > p.size()) return false;
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t j = 1; j < len; ++j) {
            unsigned char t = (unsigned char)p[k + j];
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        static const uint32_t aLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < aLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if ((cp >= 0x80 && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
            (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C)
            return false;
        k += len;
    }
    return true;
}

// One line of html-changes.txt; a path it may not name is left out, and logged.
void WriteChange(FILE *changes, char kind, const std::string &p, std::atomic<long> &count) {
    ++count;
    if (!fListablePath(p)) {
        LogFormat("A file of html whose name is no plain path is left out of %s.",
                  strSiteChangesFile);
        return;
    }
    fprintf(changes, "%c %s\n", kind, p.c_str());
}

// The record of the files below html from the walk, the journal and the last
// record; the list of changes names only what this run wrote (A, M) or deleted
// (D, from `removed`), never a path a record or a user's file brings in.
bool MergeIntoRecord(FILE *walk, FILE *commits, FILE *old, FILE *removed, FILE *record,
                     FILE *changes) {
    Entry w, c, o, ol, r;
    Next(walk, &w);
    Next(commits, &c);
    Next(old, &o);
    Next(removed, &r);
    while (!UsableOld(o) && !o.fEnd) Next(old, &o);
    while (!w.fEnd || !o.fEnd || !r.fEnd) {
        // The smallest path of the walk, the old record and the deleted files.
        std::string p;
        for (const Entry *e : {&w, &o, &r})
            if (!e->fEnd && (p.empty() || e->path() < p)) p = e->path();
        while (!c.fEnd && c.path() < p) Next(commits, &c);
        Commits cm;
        if (!c.fEnd && c.path() == p) ReadCommits(commits, &c, &cm);
        bool inWalk = !w.fEnd && w.path() == p;
        bool inOld = FindOld(old, &o, p, &ol);
        bool fRemoved = false;
        for (; !r.fEnd && r.path() == p; Next(removed, &r)) fRemoved = true;
        if (!inWalk) {
            if (fRemoved) WriteChange(changes, 'D', p, lFilesDeleted);
        } else {
            std::string hash, size, time = "0";
            if (cm.fWritten && !cm.hash.empty() && !cm.fCopy) {
                hash = cm.hash;
                size = cm.size;
            } else {
                struct stat st;
                std::string full = "html/" + p;
                if (StatSiteFile(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                    size = std::to_string((long long)st.st_size);
                    time = std::to_string((long long)st.st_mtim.tv_sec * 1000000000LL +
                                          st.st_mtim.tv_nsec);
                    if (inOld && ol.fields[2] == size && ol.fields[3] == time &&
                        ol.fields[3] != "0")
                        hash = ol.fields[1]; // the same file as last time
                    else
                        hash = HashFile(full.c_str());
                }
            }
            const bool fKinloom = cm.fWritten || cm.fClaimed;
            if (!hash.empty()) {
                WriteRecordLine(record, p, hash, size, time, fKinloom);
                if (fKinloom && !inOld)
                    WriteChange(changes, 'A', p, lFilesAdded);
                else if (fKinloom && ol.fields[1] != hash)
                    WriteChange(changes, 'M', p, lFilesChanged);
            }
        }
        if (inWalk) Next(walk, &w);
        while (!o.fEnd && !UsableOld(o)) Next(old, &o);
    }
    return !ferror(record) && !ferror(changes);
}

// Deletes the files of the last record, and those a run cut short noted in its
// journal, that this run neither wrote nor claimed: each while it is still as
// the record says (a file the user wrote over stays, as the user's). Both lists
// are sorted. Returns how many went.
long RemoveStaleFiles(FILE *owned, FILE *commits, FILE *removedList) {
    Entry oe, ce;
    Next(owned, &oe);
    Next(commits, &ce);
    long removed = 0;
    while (!oe.fEnd || !ce.fEnd) {
        std::string p = !oe.fEnd && (ce.fEnd || oe.path() <= ce.path()) ? oe.path() : ce.path();
        OwnedEntry entry;
        bool fRecorded = false; // the first usable line of the path decides
        for (; !oe.fEnd && oe.path() == p; Next(owned, &oe)) {
            if (fRecorded) continue;
            std::vector<std::string> f = oe.fields;
            fRecorded = f.size() >= 4 && fPlainSitePath(p) && fKinloomLine(oe.line, &entry);
            if (!fRecorded && f.size() >= 4 && f.size() <= 5) break; // the user's
        }
        while (!oe.fEnd && oe.path() == p) Next(owned, &oe);
        Commits cm;
        if (!ce.fEnd && ce.path() == p) ReadCommits(commits, &ce, &cm);
        if (cm.fWritten || cm.fClaimed || !fPlainSitePath(p)) continue;
        if (!fRecorded && !cm.fNoted) continue;
        std::string full = "html/" + p;
        struct stat st;
        if (StatSiteFile(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!cm.fNoted && !fStillAsRecorded(full.c_str(), entry, nullptr)) {
            LogFormat("%s was changed since Kinloom wrote it: it is left as it is.", full.c_str());
            continue;
        }
        int err = RemoveSiteFile(full.c_str());
        if (err == 0) {
            ++removed;
            if (removedList) fprintf(removedList, "%s\n", p.c_str());
        } else
            LogFormat("Unable to delete %s: %s.", full.c_str(), strFileError(err));
    }
    return removed;
}

void DeleteRecordWorkFiles() {
    for (const char *name : aRecordWorkFiles) RemoveFile(name);
}

} // namespace

// The journal a run that did not finish left: a file it wrote whole, and that
// still holds what it wrote (the hash of its commit, or the size and time of a
// copy), is this run's to replace, or to delete when it does not write it again.
// A line without such proof, or a journal planted with lines of the user's
// files, takes nothing. The journal is sorted first, so that a path's lines meet.
static void FoldLeftJournal() {
    struct stat st;
    if (lstat(strCommitsLeft, &st) != 0) return;
    FILE *in = SortLinesOnDisk(strCommitsLeft, strCommitsLeftSorted, kSortMemory)
                   ? OpenInputFile(strCommitsLeftSorted)
                   : nullptr;
    Entry e;
    Next(in, &e);
    while (!e.fEnd) {
        std::string p = e.path();
        std::string full = "html/" + p;
        bool fProved = false;
        for (; !e.fEnd && e.path() == p; Next(in, &e)) {
            if (fProved || e.fields.size() < 3 || !fPlainSitePath(p)) continue;
            OwnedEntry proof;
            proof.hash = e.fields[1] == "=" ? "-" : e.fields[1];
            proof.size = e.fields[2];
            proof.time = e.fields.size() >= 4 ? e.fields[3] : "0";
            fProved = fStillAsRecorded(full.c_str(), proof, nullptr);
        }
        if (fProved) JournalLine(full.c_str(), "*");
    }
    if (in) fclose(in);
    RemoveFile(strCommitsLeftSorted);
}

int16_t BeginSiteRecord() {
    lFilesWritten = lFilesUnchanged = lFilesDeleted = lFilesAdded = lFilesChanged = 0;
    lFilesRefused = 0;
    filterBits = std::make_unique<std::atomic<uint64_t>[]>(kFilterBits / 64);
    fJournalFailed = false;
    if (fdCommits >= 0) close(fdCommits);
    fdCommits = -1;
    // A journal that is there was left by a run that did not finish.
    struct stat st;
    if (lstat(strCommits, &st) == 0 && S_ISREG(st.st_mode)) RenameFile(strCommits, strCommitsLeft);
    fdCommits = OpenOutputDescriptor(strCommits, O_WRONLY | O_TRUNC | O_APPEND);
    if (fdCommits < 0) {
        LogError("Unable to create work file %s: %s.", strCommits, strFileError(errno));
        return RC_WORK_FILE_FAILED;
    }
    FoldLeftJournal();
    RemoveFile(strCommitsLeft);
    if (int err = BeginOwnFiles()) {
        LogError("Unable to write work file html-record.owned: %s.", strFileError(err));
        return RC_WORK_FILE_FAILED;
    }
    return RC_OK;
}

bool fOwnSiteFile(const char *path, const std::string *content, int *pErr,
                  const struct stat *known) {
    OwnedEntry entry;
    int err = FindOwnedEntry(SitePath(path), &entry);
    if (pErr) *pErr = err == ENOENT ? 0 : err;
    if (err == 0 && fStillAsRecorded(path, entry, content, known)) return true;
    return InJournal(path);
}

void NoteSiteFileComing(const char *path, const std::string &hash, long long size, bool fCopy) {
    std::string rest = hash + "\t" + std::to_string(size) + (fCopy ? "\tcopy" : "");
    JournalLine(path, rest.c_str());
}

void ClaimSiteFile(const char *path) {
    struct stat st;
    if (StatSiteFile(path, &st) != 0 || !S_ISREG(st.st_mode) || !fOwnSiteFile(path)) return;
    JournalLine(path, "+");
}

void NoteRefusedSiteFile(const char *path) {
    ++lFilesRefused;
    LogError("Unable to write %s: %s.", path, strFileError(kUsersOwnFile));
}

long SiteFilesRefused() {
    return lFilesRefused;
}

// ---------------------------------------------------------------- committing a file
namespace {

// Why a file could not be committed, kept until it can be logged in order.
struct CommitFailure {
    uint64_t seq = 0;
    std::string path, kind;
    int err = 0;
    bool fWriteFailed = false;
    bool fRefused = false; // a file of the user's in its place: the run goes on
};

void LogFailure(const CommitFailure &f) {
    if (f.fRefused) {
        NoteRefusedSiteFile(f.path.c_str());
        return;
    }
    if (f.fWriteFailed) {
        LogError("Unable to write %s.", f.path.c_str());
        return;
    }
    if (!f.kind.empty()) LogFormat("Unable to create new %s file.", f.kind.c_str());
    LogError("Unable to write %s: %s.", f.path.c_str(), strFileError(f.err));
}

// Writes the file unless it holds these bytes already; false, with *failure
// filled, when it cannot be written. Safe on any thread.
bool CommitNow(const char *path, const std::string &data, size_t dateAt, size_t dateLength,
               CommitFailure *failure) {
    std::string old;
    bool fTooLarge = false;
    struct stat st;
    int err = ReadExistingFile(path, &old, data.size() + kDateSlack, &fTooLarge, &st);
    bool fExists = err == 0;
    int lookup = 0;
    if (fExists && !fOwnSiteFile(path, fTooLarge ? nullptr : &old, &lookup, &st)) {
        failure->path = path;
        failure->err = lookup ? lookup : kUsersOwnFile;
        failure->fRefused = lookup == 0;
        return false;
    }
    if (fExists && !fTooLarge && SameBesideDate(old, data, dateAt, dateLength)) {
        ++lFilesUnchanged;
        Commit(path, old);
        return true;
    }
    bool fWriteFailed = false;
    if (err == 0 || err == ENOENT) {
        // Its commit goes first: a run killed once the file is in place leaves its proof.
        NoteSiteFileComing(path, Hash(data.data(), data.size()), (long long)data.size());
        err = WriteFileReplacing(path, data.data(), data.size(), fExists, &fWriteFailed);
    }
    if (err != 0) {
        failure->path = path;
        failure->err = err;
        failure->fWriteFailed = fWriteFailed;
        return false;
    }
    ++lFilesWritten;
    NotePageChanged(path, !fExists);
    return true;
}

// ---------------------------------------------------------------- the writers
// With JOBS above 1 a run hands the pages it has made to that many threads, which
// compare and write them while the next pages are made: the file system's work
// is most of a page's cost, and it goes on in parallel. Each writer has its own
// queue, lock and signals, so that a page wakes only the writer it goes to and
// the writers never wait on one another; a file always goes to the same writer,
// so that a file committed twice in a run is written in the order of its
// commits. At most kQueuedBytes of pages wait at a time, shared among the
// writers. A page that cannot be written is reported when its stage ends, in the
// order the pages were made, so the log is the same for every JOBS.
constexpr size_t kQueuedBytes = 1024 * 1024;
constexpr size_t kQueuedPages = 128;

struct CommitJob {
    uint64_t seq;
    std::string path, data, kind;
    size_t dateAt, dateLength;
};

struct Writer {
    std::mutex mutex;
    std::condition_variable cvWork; // the writer waits for a page or the end
    std::condition_variable cvRoom; // the main thread waits for room, or for the queue done
    std::deque<CommitJob> queue;
    size_t queuedBytes = 0;
    bool fBusy = false; // a page taken from the queue is being written
    bool fIdle = false; // the writer waits on cvWork
    bool fMainWaits = false; // the main thread waits on cvRoom
    bool fStop = false;
    std::vector<CommitFailure> failures;
    std::thread thread;
};

std::vector<std::unique_ptr<Writer>> writers;
size_t pagesPerWriter, bytesPerWriter;
uint64_t nextSeq;

bool fHalfRoom(const Writer &w) {
    return w.queue.size() <= pagesPerWriter / 2 && w.queuedBytes <= bytesPerWriter / 2;
}

void WriterLoop(Writer *w, int slot) {
    UsePartialFileSlot(slot);
    // Signals that end the program go to the main thread, whose handler lets a
    // writer finish the file it is writing (DeletePartialFileNow).
    sigset_t all;
    sigfillset(&all);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&all, sig);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::unique_lock<std::mutex> lock(w->mutex);
    for (;;) {
        if (w->queue.empty()) {
            if (w->fStop) return;
            w->fIdle = true;
            w->cvWork.wait(lock, [w] { return w->fStop || !w->queue.empty(); });
            w->fIdle = false;
            continue;
        }
        CommitJob job = std::move(w->queue.front());
        w->queue.pop_front();
        w->queuedBytes -= job.data.size();
        w->fBusy = true;
        // Only a main thread that waits is woken, and only once there is room for
        // half a queue: a signal nobody waits for costs a call.
        if (w->fMainWaits && fHalfRoom(*w)) w->cvRoom.notify_one();
        lock.unlock();
        CommitFailure failure;
        bool ok;
        try {
            ok = CommitNow(job.path.c_str(), job.data, job.dateAt, job.dateLength, &failure);
        } catch (const std::bad_alloc &) {
            failure.path = job.path;
            failure.err = ENOMEM;
            ok = false;
        }
        lock.lock();
        if (!ok) {
            failure.seq = job.seq;
            failure.kind = job.kind;
            w->failures.push_back(std::move(failure));
        }
        w->fBusy = false;
        if (w->fMainWaits && w->queue.empty()) w->cvRoom.notify_one();
    }
}

} // namespace

int JobCount() {
    int n = 0;
    for (const char *p = jobs; *p; ++p) {
        if (*p < '0' || *p > '9' || n > kMaxFileWriters) return -1;
        n = n * 10 + (*p - '0');
    }
    if (jobs[0] == '\0') {
        unsigned cpus = std::thread::hardware_concurrency();
        return cpus == 0 ? 1 : (int)std::min(cpus, 8u);
    }
    return n >= 1 && n <= kMaxFileWriters ? n : -1;
}

void StartSiteWriters(int n) {
    StopSiteWriters();
    nextSeq = 0;
    if (n <= 1) return;
    pagesPerWriter = std::max<size_t>(kQueuedPages / (size_t)n, 8);
    bytesPerWriter = std::max<size_t>(kQueuedBytes / (size_t)n, 64 * 1024);
    for (int k = 1; k <= n; ++k) {
        writers.push_back(std::make_unique<Writer>());
        Writer *w = writers.back().get();
        w->thread = std::thread(WriterLoop, w, k);
    }
}

int16_t WaitForSiteWrites() {
    if (writers.empty()) return RC_OK;
    std::vector<CommitFailure> failed;
    for (const std::unique_ptr<Writer> &w : writers) {
        std::lock_guard<std::mutex> hold(w->mutex);
        if (w->fIdle && !w->queue.empty()) w->cvWork.notify_one();
    }
    for (const std::unique_ptr<Writer> &w : writers) {
        std::unique_lock<std::mutex> lock(w->mutex);
        w->fMainWaits = true;
        w->cvRoom.wait(lock, [&w] { return w->queue.empty() && !w->fBusy; });
        w->fMainWaits = false;
        for (CommitFailure &f : w->failures) failed.push_back(std::move(f));
        w->failures.clear();
    }
    if (failed.empty()) return RC_OK;
    std::sort(failed.begin(), failed.end(),
              [](const CommitFailure &a, const CommitFailure &b) { return a.seq < b.seq; });
    bool fFailed = false;
    for (const CommitFailure &f : failed) {
        LogFailure(f);
        fFailed = fFailed || !f.fRefused;
    }
    return fFailed ? RC_OUTPUT_NOT_CREATED : RC_OK;
}

void StopSiteWriters() {
    if (writers.empty()) return;
    WaitForSiteWrites();
    for (const std::unique_ptr<Writer> &w : writers) {
        {
            std::lock_guard<std::mutex> hold(w->mutex);
            w->fStop = true;
        }
        w->cvWork.notify_one();
    }
    for (const std::unique_ptr<Writer> &w : writers) w->thread.join();
    writers.clear();
}

int16_t CommitSiteFile(const char *path, const std::string &data, size_t dateAt, size_t dateLength,
                       const char *kind) {
    if (writers.empty()) {
        CommitFailure failure;
        if (CommitNow(path, data, dateAt, dateLength, &failure)) return RC_OK;
        if (kind) failure.kind = kind;
        LogFailure(failure);
        return failure.fRefused ? RC_OK : RC_OUTPUT_NOT_CREATED;
    }
    Writer &w = *writers[std::hash<std::string_view>{}(std::string_view(path)) % writers.size()];
    CommitJob job{nextSeq++, path, data, kind ? kind : "", dateAt, dateLength};
    std::unique_lock<std::mutex> lock(w.mutex);
    if (w.queue.size() >= pagesPerWriter || w.queuedBytes >= bytesPerWriter) {
        w.fMainWaits = true;
        w.cvRoom.wait(lock, [&w] { return fHalfRoom(w); });
        w.fMainWaits = false;
    }
    w.queuedBytes += job.data.size();
    w.queue.push_back(std::move(job));
    // An idle writer is woken once half its queue is full (or when the stage
    // waits for it), so that it writes pages in runs and not one call per page.
    bool fWake = w.fIdle && !fHalfRoom(w);
    lock.unlock();
    if (fWake) w.cvWork.notify_one();
    return RC_OK;
}

int16_t CommitSpilledFile(const char *path, const std::string &spill, const char *kind) {
    std::string hash = HashFile(spill.c_str());
    struct stat st;
    bool fSame = false;
    int err = hash.empty() || StatSiteFile(spill.c_str(), &st) != 0 ? EIO : 0;
    if (err == 0) err = CompareWithFile(path, spill.c_str(), &fSame);
    if (err == 0 && !fOwnSiteFile(path)) {
        RemoveSiteFile(spill.c_str());
        NoteRefusedSiteFile(path);
        return RC_OK;
    }
    if (err == 0 && fSame) {
        RemoveSiteFile(spill.c_str());
    } else if (err == 0 || err == ENOENT) {
        NoteSiteFileComing(path, hash, (long long)st.st_size);
        err = ReplaceWithFile(spill.c_str(), path);
    }
    if (err != 0) {
        RemoveSiteFile(spill.c_str());
        CommitFailure failure;
        failure.path = path;
        failure.err = err;
        if (kind) failure.kind = kind;
        LogFailure(failure);
        return RC_OUTPUT_NOT_CREATED;
    }
    ++(fSame ? lFilesUnchanged : lFilesWritten);
    if (fSame) JournalLine(path, (hash + "\t" + std::to_string((long long)st.st_size)).c_str());
    return RC_OK;
}

int16_t FinishSiteRecord() {
    if (WaitForSiteWrites() != RC_OK) return RC_OUTPUT_NOT_CREATED;
    if (fdCommits < 0) {
        LogError("Unable to write work file %s.", strCommits);
        return RC_WORK_FILE_FAILED;
    }
    bool ok = true;
    int err = 0; // why the first step that failed did
    auto step = [&](bool done) {
        if (ok && !done) {
            ok = false;
            err = errno ? errno : EIO;
        }
        return ok;
    };
    errno = EIO;
    step(!fJournalFailed);
    SampleOwnFiles(); // the record's lines of no use are logged, if no page asked before
    ok &&step(SortLinesOnDisk(strCommits, strCommitsSorted, kSortMemory));
    // The last record in order, whatever was done to it since it was written.
    struct stat st;
    bool fOld = lstat(strSiteRecordFile, &st) == 0;
    ok &&step(!fOld || SortLinesOnDisk(strSiteRecordFile, strOldSorted, kSortMemory));
    if (ok) {
        // kinloom.pic's copies are in the list of Kinloom's files; the record is sorted.
        const char *list = strcmp(strOwnedFileList(), strSiteRecordFile) == 0 || !fOld
                               ? (fOld ? strOldSorted : nullptr)
                               : strOwnedFileList();
        FILE *owned = list ? OpenInputFile(list) : nullptr;
        FILE *c = step(owned || !list) ? OpenInputFile(strCommitsSorted) : nullptr;
        FILE *gone = step(c != nullptr) ? OpenOutputFile(strRemoved) : nullptr;
        long removed = step(gone != nullptr) ? RemoveStaleFiles(owned, c, gone) : 0;
        for (FILE *f : {owned, c})
            if (f) fclose(f);
        if (gone) step(fclose(gone) == 0);
        if (removed > 0)
            LogFormat("Deleted %ld files of an earlier run that this run did not write.", removed);
    }
    FILE *walk = ok ? OpenOutputFile(strWalk) : nullptr;
    if (step(walk != nullptr)) {
        int html = OpenSiteFolder();
        step(html >= 0 && WalkFolder(html, "", 0, walk));
        step(fclose(walk) == 0);
    }
    ok &&step(SortLinesOnDisk(strWalk, strWalkSorted, kSortMemory));
    FILE *record = ok ? OpenOutputFile(strRecordNew) : nullptr;
    FILE *changes = step(record || !ok) && ok ? OpenOutputFile(strChangesNew) : nullptr;
    if (step(changes || !ok) && ok) {
        FILE *w = OpenInputFile(strWalkSorted);
        FILE *c = step(w != nullptr) ? OpenInputFile(strCommitsSorted) : nullptr;
        FILE *o = step(c != nullptr) && fOld ? OpenInputFile(strOldSorted) : nullptr;
        FILE *gone = step(o || !fOld) ? OpenInputFile(strRemoved) : nullptr;
        if (step(gone != nullptr)) step(MergeIntoRecord(w, c, o, gone, record, changes));
        for (FILE *f : {w, c, o, gone})
            if (f) fclose(f);
    }
    if (record) step(fclose(record) == 0);
    if (changes) step(fclose(changes) == 0);
    // The list of changes goes first: a record without its list would hide them.
    ok &&step(RenameFile(strChangesNew, strSiteChangesFile) == 0) &&
        step(RenameFile(strRecordNew, strSiteRecordFile) == 0);
    DeleteRecordWorkFiles();
    if (!ok) {
        LogError("Unable to write %s: %s.", strSiteRecordFile, strFileError(err));
        return RC_WORK_FILE_FAILED;
    }
    // The record now holds what the journal and kinloom.pic held.
    close(fdCommits);
    fdCommits = -1;
    RemoveFile(strCommits);
    RemoveFile(strPictureRecord);
    EndOwnFiles();
    LogFormat("Files written=%ld, unchanged=%ld, deleted=%ld", lFilesWritten.load(),
              lFilesUnchanged.load(), lFilesDeleted.load());
    return RC_OK;
}

void AbandonSiteRecord() {
    StopSiteWriters();
    if (fdCommits >= 0) close(fdCommits); // the journal stays for the next run
    fdCommits = -1;
    DeleteRecordWorkFiles();
    EndOwnFiles();
}

void DeleteSiteRecordFilesNow() {
    for (const char *name : aRecordWorkFiles) RemoveFile(name);
    DeleteOwnFilesNow();
}

const char *strSiteSummary() {
    static char summary[128];
    TextFormat(summary, sizeof summary, "%ld files written, %ld unchanged, %ld deleted.",
               lFilesWritten.load(), lFilesUnchanged.load(), lFilesDeleted.load());
    return summary;
}
