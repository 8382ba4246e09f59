// What a run publishes, and what changed since the last finished run. Every page
// and gendex.txt reaches the site through CommitSiteFile: a file whose bytes are
// those there already (or differ only in the credit line's date) is not written
// again, so it keeps its time and its date, and an upload sends only what
// changed. At the end of a finished run FinishSiteRecord walks "html", writes the
// record of every file there ("html-record.txt": path, hash, size, time) and the
// list of files added, changed and deleted since the record before
// ("html-changes.txt"), both by renaming a new file into place, so a run that
// fails or is killed leaves the last record whole. Nothing is held per file: the
// commits go to a work file, and the lists are sorted on disk.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cinttypes>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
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
const char *const aRecordWorkFiles[] = {strCommits,    strCommitsSorted, strWalk,
                                        strWalkSorted, strRecordNew,     strChangesNew};

constexpr size_t kSortMemory = 512 * 1024;
// A credit date of the same day is as long; another day's is at most this much longer.
constexpr size_t kDateSlack = 32;
constexpr int kMaxDepth = 32; // folders below "html" that the walk enters

FILE *fpCommits;
long lFilesWritten, lFilesUnchanged, lFilesDeleted, lFilesAdded, lFilesChanged;

std::string Hex(XXH128_hash_t h) {
    char hex[33];
    snprintf(hex, sizeof hex, "%016" PRIx64 "%016" PRIx64, (uint64_t)h.high64, (uint64_t)h.low64);
    return hex;
}

std::string Hash(const char *data, size_t size) {
    return Hex(XXH3_128bits(data, size));
}

// The hash of the regular file at path, read in blocks; "" when it cannot be read.
std::string HashFile(const char *path) {
    FILE *fp = OpenInputFile(path);
    if (!fp) return "";
    XXH3_state_t *state = XXH3_createState();
    XXH3_128bits_reset(state);
    char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, fp)) > 0) XXH3_128bits_update(state, block, n);
    bool ok = !ferror(fp);
    fclose(fp);
    XXH128_hash_t h = XXH3_128bits_digest(state);
    XXH3_freeState(state);
    return ok ? Hex(h) : "";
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

void Commit(const char *path, const std::string &shown) {
    if (!fpCommits) return;
    fprintf(fpCommits, "%s\t%s\t%zu\n", SitePath(path), Hash(shown.data(), shown.size()).c_str(),
            shown.size());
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
                unlinkat(dirfd(d), name, 0);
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
// run wrote or checked the file, whose hash it then knows without a time).
void WriteRecordLine(FILE *fp, const std::string &path, const std::string &hash,
                     const std::string &size, const std::string &time) {
    fprintf(fp, "%s\t%s\t%s\t%s\n", path.c_str(), hash.c_str(), size.c_str(), time.c_str());
}

bool MergeIntoRecord(FILE *walk, FILE *commits, FILE *old, FILE *record, FILE *changes) {
    Entry w, c, o;
    Next(walk, &w);
    Next(commits, &c);
    Next(old, &o);
    while (!w.fEnd || !o.fEnd) {
        // The smallest path of the walk and the old record.
        const std::string *path =
            !w.fEnd && (o.fEnd || w.path() <= o.path()) ? &w.fields[0] : &o.fields[0];
        std::string p = *path;
        while (!c.fEnd && c.path() < p) Next(commits, &c);
        bool inWalk = !w.fEnd && w.path() == p;
        bool inOld = !o.fEnd && o.path() == p && o.fields.size() >= 4;
        bool inCommits = !c.fEnd && c.path() == p && c.fields.size() >= 3;
        if (!inWalk) {
            if (inOld) {
                fprintf(changes, "D %s\n", p.c_str());
                ++lFilesDeleted;
            }
        } else {
            std::string hash, size, time = "0";
            if (inCommits) {
                hash = c.fields[1];
                size = c.fields[2];
            } else {
                struct stat st;
                std::string full = "html/" + p;
                if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                    size = std::to_string((long long)st.st_size);
                    time = std::to_string((long long)st.st_mtim.tv_sec * 1000000000LL +
                                          st.st_mtim.tv_nsec);
                    if (inOld && o.fields[2] == size && o.fields[3] == time)
                        hash = o.fields[1]; // the same file as last time
                    else
                        hash = HashFile(full.c_str());
                }
            }
            if (!hash.empty()) {
                WriteRecordLine(record, p, hash, size, time);
                if (!inOld) {
                    fprintf(changes, "A %s\n", p.c_str());
                    ++lFilesAdded;
                } else if (o.fields[1] != hash) {
                    fprintf(changes, "M %s\n", p.c_str());
                    ++lFilesChanged;
                }
            }
        }
        if (inWalk) Next(walk, &w);
        if (!o.fEnd && o.path() == p) Next(old, &o);
    }
    return !ferror(record) && !ferror(changes);
}

