// The classic photo page: the picture centred under a line that names and links
// its owner, and its title, written from the page's content model
// (content/photos.cpp).
#include <string>

#include "conversion/site/content/content.h"

// The picture as the page shows it. A picture on the web is shown from there
// when its address names a picture, and linked when it names a web page; one
// that is not in the site (not found, or not copied) is named as not available,
// so the page shows no dead picture.
static std::string PictureMarkup(const PhotoContent &c) {
    if (c.in == kPhotoOnWeb) {
        std::string url = HtmlText(c.picture.c_str());
        if (fWebImage(c.picture.c_str())) return "<img src=\"" + url + "\">";
        return "<A HREF=\"" + url + "\">" + url + "</A>";
    }
    if (c.in == kPhotoAbsent) return "<I>" + HtmlText(snophoto) + "</I>";
    return "<img src=\"" + UrlPathText(c.picture.c_str()) + "\">";
}

int16_t WriteClassicPhotoPage(const PhotoContent &c) {
    std::string title = HtmlText(c.title.c_str());
    const PageRef self = PageOf(kPagePhoto, c.photo);
    FILE *fp = OpenPage(kPagePhoto, c.photo, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    // The owner's page is only linked here; when it is the individual page, the
    // names index writes it.
    std::string strNameLink = "<A HREF=\"" + HtmlText(strHref(self, c.ownerPage).c_str()) + "\">" +
                              HtmlText(c.ownerName.c_str()) + "</A>";
    fprintf(fp, "<CENTER><B>%s %s</B></CENTER>\n", sphotofor, strNameLink.c_str());
    fputs("<HR NOSHADE SIZE=3>\n", fp);
    fprintf(fp, "<CENTER>%s<br>", PictureMarkup(c).c_str());
    fprintf(fp, "<B>%s</B></CENTER>\n", title.c_str());
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
