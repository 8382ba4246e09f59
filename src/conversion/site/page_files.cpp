// The page files every frame writes into: made in memory, committed whole to the
// site when closed (site_record.cpp), and the fragment files "meta.htm",
// "header.htm" and "footer.htm" that both frames copy into their pages.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/frames.h"
#include "conversion/site/site_internal.h"

// A page is written into memory and reaches its file when it is closed, through
// CommitSiteFile, which leaves a file that already holds the same page alone. A
// page that grows past kKeptInMemory (gendex.txt of a large tree, say) goes on in
// a file beside its own instead, so memory stays small whatever the tree. Two
// pages can be open at once (a note page and the individual page it links to). A
// fragment that exists but could not be read into a page (too many open files)
// makes that page fail like a failed write.
namespace {
constexpr size_t kKeptInMemory = 256 * 1024;

struct OpenOutput {
    std::string path, kind; // kind: for the log line when the file cannot be made
    std::string data; // the page, while it is kept in memory
    int spillFd = -1; // once it is not: the file beside the page
    std::string spill;
    uint64_t size = 0;
    int writeError = 0;
    long dateAt = -1; // where the credit line's date begins, when written
    size_t dateLength = 0;
    bool fFragmentFailed = false;
};

ssize_t WriteToOutput(void *cookie, const char *buf, size_t n) {
    OpenOutput &out = *static_cast<OpenOutput *>(cookie);
    if (out.writeError) return -1;
    if (out.spillFd < 0 && out.data.size() + n > kKeptInMemory) {
        out.spillFd = CreateSpillFile(out.path.c_str(), &out.spill);
        if (out.spillFd < 0 ||
            (out.data.size() &&
             write(out.spillFd, out.data.data(), out.data.size()) != (ssize_t)out.data.size())) {
            out.writeError = errno ? errno : EIO;
            return -1;
        }
        std::string().swap(out.data);
    }
    if (out.spillFd < 0) {
        out.data.append(buf, n);
    } else {
        for (size_t done = 0; done < n;) {
            ssize_t w = write(out.spillFd, buf + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                out.writeError = w < 0 ? errno : EIO;
                return -1;
            }
            done += (size_t)w;
        }
    }
    out.size += n;
    return (ssize_t)n;
}

// The spilled file is closed by CloseOutputFile, which decides its fate.
int CloseNothing(void *) {
    return 0;
}

// Drops a page that will not be committed, with its spilled file if any.
void Discard(OpenOutput &out) {
    if (out.spillFd >= 0) {
        close(out.spillFd);
        RemoveFile(out.spill.c_str());
        ForgetSpillFile(out.spill);
    }
}
} // namespace
static std::map<FILE *, std::unique_ptr<OpenOutput>> mapOpenOutputs;
static std::map<FILE *, std::string> mapPageNames; // the pages opened by OpenPage

// The stream writes into its entry, which stays in place until the page is
// closed (a map's entries never move).
static FILE *CreateOutput(const char *path, const char *kind) {
    auto pending = std::make_unique<OpenOutput>();
    pending->path = path;
    if (kind) pending->kind = kind;
    cookie_io_functions_t io = {nullptr, WriteToOutput, nullptr, CloseNothing};
    FILE *fp = fopencookie(pending.get(), "w", io);
    if (!fp) return nullptr;
    NoteWrittenPage(path);
    mapOpenOutputs[fp] = std::move(pending);
    return fp;
}

FILE *CreatePageFile(const char *path) {
    return CreateOutput(path, nullptr);
}

int16_t CloseOutputFile(FILE *fp, const char *path) {
    bool failed = ferror(fp) != 0;
    auto it = mapOpenOutputs.find(fp);
    if (it == mapOpenOutputs.end())
        return fclose(fp) == 0 && !failed ? RC_OK : RC_OUTPUT_NOT_CREATED;
    // fclose hands the stream's last bytes to the entry.
    if (fclose(fp) != 0) failed = true;
    std::unique_ptr<OpenOutput> kept = std::move(it->second);
    mapOpenOutputs.erase(it);
    OpenOutput &out = *kept;
    if (failed || out.writeError || out.fFragmentFailed) {
        Discard(out);
        LogError("Unable to write %s.", path);
        return RC_OUTPUT_NOT_CREATED;
    }
    const char *kind = out.kind.empty() ? nullptr : out.kind.c_str();
    if (out.spillFd >= 0) {
        int err = close(out.spillFd) == 0 ? 0 : errno;
        out.spillFd = -1;
        int16_t rc =
            err ? (int16_t)RC_OUTPUT_NOT_CREATED : CommitSpilledFile(path, out.spill, kind);
        if (err) {
            RemoveFile(out.spill.c_str());
            LogError("Unable to write %s.", path);
        }
        ForgetSpillFile(out.spill);
        return rc;
    }
    size_t dateAt = out.dateAt < 0 ? 0 : (size_t)out.dateAt;
    return CommitSiteFile(path, out.data, dateAt, out.dateAt < 0 ? 0 : out.dateLength, kind);
}

void WriteCreditDate(FILE *fp) {
    const char *date = strCreditDate();
    auto it = mapOpenOutputs.find(fp);
    if (it != mapOpenOutputs.end()) {
        fflush(fp);
        it->second->dateAt = (long)it->second->size;
        it->second->dateLength = strlen(date);
    }
    fputs(date, fp);
}

