// The file-system limit of a conversion: `limit GEDCOM SITE OUT` reads the GEDCOM
// file once and writes every file of the site tree SITE (the one Kinloom just
// wrote) again under OUT, one create, write and close per file, and prints the
// seconds that took. The contents are read into memory before the clock runs, in
// batches of at most 512 MB so that a large site does not need its size in memory;
// only the writing of each batch is timed. Used by bench/run_bench.py.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kBatchBytes = size_t(512) << 20;

struct Page {
    std::string path; // relative to the site
    size_t offset = 0; // into the batch's contents
    size_t size = 0;
};

bool ReadWhole(const std::string &path, std::string &into) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    char buf[1 << 16];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) into.append(buf, (size_t)n);
    close(fd);
    return n == 0;
}

bool WriteAll(int fd, const char *p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= (size_t)w;
    }
    return true;
}

// Reads the GEDCOM file once, front to back, as the reader does; counts its lines so
// that the reading cannot be left out.
long ReadGedcomOnce(const char *path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    static char buf[1 << 16];
    long lines = 0;
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    close(fd);
    return lines;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: limit GEDCOM SITE OUT\n"
                        "  OUT must not exist; prints: seconds files bytes\n");
        return 64;
    }
    const std::string site = argv[2], outDir = argv[3];
    if (fs::exists(outDir)) {
        fprintf(stderr, "limit: %s exists already\n", outDir.c_str());
        return 1;
    }
    std::vector<std::string> dirs, files;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(site)) {
        std::string rel = fs::relative(e.path(), site).string();
        if (e.is_directory())
            dirs.push_back(rel);
        else if (e.is_regular_file())
            files.push_back(rel);
    }
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());

    Clock::duration timed{};
    Clock::time_point t0 = Clock::now();
    long lines = ReadGedcomOnce(argv[1]);
    if (lines < 0) {
        perror(argv[1]);
        return 1;
    }
    if (mkdir(outDir.c_str(), 0755) != 0) {
        perror(outDir.c_str());
        return 1;
    }
    for (const std::string &d : dirs) mkdir((outDir + "/" + d).c_str(), 0755);
    timed += Clock::now() - t0;

    long count = 0;
    unsigned long long bytes = 0;
    std::string contents;
    std::vector<Page> batch;
    for (size_t next = 0; next < files.size();) {
        contents.clear();
        batch.clear();
        while (next < files.size() && (batch.empty() || contents.size() < kBatchBytes)) {
            Page p;
            p.path = outDir + "/" + files[next];
            p.offset = contents.size();
            if (!ReadWhole(site + "/" + files[next], contents)) {
                fprintf(stderr, "limit: cannot read %s\n", files[next].c_str());
                return 1;
            }
            p.size = contents.size() - p.offset;
            batch.push_back(std::move(p));
            ++next;
        }
        t0 = Clock::now();
        for (const Page &p : batch) {
            int fd = open(p.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || !WriteAll(fd, contents.data() + p.offset, p.size) || close(fd) != 0) {
                perror(p.path.c_str());
                return 1;
            }
        }
        timed += Clock::now() - t0;
        count += (long)batch.size();
        for (const Page &p : batch) bytes += p.size;
    }
    printf("%.3f %ld %llu\n", std::chrono::duration<double>(timed).count(), count, bytes);
    return 0;
}
