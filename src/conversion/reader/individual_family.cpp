// The lines of an individual or family record: the fields of the record
// (name, sex, birth, death, marriage, spouses, children), its sources, notes
// and photos, read into the record being built until its next level-0 line.
#include <cstring>

#include "conversion/reader/reader_internal.h"
#include "conversion/store/record_numbers.h"

namespace reader {

namespace {

// A RESN confidential or privacy directly under the birth, death or marriage
// being read: that event is kept off every output, so what was read of it
// goes, and what follows of it is not taken (fEventRestricted).
bool RestrictsEvent(char event) {
    return rd.cEvent == event && rd.iLevel == 2 && fRestrictingResn(Value());
}

// A RESN directly under the open object: the picture is shown nowhere.
bool RestrictsObject() {
    return rd.cCurrentTopic == 'O' && rd.iLevel == rd.iTopicLevel + 1 && fRestrictingResn(Value());
}

// Puts n into the first free (0) slot of the record's list, or once they are
// all taken into the list's lines past them.
void AddToList(int32_t *list, int32_t n, ListField field, int32_t owner) {
    for (int k = 0; k < kSlots; ++k) {
        if (list[k] == 0) {
            list[k] = n;
            return;
        }
    }
    if (n != 0) WriteListEntry(field, owner, ++rd.lListLines[field], n);
}

} // namespace

// The source number of a SOUR line: a pointer opens the topic 'S', text is
// looked up (or stored) by addsource.
int32_t SourceOfLine() {
    if (ValidateReferenceNumber(rd.strTextline)) {
        OpenTopic('S');
        return LineRecordNumber(kKindSource, rd.strTextline);
    }
    return addsource(Value());
}

// Only the first NAME line of a record counts. A name too long for its field
// (letters outside Windows ANSI take a character reference of up to 8 bytes each)
// keeps "/surname/" whole, so the person is still filed under the surname: what
// follows the surname is cut first, then the end of the given names; only a
// surname part too long by itself is cut, and keeps its closing slash.
void TakeName(const char *value) {
    individual &indv = rd.indv;
    if (indv.name[0] != '\0') return;
    const char *first = strchr(value, '/');
    const char *second = first ? strchr(first + 1, '/') : nullptr;
    constexpr size_t room = sizeof indv.name - 1;
    rd.fNameCut = rd.fNameTail;
    if (!second) {
        rd.fNameCut = rd.fNameCut || strlen(value) > 95;
        TextCopy(indv.name, 96, value);
        TextAppend(indv.name, " / /");
        return;
    }
    size_t given = (size_t)(first - value), surname = (size_t)(second - first) + 1;
    rd.fNameCut = rd.fNameCut || strlen(value) > room;
    if (given + surname <= room) {
        TextCopy(indv.name, value);
    } else if (surname < room) {
        // The given names keep what is left, and a blank before the slash.
        TextCopyN(indv.name, room - surname, value, given);
        if (indv.name[0] && !IsBlank(indv.name[strlen(indv.name) - 1])) TextAppend(indv.name, " ");
        TextCopyN(indv.name + strlen(indv.name), surname + 1, first, surname);
    } else {
        TextCopy(indv.name, "/");
        TextCopyN(indv.name + 1, room - 1, first + 1, surname - 2);
        TextAppend(indv.name, "/");
    }
}

void IndividualLine() {
    individual &indv = rd.indv;
    const bool underTopic = rd.iLevel == rd.iTopicLevel + 1;
    if (rd.cCurrentTopic == 'O' && underTopic && rd.iTagType != TAG_FILE) rd.iFileLevel = -1;
    if (rd.cEvent == 'N' && rd.iLevel == 2 && NamePieceLine()) return;
    switch (rd.iTagType) {
    case TAG_NAME:
        if (indv.name[0] == '\0') {
            TextCopy(rd.strLongName, Value());
            rd.fNameTail = false;
            rd.lNameLine = rd.lLineNumber;
            rd.cContinued = 'N';
            rd.fNameOpen = true;
            for (auto &piece : rd.aNamePieces) piece[0] = '\0';
        }
        TakeName(Value());
        break;
    case TAG_SEX:
        indv.sex = strlen(rd.strTextline) >= 7 ? rd.strTextline[7] : '\0';
        break;
    case TAG_BIRT:
        OpenTopic('B');
        if (rd.iLevel == 1) indv.fborn = 'Y';
        break;
    case TAG_DEAT:
        OpenTopic('D');
        // A death line alone, without date or place ("1 DEAT Y"), tells that the
        // person died, and the pages say so.
        if (rd.iLevel == 1) indv.fdeathline = indv.fdied = 'Y';
        break;
    case TAG_RESN:
        if (rd.iLevel == 1 && fRestrictingResn(Value())) indv.fresn = 'Y';
        if (RestrictsObject()) rd.photo.fresn = 'Y';
        if (RestrictsEvent('B') || RestrictsEvent('D')) {
            rd.fEventRestricted = true;
            bool birth = rd.cEvent == 'B';
            (birth ? indv.birthdate : indv.deathdate)[0] = '\0';
            (birth ? indv.birthplace : indv.deathplace)[0] = '\0';
            (birth ? indv.bsourceno : indv.dsourceno) = 0;
            (birth ? indv.fborn : indv.fdied) = '\0'; // a death still counts as one
            if (birth) indv.birthyear = 0;
        }
        break;
    case TAG_DATE:
        if (rd.fEventRestricted) break;
        // The year is taken from the whole value, before the date is cut to its field.
        if (rd.cCurrentTopic == 'B' && underTopic) indv.birthyear = DateYear(Value());
        if (rd.cCurrentTopic == 'B' && underTopic) TextCopy(indv.birthdate, Value());
        if (rd.cCurrentTopic == 'D' && underTopic) TextCopy(indv.deathdate, Value());
        break;
    case TAG_PLAC:
        if (rd.fEventRestricted) break;
        if (rd.cCurrentTopic == 'B' && underTopic) TextCopy(indv.birthplace, Value());
        if (rd.cCurrentTopic == 'D' && underTopic) TextCopy(indv.deathplace, Value());
        break;
    case TAG_SOUR:
        if (rd.fEventRestricted) break;
        if (rd.cCurrentTopic == 'B') {
            indv.bsourceno = SourceOfLine();
        } else if (rd.cCurrentTopic == 'D') {
            indv.dsourceno = SourceOfLine();
        } else if (rd.iLevel == 1) {
            indv.nsourceno = SourceOfLine();
        }
        break;
    case TAG_FAMS:
        AddToList(indv.fams, LineRecordNumber(kKindFamily, rd.strTextline), kListFams,
                  rd.lCurrentIndividual);
        break;
    case TAG_FAMC:
        AddToList(indv.famc, LineRecordNumber(kKindFamily, rd.strTextline), kListFamc,
                  rd.lCurrentIndividual);
        break;
    case TAG_NOTE:
        if (notes == 'Y') NoteOfRecord(&indv.noteno, rd.lCurrentIndividual, 'I');
        break;
    case TAG_CONC:
    case TAG_CONT:
        if (NoteContinues()) WriteNoteLine('I', Value(), rd.iTagType, false);
        break;
    case TAG_OBJE:
        OpenPhoto();
        rd.photo.indvno = rd.lCurrentIndividual;
        AddToList(indv.photo, lPhotoCount, kListPhotos, rd.lCurrentIndividual);
        break;
    case TAG_FILE:
    case TAG_TITL:
        PhotoDetailLine();
        break;
    default:
        break; // CHAN and every other tag
    }
}

void FamilyLine() {
    family &fam = rd.fam;
    if (rd.cCurrentTopic == 'O' && rd.iLevel == rd.iTopicLevel + 1 && rd.iTagType != TAG_FILE)
        rd.iFileLevel = -1;
    switch (rd.iTagType) {
    case TAG_HUSB:
        if (rd.iLevel == 1) fam.husb = LineRecordNumber(kKindIndividual, rd.strTextline);
        break;
    case TAG_WIFE:
        if (rd.iLevel == 1) fam.wife = LineRecordNumber(kKindIndividual, rd.strTextline);
        break;
    case TAG_CHIL:
        AddToList(fam.child, LineRecordNumber(kKindIndividual, rd.strTextline), kListChildren,
                  rd.lCurrentFamily);
        break;
    case TAG_MARR:
        OpenTopic('M');
        if (rd.iLevel == 1) fam.fmarried = 'Y';
        break;
    case TAG_RESN:
        // The family's own RESN keeps its marriage, notes and facts off the site.
        if (rd.iLevel == 1 && fRestrictingResn(Value())) fam.fresn = 'Y';
        if (RestrictsEvent('M')) {
            rd.fEventRestricted = true;
            fam.marrieddate[0] = fam.marriedplace[0] = '\0';
            fam.msourceno = 0;
            fam.fmarried = '\0';
            fam.marriedyear = 0;
        }
        break;
    case TAG_DATE:
        if (rd.fEventRestricted) break;
        if (rd.cCurrentTopic == 'M' && rd.iLevel == rd.iTopicLevel + 1) {
            TextCopy(fam.marrieddate, Value());
            fam.marriedyear = DateYear(Value());
        }
        break;
    case TAG_PLAC:
        if (rd.cCurrentTopic == 'M' && !rd.fEventRestricted) TextCopy(fam.marriedplace, Value());
        break;
    case TAG_SOUR:
        if (rd.cCurrentTopic == 'M' && !rd.fEventRestricted) fam.msourceno = SourceOfLine();
        break;
    case TAG_NOTE:
        if (notes == 'Y') NoteOfRecord(&fam.noteno, rd.lCurrentFamily, 'F');
        break;
    case TAG_OBJE: // a picture of the family, or of its marriage or a citation of it
        if (rd.cCurrentTopic == 'M' && rd.iLevel > rd.iTopicLevel) {
            rd.cResumeTopic = 'M'; // the marriage's date and place may still follow
            rd.iResumeLevel = rd.iTopicLevel;
        }
        OpenPhoto();
        rd.photo.famno = rd.lCurrentFamily;
        for (int32_t &slot : fam.photo)
            if (slot == 0) {
                slot = lPhotoCount;
                break;
            }
        break;
    case TAG_FILE:
    case TAG_TITL:
        PhotoDetailLine();
        break;
    case TAG_CONC:
    case TAG_CONT:
        if (NoteContinues()) WriteNoteLine('F', Value(), rd.iTagType, false);
        break;
    default:
        break;
    }
}

} // namespace reader
