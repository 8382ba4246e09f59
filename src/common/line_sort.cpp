// Sorting a text file's lines on disk, in bounded memory: the site record sorts
// the files of a site (over a million lines for the largest trees) by path.
// Runs of lines that fit the memory are sorted and written out, then merged,
// at most kFanIn at a time.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <queue>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "common/common.h"

namespace {

constexpr size_t kFanIn = 32;

std::string RunName(const char *out, size_t k) {
    return std::string(out) + "." + std::to_string(k);
}

// The sort under way (one at a time, on the main thread): its output's name and
// how many runs (out.0, out.1, ...) may be on disk, for DeleteSortRunsNow.
char aSortOut[4096];
std::atomic<long> lSortRuns;

// Counts the runs out.0 to out.(runs - 1) before the last of them is made.
void CountRuns(size_t runs) {
    if ((long)runs > lSortRuns) lSortRuns = (long)runs;
}

// The lines of one run, kept in one block of text with the offset and length
// of each: a few bytes of bookkeeping a line, whatever the allocator does.
struct Run {
    std::string text;
    std::vector<std::pair<uint32_t, uint32_t>> lines;
    size_t Held() const { return text.size() + lines.size() * sizeof lines[0]; }
};

bool WriteRun(Run &run, const std::string &name) {
    const std::string &t = run.text;
    std::sort(run.lines.begin(), run.lines.end(), [&t](const auto &a, const auto &b) {
        return std::string_view(t.data() + a.first, a.second) <
               std::string_view(t.data() + b.first, b.second);
    });
    FILE *fp = OpenOutputFile(name.c_str());
    if (!fp) return false;
    for (const auto &l : run.lines) fwrite(t.data() + l.first, 1, l.second, fp);
    bool ok = !ferror(fp);
    if (fclose(fp) != 0) ok = false;
    run.text.clear();
    run.lines.clear();
    return ok;
}

// One line with its newline; false at the end of the file.
bool ReadLine(FILE *fp, std::string *line) {
    line->clear();
    int c;
    while ((c = getc(fp)) != EOF) {
        line->push_back((char)c);
        if (c == '\n') return true;
    }
    if (line->empty()) return false;
    line->push_back('\n'); // a last line without one
    return true;
}

bool MergeRuns(const std::vector<std::string> &runs, const char *out) {
    struct Head {
        std::string line;
        size_t run;
        bool operator>(const Head &o) const { return line > o.line; }
    };
    std::vector<FILE *> in;
    bool ok = true;
    for (const std::string &r : runs) {
        FILE *fp = OpenInputFile(r.c_str());
        if (!fp) ok = false;
        in.push_back(fp);
    }
    FILE *fp = ok ? OpenOutputFile(out) : nullptr;
    if (fp) {
        std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heap;
        for (size_t i = 0; i < in.size(); ++i) {
            Head h{"", i};
            if (ReadLine(in[i], &h.line)) heap.push(std::move(h));
        }
        while (!heap.empty()) {
            Head h = heap.top();
            heap.pop();
            fwrite(h.line.data(), 1, h.line.size(), fp);
            if (ReadLine(in[h.run], &h.line)) heap.push(std::move(h));
        }
        if (ferror(fp)) ok = false;
        if (fclose(fp) != 0) ok = false;
    } else {
        ok = false;
    }
    for (FILE *f : in)
        if (f) fclose(f);
    return ok;
}

} // namespace

static bool Sort(const char *in, const char *out, size_t memory) {
    FILE *fp = OpenInputFile(in);
    if (!fp) return false;
    lSortRuns = 0;
    if (strlen(out) >= sizeof aSortOut) {
        fclose(fp);
        return false;
    }
    memcpy(aSortOut, out, strlen(out) + 1);
    std::vector<std::string> runs;
    Run run;
    run.text.reserve(memory);
    std::string line;
    bool ok = true;
    while (ok && ReadLine(fp, &line)) {
        run.lines.emplace_back((uint32_t)run.text.size(), (uint32_t)line.size());
        run.text += line;
        if (run.Held() >= memory) {
            runs.push_back(RunName(out, runs.size()));
            CountRuns(runs.size());
            ok = WriteRun(run, runs.back());
        }
    }
    fclose(fp);
    if (ok && runs.empty()) {
        // All of it fitted: one sorted write.
        std::string name = out;
        return WriteRun(run, name);
    }
    if (ok && !run.lines.empty()) {
        runs.push_back(RunName(out, runs.size()));
        CountRuns(runs.size());
        ok = WriteRun(run, runs.back());
    }
    // Merge kFanIn runs at a time into new runs until one is left.
    size_t next = runs.size();
    while (ok && runs.size() > 1) {
        std::vector<std::string> merged;
        for (size_t i = 0; ok && i < runs.size(); i += kFanIn) {
            std::vector<std::string> group(runs.begin() + (long)i,
                                           runs.begin() + (long)std::min(runs.size(), i + kFanIn));
            std::string target = runs.size() <= kFanIn ? std::string(out) : RunName(out, next++);
            CountRuns(next);
            ok = MergeRuns(group, target.c_str());
            for (const std::string &g : group) RemoveFile(g.c_str());
            merged.push_back(target);
        }
        runs = merged;
        if (runs.size() == 1 && runs[0] == out) break;
    }
    if (ok && runs.size() == 1 && runs[0] != out) ok = RenameFile(runs[0].c_str(), out) == 0;
    for (const std::string &r : runs)
        if (r != out) RemoveFile(r.c_str());
    return ok;
}

bool SortLinesOnDisk(const char *in, const char *out, size_t memory) {
    bool ok = Sort(in, out, memory);
    lSortRuns = 0;
    return ok;
}

void DeleteSortRunsNow() {
    long n = lSortRuns;
    static char name[sizeof aSortOut + 24];
    size_t len = strnlen(aSortOut, sizeof aSortOut - 1);
    for (long k = 0; k < n && len > 0; ++k) {
        memcpy(name, aSortOut, len);
        char digits[24], *p = name + len;
        int d = 0;
        long v = k;
        do {
            digits[d++] = (char)('0' + v % 10);
            v /= 10;
        } while (v > 0);
        *p++ = '.';
        while (d > 0) *p++ = digits[--d];
        *p = '\0';
        unlink(name);
    }
}
