// The modern pedigree chart: a heading, and the same tree on its side in a box
// that scrolls on its own, its texts in UTF-8, written from the chart's model
// (content/pedigree.cpp).
#include <string>

#include "conversion/site/modern/modern.h"

int16_t WriteModernPedigreeChart(const PedigreeChartContent &c) {
    ModernPage page;
    page.title = std::string(spedigreefor) + " " + ShownNameOr(c.name);
    page.description = page.title;
    FILE *fp = OpenModernPage(PageOf(kPagePedigree, c.person), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n<div class=\"chart\"><pre>\n", HtmlUtf8(page.title).c_str());
    const std::string repeated = HtmlUtf8(srepeated);
    c.forEachLine([&](const PedigreeLine &l) {
        fputs(l.prefix.c_str(), fp);
        if (l.fAnchor) fprintf(fp, "<a id=\"i%d\"></a>", (int)l.person);
        // A link always has a text: SNONAME for someone without a name.
        fprintf(fp, "<b><a href=\"%s\">%s</a> ", ModernLink(page, l.page).c_str(),
                HtmlUtf8(ShownNameOr(l.name)).c_str());
        if (!l.birth.empty() || !l.death.empty())
            fprintf(fp, " (%s-%s)", HtmlUtf8(l.birth).c_str(), HtmlUtf8(l.death).c_str());
        fputs("</b>", fp);
        if (l.fLoop)
            fprintf(fp, " <a href=\"#i%d\">%s</a>", (int)l.person, repeated.c_str());
        else if (l.fRepeated)
            fprintf(fp, " %s", repeated.c_str());
        fputc('\n', fp);
    });
    fputs("</pre></div>\n", fp);
    return CloseModernPage(fp, page);
}
