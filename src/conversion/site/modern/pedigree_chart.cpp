// The modern pedigree chart: a heading, and CHARTDEPTH generations of boxes in
// columns, each person's parents in the column to the right of their box, in
// a box that scrolls sideways on its own; written from the chart's model
// (content/pedigree.cpp). Lists and the stylesheet draw it, no script.
#include <string>
#include <vector>

#include "conversion/site/modern/modern.h"

namespace {

std::string Years(const PedigreeBox &b) {
    if (!b.born && !b.died) return "";
    return (b.born ? std::to_string(b.born) : "") + "&ndash;" +
           (b.died ? std::to_string(b.died) : "");
}

void WriteBox(FILE *fp, const ModernPage &page, const PedigreeBox &b) {
    fprintf(fp, "<li><div class=\"box\" id=\"a%d\">", (int)b.slot);
    // A link always has a text: SNONAME for someone without a name.
    fprintf(fp, "<a href=\"%s\">%s</a>", ModernLink(page, b.page).c_str(),
            HtmlName(ShownNameOr(b.name)).c_str());
    const std::string years = Years(b);
    if (!years.empty()) fprintf(fp, " <span class=\"years\">%s</span>", years.c_str());
    if (!b.birthplace.empty())
        fprintf(fp, "<br>%s %s", HtmlUtf8(sborn).c_str(), HtmlName(b.birthplace).c_str());
    if (!b.deathplace.empty())
        fprintf(fp, "<br>%s %s", HtmlUtf8(sdied).c_str(), HtmlName(b.deathplace).c_str());
    if (b.repeatOf)
        fprintf(fp, "<br><a href=\"#a%d\">%s</a>", (int)b.repeatOf, HtmlUtf8(srepeated).c_str());
    if (b.onward.fPage())
        fprintf(fp, "<br><a href=\"%s\">&rarr; %s</a>", ModernLink(page, b.onward).c_str(),
                HtmlUtf8(ModernLabel(spedigree)).c_str());
    fputs("</div>", fp);
}

} // namespace

int16_t WriteModernPedigreeChart(const PedigreeChartContent &c) {
    ModernPage page;
    page.title = std::string(spedigreefor) + " " + IsolatedText(ShownNameOr(c.name));
    page.description = page.title;
    page.structuredData = c.structuredData;
    FILE *fp = OpenModernPage(PageOf(kPagePedigree, c.person), page);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fprintf(fp, "<h1>%s</h1>\n<div class=\"chart\">\n<ol class=\"pedigree\">\n",
            HtmlUtf8(page.title).c_str());
    // The boxes come person first, then the father's side, then the mother's:
    // each open item knows whether the list of its parents is open in it.
    std::vector<bool> aParentsOpen;
    auto closeTo = [&](size_t generation) {
        while (aParentsOpen.size() > generation) {
            fputs(aParentsOpen.back() ? "</ol></li>\n" : "</li>\n", fp);
            aParentsOpen.pop_back();
        }
    };
    c.forEachBox([&](const PedigreeBox &b) {
        closeTo((size_t)b.generation);
        if (!aParentsOpen.empty() && !aParentsOpen.back()) {
            fputs("\n<ol>\n", fp);
            aParentsOpen.back() = true;
        }
        WriteBox(fp, page, b);
        aParentsOpen.push_back(false);
    });
    closeTo(0);
    fputs("</ol>\n</div>\n", fp);
    return CloseModernPage(fp, page);
}
