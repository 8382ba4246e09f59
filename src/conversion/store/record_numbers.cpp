// The map from GEDCOM identifiers to record numbers, kept in work files so that a
// tree of any size needs the same little memory:
// - "ids.dat": one entry per distinct identifier, in the order of first appearance
//   (entry e at (e - 1) x 32): its two hashes, kind, digits, number and whether it
//   keeps its digits ('K') or got a fresh number ('R').
// - one digit table per kind ("indv.ids", ...): slot v (at v x 24) names the first
//   identifier whose digits are v and says whether another one gave v too. Ordinary
//   files touch only these, and only in the first pass, when no identifier of a kind
//   needs a fresh number.
// - "ids.idx": the hash chains of the identifiers with fresh numbers (head entry
//   of bucket b at b x 4; the chain runs through the entries' `next`).
// Identifiers are told apart by two independent 64-bit hashes of kind and text.
#include "conversion/store/record_numbers.h"

#include <cstring>

#include "conversion/store/store_internal.h"

namespace {

constexpr size_t kEntrySize = 32, kSlotSize = 24, kBucketSize = 4;
constexpr char kKept = 'K', kRenumbered = 'R';

struct IdHash {
    uint64_t h1, h2;
    bool operator==(const IdHash &) const = default;
};

struct Entry {
    IdHash hash;
    int32_t next; // the next entry of its hash chain, 0 for none
    int32_t value; // the identifier's digits, 0 for none
    int32_t number;
    uint8_t kind;
    char state; // kKept or kRenumbered
    uint8_t definitions; // met by the second pass so far, at most 255
};

struct Slot {
    IdHash hash; // of the first identifier whose digits gave this value
    int32_t entry; // its entry, 0 while no identifier gave the value
    int32_t shared; // 1 once a second identifier gave it: none keeps it
};

struct KindState {
    int32_t renumbered; // identifiers with fresh numbers
    int32_t maxValue; // highest value an identifier of the kind gave
    int32_t firstFresh;
};

constexpr WorkFileId aDigitTables[kRecordKinds] = {WF_INDVIDS, WF_FAMIDS,  WF_NOTEIDS,
                                                   WF_SRCIDS,  WF_OBJEIDS, WF_REPOIDS};
constexpr const char *aKindTags[kRecordKinds] = {"INDI", "FAM", "NOTE", "SOUR", "OBJE", "REPO"};

struct MapState {
    bool fMapped; // a first pass has been made: answers come from the map
    int32_t entries; // entries written
    uint32_t bucketMask;
    KindState kinds[kRecordKinds];
};
MapState map;

void Put64(uint8_t *p, uint64_t v) {
    Put32(p, (int32_t)(uint32_t)v);
    Put32(p + 4, (int32_t)(uint32_t)(v >> 32));
}
uint64_t Get64(const uint8_t *p) {
    return (uint64_t)(uint32_t)Get32(p) | (uint64_t)(uint32_t)Get32(p + 4) << 32;
}

uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

IdHash HashOf(RecordKind kind, const char *id, size_t len) {
    uint64_t h1 = 1469598103934665603ull ^ kind; // FNV-1a
    uint64_t h2 = 0x9e3779b97f4a7c15ull + kind;
    for (size_t k = 0; k < len; ++k) {
        unsigned char c = (unsigned char)id[k];
        h1 = (h1 ^ c) * 1099511628211ull;
        h2 = ((h2 ^ c) << 7 | (h2 ^ c) >> 57) * 0x9e3779b97f4a7c15ull + len;
    }
    return {Mix(h1), Mix(h2 ^ len)};
}

Entry ReadEntry(int32_t e) {
    uint8_t b[kEntrySize];
    Entry r{};
    if (!ReadDataRecord(WF_IDS, e, b, sizeof b)) return r;
    r.hash = {Get64(b), Get64(b + 8)};
    r.next = Get32(b + 16);
    r.value = Get32(b + 20);
    r.number = Get32(b + 24);
    r.kind = b[28];
    r.state = (char)b[29];
    r.definitions = b[30];
    return r;
}

void WriteEntry(int32_t e, const Entry &r) {
    uint8_t b[kEntrySize] = {};
    Put64(b, r.hash.h1);
    Put64(b + 8, r.hash.h2);
    Put32(b + 16, r.next);
    Put32(b + 20, r.value);
    Put32(b + 24, r.number);
    b[28] = r.kind;
    b[29] = (uint8_t)r.state;
    b[30] = r.definitions;
    WriteDataRecord(WF_IDS, e, b, sizeof b);
}

Slot ReadSlot(RecordKind kind, int32_t v) {
    uint8_t b[kSlotSize];
    Slot s{};
    if (!ReadWorkFile(aDigitTables[kind], (int64_t)v * kSlotSize, b, sizeof b)) return s;
    s.hash = {Get64(b), Get64(b + 8)};
    s.entry = Get32(b + 16);
    s.shared = Get32(b + 20);
    return s;
}

void WriteSlot(RecordKind kind, int32_t v, const Slot &s) {
    uint8_t b[kSlotSize];
    Put64(b, s.hash.h1);
    Put64(b + 8, s.hash.h2);
    Put32(b + 16, s.entry);
    Put32(b + 20, s.shared);
    WriteWorkFile(aDigitTables[kind], (int64_t)v * kSlotSize, b, sizeof b);
}

int64_t BucketOffset(const IdHash &h) {
    return (int64_t)(h.h1 & map.bucketMask) * kBucketSize;
}

int32_t ReadBucket(const IdHash &h) {
    uint8_t b[kBucketSize];
    return ReadWorkFile(WF_IDSX, BucketOffset(h), b, sizeof b) ? Get32(b) : 0;
}

// Puts entry e, already written, at the head of its hash chain.
void Link(int32_t e, Entry &r) {
    r.next = ReadBucket(r.hash);
    WriteEntry(e, r);
    uint8_t b[kBucketSize];
    Put32(b, e);
    WriteWorkFile(WF_IDSX, BucketOffset(r.hash), b, sizeof b);
}

// The entry of an identifier with a fresh number, 0 when there is none. A chain
// is never longer than the entries written, whatever the files hold.
int32_t FindRenumbered(RecordKind kind, const IdHash &h) {
    int32_t e = ReadBucket(h);
    for (int32_t steps = 0; e > 0 && e <= map.entries && steps < map.entries; ++steps) {
        Entry r = ReadEntry(e);
        if (r.hash == h && r.kind == kind) return e;
        e = r.next;
    }
    return 0;
}

int32_t AppendEntry(RecordKind kind, const IdHash &h, int32_t value, char state) {
    Entry r{};
    r.hash = h;
    r.value = value;
    r.number = state == kKept ? value : 0;
    r.kind = kind;
    r.state = state;
    int32_t e = ++map.entries;
    if (state == kRenumbered) {
        Link(e, r);
        ++map.kinds[kind].renumbered;
    } else {
        WriteEntry(e, r);
    }
    return e;
}

// The identifier of entry e gave a value that another one gives too.
void Renumber(RecordKind kind, int32_t e) {
    Entry r = ReadEntry(e);
    if (r.state == kRenumbered) return;
    r.state = kRenumbered;
    r.number = 0;
    Link(e, r);
    ++map.kinds[kind].renumbered;
}

// The highest value an identifier of `kind` keeps, from the entries in order.
int32_t HighestKept(RecordKind kind) {
    const KindState &ks = map.kinds[kind];
    if (ks.maxValue == 0) return 0;
    if (!ReadSlot(kind, ks.maxValue).shared) return ks.maxValue;
    int32_t high = 0;
    for (int32_t e = 1; e <= map.entries; ++e) {
        Entry r = ReadEntry(e);
        if (r.kind == kind && r.state == kKept && r.value > high) high = r.value;
    }
    return high;
}

// The next value from *cursor on that no identifier keeps: fresh numbers when
// those above the highest kept one would pass 2,147,483,647.
int32_t NextFreeValue(RecordKind kind, int32_t *cursor) {
    while (*cursor < INT32_MAX) {
        int32_t v = (*cursor)++;
        Slot s = ReadSlot(kind, v);
        if (s.entry == 0 || s.shared) return v;
    }
    return 0;
}

// GEDCOM 7 writes @VOID@ for a pointer to nothing ("1 CHIL @VOID@" with a note on
// who the child was): it names no record and is no broken link.
bool IsVoid(const char *id, size_t len) {
    return len == 4 && memcmp(id, "VOID", 4) == 0;
}

} // namespace

