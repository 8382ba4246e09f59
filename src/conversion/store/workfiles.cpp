// The work files: their descriptors, positioned reads and writes, and the
// note of the first one that failed (the run turns it into result 8). Every read
// and write names its position; nothing relies on a file position left behind.
// Both go through the block cache (blocks.cpp).
#include <cerrno>
#include <unistd.h>
#include <fcntl.h>

#include "conversion/store/store_internal.h"

#define KINLOOM_WORK_FILE_DESCRIPTOR(id, name, fd) int fd = -1;
KINLOOM_WORK_FILES(KINLOOM_WORK_FILE_DESCRIPTOR)
#undef KINLOOM_WORK_FILE_DESCRIPTOR

#define KINLOOM_WORK_FILE_ROW(id, name, fd) {name, &fd},
const WorkFile aWorkFiles[kWorkFileCount] = {KINLOOM_WORK_FILES(KINLOOM_WORK_FILE_ROW)};
#undef KINLOOM_WORK_FILE_ROW

int16_t CreateWorkFiles() {
    for (const WorkFile &wf : aWorkFiles) {
        if (*wf.fd >= 0) close(*wf.fd); // left open by a caller; never leak it
        *wf.fd = OpenOutputDescriptor(wf.name, O_RDWR | O_TRUNC);
        if (*wf.fd < 0) {
            LogError("Unable to create work file %s: %s.", wf.name, strFileError(errno));
            return RC_WORK_FILE_FAILED;
        }
    }
    return RC_OK;
}

void CloseWorkFiles() {
    bool opened[kWorkFileCount];
    for (int i = 0; i < kWorkFileCount; ++i) {
        int *fd = aWorkFiles[i].fd;
        opened[i] = *fd >= 0;
        if (opened[i]) close(*fd);
        *fd = -1;
    }
    for (int i = 0; i < kWorkFileCount; ++i)
        if (opened[i]) RemoveFile(aWorkFiles[i].name);
}

void UnlinkWorkFilesNow() {
    for (const WorkFile &wf : aWorkFiles) RemoveFile(wf.name);
}

bool fAnyWorkFileOpen() {
    for (const WorkFile &wf : aWorkFiles)
        if (*wf.fd >= 0) return true;
    return false;
}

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
