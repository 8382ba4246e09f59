// Kinloom's own files of the site. A file under "html" is Kinloom's only when the
// last record (html-record.txt) lists it as Kinloom's and it is still as that
// record says, when an earlier run that was cut short was writing it, or when this
// run wrote it; every other file there is the user's and is never replaced or
// deleted. The record's lines of Kinloom's files, and those of "kinloom.pic" (the
// pictures' record of older versions), are gathered at the start of a run into a
// sorted work file, looked up through a bounded sample of its lines, so that
// memory stays the same whatever the size of the site. A line that is no plain
// path below "html" (absolute, "..", an empty part, a control character) is
// ignored and logged.
#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include "conversion/site/site.h"

const char strPictureRecord[] = "kinloom.pic";

namespace {

const char strOwned[] = "html-record.owned";
const char strOwnedUnsorted[] = "html-record.owned.unsorted";

constexpr size_t kSortMemory = 512 * 1024;
constexpr size_t kMaxLine = 8192; // longer lines are no record of a file
constexpr size_t kSamples = 8192; // lines of the owned list held in memory, at most
constexpr int kLoggedIgnoredLines = 20;

// Where Kinloom's files are looked up: the record itself while it is in order
// (as every run writes it), else the sorted work file.
std::mutex mutexOwned;
std::string strSource = strSiteRecordFile;
bool fSampled;
int iSampleError; // errno when the list could not be read
off_t ownedSize;
struct Sample {
    std::string key; // "path\t"
    off_t at;
};
std::vector<Sample> samples;

std::string Hex(XXH128_hash_t h) {
    char hex[33];
    snprintf(hex, sizeof hex, "%016" PRIx64 "%016" PRIx64, (uint64_t)h.high64, (uint64_t)h.low64);
    return hex;
}

// A line without its line end; false at the end of the file. A line longer than
// kMaxLine comes back cut and marked (*pfLong).
bool ReadLine(FILE *fp, std::string *line, bool *pfLong) {
    line->clear();
    *pfLong = false;
    int c;
    while ((c = getc(fp)) != EOF && c != '\n') {
        if (line->size() < kMaxLine)
            *line += (char)c;
        else
            *pfLong = true;
    }
    return c != EOF || !line->empty();
}

std::vector<std::string> Fields(const std::string &line) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

bool Digits(const std::string &s, size_t most) {
    if (s.empty() || s.size() > most) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool HexDigits(const std::string &s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Logs an ignored line of a record: the first few, then how many there were.
struct IgnoredLines {
    const char *file;
    long count = 0;
    void Note(long line, const char *why) {
        if (++count <= kLoggedIgnoredLines) LogFormat("%s line %ld ignored: %s.", file, line, why);
    }
    ~IgnoredLines() {
        if (count > kLoggedIgnoredLines) LogFormat("%s: %ld lines ignored.", file, count);
    }
};

// Why a line of the record is no use, or nullptr; *pfKinloom whether it names
// one of Kinloom's files: the owner "kinloom", or, in the record of an older
// version (four fields), a file that run committed itself (time 0). The hash "-"
// is a copy kinloom.pic recorded, known by its size and time only.
const char *LineFault(const std::vector<std::string> &f, bool *pfKinloom) {
    if (f.size() < 4 || f.size() > 5) return "it is no line of the record";
    if (!fPlainSitePath(f[0])) return "it is no plain path inside html";
    if (!(HexDigits(f[1]) || f[1] == "-") || !Digits(f[2], 19) || !Digits(f[3], 20))
        return "it is no line of the record";
    *pfKinloom = f.size() == 5 ? f[4] == "kinloom" : f[3] == "0";
    if (f.size() == 5 && !*pfKinloom && f[4] != "user") return "it names no owner";
    return nullptr;
}

// The record's lines into `out` as they are, for a sort with kinloom.pic's.
void FoldRecord(FILE *out) {
    FILE *in = OpenInputFile(strSiteRecordFile);
    if (!in) return; // the first run, or an older version's site without one
    std::string line;
    bool fLong;
    while (ReadLine(in, &line, &fLong))
        if (!fLong) fprintf(out, "%s\n", line.c_str());
    fclose(in);
}

// kinloom.pic of an older version: "size seconds nanoseconds folder name", the
// folder "." for html itself; a copy there is Kinloom's while its size and time
// are as recorded (the hash "-").
void FoldPictureRecord(FILE *out) {
    FILE *in = OpenInputFile(strPictureRecord);
    if (!in) return;
    IgnoredLines ignored{strPictureRecord};
    std::string line;
    bool fLong;
    for (long n = 1; ReadLine(in, &line, &fLong); ++n) {
        long long size = 0, sec = 0, nsec = 0;
        char folder[8];
        int used = 0;
        if (fLong ||
            sscanf(line.c_str(), "%lld %lld %lld %7s %n", &size, &sec, &nsec, folder, &used) != 4 ||
            used == 0 || size < 0 || sec < 0 || nsec < 0 || nsec >= 1000000000LL ||
            sec > 100000000000LL) {
            ignored.Note(n, "it is no line of the record");
            continue;
        }
        // A copy lies beside the photo pages, in html or pho/, its thumbnail in
        // thumbs/ there; it is a picture, never a page or anything else.
        std::string name = line.substr((size_t)used);
        std::string bare = name.compare(0, 7, "thumbs/") == 0 ? name.substr(7) : name;
        std::string path = strcmp(folder, ".") == 0 ? name : std::string(folder) + "/" + name;
        if (!fPlainSitePath(path) ||
            (strcmp(folder, ".") != 0 && strcmp(folder, aPageKinds[kPagePhoto].folder) != 0) ||
            bare.find('/') != std::string::npos) {
            ignored.Note(n, "it is no plain path inside html");
            continue;
        }
        if (!fPictureName(bare.c_str())) {
            ignored.Note(n, "it names no picture");
            continue;
        }
        fprintf(out, "%s\t-\t%lld\t%lld\tkinloom\n", path.c_str(), size, sec * 1000000000LL + nsec);
    }
    fclose(in);
}

// The samples of the list: the first line at or after each kSamples-th part of
// the file. Lines that are no use are logged (the first few); false, with errno,
// when the list cannot be read, and with *pfOutOfOrder when its lines are not in
// order (an edited record).
bool SampleList(bool *pfOutOfOrder) {
    samples.clear();
    ownedSize = 0;
    *pfOutOfOrder = false;
    FILE *fp = OpenInputFile(strSource.c_str());
    if (!fp) return errno == ENOENT; // no record: the first run
    struct stat st;
    if (fstat(fileno(fp), &st) != 0) {
        fclose(fp);
        return false;
    }
    ownedSize = st.st_size;
    off_t step = std::max<off_t>(1, ownedSize / (off_t)kSamples);
    IgnoredLines ignored{strSiteRecordFile};
    std::string line, last;
    bool fLong;
    off_t at = 0, next = 0;
    for (long n = 1; ReadLine(fp, &line, &fLong); ++n) {
        std::string key = line.substr(0, line.find('\t')) + "\t";
        if (key < last) *pfOutOfOrder = true;
        last = key;
        bool fKinloom;
        const char *why =
            fLong ? "it is no line of the record" : LineFault(Fields(line), &fKinloom);
        if (why && strSource == strSiteRecordFile) ignored.Note(n, why);
        if (at >= next && !fLong) {
            samples.push_back({key, at});
            next = at + step;
        }
        at += (off_t)line.size() + 1;
        if (fLong) at = ftello(fp); // a long line's length is where it ended
    }
    bool ok = !ferror(fp);
    fclose(fp);
    if (!ok) errno = EIO;
    return ok;
}

// Samples the list once, at the first question: the folder's descriptors are
// then spent on the GEDCOM file no more. An edited record out of order is sorted
// into a work file first. 0, or the errno value of why it cannot be read.
int EnsureSampled() {
    if (fSampled) return iSampleError;
    fSampled = true;
    bool fOutOfOrder = false;
    if (!SampleList(&fOutOfOrder)) return iSampleError = errno ? errno : EIO;
    if (fOutOfOrder) {
        if (!SortLinesOnDisk(strSource.c_str(), strOwned, kSortMemory))
            return iSampleError = errno ? errno : EIO;
        strSource = strOwned;
        if (!SampleList(&fOutOfOrder)) return iSampleError = errno ? errno : EIO;
    }
    return iSampleError = 0;
}

} // namespace

bool fPlainSitePath(const std::string &path) {
    if (path.empty() || path.size() > 1024 || path[0] == '/') return false;
    size_t from = 0;
    for (;;) {
        size_t slash = path.find('/', from);
        std::string part = path.substr(from, slash == std::string::npos ? slash : slash - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

std::string SiteBytesHash(const char *data, size_t size) {
    return Hex(XXH3_128bits(data, size));
}

std::string SiteFdHash(int fd) {
    XXH3_state_t *state = XXH3_createState();
    XXH3_128bits_reset(state);
    char block[65536];
    off_t at = 0;
    ssize_t n;
    while ((n = ReadFileAt(fd, block, sizeof block, at)) > 0) {
        XXH3_128bits_update(state, block, (size_t)n);
        at += n;
    }
    XXH128_hash_t h = XXH3_128bits_digest(state);
    XXH3_freeState(state);
    return n == 0 ? Hex(h) : "";
}

std::string SiteFileHash(const char *path) {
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

int BeginOwnFiles() {
    EndOwnFiles();
    // kinloom.pic of an older version goes into one sorted list with the record;
    // after the run that finishes, the record holds it all.
    struct stat st;
    if (lstat(strPictureRecord, &st) != 0) return 0;
    FILE *out = OpenOutputFile(strOwnedUnsorted);
    if (!out) return errno;
    FoldRecord(out);
    FoldPictureRecord(out);
    bool ok = fclose(out) == 0 && SortLinesOnDisk(strOwnedUnsorted, strOwned, kSortMemory);
    int err = ok ? 0 : errno ? errno : EIO;
    RemoveFile(strOwnedUnsorted);
    if (ok) strSource = strOwned;
    return err;
}

void EndOwnFiles() {
    std::lock_guard<std::mutex> hold(mutexOwned);
    strSource = strSiteRecordFile;
    fSampled = false;
    iSampleError = 0;
    ownedSize = 0;
    std::vector<Sample>().swap(samples);
    RemoveFile(strOwned);
    RemoveFile(strOwnedUnsorted);
}

void DeleteOwnFilesNow() {
    RemoveFile(strOwned);
    RemoveFile(strOwnedUnsorted);
}

const char *strOwnedFileList() {
    return strSource.c_str();
}

int SampleOwnFiles() {
    std::lock_guard<std::mutex> hold(mutexOwned);
    return EnsureSampled();
}

int FindOwnedEntry(const std::string &path, OwnedEntry *entry) {
    {
        // Once sampled, the list and its samples stay as they are until the run ends:
        // the writers look up at once.
        std::lock_guard<std::mutex> hold(mutexOwned);
        if (int err = EnsureSampled()) return err;
    }
    if (samples.empty()) return ENOENT;
    std::string key = path + "\t";
    // The key's lines lie after the last sample before the key and before the first
    // sample after it: several samples may fall on lines of the key itself.
    auto first = std::lower_bound(samples.begin(), samples.end(), key,
                                  [](const Sample &s, const std::string &k) { return s.key < k; });
    auto after = std::upper_bound(first, samples.end(), key,
                                  [](const std::string &k, const Sample &s) { return k < s.key; });
    off_t from = first == samples.begin() ? 0 : std::prev(first)->at;
    off_t to = after == samples.end() ? ownedSize : after->at;
    std::string block;
    if (int err = ReadFileRange(strSource.c_str(), from, (size_t)(to - from), &block)) return err;
    for (size_t at = 0; at < block.size();) {
        size_t end = block.find('\n', at);
        if (end == std::string::npos) end = block.size();
        if (block.compare(at, key.size(), key) == 0) {
            std::vector<std::string> f = Fields(block.substr(at, end - at));
            bool fKinloom = false;
            if (!LineFault(f, &fKinloom)) { // the first usable line of the path
                if (!fKinloom) return ENOENT;
                entry->hash = f[1];
                entry->size = f[2];
                entry->time = f[3];
                return 0;
            }
        }
        at = end + 1;
    }
    return ENOENT;
}

bool fRecordLine(const std::string &line) {
    bool fKinloom;
    return !LineFault(Fields(line), &fKinloom);
}

bool fKinloomLine(const std::string &line, OwnedEntry *entry) {
    std::vector<std::string> f = Fields(line);
    bool fKinloom = false;
    if (LineFault(f, &fKinloom) || !fKinloom) return false;
    entry->hash = f[1];
    entry->size = f[2];
    entry->time = f[3];
    return true;
}

bool fStillAsRecorded(const char *path, const OwnedEntry &entry, const std::string *content,
                      const struct stat *known) {
    struct stat st;
    if (known)
        st = *known;
    else if (StatSiteFile(path, &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) return false;
    std::string size = std::to_string((long long)st.st_size);
    std::string time =
        std::to_string((long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
    if (entry.hash == "-") return size == entry.size && time == entry.time;
    if (size != entry.size) return false;
    if (entry.time != "0" && time == entry.time) return true;
    std::string hash =
        content ? SiteBytesHash(content->data(), content->size()) : SiteFileHash(path);
    return hash == entry.hash;
}
