// The work files: their descriptors, positioned reads and writes, and the
// note of the first one that failed (the run turns it into result 8). Every read
// and write names its position; nothing relies on a file position left behind.
// Both go through the block cache (blocks.cpp).
#include <cerrno>
#include <unistd.h>

#include "conversion/store/store_internal.h"

int fpindv = -1, fpindvx = -1, fpfam = -1, fpfamx = -1, fpsrc = -1, fpsrcx = -1, fpinote = -1,
    fpinotex = -1, fpfnote = -1, fpfnotex = -1, fpphoto = -1, fpphotox = -1, fpindvids = -1,
    fpfamids = -1, fpnoteids = -1, fpsrcids = -1, fpobjeids = -1, fpids = -1, fpidsx = -1,
    fpsortkey = -1, fpifact = -1, fpifactx = -1, fpffact = -1, fpffactx = -1, fppages = -1,
    fprnote = -1, fprnotex = -1, fpobje = -1, fpobjex = -1;

const WorkFile aWorkFiles[kWorkFileCount] = {
    {"indv.dat", &fpindv},    {"indv.idx", &fpindvx},   {"fam.dat", &fpfam},
    {"fam.idx", &fpfamx},     {"src.dat", &fpsrc},      {"src.idx", &fpsrcx},
    {"inote.dat", &fpinote},  {"inote.idx", &fpinotex}, {"fnote.dat", &fpfnote},
    {"fnote.idx", &fpfnotex}, {"photo.dat", &fpphoto},  {"photo.idx", &fpphotox},
    {"indv.ids", &fpindvids}, {"fam.ids", &fpfamids},   {"note.ids", &fpnoteids},
    {"src.ids", &fpsrcids},   {"obje.ids", &fpobjeids}, {"ids.dat", &fpids},
    {"ids.idx", &fpidsx},     {"indv.key", &fpsortkey}, {"ifact.dat", &fpifact},
    {"ifact.idx", &fpifactx}, {"ffact.dat", &fpffact},  {"ffact.idx", &fpffactx},
    {"pages.dat", &fppages},  {"rnote.dat", &fprnote},  {"rnote.idx", &fprnotex},
    {"obje.dat", &fpobje},    {"obje.idx", &fpobjex},
};

static const char *strFailedWorkFile; // first failure since the last clear
static long lInjectCountdown; // tests: fail the n-th operation from now

// Written blocks still in the cache go to the files first, so that a write that
// fails there is part of the answer.
const char *WorkFileFailure() {
    FlushWorkFiles();
    return strFailedWorkFile;
}
void ClearWorkFileFailure() {
    strFailedWorkFile = nullptr;
}
void InjectWorkFileFailure(long n) {
    lInjectCountdown = n;
}

void NoteWorkFileFailure(WorkFileId f) {
    if (!strFailedWorkFile) strFailedWorkFile = aWorkFiles[f].name;
}

static bool InjectedFailure() {
    if (lInjectCountdown <= 0) return false;
    if (--lInjectCountdown > 0) return false;
    errno = ENOSPC;
    return true;
}

bool ReadWorkFile(WorkFileId f, int64_t offset, void *buf, size_t n) {
    if (offset < 0) return false;
    if (InjectedFailure()) {
        NoteWorkFileFailure(f);
        return false;
    }
    switch (CachedRead(f, offset, buf, n)) {
    case kCachedRead:
        return true;
    case kCachedEnd:
        return false; // the end of the file: no record there
    default:
        NoteWorkFileFailure(f);
        return false;
    }
}

bool WriteWorkFile(WorkFileId f, int64_t offset, const void *buf, size_t n) {
    ForgetRecentRecords(f);
    if (offset < 0 || InjectedFailure() || !CachedWrite(f, offset, buf, n)) {
        NoteWorkFileFailure(f);
        return false;
    }
    return true;
}

int32_t ReadIndexSlot(WorkFileId idx, int32_t k) {
    if (k < 0) return 0;
    uint8_t b[kIndexSize];
    if (!ReadWorkFile(idx, (int64_t)k * kIndexSize, b, sizeof b)) return 0;
    int32_t recno = Get32(b);
    return recno > 0 ? recno : 0;
}

// A negative number has no slot; such a record is reachable by record number only.
void WriteIndexSlot(WorkFileId idx, int32_t k, int32_t recno) {
    if (k < 0) return;
    uint8_t b[kIndexSize];
    Put32(b, recno);
    WriteWorkFile(idx, (int64_t)k * kIndexSize, b, sizeof b);
}

bool ReadDataRecord(WorkFileId dat, int32_t recno, uint8_t *buf, size_t size) {
    if (recno < 1) return false;
    return ReadWorkFile(dat, ((int64_t)recno - 1) * (int64_t)size, buf, size);
}

void WriteDataRecord(WorkFileId dat, int32_t recno, const uint8_t *buf, size_t size) {
    WriteWorkFile(dat, ((int64_t)recno - 1) * (int64_t)size, buf, size);
}
