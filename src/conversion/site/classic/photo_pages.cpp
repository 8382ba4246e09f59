// Photo pages: one page per photo record, the picture centred under a line that
// names and links its owner, the picture beside it (CopyPhotoFiles copied it
// there before any page was written). The run calls
// BuildPhotoPages when `photos` is 'Y'; the family group pages link each
// person's photos to these pages.
#include "conversion/site/site.h"

// The picture as the page shows it. A picture on the web is shown from there
// when its address names a picture, and linked when it names a web page; one
// that is not in the site (not found, or not copied) is named as not
// available, so the page shows no dead picture. On modern pages a picture of
// the site is shown as its thumbnail, linking to the picture itself; one
// without a thumbnail (a file no image library reads) is linked by its title.
static std::string PictureMarkup(int32_t p, PhotoInSite in, const PhotoThumbnail *thumb) {
    if (in == kPhotoOnWeb) {
        std::string url = HtmlText(photopath(p));
        if (fWebImage(photopath(p))) return "<img src=\"" + url + "\">";
        return "<A HREF=\"" + url + "\">" + url + "</A>";
    }
    if (in == kPhotoAbsent) return "<I>" + HtmlText(snophoto) + "</I>";
    std::string src = UrlPathText(photofilename(p));
    if (modern != 'Y') return "<img src=\"" + src + "\">";
    std::string title = HtmlText(phototitle(p));
    if (title.empty()) title = HtmlText(photofilename(p));
    if (in == kPhotoCopied || !thumb) return "<a href=\"" + src + "\">" + title + "</a>";
    return "<a href=\"" + src + "\"><img src=\"" + UrlPathText(thumb->name.c_str()) +
           "\" width=\"" + std::to_string(thumb->width) + "\" height=\"" +
           std::to_string(thumb->height) + "\" alt=\"" + title + "\"></a>";
}

// Writes the page of photo p; 0, or 6 when it cannot be created or written.
static int16_t WritePhotoPage(int32_t p, PhotoInSite in, const PhotoThumbnail *thumb) {
    std::string title = HtmlText(phototitle(p));
    FILE *fp = OpenPage(kPagePhoto, p, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    // The owner's page is only linked here; when it is the individual page, the
    // names index writes it.
    int32_t o = photoindvno(p);
    std::string strNameLink = "<A HREF=\"" + HtmlText(strLandingLink(o, kPagePhoto)) + "\">" +
                              HtmlText(format_name(ShownNameOf(o))) + "</A>";
    fprintf(fp, "<CENTER><B>%s %s</B></CENTER>\n", sphotofor, strNameLink.c_str());
    fputs("<HR NOSHADE SIZE=3>\n", fp);
    fprintf(fp, "<CENTER>%s<br>", PictureMarkup(p, in, thumb).c_str());
    fprintf(fp, "<B>%s</B></CENTER>\n", title.c_str());
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, 'Y', "../");
}

int16_t BuildPhotoPages() {
    Log(">BuildPhotoPages");
    for (int32_t p = 1; p <= lPhotoCount; ++p) {
        // A photo whose object was still open when the file ended was never
        // stored (nor was its owner), and one without a file, or whose picture was
        // refused, has no picture: none gets a page that would show nothing.
        if (!fPhotoShown(p)) continue; // nor of the living
        // The page shows the picture only as it stands in the site, with its
        // thumbnail on modern pages.
        PhotoThumbnail thumb;
        PhotoThumbnail *pThumb = modern == 'Y' ? &thumb : nullptr;
        PhotoInSite in = PhotoPicture(p, pThumb);
        if (in == kPhotoCopied || in == kPhotoWithThumbnail) NoteShownPicture(photofilename(p));
        int16_t rc = WritePhotoPage(p, in, pThumb);
        if (rc != RC_OK) return rc;
        if (p % 100 == 0) ReportProgress("Photo pages", p, lPhotoCount);
    }
    Log("<BuildPhotoPages");
    return RC_OK;
}
