// Copied pictures follow the pages: a picture Kinloom copies into the site is
// noted before it is written (NoteSiteFileComing, photo_files.cpp), and each
// picture a page of the run shows, with its thumbnail, is claimed as a file of
// this run's site. At the end of a run that built its site, a copy that no page
// of this run shows is deleted with the other files of the last record that the
// run did not write (site_record.cpp), so that the portrait of a person now kept
// private does not stay in the folder the user uploads. A file of the user's
// own at a picture's name is never replaced or deleted.
#include "conversion/site/site.h"

// "pho" with the page folders, html itself without: where the photo pages lie.
void NoteShownPicture(const char *name) {
    ClaimSiteFile(pathname(aPageKinds[kPagePhoto].folder, name));
}
