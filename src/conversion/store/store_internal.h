// The record store's inside, shared by its files and by the run: the work-file
// table, positioned reads and writes with failure tracking, and the byte codec of
// every record type. Everything else reaches the store through store.h.
//
// On disk a record is packed, little-endian, at the byte offsets named in
// layout.h. Record r of a data file lies at (r - 1) x record size;
// the index slot of number k lies at 4 x k and holds a record number, 0 for none.
// Index files are sparse: a slot never written, or beyond the end, reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"
#include "conversion/store/layout.h"

// ---------------------------------------------------------------- work files (workfiles.cpp)
// In the order they are created, closed and deleted: data file before index file.
#define KINLOOM_WORK_FILE_ID(id, name, fd) id,
enum WorkFileId { KINLOOM_WORK_FILES(KINLOOM_WORK_FILE_ID) };
#undef KINLOOM_WORK_FILE_ID
struct WorkFile {
    const char *name; // "indv.dat", ...
    int *fd; // its descriptor global (fpindv, ...), -1 while closed
};
extern const WorkFile aWorkFiles[kWorkFileCount];

// Reads n bytes at `offset`. True only when all n were there; a read that ends
// at the end of the file is no failure, an I/O error is noted for WorkFileFailure.
bool ReadWorkFile(WorkFileId f, int64_t offset, void *buf, size_t n);
// Writes n bytes at `offset` (a gap before it stays a hole); false, and noted,
// when they could not all be written.
bool WriteWorkFile(WorkFileId f, int64_t offset, const void *buf, size_t n);
// Notes a failure of `f` (the first one since ClearWorkFileFailure is kept).
void NoteWorkFileFailure(WorkFileId f);

// Index slot k: its record number, 0 when none (k < 0, beyond the end, or unwritten).
int32_t ReadIndexSlot(WorkFileId idx, int32_t k);
void WriteIndexSlot(WorkFileId idx, int32_t k, int32_t recno);
// Record `recno` (1-based) of `size` bytes; false when the file holds no whole record there.
bool ReadDataRecord(WorkFileId dat, int32_t recno, uint8_t *buf, size_t size);
void WriteDataRecord(WorkFileId dat, int32_t recno, const uint8_t *buf, size_t size);

// ---------------------------------------------------------------- block cache (blocks.cpp)
// Beneath ReadWorkFile and WriteWorkFile: a fixed number of file blocks in memory.
// CachedRead answers kCachedRead (all n bytes copied), kCachedEnd (the file ends
// before them) or kCachedFailed (an I/O error). CachedWrite changes the block in
// memory (false on an I/O error); written blocks reach the file when they leave
// the cache or at FlushWorkFiles, and a failure then is noted for the file. A
// descriptor that changes makes its file's blocks stale.
enum { kCachedRead, kCachedEnd, kCachedFailed };
int CachedRead(WorkFileId f, int64_t offset, void *buf, size_t n);
bool CachedWrite(WorkFileId f, int64_t offset, const void *buf, size_t n);
void FlushWorkFiles();
// The bytes the file holds, its blocks in the cache included.
int64_t CachedFileSize(WorkFileId f);
void ResetBlockCache(); // every run starts with an empty cache; nothing is written

// ---------------------------------------------------------------- codec (codec.cpp)
// One encoder and one decoder per record type, field by field at the on-disk
// offsets. Encoders fill exactly the record size (texts zero-padded); decoders
// always leave every text terminated within its capacity.
void EncodeIndividual(const individual *r, uint8_t *b);
void DecodeIndividual(const uint8_t *b, individual *r);
// The number and the name only, from the first IndividualAt::head bytes of a record.
void DecodeIndividualHead(const uint8_t *b, individual *r);
void EncodeFamily(const family *r, uint8_t *b);
void DecodeFamily(const uint8_t *b, family *r);
void EncodeNotes(const struct notes *r, uint8_t *b);
void DecodeNotes(const uint8_t *b, struct notes *r);
void EncodeSource(const sourcetype *r, uint8_t *b);
void DecodeSource(const uint8_t *b, sourcetype *r);
void EncodePhoto(const struct photos *r, uint8_t *b);
void DecodePhoto(const uint8_t *b, struct photos *r);
void EncodeFact(const fact *r, uint8_t *b);
void DecodeFact(const uint8_t *b, fact *r);
void EncodeCitation(const citation *r, uint8_t *b);
void DecodeCitation(const uint8_t *b, citation *r);
void EncodeRepository(const repository *r, uint8_t *b);
void DecodeRepository(const uint8_t *b, repository *r);
void Put32(uint8_t *p, int32_t v);
int32_t Get32(const uint8_t *p);

// ---------------------------------------------------------------- line stores (notes.cpp)
// Lines that belong to a numbered owner, kept one after another (note lines,
// facts): the owner's index slot points at its first line. The slot is written
// when the owner differs from that of the line written before.
struct LineStore {
    WorkFileId dat, idx;
    bool fWritten; // a line has been written since the last reset
    int32_t lastidxno; // the owner of the last line written
};
void WriteStoreLine(LineStore &st, int32_t idxno, int32_t recno, const uint8_t *b, size_t size);
// Line `line` (1-based) of owner `idxno` into b; false when the store holds no
// record there. The caller checks that the record names the owner.
bool ReadStoreLine(const LineStore &st, int32_t idxno, int32_t line, uint8_t *b, size_t size);

// ---------------------------------------------------------------- resets
void ForgetCachedIndividual(int32_t n);
void ForgetCachedFamily(int32_t n);
void ForgetCachedPhoto(int32_t n);
// A write to `f` makes the accessors' shared records of its kind stale (accessors.cpp).
void ForgetRecentRecords(WorkFileId f);
void ResetNoteStores(); // notes.cpp
void ResetFactStores(); // facts.cpp, with the citation stores
void ResetListStores(); // list_lines.cpp
