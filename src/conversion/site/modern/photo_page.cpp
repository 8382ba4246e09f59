// The modern photo page: a heading naming and linking the picture's owner, the
// picture's thumbnail linking to the picture, with a text for those who cannot
// see it (its title, else the owner's name), loaded when scrolled to; a link to
// a file that is no picture; written from the page's content model
// (content/photos.cpp).
#include <string>

#include "conversion/site/modern/modern.h"

int16_t WriteModernPhotoPage(const PhotoContent &c) {
    ModernPage page;
    std::string owner = IsolatedText(ShownNameOr(c.ownerName));
    page.title = c.title.empty() ? std::string(sphotofor) + " " + owner : c.title;
    page.description = std::string(sphotofor) + " " + owner;
    page.structuredData = c.structuredData;
    FILE *fp = OpenModernPage(PageOf(kPagePhoto, c.photo), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s <a href=\"%s\">%s</a></h1>\n", HtmlUtf8(sphotofor).c_str(),
            ModernLink(page, c.ownerPage).c_str(), HtmlUtf8(owner).c_str());
    // A copied picture lies where the classic pages keep it: in "pho" with
    // `subdirs`, else at the top of the site.
    std::string folder = strUpToTop(page.ref) +
                         (subdirs == 'Y' ? aPageKinds[kPagePhoto].folder + std::string("/") : "");
    // A picture of the site by its name as an address; one on the web as it is.
    std::string src = c.fWeb ? HtmlUtf8(c.picture) : folder + UrlPathText(c.picture.c_str());
    std::string caption = c.title.empty() ? "" : HtmlUtf8(c.title);
    std::string alt = HtmlUtf8(c.title.empty() ? owner : c.title);
    fputs("<figure>\n", fp);
    if (c.in == kPhotoOnWeb) {
        // A picture on the web is shown from there; a web page there is linked.
        if (fWebImage(c.picture.c_str()))
            fprintf(fp, "<img src=\"%s\" alt=\"%s\" loading=\"lazy\">\n", src.c_str(), alt.c_str());
        else
            fprintf(fp, "<p><a href=\"%s\">%s</a></p>\n", src.c_str(), src.c_str());
    } else if (c.in == kPhotoWithThumbnail && c.fImage) {
        // The thumbnail, linking to the picture itself; a screen of more pixels
        // than points takes the picture, when the thumbnail was made smaller.
        std::string thumb = folder + UrlPathText(c.thumb.name.c_str());
        bool fLarger = c.thumb.width == kThumbnailSide || c.thumb.height == kThumbnailSide;
        std::string srcset = fLarger ? " srcset=\"" + thumb + " 1x, " + src + " 2x\"" : "";
        fprintf(fp,
                "<a href=\"%s\"><img src=\"%s\"%s width=\"%d\" height=\"%d\" alt=\"%s\" "
                "loading=\"lazy\"></a>\n",
                src.c_str(), thumb.c_str(), srcset.c_str(), c.thumb.width, c.thumb.height,
                alt.c_str());
    } else if (c.in == kPhotoAbsent) {
        fprintf(fp, "<p><i>%s</i></p>\n", HtmlUtf8(snophoto).c_str());
    } else {
        // A file that is no picture, or one no image library reads: a link.
        fprintf(fp, "<p><a href=\"%s\">%s</a></p>\n", src.c_str(),
                HtmlUtf8(c.title.empty() ? c.picture : c.title).c_str());
    }
    if (!caption.empty()) fprintf(fp, "<figcaption>%s</figcaption>\n", caption.c_str());
    fputs("</figure>\n", fp);
    return CloseModernPage(fp, page);
}
