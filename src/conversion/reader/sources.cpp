// Source numbering of the reader: citations given as text (`addsource`) and
// source records share one number space. A citation takes the last source number
// from 1 to `lSourceCount` whose stored text equals it, or becomes a new source.
// One flat table of (text hash, number) pairs finds the candidates; each is then
// checked against the text stored on disk, so the table may keep pairs that are
// no longer true (a number whose text was replaced): they cost one check, never
// a wrong number. Eight bytes a pair, at most about sixteen a source.
#include <algorithm>
#include <cstring>
#include <vector>

#include "conversion/reader/reader_internal.h"

namespace {

struct Pair {
    uint32_t hash; // of the text
    int32_t number; // 0: an empty place
};
// Open addressing by hash, linear probing; the size is a power of two, at most
// three quarters full.
std::vector<Pair> aPairs;
size_t nPairs = 0;

uint32_t TextHash(const char *s) {
    uint32_t h = 2166136261u; // FNV-1a
    for (const unsigned char *p = (const unsigned char *)s; *p; ++p) {
        h ^= *p;
        h *= 16777619u;
    }
    return h;
}

size_t Home(uint32_t hash) {
    return (size_t)((hash * 0x9E3779B1u) & (uint32_t)(aPairs.size() - 1));
}

void Put(Pair p) {
    size_t k = Home(p.hash);
    while (aPairs[k].number != 0) k = (k + 1) & (aPairs.size() - 1);
    aPairs[k] = p;
}

// Notes that number n (from 1 on) now answers with `text`.
void Enter(int32_t n, const char *text) {
    if (n < 1) return; // never a candidate: citations look from 1 up
    uint32_t hash = TextHash(text);
    if (!aPairs.empty())
        for (size_t k = Home(hash); aPairs[k].number != 0; k = (k + 1) & (aPairs.size() - 1))
            if (aPairs[k].hash == hash && aPairs[k].number == n) return;
    if (4 * (nPairs + 1) > 3 * aPairs.size()) {
        std::vector<Pair> old(aPairs.empty() ? 1024 : 2 * aPairs.size(), Pair{0, 0});
        old.swap(aPairs);
        for (const Pair &p : old)
            if (p.number != 0) Put(p);
    }
    Put(Pair{hash, n});
    ++nPairs;
}

// Counts one more source. A number that comes into range without ever having
// been written under answers with the empty text (the zero record), unless it
// is the number about to be written.
void CountSource(int32_t written) {
    CountSourceRecord();
    if (lSourceCount != written && !fSourceStored(lSourceCount)) Enter(lSourceCount, "");
}

// With no source stored yet nothing can be remembered; this keeps the numbering
// right for every run and for callers that start from a fresh store.
void SyncWithStore() {
    if (lSourceCount == 0 && nPairs != 0) ResetSourceNumbering();
}

} // namespace

void ResetSourceNumbering() {
    std::vector<Pair>().swap(aPairs);
    nPairs = 0;
}

void StoreSourceRecord(int32_t sourceno, const char *title, char fresn) {
    SyncWithStore();
    sourcetype source{};
    source.sourceno = sourceno;
    source.fresn = fresn;
    TextCopy(source.name, title);
    CountSource(sourceno);
    WriteSourceRecord(sourceno, lSourceCount, &source);
    Enter(sourceno, source.name);
}

int32_t addsource(const char *s) {
    SyncWithStore();
    if (!aPairs.empty()) {
        uint32_t hash = TextHash(s);
        std::vector<int32_t> numbers;
        for (size_t k = Home(hash); aPairs[k].number != 0; k = (k + 1) & (aPairs.size() - 1))
            if (aPairs[k].hash == hash && aPairs[k].number <= lSourceCount)
                numbers.push_back(aPairs[k].number);
        // Highest candidate first: when several numbers hold the text, the last wins.
        // Candidates are checked on disk through readsource, which is uncached, so
        // the `sourcename` cache never keeps a text a later record replaced.
        std::sort(numbers.begin(), numbers.end());
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            sourcetype stored;
            readsource(*it, &stored);
            if (strcmp(stored.name, s) == 0) return *it;
        }
    }
    sourcetype source{};
    source.sourceno = lSourceCount + 1;
    source.fromtext = 'Y';
    TextCopy(source.name, s);
    CountSource(lSourceCount + 1);
    WriteSourceRecord(lSourceCount, lSourceCount, &source);
    Enter(lSourceCount, source.name);
    return lSourceCount;
}
