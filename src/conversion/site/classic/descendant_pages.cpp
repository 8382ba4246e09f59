// Descendant charts: for each person with children a page of their descendants,
// CHARTDEPTH generations as nested lists that a phone shows in a box of their
// own (it scrolls sideways inside the box, never the page). The run calls
// BuildDescendantCharts after the pedigree charts when `descendants` is 'Y'; the
// family group pages link each chart.
#include "conversion/site/site.h"

namespace {

void WritePerson(FILE *fp, const DescendantPerson &p) {
    fprintf(fp, "<A HREF=\"%s\">%s</A>", HtmlText(p.link.c_str()).c_str(),
            HtmlText(p.name.c_str()).c_str());
    if (!p.years.empty()) fprintf(fp, " %s", p.years.c_str());
}

// One generation per level of lists: a person, then each family as an item with
// the spouse, holding the list of its children.
void WriteTree(FILE *fp, const DescendantPerson &p) {
    fputs("<LI>", fp);
    WritePerson(fp, p);
    if (!p.onward.empty())
        fprintf(fp, " <A HREF=\"%s\">&rarr; %s</A>", HtmlText(p.onward.c_str()).c_str(),
                sdescendants);
    fputs("\n", fp);
    if (!p.families.empty()) {
        fputs("<UL>\n", fp);
        for (const DescendantFamily &f : p.families) {
            fputs("<LI>", fp);
            if (f.fAnchor)
                fprintf(fp, modern == 'Y' ? "<a id=\"f%d\"></a>" : "<A NAME=\"f%d\"></A>",
                        (int)f.fam);
            fputs("&#9901; ", fp);
            if (f.spouse.indv > 0)
                WritePerson(fp, f.spouse);
            else
                fputs("?", fp);
            if (f.fRepeat)
                fprintf(fp, " <A HREF=\"#f%d\">%s</A>", (int)f.fam,
                        (modern == 'Y' ? HtmlUtf8(srepeated) : HtmlText(srepeated)).c_str());
            fputs("\n", fp);
            if (!f.children.empty()) {
                fputs("<UL>\n", fp);
                for (const DescendantPerson &c : f.children) WriteTree(fp, c);
                fputs("</UL>\n", fp);
            }
            fputs("</LI>\n", fp);
        }
        fputs("</UL>\n", fp);
    }
    fputs("</LI>\n", fp);
}

int16_t WriteDescendantPage(int32_t i) {
    std::string title = std::string(sdescendantsof) + " " + HtmlText(format_name(indvname(i)));
    FILE *fp = OpenPage(kPageDescendants, i, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    fputs("<DIV CLASS=\"chart\" STYLE=\"overflow-x:auto; max-width:100%\">"
          "<UL STYLE=\"white-space:nowrap\">\n",
          fp);
    WriteTree(fp, DescendantTree(i));
    fputs("</UL></DIV>\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, 'Y', "../");
}

} // namespace

int16_t BuildDescendantCharts() {
    long lCharts = 0;
    for (int32_t h = 1; h <= lIndividualCount; ++h) {
        int32_t i = readindvrec(h);
        if (!HasDescendantChart(i)) continue;
        int16_t rc = WriteDescendantPage(i);
        if (rc != RC_OK) return rc;
        if (++lCharts % 100 == 0) ReportProgress("Descendant charts", h, lIndividualCount);
    }
    return RC_OK;
}
