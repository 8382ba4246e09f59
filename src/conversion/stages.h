// The stages of a run, one row each in the order the run calls them: its trace
// in kinloom.log (nullptr: none), its function, the option that must be 'Y' for
// it to run (nullptr: always), the text that must not be empty (nullptr: always),
// the group it is traced with (its neighbours of the same group; nullptr: alone),
// and whether its end line is written whatever it returns. The row declares the
// function; run.cpp's table of steps is made from these rows. A new stage is one
// row here and its function in a file of its own.
//
// What each needs from those before it: RefuseTreeWithoutPeople ends a run of a
// file that holds nobody before "html" is touched, as for a file that cannot be
// read. CopyBackgroundPicture puts BGPIC into "html" and each page folder where
// it is missing. ValidateGedcom follows every family link (result 5, or with
// DROPLINKS the links are taken out). MarkLivingPeople (site/living.cpp) judges
// who is living and stores them as the privacy view shows them. CopyPhotoFiles
// (site/outputs/photo_files.cpp) copies the photos' pictures before any page; a
// refused picture, or one not copied, is linked by no page. PrepareModernSite
// (site/modern/site_files.cpp) writes kinloom.css and names the home page.
// GatherPlaces (site/places.cpp) numbers the places of the events shown before
// any page links them; BuildPlacePages writes their pages and the places index.
// BuildSourcePages (site/content/source_pages.cpp) writes a page for each
// source record shown, with the people and families that cite it, the sources
// index and a page for each repository. The pedigree charts come before the descendant charts; the
// name sort (site/name_sort.cpp) sorts the individual records on disk by name, and the surnames
// page, the names pages (which write the individual pages), gendex.txt and the search index
// (site/search_page.cpp) follow its order. The sitemap (site/outputs/sitemap.cpp) comes last, so
// that it lists every page.
#pragma once

#include <cstdint>

// clang-format off
#define KINLOOM_STAGES(STAGE) \
    STAGE("ReadGedcom", ReadGedcom, nullptr, nullptr, nullptr, false) \
    STAGE(nullptr, RefuseTreeWithoutPeople, nullptr, nullptr, nullptr, false) \
    STAGE(nullptr, CopyBackgroundPicture, nullptr, nullptr, nullptr, false) \
    STAGE("IsValidGedcom", ValidateGedcom, nullptr, nullptr, nullptr, true) \
    STAGE("MarkLivingPeople", MarkLivingPeople, &privacy, nullptr, nullptr, false) \
    STAGE("CopyPhotoFiles", CopyPhotoFiles, &photos, nullptr, nullptr, false) \
    STAGE("PrepareModernSite", PrepareModernSite, &modern, nullptr, nullptr, false) \
    STAGE("GatherPlaces", GatherPlaces, &places, nullptr, nullptr, false) \
    STAGE("BuildFamilyGroupRecords", BuildFamilyGroupRecords, nullptr, nullptr, nullptr, false) \
    STAGE("BuildIndividualNotes", BuildIndividualNotes, &notes, nullptr, nullptr, false) \
    STAGE("BuildFamilyNotes", BuildFamilyNotes, &notes, nullptr, nullptr, false) \
    STAGE("BuildPhotoPages", BuildPhotoPages, &photos, nullptr, nullptr, false) \
    STAGE("BuildPedigreeCharts", BuildPedigreeCharts, nullptr, nullptr, nullptr, false) \
    STAGE("BuildDescendantCharts", BuildDescendantCharts, &descendants, nullptr, nullptr, false) \
    STAGE("QsortIndividuals", SortIndividualsByName, nullptr, nullptr, "BuildSurnamesPages", false) \
    STAGE(nullptr, BuildSurnamesPage, nullptr, nullptr, "BuildSurnamesPages", false) \
    STAGE("BuildGendexFile", BuildGendexFile, nullptr, nullptr, nullptr, false) \
    STAGE("BuildSearchPage", BuildSearchPage, &searchpage, nullptr, nullptr, false) \
    STAGE("BuildPlacePages", BuildPlacePages, &places, nullptr, nullptr, false) \
    STAGE("BuildSourcePages", BuildSourcePages, &sourcepages, nullptr, nullptr, false) \
    STAGE("BuildSitemap", BuildSitemap, nullptr, siteurl, nullptr, false) \
    /* the end of the rows: a new stage goes above the last row, the sitemap */
// clang-format on

#define KINLOOM_DECLARE_STAGE(name, stage, option, needs, group, endsWhatever) int16_t stage();
KINLOOM_STAGES(KINLOOM_DECLARE_STAGE)
#undef KINLOOM_DECLARE_STAGE
