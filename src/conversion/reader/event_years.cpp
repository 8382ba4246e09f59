// The years of a record's own events, whatever `facts` says, for the privacy
// stage: each dated event of an individual (a birth, a christening, a census,
// any fact) or of a family (the marriage, a divorce, ...) gives a latest year
// in which the person, or either spouse, can have been born; a burial or a
// cremation, dated or not, tells that the person died, as a death line does.
#include <cstring>

#include "conversion/reader/reader_internal.h"

namespace reader {

namespace {

// The youngest age at which the event of the level-1 line happens, or
// kNoEvent for a line that is no event (NAME, SOUR, CHAN, a note, ...).
int16_t YoungestAge(bool fFamily) {
    if (fFamily)
        return rd.iTagType == TAG_MARR || FindFactKind(rd.strTag, true) ? kYoungestMarriageAge
                                                                        : kNoEvent;
    return rd.iTagType == TAG_BIRT || rd.iTagType == TAG_DEAT || FindFactKind(rd.strTag, false)
               ? 0
               : kNoEvent;
}

bool fBurialTag() {
    return strcmp(rd.strTag, "BURI") == 0 || strcmp(rd.strTag, "CREM") == 0;
}

} // namespace

void EventYearLine(bool fFamily) {
    if (rd.iLevel == 1) {
        rd.iEventAge = YoungestAge(fFamily);
        if (!fFamily && fBurialTag()) rd.indv.fdeathline = 'Y';
        return;
    }
    if (rd.iLevel != 2 || rd.iTagType != TAG_DATE || rd.iEventAge == kNoEvent) return;
    const char *date = Value();
    int16_t year = DateYear(date);
    if (year <= 0) return;
    if (!fFamily) rd.indv.fdated = 'Y';
    // AFT 1900 (or FROM 1900 without TO) may be of any year since.
    if (fOpenEndedDate(date)) return;
    int16_t &bornby = fFamily ? rd.fam.bornby : rd.indv.bornby;
    int16_t bound = (int16_t)(year - rd.iEventAge);
    if (bound > 0 && (bornby == 0 || bound < bornby)) bornby = bound;
}

} // namespace reader