void DeleteRecordWorkFiles() {
    for (const char *name : aRecordWorkFiles) unlink(name);
}

} // namespace

int16_t BeginSiteRecord() {
    lFilesWritten = lFilesUnchanged = lFilesDeleted = lFilesAdded = lFilesChanged = 0;
    if (fpCommits) fclose(fpCommits);
    fpCommits = OpenOutputFile(strCommits);
    if (fpCommits) return RC_OK;
    LogError("Unable to create work file %s: %s.", strCommits, strFileError(errno));
    return RC_WORK_FILE_FAILED;
}

// ---------------------------------------------------------------- committing a file
namespace {

// Why a file could not be committed, kept until it can be logged in order.
struct CommitFailure {
    uint64_t seq = 0;
    std::string path, kind;
    int err = 0;
    bool fWriteFailed = false;
};

std::mutex mutexCommits; // the counters and the list of commits, shared by the writers

void LogFailure(const CommitFailure &f) {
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
    int err = ReadExistingFile(path, &old, data.size() + kDateSlack, &fTooLarge);
    bool fExists = err == 0;
    if (fExists && !fTooLarge && SameBesideDate(old, data, dateAt, dateLength)) {
        std::lock_guard<std::mutex> hold(mutexCommits);
        ++lFilesUnchanged;
        Commit(path, old);
        return true;
    }
    bool fWriteFailed = false;
    if (err == 0 || err == ENOENT)
        err = WriteFileReplacing(path, data.data(), data.size(), fExists, &fWriteFailed);
    if (err != 0) {
        failure->path = path;
        failure->err = err;
        failure->fWriteFailed = fWriteFailed;
        return false;
    }
    std::lock_guard<std::mutex> hold(mutexCommits);
    ++lFilesWritten;
    Commit(path, data);
    return true;
}

// ---------------------------------------------------------------- the writers
// With JOBS above 1 a run hands the pages it has made to that many threads, which
// compare and write them while the next pages are made: the file system's work
// is most of a page's cost, and it goes on in parallel. At most kQueuedBytes of
// pages wait at a time. A page that cannot be written is reported when its stage
// ends, in the order the pages were made, so the log is the same for every JOBS.
constexpr size_t kQueuedBytes = 1024 * 1024;
constexpr size_t kQueuedPages = 128;

struct CommitJob {
    uint64_t seq;
    std::string path, data, kind;
    size_t dateAt, dateLength;
};

std::mutex mutexQueue;
std::condition_variable cvWork, cvRoom;
// One queue for each writer; a file always goes to the same one, so that a file
// committed twice in a run is written in the order of its commits.
std::vector<std::deque<CommitJob>> queues;
size_t queuedPages;
size_t queuedBytes, busyWriters;
bool fStopWriters;
uint64_t nextSeq;
std::vector<std::thread> writers;
std::vector<CommitFailure> failures;

void WriterLoop(int slot) {
    UsePartialFileSlot(slot);
    // Signals that end the program go to the main thread, whose handler lets a
    // writer finish the file it is writing (DeletePartialFileNow).
    sigset_t all;
    sigfillset(&all);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&all, sig);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::unique_lock<std::mutex> lock(mutexQueue);
    for (;;) {
        std::deque<CommitJob> &queue = queues[(size_t)slot - 1];
        cvWork.wait(lock, [&queue] { return fStopWriters || !queue.empty(); });
        if (queue.empty()) return;
        CommitJob job = std::move(queue.front());
        queue.pop_front();
        --queuedPages;
        queuedBytes -= job.data.size();
        ++busyWriters;
        cvRoom.notify_all();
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
            failures.push_back(std::move(failure));
        }
        --busyWriters;
        cvRoom.notify_all();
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
    fStopWriters = false;
    failures.clear();
    nextSeq = 0;
    queuedBytes = queuedPages = 0;
    queues.assign(n > 1 ? (size_t)n : 0, {});
    for (int k = 1; n > 1 && k <= n; ++k) writers.emplace_back(WriterLoop, k);
}

int16_t WaitForSiteWrites() {
    if (writers.empty()) return RC_OK;
    std::vector<CommitFailure> failed;
    {
        std::unique_lock<std::mutex> lock(mutexQueue);
        cvRoom.wait(lock, [] { return queuedPages == 0 && busyWriters == 0; });
        failed.swap(failures);
    }
    if (failed.empty()) return RC_OK;
    std::sort(failed.begin(), failed.end(),
              [](const CommitFailure &a, const CommitFailure &b) { return a.seq < b.seq; });
    for (const CommitFailure &f : failed) LogFailure(f);
    return RC_OUTPUT_NOT_CREATED;
}

void StopSiteWriters() {
    if (writers.empty()) return;
    WaitForSiteWrites();
    {
        std::lock_guard<std::mutex> hold(mutexQueue);
        fStopWriters = true;
    }
    cvWork.notify_all();
    for (std::thread &t : writers) t.join();
    writers.clear();
}

