// Photos and multimedia records: the object of an individual (OBJE) stored
// as a photo when its topic ends, the FILE and TITL of a multimedia record, and
// the photos that point at a record taking its file once the whole file is read.
#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

// The one place a photo is stored: when its object topic ends, under its own number.
void StoreOpenPhoto() {
    if (rd.cCurrentTopic == 'O') WritePhotoRecord(rd.photo.photono, rd.photo.photono, &rd.photo);
}

void OpenPhoto() {
    OpenTopic('O');
    CountPhotoRecord();
    rd.photo = {};
    rd.photo.photono = lPhotoCount;
    // OBJE @M1@: the file and title come from that multimedia record once
    // the whole file is read (ResolvePhotoObjects).
    if (PointerValue()) rd.photo.objeno = LineRecordNumber(kKindMultimedia, rd.strTextline);
    rd.iFileLevel = -1;
}

bool PhotoDetailLine() {
    if (rd.cCurrentTopic != 'O') return false;
    const bool underTopic = rd.iLevel == rd.iTopicLevel + 1;
    if (underTopic && rd.iTagType != TAG_FILE) rd.iFileLevel = -1;
    if (rd.iTagType == TAG_FILE && underTopic) {
        TakePhotoFile(rd.photo);
        rd.iFileLevel = rd.iLevel;
        return true;
    }
    if (rd.iTagType != TAG_TITL) return rd.iLevel > rd.iTopicLevel;
    // Directly under the object, or under its FILE (GEDCOM 5.5.1 and 7).
    if (underTopic)
        TextCopy(rd.photo.title, Value());
    else if (rd.iFileLevel > 0 && rd.iLevel == rd.iFileLevel + 1 && !rd.photo.title[0])
        TextCopy(rd.photo.title, Value());
    return true;
}

// The FILE of an object: the value as written (for finding the picture), and
// its bare name in lower case, the name the photo page shows. The directories
// go before the cut to the field. StripPath works within a field of that size
// and a FILE value can be longer, so the path is cut here.
void TakePhotoFile(struct photos &photo) {
    TextCopy(photo.path, Value());
    const char *name = Value();
    for (const char *p = name; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    TextCopy(photo.filename, name);
    MakeLowercase(photo.filename);
}

// A line of a multimedia record (0 @M1@ OBJE): its first FILE, and the first
// TITL, given at level 1 (GEDCOM 5.5) or under a FILE (5.5.1 and 7).
void MultimediaRecordLine() {
    struct photos &m = rd.media;
    if (rd.iLevel == 1) rd.iFileLevel = rd.iTagType == TAG_FILE ? 1 : -1;
    if (rd.iTagType == TAG_FILE && rd.iLevel == 1 && !m.path[0]) TakePhotoFile(m);
    bool underFile = rd.iLevel == 2 && rd.iFileLevel == 1;
    if (rd.iTagType == TAG_TITL && (rd.iLevel == 1 || underFile) && !m.title[0])
        TextCopy(m.title, Value());
    if (rd.iTagType == TAG_RESN && rd.iLevel == 1 && fRestrictingResn(Value())) m.fresn = 'Y';
}

// A photo that points at a multimedia record takes the record's file, and its
// title unless the pointer gave one of its own. A photo whose record is missing
// keeps no file name, so it is shown nowhere.
void ResolvePhotoObjects() {
    if (lMultimediaCount == 0) return;
    for (int32_t p = 1; p <= lPhotoCount; ++p) {
        struct photos photo, media;
        readphoto(p, &photo);
        if (photo.photono != p || photo.objeno == 0) continue;
        readmultimedia(photo.objeno, &media);
        if (media.photono != photo.objeno) continue;
        if (!photo.filename[0]) {
            TextCopy(photo.filename, media.filename);
            TextCopy(photo.path, media.path);
        }
        if (!photo.title[0]) TextCopy(photo.title, media.title);
        if (media.fresn == 'Y') photo.fresn = 'Y';
        WritePhotoRecord(p, p, &photo);
    }
}

} // namespace reader
