// The table of the site's frames and the run's choice between them.
#include "conversion/site/frames.h"

#include "conversion/site/modern/modern.h"
#include "conversion/site/site_internal.h"

namespace {

// The table holds this function rather than its result, so PageOf runs when the entry is asked
// for.
PageRef ClassicEntry() {
    return PageOf(kPageSurnames);
}

// Never null: until ChooseFrame runs, Frame() answers the classic row.
const SiteFrame *pFrame = &aFrames[kClassicFrame];

} // namespace

// clang-format off
const SiteFrame aFrames[2] = {
    {"classic", false, 5, false, ClassicEntry, WriteClassicFamilyPage, WriteClassicIndividualPage, WriteClassicNotePage, WriteClassicPhotoPage, WriteClassicDescendantPage, WriteClassicPedigreeChart, WriteClassicIndexes, WriteClassicSourcePage, WriteClassicSourcesIndex, WriteClassicRepositoryPage, WriteClassicSearchPage},
    {"modern",  true,  6, true,  HomePage,     WriteModernFamilyPage,  WriteModernIndividualPage,  WriteModernNotePage,  WriteModernPhotoPage,  WriteModernDescendantPage,  WriteModernPedigreeChart,  WriteModernIndexes,  WriteModernSourcePage,  WriteModernSourcesIndex,  WriteModernRepositoryPage,  WriteModernSearchPage},
};
// clang-format on

void ChooseFrame() {
    // Anything but 'Y' gives the classic frame; the FrameId values index aFrames, so its rows must
    // keep that order.
    pFrame = &aFrames[modern == 'Y' ? kModernFrame : kClassicFrame];
}

// A reference kept across a later ChooseFrame still names the old row.
const SiteFrame &Frame() {
    return *pFrame;
}