int16_t CommitSiteFile(const char *path, const std::string &data, size_t dateAt, size_t dateLength,
                       const char *kind) {
    if (writers.empty()) {
        CommitFailure failure;
        if (CommitNow(path, data, dateAt, dateLength, &failure)) return RC_OK;
        if (kind) failure.kind = kind;
        LogFailure(failure);
        return RC_OUTPUT_NOT_CREATED;
    }
    std::unique_lock<std::mutex> lock(mutexQueue);
    cvRoom.wait(lock, [] { return queuedBytes < kQueuedBytes && queuedPages < kQueuedPages; });
    size_t k = std::hash<std::string_view>{}(std::string_view(path)) % queues.size();
    queues[k].push_back({nextSeq++, path, data, kind ? kind : "", dateAt, dateLength});
    ++queuedPages;
    queuedBytes += data.size();
    cvWork.notify_all();
    return RC_OK;
}

int16_t CommitSpilledFile(const char *path, const std::string &spill, const char *kind) {
    std::string hash = HashFile(spill.c_str());
    struct stat st;
    bool fSame = false;
    int err = hash.empty() || stat(spill.c_str(), &st) != 0 ? EIO : 0;
    if (err == 0) err = CompareWithFile(path, spill.c_str(), &fSame);
    if (err == 0 && fSame) {
        unlink(spill.c_str());
    } else if (err == 0 || err == ENOENT) {
        err = ReplaceWithFile(spill.c_str(), path);
    }
    if (err != 0) {
        unlink(spill.c_str());
        CommitFailure failure;
        failure.path = path;
        failure.err = err;
        if (kind) failure.kind = kind;
        LogFailure(failure);
        return RC_OUTPUT_NOT_CREATED;
    }
    std::lock_guard<std::mutex> hold(mutexCommits);
    ++(fSame ? lFilesUnchanged : lFilesWritten);
    if (fpCommits)
        fprintf(fpCommits, "%s\t%s\t%lld\n", SitePath(path), hash.c_str(), (long long)st.st_size);
    return RC_OK;
}

int16_t FinishSiteRecord() {
    if (WaitForSiteWrites() != RC_OK) return RC_OUTPUT_NOT_CREATED;
    if (!fpCommits) {
        LogError("Unable to write work file %s.", strCommits);
        return RC_WORK_FILE_FAILED;
    }
    bool ok = fclose(fpCommits) == 0;
    fpCommits = nullptr;
    FILE *walk = OpenOutputFile(strWalk);
    if (walk) {
        int html = OpenSiteFolder();
        if (html < 0 || !WalkFolder(html, "", 0, walk)) ok = false;
        int err = errno;
        if (fclose(walk) != 0) ok = false;
        errno = err;
    }
    ok = ok && walk && SortLinesOnDisk(strCommits, strCommitsSorted, kSortMemory) &&
         SortLinesOnDisk(strWalk, strWalkSorted, kSortMemory);
    FILE *record = ok ? OpenOutputFile(strRecordNew) : nullptr;
    FILE *changes = record ? OpenOutputFile(strChangesNew) : nullptr;
    if (changes) {
        FILE *w = OpenInputFile(strWalkSorted), *c = OpenInputFile(strCommitsSorted);
        FILE *o = OpenInputFile(strSiteRecordFile); // none before the first run
        ok = w && c && MergeIntoRecord(w, c, o, record, changes);
        for (FILE *f : {w, c, o})
            if (f) fclose(f);
    }
    if (record && fclose(record) != 0) ok = false;
    if (changes && fclose(changes) != 0) ok = false;
    // The list of changes goes first: a record without its list would hide them.
    ok = ok && record && changes && rename(strChangesNew, strSiteChangesFile) == 0 &&
         rename(strRecordNew, strSiteRecordFile) == 0;
    DeleteRecordWorkFiles();
    if (!ok) {
        LogError("Unable to write %s: %s.", strSiteRecordFile, strFileError(errno));
        return RC_WORK_FILE_FAILED;
    }
    LogFormat("Files written=%ld, unchanged=%ld, deleted=%ld", lFilesWritten, lFilesUnchanged,
              lFilesDeleted);
    return RC_OK;
}

void AbandonSiteRecord() {
    StopSiteWriters();
    if (fpCommits) fclose(fpCommits);
    fpCommits = nullptr;
    DeleteRecordWorkFiles();
}

void DeleteSiteRecordFilesNow() {
    for (const char *name : aRecordWorkFiles) unlink(name);
}

const char *strSiteSummary() {
    static char summary[128];
    TextFormat(summary, sizeof summary, "%ld files written, %ld unchanged, %ld deleted.",
               lFilesWritten, lFilesUnchanged, lFilesDeleted);
    return summary;
}