// ---------------------------------------------------------------- fragment files
// "meta.htm", "header.htm" and "footer.htm" are read once a run, by the first
// page that has a place for one, and kept: a page costs no look at them. One
// edited while a run lasts reaches the pages of the next run. A fragment too
// large to keep is copied from its file for every page.
namespace {

constexpr size_t kFragmentKept = 256 * 1024;

struct Fragment {
    explicit Fragment(const char *n) : name(n) {}
    const char *name;
    bool fKnown = false; // read in this run
    bool fPresent = false; // it opened as a regular file
    bool fLarge = false; // present, but copied from the file each time
    int iError = 0; // there, but it could not be opened (too many open files)
    std::string text;
};
Fragment aFragments[] = {Fragment("meta.htm"), Fragment("header.htm"), Fragment("footer.htm")};

// The reasons a fragment that is there cannot be read for a page: the page then
// fails, since it would lack the fragment.
bool IsResourceError(int err) {
    return err == EMFILE || err == ENFILE || err == ENOMEM;
}

// Marks the page fp as failed: fragment k could not be read into it.
void FragmentFailed(FILE *fp, const Fragment &f, int err) {
    LogError("Unable to read %s: %s.", f.name, strFileError(err));
    auto it = mapOpenOutputs.find(fp);
    if (it != mapOpenOutputs.end()) it->second->fFragmentFailed = true;
}

// Only a fragment that is there is missed: without descriptors even the open of
// a name that is not there fails.
bool MissedFragment(const Fragment &f, int err) {
    return IsResourceError(err) && access(f.name, F_OK) == 0;
}

// Reads the fragment: the contents when it is small enough to keep.
void ReadFragment(Fragment &f) {
    f.fPresent = f.fLarge = false;
    f.iError = 0;
    f.text.clear();
    FILE *in = OpenInputFile(f.name);
    if (!in) {
        if (MissedFragment(f, errno)) f.iError = errno;
        return;
    }
    f.fPresent = true;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) {
        f.text.append(chunk, n);
        if (f.text.size() > kFragmentKept) {
            f.fLarge = true;
            std::string().swap(f.text);
            break;
        }
    }
    fclose(in);
}

Fragment &CurrentFragment(int k) {
    Fragment &f = aFragments[k];
    if (f.fKnown) return f;
    ReadFragment(f);
    f.fKnown = f.iError == 0; // one that could not be opened is tried again for the next page
    return f;
}

} // namespace

// Copies fragment k into the page; false when there is none.
bool CopyFragment(FILE *fp, int k) {
    Fragment &f = CurrentFragment(k);
    if (f.iError) FragmentFailed(fp, f, f.iError);
    if (!f.fPresent) return false;
    if (!f.fLarge) {
        fwrite(f.text.data(), 1, f.text.size(), fp);
        return true;
    }
    FILE *in = OpenInputFile(f.name);
    if (!in) {
        if (MissedFragment(f, errno)) FragmentFailed(fp, f, errno);
        return false;
    }
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) fwrite(chunk, 1, n, fp);
    fclose(in);
    return true;
}

bool FragmentText(FILE *fp, int k, std::string *text) {
    Fragment &f = CurrentFragment(k);
    if (f.iError) FragmentFailed(fp, f, f.iError);
    text->clear();
    if (!f.fPresent) return false;
    if (!f.fLarge) {
        *text = f.text;
        return true;
    }
    FILE *in = OpenInputFile(f.name);
    if (!in) {
        if (MissedFragment(f, errno)) FragmentFailed(fp, f, errno);
        return false;
    }
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) text->append(chunk, n);
    fclose(in);
    return true;
}

void ForgetFragments() {
    for (Fragment &f : aFragments) {
        f.fKnown = false;
        std::string().swap(f.text);
    }
}

void AbandonOpenPages() {
    for (auto &open : mapOpenOutputs) {
        fclose(open.first);
        Discard(*open.second);
    }
    mapOpenOutputs.clear();
    mapPageNames.clear();
}

// The folders made so far in this run, so that a page costs no mkdir of its own.
static std::set<std::string> setMadeFolders;

// Makes the folders of `path` below "html" that this run has not made yet; one
// that is there is no error, and a failure shows when the page is created.
static void MakeFoldersOf(const std::string &path) {
    for (size_t slash = path.find(kPathSeparator); slash != std::string::npos;
         slash = path.find(kPathSeparator, slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (setMadeFolders.insert(folder).second) MakeSiteFolder(folder.c_str());
    }
}

void ForgetMadeFolders() {
    setMadeFolders.clear();
}

FILE *OpenPage(PageKindId kind, int32_t n, const char *title) {
    const PageKind &row = aPageKinds[kind];
    std::string path = std::string("html") + kPathSeparator + strPagePath(PageOf(kind, n));
    for (char &c : path)
        if (c == '/') c = kPathSeparator;
    // The classic folders are made at the start of the run, those of 1,000 as they fill.
    if (Frame().fBuckets) MakeFoldersOf(path);
    FILE *fp = CreateOutput(path.c_str(), row.logname);
    if (!fp) {
        int err = errno;
        LogFormat("Unable to create new %s file.", row.logname);
        LogError("Unable to write %s: %s.", path.c_str(), strFileError(err));
        return nullptr;
    }
    mapPageNames[fp] = path;
    if (title) BeginPage(fp, title);
    return fp;
}

void RememberPagePath(FILE *fp, const std::string &path) {
    mapPageNames[fp] = path;
}

int16_t ClosePage(FILE *fp) {
    std::string path;
    auto it = mapPageNames.find(fp);
    if (it != mapPageNames.end()) {
        path = std::move(it->second);
        mapPageNames.erase(it);
    }
    return CloseOutputFile(fp, path.c_str());
}
