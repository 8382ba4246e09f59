// Whole records in and out of the store: the writers the reader and the name sort
// use, the in-place rewrite of the validation's repairs, the lookups by number
// through the index, and the reads by record number. Each goes through one stack buffer of the
// record's size; nothing is allocated.
#include <cstring>

#include "conversion/store/store_internal.h"

// Counts, writes, finds and rewrites the fixed-size records of individuals, families, sources,
// photos, multimedia and repositories. Two numbers run through it: `idxno`, the record's own
// number, which picks an index slot, and `recno`, its position in the data file, which that slot
// holds. A caller takes a position from a Count call, and the writer packs the struct and stores
// slot and bytes. A lookup goes the other way, from slot to position to bytes to struct. The
// Replace calls keep both numbers and drop the cached copy.
int32_t lIndividualCount, lFamilyCount, lSourceCount, lPhotoCount, lMultimediaCount;
int32_t lRepositoryCount;

// Touches the counters alone: after it the next Count call of each kind answers 1 again, whatever
// the work files hold.
void ResetRecordCounts() {
    lIndividualCount = lFamilyCount = lSourceCount = lPhotoCount = lMultimediaCount = 0;
    lRepositoryCount = 0;
}

// Counts before answering, so the first record gets position 1 and 0 stays free to mean "no
// record" in an index slot. The count rises before anything is written.
int32_t CountIndividualRecord() {
    return ++lIndividualCount;
}
int32_t CountFamilyRecord() {
    return ++lFamilyCount;
}
int32_t CountSourceRecord() {
    return ++lSourceCount;
}
int32_t CountPhotoRecord() {
    return ++lPhotoCount;
}
int32_t CountRepositoryRecord() {
    return ++lRepositoryCount;
}
int32_t CountMultimediaRecord() {
    return ++lMultimediaCount;
}

// The slot of `idxno` first, then the record: a record written with its own
// number moves its slot along with it.
static void WriteRecord(WorkFileId dat, WorkFileId idx, int32_t idxno, int32_t recno,
                        const uint8_t *b, size_t size) {
    // The two numbers need not agree: individual 12 met as the third record has 3 in slot 12, and
    // its bytes go to record 3.
    WriteIndexSlot(idx, idxno, recno);
    WriteDataRecord(dat, recno, b, size);
}

// An empty slot (0) ends the lookup before the data file is read. The buffer may be decoded only
// when this returns true.
static bool LookupRecord(WorkFileId dat, WorkFileId idx, int32_t idxno, uint8_t *b, size_t size) {
    int32_t recno = ReadIndexSlot(idx, idxno);
    return recno > 0 && ReadDataRecord(dat, recno, b, size);
}

void WriteIndividualRecord(int32_t idxno, int32_t recno, const individual *indvrec) {
    uint8_t b[kIndividualSize];
    EncodeIndividual(indvrec, b);
    WriteRecord(WF_INDV, WF_INDVX, idxno, recno, b, sizeof b);
}

void WriteFamilyRecord(int32_t idxno, int32_t recno, const family *famrec) {
    uint8_t b[kFamilySize];
    EncodeFamily(famrec, b);
    WriteRecord(WF_FAM, WF_FAMX, idxno, recno, b, sizeof b);
}

void WriteSourceRecord(int32_t idxno, int32_t recno, const sourcetype *source) {
    uint8_t b[kSourceSize];
    EncodeSource(source, b);
    WriteRecord(WF_SRC, WF_SRCX, idxno, recno, b, sizeof b);
}

void WritePhotoRecord(int32_t idxno, int32_t recno, const struct photos *photo) {
    uint8_t b[kPhotoSize];
    EncodePhoto(photo, b);
    WriteRecord(WF_PHOTO, WF_PHOTOX, idxno, recno, b, sizeof b);
}

// Shares the photo layout and codec but has its own data file and index, so photo 5 and multimedia
// record 5 never collide.
void WriteMultimediaRecord(int32_t idxno, int32_t recno, const struct photos *media) {
    uint8_t b[kPhotoSize];
    EncodePhoto(media, b);
    WriteRecord(WF_OBJE, WF_OBJEX, idxno, recno, b, sizeof b);
}

// The caller's struct is overwritten in both cases. A missing record and a failed read look the
// same: all fields zero, `indvno` included.
void readindv(int32_t idxno, individual *indvrec) {
    uint8_t b[kIndividualSize];
    if (LookupRecord(WF_INDV, WF_INDVX, idxno, b, sizeof b))
        DecodeIndividual(b, indvrec);
    else
        *indvrec = individual{};
}

void readfam(int32_t idxno, family *famrec) {
    uint8_t b[kFamilySize];
    if (LookupRecord(WF_FAM, WF_FAMX, idxno, b, sizeof b))
        DecodeFamily(b, famrec);
    else
        *famrec = family{};
}

