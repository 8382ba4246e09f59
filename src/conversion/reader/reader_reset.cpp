// The reader's one reset: the source numbering and the count of broken links the
// last validation found go back to their start. ResetKinloomState calls it.
#include "conversion/reader/reader_internal.h"

void ResetReader() {
    ResetSourceNumbering();
    ResetBrokenLinkCount();
    reader::ClosePlaceMaps();
}
