// The modern descendant chart: a heading naming whose descendants they are, and
// CHARTDEPTH generations as nested lists in a box that scrolls sideways on its
// own, written from the chart's model (content/descendants.cpp).
#include <string>

#include "conversion/site/modern/modern.h"

namespace {

std::string Person(const ModernPage &page, const DescendantPerson &p) {
    std::string out =
        "<a href=\"" + ModernLink(page, p.page) + "\">" + HtmlName(ShownNameOr(p.name)) + "</a>";
    if (!p.years.empty()) out += " <span class=\"years\">" + p.years + "</span>";
    return out;
}

// One generation per level of lists: a person, then each family as an item with
// the spouse, holding the list of its children.
void WriteTree(FILE *fp, const ModernPage &page, const DescendantPerson &p) {
    fprintf(fp, "<li>%s", Person(page, p).c_str());
    if (p.onward.fPage())
        fprintf(fp, " <a href=\"%s\">&rarr; %s</a>", ModernLink(page, p.onward).c_str(),
                HtmlUtf8(sdescendants).c_str());
    fputs("\n", fp);
    if (!p.families.empty()) {
        fputs("<ul>\n", fp);
        for (const DescendantFamily &f : p.families) {
            // A family shown before stands here as a link to where it stands.
            fputs("<li>", fp);
            if (f.fAnchor) fprintf(fp, "<a id=\"f%d\"></a>", (int)f.fam);
            fprintf(fp, "&#9901; %s", f.spouse.indv > 0 ? Person(page, f.spouse).c_str() : "?");
            if (f.fRepeat)
                fprintf(fp, " <a href=\"#f%d\">%s</a>", (int)f.fam, HtmlUtf8(srepeated).c_str());
            fputs("\n", fp);
            if (!f.children.empty()) {
                fputs("<ul>\n", fp);
                for (const DescendantPerson &c : f.children) WriteTree(fp, page, c);
                fputs("</ul>\n", fp);
            }
            fputs("</li>\n", fp);
        }
        fputs("</ul>\n", fp);
    }
    fputs("</li>\n", fp);
}

} // namespace

int16_t WriteModernDescendantPage(const DescendantChart &c) {
    ModernPage page;
    page.title = std::string(sdescendantsof) + " " + IsolatedText(ShownNameOr(c.name));
    page.description = page.title;
    page.structuredData = c.structuredData;
    FILE *fp = OpenModernPage(PageOf(kPageDescendants, c.person), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n<div class=\"chart\">\n<ul class=\"descendants\">\n",
            HtmlUtf8(page.title).c_str());
    WriteTree(fp, page, c.tree);
    fputs("</ul>\n</div>\n", fp);
    return CloseModernPage(fp, page);
}