void readsource(int32_t idxno, sourcetype *source) {
    uint8_t b[kSourceSize];
    if (LookupRecord(WF_SRC, WF_SRCX, idxno, b, sizeof b))
        DecodeSource(b, source);
    else
        *source = sourcetype{};
}

// Bypasses the index, so a walk over positions meets the sources in file order. On false `source`
// keeps its old content, unlike with `readsource`.
bool readsourcedat(int32_t recno, sourcetype *source) {
    uint8_t b[kSourceSize];
    if (recno < 1 || !ReadDataRecord(WF_SRC, recno, b, sizeof b)) return false;
    DecodeSource(b, source);
    return true;
}

void WriteRepositoryRecord(int32_t idxno, int32_t recno, const repository *r) {
    uint8_t b[kRepositorySize];
    EncodeRepository(r, b);
    WriteRecord(WF_REPO, WF_REPOX, idxno, recno, b, sizeof b);
}

void readrepository(int32_t idxno, repository *r) {
    uint8_t b[kRepositorySize];
    if (LookupRecord(WF_REPO, WF_REPOX, idxno, b, sizeof b))
        DecodeRepository(b, r);
    else
        *r = repository{};
}

bool readrepositorydat(int32_t recno, repository *r) {
    uint8_t b[kRepositorySize];
    if (recno < 1 || !ReadDataRecord(WF_REPO, recno, b, sizeof b)) return false;
    DecodeRepository(b, r);
    return true;
}

// Looks at the index slot alone and reads no source data.
bool fSourceStored(int32_t idxno) {
    return ReadIndexSlot(WF_SRCX, idxno) != 0;
}

void readphoto(int32_t idxno, struct photos *photo) {
    uint8_t b[kPhotoSize];
    if (LookupRecord(WF_PHOTO, WF_PHOTOX, idxno, b, sizeof b))
        DecodePhoto(b, photo);
    else
        *photo = {};
}

void readmultimedia(int32_t idxno, struct photos *media) {
    uint8_t b[kPhotoSize];
    if (LookupRecord(WF_OBJE, WF_OBJEX, idxno, b, sizeof b))
        DecodePhoto(b, media);
    else
        *media = {};
}

// Takes a position, not an individual's number; with 3 in slot 12, position 3 gives individual 12.
void readindvdat(int32_t recno, individual *indvrec) {
    uint8_t b[kIndividualSize];
    if (ReadDataRecord(WF_INDV, recno, b, sizeof b))
        DecodeIndividual(b, indvrec);
    else
        *indvrec = individual{};
}

void readfamdat(int32_t recno, family *famrec) {
    uint8_t b[kFamilySize];
    if (ReadDataRecord(WF_FAM, recno, b, sizeof b))
        DecodeFamily(b, famrec);
    else
        *famrec = family{};
}

// Takes the first four bytes of the packed record and skips decoding the rest, so it depends on
// the codec keeping that field at offset 0. A failed read gives 0.
int32_t readindvrec(int32_t recno) {
    uint8_t b[kIndividualSize];
    return ReadDataRecord(WF_INDV, recno, b, sizeof b) ? Get32(b) : 0;
}

int32_t readfamrec(int32_t recno) {
    uint8_t b[kFamilySize];
    return ReadDataRecord(WF_FAM, recno, b, sizeof b) ? Get32(b) : 0;
}

// In place: the record the index gives for the record's own number, so that every
// lookup and accessor sees the new content and the index stays as it is.
void ReplaceIndividualRecord(const individual *indvrec) {
    // The struct's own number picks the record to overwrite, so it must still be the one it was
    // read with.
    int32_t recno = ReadIndexSlot(WF_INDVX, indvrec->indvno);
    if (recno <= 0) return;
    uint8_t b[kIndividualSize];
    EncodeIndividual(indvrec, b);
    WriteDataRecord(WF_INDV, recno, b, sizeof b);
    // Comes after the write: the accessors keep the record they read last and would go on
    // answering with its old fields.
    ForgetCachedIndividual(indvrec->indvno);
}

void ReplacePhotoRecord(const struct photos *photo) {
    int32_t recno = ReadIndexSlot(WF_PHOTOX, photo->photono);
    if (recno <= 0) return;
    uint8_t b[kPhotoSize];
    EncodePhoto(photo, b);
    WriteDataRecord(WF_PHOTO, recno, b, sizeof b);
    ForgetCachedPhoto(photo->photono);
}

// Rewrites only the kSlots children and photos held in the struct; list entries past them are
// changed through ReplaceListEntry.
void ReplaceFamilyRecord(const family *famrec) {
    int32_t recno = ReadIndexSlot(WF_FAMX, famrec->famno);
    if (recno <= 0) return;
    uint8_t b[kFamilySize];
    EncodeFamily(famrec, b);
    WriteDataRecord(WF_FAM, recno, b, sizeof b);
    ForgetCachedFamily(famrec->famno);
}
