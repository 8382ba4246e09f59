// The content of the photo pages: one page per photo record, its picture (or a
// file that is no picture) under a line that names and links its owner, and the
// picture copied beside it. The run calls BuildPhotoPages when `photos` is 'Y';
// the family group pages link each person's photos to these pages.
#include <cctype>
#include <cstring>
#include <string>

#include "conversion/site/frames.h"
#include "conversion/site/shown.h"

namespace {

// Pictures a browser shows, by the extension of their file; anything else (a
// PDF, a text, a sound, a film) is linked, not shown.
bool IsPicture(const std::string &name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext;
    for (size_t k = dot + 1; k < name.size() && name[k] != '?' && name[k] != '#'; ++k)
        ext += (char)tolower((unsigned char)name[k]);
    for (const char *e : {"jpg", "jpeg", "jpe", "png", "gif", "webp", "svg", "bmp", "avif"})
        if (ext == e) return true;
    return false;
}

} // namespace

PhotoContent PhotoPageContent(int32_t p) {
    PhotoContent c;
    c.photo = p;
    c.title = phototitle(p);
    // The picture of a family or a source names and links its page.
    if (int32_t f = photofamno(p)) {
        c.ownerName = strFamilyPageTitle(famhusb(f), famwife(f));
        c.ownerPage = PageOf(kPageFamily, f);
    } else if (int32_t s = photosourceno(p)) {
        c.ownerName = strSourceTitle(s);
        c.ownerPage = PageOf(kPageSource, s);
    } else {
        c.owner = photoindvno(p);
        c.ownerName = format_name(ShownNameOf(c.owner));
        c.ownerPage = LandingPage(c.owner);
        c.structuredData = IndividualStructuredData(c.owner);
    }
    c.fWeb = fWebPicture(photopath(p));
    c.picture = c.fWeb ? photopath(p) : photofilename(p);
    c.fImage = IsPicture(c.picture);
    return c;
}

int16_t BuildPhotoPages() {
    for (int32_t p = 1; p <= lPhotoCount; ++p) {
        // A photo whose object was still open when the file ended was never
        // stored (nor was its owner), and one without a file has no picture:
        // neither gets a page that would show nothing.
        if (!fPhotoShown(p)) continue; // nor of the living
        PhotoContent c = PhotoPageContent(p);
        int16_t rc;
        // CopyPhotoFiles copied the picture before any page was written; the page
        // shows it only as it stands in the site, with its thumbnail on modern pages.
        c.in = PhotoPicture(p, Frame().fModern ? &c.thumb : nullptr);
        if (c.in == kPhotoCopied || c.in == kPhotoWithThumbnail) NoteShownPicture(photofilename(p));
        // A thumbnail is a copy of the picture like the copy itself: it goes with
        // the page (a person judged living on a later run).
        if (c.in == kPhotoWithThumbnail) NoteShownPicture(c.thumb.name.c_str());
        rc = Frame().photo(c);
        if (rc != RC_OK) return rc;
        if (p % 100 == 0) ReportProgress("Photo pages", p, lPhotoCount);
    }
    return RC_OK;
}