bool LineIdentifier(const char *line, const char **id, size_t *len) {
    const char *first = strchr(line, '@');
    if (!first) return false;
    const char *second = strchr(first + 1, '@');
    if (!second) return false;
    *id = first + 1;
    *len = (size_t)(second - first - 1);
    return true;
}

int32_t IdentifierDigits(const char *id, size_t len) {
    size_t end = len;
    while (end > 0 && !(id[end - 1] >= '0' && id[end - 1] <= '9')) --end;
    size_t begin = end;
    while (begin > 0 && id[begin - 1] >= '0' && id[begin - 1] <= '9') --begin;
    int64_t value = 0;
    for (size_t k = begin; k < end; ++k) {
        value = value * 10 + (id[k] - '0');
        if (value > INT32_MAX) return 0;
    }
    return (int32_t)value;
}

void ResetRecordNumbers() {
    map = MapState{};
}

void StartRecordNumbers(int64_t fileBytes) {
    ResetRecordNumbers();
    // About one bucket for every 32 bytes of the file: a line holds at most one
    // identifier, and the chains stay short even when every one is renumbered.
    uint32_t buckets = 1024;
    while (buckets < (1u << 26) && (int64_t)buckets * 32 < fileBytes) buckets <<= 1;
    map.bucketMask = buckets - 1;
}

