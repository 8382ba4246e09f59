// The classic pedigree chart: the tree of a person's ancestors on its side in a
// preformatted block, each line "prefix<b><A HREF=...>name</A>  (birth-death)</b>",
// written from the chart's model (content/pedigree.cpp).
#include <string>

#include "conversion/site/site.h"

int16_t WriteClassicPedigreeChart(const PedigreeChartContent &c) {
    const PageRef self = PageOf(kPagePedigree, c.person);
    std::string title = std::string(spedigreefor) + " " + HtmlText(c.name.c_str());
    FILE *fp = OpenPage(kPagePedigree, c.person, title.c_str());
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fputs("<HR NOSHADE SIZE=3>", fp);
    fputs("<pre>\n", fp);
    const std::string repeated = HtmlText(srepeated);
    c.forEachLine([&](const PedigreeLine &l) {
        fputs(l.prefix.c_str(), fp);
        if (l.fAnchor) fprintf(fp, "<A NAME=\"i%d\"></A>", (int)l.person);
        fprintf(fp, "<b><A HREF=\"%s\">%s</A> ", HtmlText(strHref(self, l.page).c_str()).c_str(),
                HtmlText(l.name.c_str()).c_str());
        if (!l.birth.empty() || !l.death.empty())
            fprintf(fp, " (%s-%s)", HtmlText(l.birth.c_str()).c_str(),
                    HtmlText(l.death.c_str()).c_str());
        fputs("</b>", fp);
        if (l.fLoop)
            fprintf(fp, " <A HREF=\"#i%d\">%s</A>", (int)l.person, repeated.c_str());
        else if (l.fRepeated)
            fprintf(fp, " %s", repeated.c_str());
        fputc('\n', fp);
    });
    fputs("</pre>\n", fp);
    fputs("<HR NOSHADE SIZE=1>", fp);
    return ClosePage(fp, self);
}
