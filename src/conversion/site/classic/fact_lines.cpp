// The facts of a person or family in the classic pages: one line each in the
// aligned layout of the birth and death lines, with its footnote marks.
#include <string>

#include "conversion/site/content/content.h"

std::string ClassicMark(int16_t n, bool fBlankBefore, bool fBlankAfter) {
    char mark[80];
    TextFormat(mark, sizeof mark, "%s<A HREF=\"#SRC\"><FONT SIZE=-1>%d</FONT></A>%s",
               fBlankBefore ? " " : "", (int)n, fBlankAfter ? " " : "");
    return mark;
}

namespace {

// The marks of a fact: the first with the blank in front that the role's birth
// mark has, the next after a comma, and a blank after the last.
std::string FactMarks(const EventRow &row, bool fBlankBefore) {
    std::string marks;
    for (int16_t n : row.marks) {
        if (!marks.empty()) marks += ",";
        marks += ClassicMark(n, marks.empty() && fBlankBefore, false);
    }
    if (!marks.empty()) marks += " ";
    return marks;
}

std::string FactLine(const EventRow &row, bool fBlankBefore) {
    std::string label = row.fLabelFromGedcom ? HtmlText(row.label.c_str()) : row.label;
    std::string what = row.value;
    if (!what.empty() && !row.date.empty()) what += " ";
    what += row.date;
    // A label wider than the 7 columns of Born and Died ("Christened") takes its
    // extra columns from the date's 17, so that "at:" stays under theirs; a value
    // wider than what is left keeps a blank before "at:" (DateAndPlaceLine).
    size_t labelWidth = ShownLength(label.c_str());
    size_t width = labelWidth <= 7 ? 17 : labelWidth - 7 >= 17 ? 0 : 17 - (labelWidth - 7);
    std::string marks = FactMarks(row, fBlankBefore);
    return DateAndPlaceLine(label.c_str(), what.c_str(), sat, row.place.c_str(), marks.c_str(),
                            width);
}

} // namespace

std::string ClassicFactLines(const std::vector<EventRow> &rows, bool fBlankBefore) {
    std::string lines;
    for (const EventRow &row : rows) lines += FactLine(row, fBlankBefore);
    return lines;
}

void WriteSourceList(FILE *fp, const std::vector<Citation> &citations) {
    if (citations.empty()) return;
    fputs("<A NAME=\"SRC\"></A>", fp);
    fprintf(fp, "<B>%s</B>\n", ssources);
    for (size_t k = 0; k < citations.size(); ++k) {
        std::string text = HtmlText(citations[k].source.c_str());
        if (!citations[k].page.empty()) text += ", " + HtmlText(citations[k].page.c_str());
        fprintf(fp, "%d) %s\n", (int)(k + 1), text.c_str());
    }
    fputs("<HR NOSHADE SIZE=1>", fp);
}
