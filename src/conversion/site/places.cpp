// The place pages (PLACES): GatherPlaces numbers the places of the events shown
// before any page links them, BuildPlacePages writes a page for each and the
// places index. Both come in the next steps; the rows of the tables are here so
// that the option, its page kinds and its stages have their places.
#include "conversion/site/site_internal.h"

int16_t GatherPlaces() {
    return RC_OK;
}

int16_t BuildPlacePages() {
    return RC_OK;
}
