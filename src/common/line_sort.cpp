// Sorting a text file's lines on disk, in bounded memory: the site record sorts
// the files of a site (over a million lines for the largest trees) by path.
// Runs of lines that fit the memory are sorted and written out, then merged,
// at most kFanIn at a time.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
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

// The lines of one run in one block of the sort's memory: their text from the
// front, the offset and length of each from the back, so that the run holds
// what the memory holds and nothing grows while it fills.
struct Run {
    struct Place {
        uint32_t at, length; // not initialised: a run touches only what it fills
    };
    std::unique_ptr<Place[]> block; // the text is counted in places too
    size_t size; // places in the block
    size_t text = 0; // bytes of text at the front
    size_t count = 0; // places at the back

    explicit Run(size_t memory)
        : block(new Place[std::max<size_t>(memory / sizeof(Place), 2)]),
          size(std::max<size_t>(memory / sizeof(Place), 2)) {}
    char *Text() { return (char *)block.get(); }
    Place *Places() { return block.get() + size - count; }
    bool Empty() const { return count == 0; }
    bool Fits(size_t n) const {
        return text + n + (count + 1) * sizeof(Place) <= size * sizeof(Place);
    }
    // Adds a line that Fits, or any line to an empty run, which grows for it.
    void Add(const std::string &line) {
        if (!Fits(line.size())) {
            size = (line.size() + sizeof(Place) - 1) / sizeof(Place) + 1;
            block.reset(new Place[size]);
        }
        memcpy(Text() + text, line.data(), line.size());
        block[size - ++count] = Place{(uint32_t)text, (uint32_t)line.size()};
        text += line.size();
    }
};

bool WriteRun(Run &run, const std::string &name, size_t memory) {
    const char *t = run.Text();
    Run::Place *first = run.Places(), *last = first + run.count;
    std::sort(first, last, [t](const Run::Place &a, const Run::Place &b) {
        return std::string_view(t + a.at, a.length) < std::string_view(t + b.at, b.length);
    });
    FILE *fp = OpenOutputFile(name.c_str());
    if (!fp) return false;
    for (const Run::Place *l = first; l != last; ++l) fwrite(t + l->at, 1, l->length, fp);
    bool ok = !ferror(fp);
    if (fclose(fp) != 0) ok = false;
    run.text = run.count = 0;
    if (run.size * sizeof(Run::Place) > memory) run = Run(memory); // after a long line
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
    Run run(memory);
    std::string line;
    bool ok = true;
    while (ok && ReadLine(fp, &line)) {
        if (!run.Empty() && !run.Fits(line.size())) {
            runs.push_back(RunName(out, runs.size()));
            CountRuns(runs.size());
            ok = WriteRun(run, runs.back(), memory);
        }
        if (ok) run.Add(line);
    }
    fclose(fp);
    if (ok && runs.empty()) {
        // All of it fitted: one sorted write.
        std::string name = out;
        return WriteRun(run, name, memory);
    }
    if (ok && !run.Empty()) {
        runs.push_back(RunName(out, runs.size()));
        CountRuns(runs.size());
        ok = WriteRun(run, runs.back(), memory);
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
