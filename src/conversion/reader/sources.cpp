// Source numbering of the reader: citations given as text (`addsource`) and
// source records share one number space. A citation takes the last source number
// from 1 to `lSourceCount` whose stored text equals it, or becomes a new source.
// A hash of the text under each number (not the texts) finds the candidates.
#include <cstring>
#include <set>
#include <unordered_map>

#include "conversion/reader/reader_internal.h"

namespace {

// The hash of the text each source number answers with: what `sourcename` gives.
// A number inside 1..lSourceCount that was never written answers with the empty
// text of the zero record, so it is entered with the hash of "".
std::unordered_map<int32_t, uint64_t> slotHash;
// Source numbers by the hash of their text, for the lookup of a citation.
std::unordered_map<uint64_t, std::set<int32_t>> slotsByHash;

uint64_t TextHash(const char *s) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const unsigned char *p = (const unsigned char *)s; *p; ++p) {
        h ^= *p;
        h *= 1099511628211ull;
    }
    return h;
}

void SetSlotText(int32_t n, uint64_t h) {
    auto old = slotHash.find(n);
    if (old != slotHash.end()) {
        if (old->second == h) return;
        auto bucket = slotsByHash.find(old->second);
        bucket->second.erase(n);
        if (bucket->second.empty()) slotsByHash.erase(bucket);
        old->second = h;
    } else {
        slotHash.emplace(n, h);
    }
    slotsByHash[h].insert(n);
}

// Counts one more source; the number that comes into range answers with the
// empty text until something is written under it.
void CountSource() {
    ++lSourceCount;
    if (!slotHash.contains(lSourceCount)) SetSlotText(lSourceCount, TextHash(""));
}

// With no source stored yet nothing can be remembered; this keeps the numbering
// right for every run and for callers that start from a fresh store.
void SyncWithStore() {
    if (lSourceCount == 0 && !slotHash.empty()) ResetSourceNumbering();
}

} // namespace

void ResetSourceNumbering() {
    slotHash.clear();
    slotsByHash.clear();
}

void StoreSourceRecord(int32_t sourceno, const char *title) {
    SyncWithStore();
    sourcetype source{};
    source.sourceno = sourceno;
    TextCopy(source.name, title);
    CountSource();
    WriteSourceRecord(sourceno, lSourceCount, &source);
    SetSlotText(sourceno, TextHash(source.name));
}

int32_t addsource(const char *s) {
    SyncWithStore();
    auto bucket = slotsByHash.find(TextHash(s));
    if (bucket != slotsByHash.end()) {
        // Highest candidate first: when several numbers hold the text, the last wins.
        // Candidates are checked on disk through readsource, which is uncached, so
        // the `sourcename` cache never keeps a text a later record replaced.
        const std::set<int32_t> &numbers = bucket->second;
        for (auto it = numbers.upper_bound(lSourceCount); it != numbers.begin();) {
            int32_t n = *--it;
            if (n < 1) break;
            sourcetype stored;
            readsource(n, &stored);
            if (strcmp(stored.name, s) == 0) return n;
        }
    }
    sourcetype source{};
    source.sourceno = lSourceCount + 1;
    TextCopy(source.name, s);
    CountSource();
    WriteSourceRecord(lSourceCount, lSourceCount, &source);
    SetSlotText(lSourceCount, TextHash(source.name));
    return lSourceCount;
}
