// A small cache of work-file blocks beneath ReadWorkFile and WriteWorkFile. The
// accessors each read the same record again (a page asks a dozen of them about one
// person), the name sort reads and exchanges neighbours, the reader appends record
// after record: a copy of the block in memory saves the system call. Its size is
// fixed, whatever the tree's size. Written blocks go to the file when they leave
// the cache and whenever the run asks for failures (WorkFileFailure), so a write
// that fails is still noted before the stage that made it ends.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/store/store_internal.h"

namespace {

constexpr int64_t kBlockSize = 8192;
constexpr int kWays = 8; // blocks per set, replaced least recently used
constexpr int kSets = 32; // 32 x 8 x 8 KB = 2 MB
static_assert((kSets & (kSets - 1)) == 0, "kSets must be a power of two");

struct Block {
    uint32_t file; // WorkFileId + 1; 0 for an empty way
    uint32_t epoch; // the file's epoch when the block was read
    int64_t number; // offset / kBlockSize
    uint64_t used; // tick of the last use
    bool dirty; // written here, not yet in the file
};

// What the cache knows of one work file, valid while `fd` is the file's descriptor.
struct FileState {
    int fd = -1;
    bool known = false; // size and blocks belong to fd
    uint32_t epoch = 1; // blocks of other epochs are stale
    int64_t size = 0; // bytes in the file: from fstat, then from our own writes
};

Block aBlocks[kSets][kWays];
uint8_t aData[kSets][kWays][kBlockSize];
FileState aFiles[kWorkFileCount];
uint64_t lTick;
long lDirty; // dirty blocks in the cache

int SetOf(WorkFileId f, int64_t number) {
    return (int)(((uint64_t)number + (uint64_t)f * 0x9E3779B1u) & (kSets - 1));
}

// Writes a dirty block to the descriptor it was read from, up to the file's size
// (a block never makes the file longer than the records written). A file that has
// been closed (descriptor -1) is being deleted: its blocks are simply dropped.
void Flush(Block &b, const uint8_t *data) {
    if (!b.dirty) return;
    b.dirty = false;
    --lDirty;
    WorkFileId f = (WorkFileId)(b.file - 1);
    const FileState &st = aFiles[f];
    if (b.epoch != st.epoch || *aWorkFiles[f].fd < 0) return;
    int64_t start = b.number * kBlockSize;
    size_t n = (size_t)std::min<int64_t>(kBlockSize, st.size - start);
    for (size_t put = 0; put < n;) {
        ssize_t r = pwrite(st.fd, data + put, n - put, (off_t)(start + (int64_t)put));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            NoteWorkFileFailure(f);
            b.file = 0; // what the file holds is not known now
            return;
        }
        put += (size_t)r;
    }
}

void FlushFile(WorkFileId f) {
    for (int s = 0; s < kSets && lDirty > 0; ++s)
        for (int w = 0; w < kWays; ++w)
            if (aBlocks[s][w].dirty && aBlocks[s][w].file == (uint32_t)f + 1)
                Flush(aBlocks[s][w], aData[s][w]);
}

// The file's state for its current descriptor; false when it cannot be known. A
// descriptor other than the one the blocks came from makes them stale; written
// blocks go to their own descriptor first.
bool Know(WorkFileId f) {
    FileState &st = aFiles[f];
    int fd = *aWorkFiles[f].fd;
    if (st.known && st.fd == fd) return true;
    if (st.known) FlushFile(f);
    ++st.epoch;
    st.known = false;
    struct stat sb;
    if (fd < 0 || fstat(fd, &sb) != 0) return false;
    st.fd = fd;
    st.size = (int64_t)sb.st_size;
    st.known = true;
    return true;
}

// The way holding block `number` of f, or -1.
int Find(WorkFileId f, int set, int64_t number) {
    for (int w = 0; w < kWays; ++w) {
        const Block &b = aBlocks[set][w];
        if (b.file == (uint32_t)f + 1 && b.number == number && b.epoch == aFiles[f].epoch) return w;
    }
    return -1;
}

// Brings block `number` of f into the least recently used way of its set, writing
// that way's block out first if needed; -1 on a read error. Bytes beyond the end of
// the file are zeros, as a hole reads.
int Fill(WorkFileId f, int set, int64_t number) {
    int victim = 0;
    for (int w = 1; w < kWays; ++w)
        if (aBlocks[set][w].used < aBlocks[set][victim].used) victim = w;
    Block &b = aBlocks[set][victim];
    uint8_t *data = aData[set][victim];
    if (b.file) Flush(b, data);
    b.file = 0;
    int64_t start = number * kBlockSize, got = 0;
    while (got < kBlockSize && start + got < aFiles[f].size) {
        ssize_t r =
            pread(aFiles[f].fd, data + got, (size_t)(kBlockSize - got), (off_t)(start + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += r;
    }
    memset(data + got, 0, (size_t)(kBlockSize - got));
    b.file = (uint32_t)f + 1;
    b.epoch = aFiles[f].epoch;
    b.number = number;
    return victim;
}

// Calls `use(data of the block, offset within it, length)` for each block that
// [offset, offset + n) touches, bringing it into the cache; false on a read error.
template <typename Use> bool EachBlock(WorkFileId f, int64_t offset, size_t n, Use use) {
    while (n > 0) {
        int64_t number = offset / kBlockSize, within = offset % kBlockSize;
        size_t part = (size_t)std::min<int64_t>((int64_t)n, kBlockSize - within);
        int set = SetOf(f, number);
        int w = Find(f, set, number);
        if (w < 0 && (w = Fill(f, set, number)) < 0) return false;
        aBlocks[set][w].used = ++lTick;
        use(aBlocks[set][w], aData[set][w] + within, part);
        offset += (int64_t)part;
        n -= part;
    }
    return true;
}

} // namespace

int CachedRead(WorkFileId f, int64_t offset, void *buf, size_t n) {
    if (!Know(f)) return kCachedFailed;
    if (offset + (int64_t)n > aFiles[f].size) return kCachedEnd;
    uint8_t *out = (uint8_t *)buf;
    bool ok = EachBlock(f, offset, n, [&](Block &, const uint8_t *p, size_t part) {
        memcpy(out, p, part);
        out += part;
    });
    return ok ? kCachedRead : kCachedFailed;
}

int64_t CachedFileSize(WorkFileId f) {
    return aFiles[f].size;
}

bool CachedWrite(WorkFileId f, int64_t offset, const void *buf, size_t n) {
    if (!Know(f)) return false;
    const uint8_t *in = (const uint8_t *)buf;
    bool ok = EachBlock(f, offset, n, [&](Block &b, uint8_t *p, size_t part) {
        memcpy(p, in, part);
        in += part;
        if (!b.dirty) ++lDirty;
        b.dirty = true;
    });
    if (ok && offset + (int64_t)n > aFiles[f].size) aFiles[f].size = offset + (int64_t)n;
    return ok;
}

void FlushWorkFiles() {
    for (int s = 0; s < kSets && lDirty > 0; ++s)
        for (int w = 0; w < kWays; ++w) Flush(aBlocks[s][w], aData[s][w]);
}

void ResetBlockCache() {
    for (int s = 0; s < kSets; ++s)
        for (int w = 0; w < kWays; ++w) aBlocks[s][w] = Block{};
    lDirty = 0;
    for (FileState &st : aFiles) {
        ++st.epoch;
        st.known = false;
    }
}
