// The classic descendant chart: for each person with children a page of their
// descendants, CHARTDEPTH generations as nested lists that a phone shows in a
// box of their own (it scrolls sideways inside the box, never the page),
// written from the chart's model (content/descendants.cpp).
#include "conversion/site/site.h"

namespace {

void WritePerson(FILE *fp, const DescendantPerson &p, PageRef self) {
    fprintf(fp, "<A HREF=\"%s\">%s</A>", HtmlText(strHref(self, p.page).c_str()).c_str(),
            HtmlText(p.name.c_str()).c_str());
    if (!p.years.empty()) fprintf(fp, " %s", p.years.c_str());
}

// One generation per level of lists: a person, then each family as an item with
// the spouse, holding the list of its children.
void WriteTree(FILE *fp, const DescendantPerson &p, PageRef self) {
    fputs("<LI>", fp);
    WritePerson(fp, p, self);
    if (p.onward.fPage())
        fprintf(fp, " <A HREF=\"%s\">&rarr; %s</A>",
                HtmlText(strHref(self, p.onward).c_str()).c_str(), sdescendants);
    fputs("\n", fp);
    if (!p.families.empty()) {
        fputs("<UL>\n", fp);
        for (const DescendantFamily &f : p.families) {
            fputs("<LI>", fp);
            if (f.fAnchor) fprintf(fp, "<A NAME=\"f%d\"></A>", (int)f.fam);
            fputs("&#9901; ", fp);
            if (f.spouse.indv > 0)
                WritePerson(fp, f.spouse, self);
            else
                fputs("?", fp);
            if (f.fRepeat)
                fprintf(fp, " <A HREF=\"#f%d\">%s</A>", (int)f.fam, HtmlText(srepeated).c_str());
            fputs("\n", fp);
            if (!f.children.empty()) {
                fputs("<UL>\n", fp);
                for (const DescendantPerson &c : f.children) WriteTree(fp, c, self);
                fputs("</UL>\n", fp);
            }
            fputs("</LI>\n", fp);
        }
        fputs("</UL>\n", fp);
    }
    fputs("</LI>\n", fp);
}

} // namespace

int16_t WriteClassicDescendantPage(const DescendantChart &c) {
    const PageRef self = PageOf(kPageDescendants, c.person);
    std::string title = std::string(sdescendantsof) + " " + HtmlText(c.name.c_str());
    FILE *fp = OpenPage(kPageDescendants, c.person, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    fputs("<DIV CLASS=\"chart\" STYLE=\"overflow-x:auto; max-width:100%\">"
          "<UL STYLE=\"white-space:nowrap\">\n",
          fp);
    WriteTree(fp, c.tree, self);
    fputs("</UL></DIV>\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
