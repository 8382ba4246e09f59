// The <nav> of every modern page: the entries of the site's navigation table
// (navigation.cpp) that the modern frame shows, in their order. The site's own
// pages link relatively from the page, the current one marked; the user's home
// page and e-mail address are written as they are.
#include <string>

#include "conversion/site/modern/modern.h"

void WriteNav(FILE *fp, const ModernPage &page) {
    fputs("<nav>\n<ul>\n", fp);
    for (size_t k = 0; k < nNavEntries; ++k) {
        const NavEntry &e = aNavEntries[k];
        if (!fNavShown(e)) continue;
        bool fCurrent = e.page && e.page() == page.ref;
        std::string href = e.page ? strHref(page.ref, e.page()) : e.address();
        fprintf(fp, "<li><a href=\"%s\"%s>%s</a></li>\n", HtmlUtf8(href).c_str(),
                fCurrent ? " aria-current=\"page\"" : "", HtmlUtf8(ModernLabel(e.label)).c_str());
    }
    fputs("</ul>\n</nav>\n", fp);
}
