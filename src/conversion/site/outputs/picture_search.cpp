// Pictures found where the user keeps them: a photo's FILE is a path of the
// machine that exported the GEDCOM file (C:\Genealogy\Photos\William_1865.JPG),
// so a picture that is not at its written path is looked for by its file name,
// whatever its case, in the folder of the GEDCOM file and the folders below it,
// and in PHOTODIR and below. The file whose path ends with the longest tail of
// the written path wins (Photos/William_1865.JPG before a bare William_1865.JPG
// elsewhere); two files that match it equally well are no answer, for either may
// be someone else's picture. The folders are listed once per run, when the first picture is
// missing, into a listing bounded in depth and count: no symbolic link is
// followed below a searched folder, and hidden folders and the site itself are
// not looked in. Used by photo_files.cpp.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/site/site.h"

namespace {

constexpr int kSearchDepth = 8; // folders below a searched folder
constexpr size_t kSearchNames = 200000; // names looked at in a run
constexpr size_t kListedFiles = 50000; // files kept in the listing

// A listed file is a place in one text of all the listed paths, so that a listing
// of many files costs their paths' bytes and little more.
struct ListedFile {
    uint32_t at; // where its path starts in Listing::paths (each path ends in '\0')
    uint32_t name; // where its name starts, from `at`
    uint32_t below; // where the path below the searched folder starts, from `at`
    int32_t root, depth; // which searched folder, how deep: with the path, they decide a tie
};

struct Listing {
    bool fListed = false;
    std::string paths; // as the run opens them: the searched folder, "/", the path below it
    std::vector<ListedFile> files; // sorted by name in lower case, then root, depth and path
    std::vector<std::string> roots; // the searched folders as given
    std::vector<std::string> whole; // the same as absolute paths, for the tails
    struct stat site = {}; // the site folder, never searched
    bool fSite = false;
    size_t seen = 0;
    bool fCut = false;
};
Listing listing;

std::string Lowercase(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

unsigned char LowerByte(char c) {
    return (unsigned char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

const char *PathOf(const ListedFile &f) {
    return listing.paths.c_str() + f.at;
}

// Compares the file's name in lower case with `key` (lower case already), as the
// strings themselves compare: byte by byte, unsigned, a prefix first.
int CompareName(const ListedFile &f, const char *key) {
    const char *n = PathOf(f) + f.name;
    for (;; ++n, ++key) {
        unsigned char a = LowerByte(*n), b = (unsigned char)*key;
        if (a != b || a == 0) return (int)a - (int)b;
    }
}

int CompareNames(const ListedFile &f, const ListedFile &g) {
    const char *n = PathOf(f) + f.name, *m = PathOf(g) + g.name;
    for (;; ++n, ++m) {
        unsigned char a = LowerByte(*n), b = LowerByte(*m);
        if (a != b || a == 0) return (int)a - (int)b;
    }
}

bool IsSiteFolder(const struct stat &st) {
    return listing.fSite && st.st_dev == listing.site.st_dev && st.st_ino == listing.site.st_ino;
}

// Lists the folder open as dirfd (closed here); `below` is its path below the
// searched folder, "" for the folder itself.
void ListFolder(int dirfd, int root, const std::string &below, int depth) {
    DIR *d = fdopendir(dirfd);
    if (!d) {
        close(dirfd);
        return;
    }
    // The folder's names in one text, each ended by '\0', and where each starts.
    std::string text;
    std::vector<uint32_t> names;
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue; // ".", "..", hidden files and folders
        if (++listing.seen > kSearchNames) {
            listing.fCut = true;
            break;
        }
        names.push_back((uint32_t)text.size());
        text.append(e->d_name, strlen(e->d_name) + 1);
    }
    // The same listing on every file system.
    std::sort(names.begin(), names.end(), [&text](uint32_t a, uint32_t b) {
        return strcmp(text.c_str() + a, text.c_str() + b) < 0;
    });
    const std::string &top = listing.roots[(size_t)root];
    std::string prefix = top == "." ? "" : top + "/";
    for (uint32_t at : names) {
        const char *name = text.c_str() + at;
        struct stat st;
        if (fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::string rel = below.empty() ? std::string(name) : below + "/" + name;
        if (S_ISREG(st.st_mode)) {
            if (listing.files.size() >= kListedFiles) {
                listing.fCut = true;
                break;
            }
            std::string path = prefix + rel;
            ListedFile f{(uint32_t)listing.paths.size(), (uint32_t)(path.size() - strlen(name)),
                         (uint32_t)prefix.size(), root, depth};
            listing.paths.append(path.c_str(), path.size() + 1);
            listing.files.push_back(f);
        } else if (S_ISDIR(st.st_mode) && depth < kSearchDepth && !IsSiteFolder(st)) {
            int sub = OpenFolderAt(dirfd, name);
            if (sub >= 0) ListFolder(sub, root, rel, depth + 1);
        }
    }
    closedir(d);
}

// The folder of the GEDCOM file, "." when its name has none.
std::string GedcomFolder() {
    const char *slash = strrchr(gedfile, '/');
    if (!slash) return ".";
    if (slash == gedfile) return "/";
    return std::string(gedfile, (size_t)(slash - gedfile));
}

void ListRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    char whole[PATH_MAX];
    if (!realpath(root.c_str(), whole)) {
        LogFormat("Photo folder not searched: %.200s: %s.", root.c_str(), strerror(errno));
        return;
    }
    for (const std::string &w : listing.whole)
        if (w == whole) return; // PHOTODIR may be the GEDCOM file's folder
    // The searched folder itself is the user's choice, a link or not.
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        LogFormat("Photo folder not searched: %.200s: %s.", root.c_str(), strerror(errno));
        return;
    }
    listing.roots.push_back(root);
    listing.whole.push_back(whole);
    ListFolder(fd, (int)listing.roots.size() - 1, "", 0);
}

void MakeListing() {
    listing.fListed = true;
    listing.fSite = stat("html", &listing.site) == 0;
    ListRoot(GedcomFolder());
    if (photodir[0]) ListRoot(photodir);
    std::sort(listing.files.begin(), listing.files.end(),
              [](const ListedFile &a, const ListedFile &b) {
                  if (int c = CompareNames(a, b)) return c < 0;
                  if (a.root != b.root) return a.root < b.root;
                  if (a.depth != b.depth) return a.depth < b.depth;
                  return strcmp(PathOf(a), PathOf(b)) < 0;
              });
    if (listing.fCut)
        LogFormat("Photo search: more than %zu names or %zu files in the searched folders; "
                  "the rest are not looked at.",
                  kSearchNames, kListedFiles);
}

// The path's components, split at '/' and '\\', empty ones left out.
std::vector<std::string> Components(const std::string &path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// How many of the last components of `written` the path `have` ends with,
// without regard to case.
size_t TailLength(const std::vector<std::string> &written, const std::vector<std::string> &have) {
    size_t n = 0;
    while (n < written.size() && n < have.size() &&
           strcasecmp(written[written.size() - 1 - n].c_str(), have[have.size() - 1 - n].c_str()) ==
               0)
        ++n;
    return n;
}

} // namespace

int FindPictureByName(const char *written, std::string *found) {
    std::vector<std::string> parts = Components(written);
    if (parts.empty()) return 0;
    if (!listing.fListed) MakeListing();
    std::string key = Lowercase(parts.back());
    auto first = std::lower_bound(
        listing.files.begin(), listing.files.end(), key,
        [](const ListedFile &f, const std::string &k) { return CompareName(f, k.c_str()) < 0; });
    const ListedFile *best = nullptr;
    size_t bestTail = 0;
    int matches = 0;
    for (auto it = first; it != listing.files.end() && CompareName(*it, key.c_str()) == 0; ++it) {
        std::vector<std::string> have =
            Components(listing.whole[(size_t)it->root] + "/" + (PathOf(*it) + it->below));
        size_t tail = TailLength(parts, have);
        if (tail > bestTail) {
            best = &*it;
            bestTail = tail;
            matches = 1;
        } else if (tail == bestTail && tail > 0) {
            ++matches; // the first found stays in *found
        }
    }
    if (!best) return 0;
    *found = PathOf(*best);
    return matches;
}

void ForgetPictureListing() {
    listing = Listing();
}
