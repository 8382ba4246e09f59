// The page builders' one reset: every table they keep from page to page goes back
// to its start, so that a run in the same process (the dialog, the tests) finds
// nothing of the one before. ResetKinloomState calls it.
#include "conversion/site/frames.h"
#include "conversion/site/place_files.h"
#include "conversion/site/site_internal.h"

void ResetSite() {
    StopSiteWriters();
    AbandonOpenPages();
    ClearFootnotes();
    ResetPedigreeCharts();
    ResetPedigreeListCache();
    ForgetFragments();
    ForgetPictureListing();
    ForgetMadeFolders();
    ForgetPageChanges();
    ResetPlaceLookup();
    ChooseFrame();
}