void NoteIdentifier(RecordKind kind, const char *id, size_t len) {
    if (kind >= kRecordKinds || map.entries == INT32_MAX || IsVoid(id, len)) return;
    IdHash h = HashOf(kind, id, len);
    int32_t v = IdentifierDigits(id, len);
    if (v > 0) {
        Slot s = ReadSlot(kind, v);
        if (s.entry == 0) {
            s.hash = h;
            s.entry = AppendEntry(kind, h, v, kKept);
            WriteSlot(kind, v, s);
            if (v > map.kinds[kind].maxValue) map.kinds[kind].maxValue = v;
            return;
        }
        if (s.hash == h) return;
        if (!s.shared) {
            s.shared = 1;
            WriteSlot(kind, v, s);
            Renumber(kind, s.entry);
        }
    }
    if (FindRenumbered(kind, h) == 0) AppendEntry(kind, h, v, kRenumbered);
}

void FinishRecordNumbers() {
    map.fMapped = true;
    int32_t next[kRecordKinds] = {}, cursor[kRecordKinds] = {};
    bool fromGaps[kRecordKinds] = {}, any = false;
    for (int k = 0; k < kRecordKinds; ++k) {
        const KindState &ks = map.kinds[k];
        if (ks.renumbered == 0) continue;
        any = true;
        next[k] = HighestKept((RecordKind)k);
        fromGaps[k] = (int64_t)next[k] + ks.renumbered > INT32_MAX;
        cursor[k] = 1;
    }
    if (!any) return;
    for (int32_t e = 1; e <= map.entries; ++e) {
        Entry r = ReadEntry(e);
        if (r.state != kRenumbered || r.kind >= kRecordKinds) continue;
        RecordKind kind = (RecordKind)r.kind;
        r.number = fromGaps[kind] ? NextFreeValue(kind, &cursor[kind]) : ++next[kind];
        if (map.kinds[kind].firstFresh == 0) map.kinds[kind].firstFresh = r.number;
        WriteEntry(e, r);
    }
    for (int k = 0; k < kRecordKinds; ++k) {
        const KindState &ks = map.kinds[k];
        if (ks.renumbered == 0) continue;
        LogFormat("%s identifiers given new numbers=%ld from %ld", aKindTags[k],
                  (long)ks.renumbered, (long)ks.firstFresh);
    }
}

int32_t RenumberedCount(RecordKind kind) {
    return kind < kRecordKinds ? map.kinds[kind].renumbered : 0;
}

int32_t FirstFreshNumber(RecordKind kind) {
    return kind < kRecordKinds ? map.kinds[kind].firstFresh : 0;
}

int32_t RecordNumberOf(RecordKind kind, const char *id, size_t len) {
    if (IsVoid(id, len)) return 0;
    int32_t v = IdentifierDigits(id, len);
    if (!map.fMapped || kind >= kRecordKinds || map.kinds[kind].renumbered == 0) return v;
    IdHash h = HashOf(kind, id, len);
    if (v > 0) {
        Slot s = ReadSlot(kind, v);
        if (s.entry != 0 && !s.shared && s.hash == h) return v;
    }
    int32_t e = FindRenumbered(kind, h);
    return e > 0 ? ReadEntry(e).number : v;
}

// The entry of an identifier the first pass noted, 0 when there is none.
static int32_t EntryOf(RecordKind kind, const char *id, size_t len) {
    IdHash h = HashOf(kind, id, len);
    int32_t v = IdentifierDigits(id, len);
    if (v > 0) {
        Slot s = ReadSlot(kind, v);
        if (s.entry != 0 && s.hash == h) return s.entry;
    }
    return FindRenumbered(kind, h);
}

bool MarkDefinition(RecordKind kind, const char *id, size_t len, int *times) {
    *times = 1;
    if (!map.fMapped || kind >= kRecordKinds || IsVoid(id, len)) return true;
    int32_t e = EntryOf(kind, id, len);
    if (e <= 0 || e > map.entries) return true;
    Entry r = ReadEntry(e);
    if (r.definitions < 255) ++r.definitions;
    WriteEntry(e, r);
    *times = r.definitions;
    return r.definitions == 1;
}

int32_t LineRecordNumber(RecordKind kind, const char *line) {
    const char *id;
    size_t len;
    if (!LineIdentifier(line, &id, &len)) return 0;
    return RecordNumberOf(kind, id, len);
}
