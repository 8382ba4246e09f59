// The facts of a person or family in the classic pages: one line each in the
// aligned layout of the birth and death lines, with its footnote marks.
#include <string>

#include "conversion/site/content/content.h"

std::string JoinedDetails(const EventRow &row) {
    std::string out;
    for (const std::string &d : row.details) out += (out.empty() ? "" : ", ") + d;
    return out;
}

std::string ClassicMark(int16_t n, bool fBlankBefore, bool fBlankAfter) {
    char mark[80];
    // With the details each entry has an anchor of its own; else the list has one.
    TextFormat(mark, sizeof mark, "%s<A HREF=\"#SRC%s\"><FONT SIZE=-1>%d</FONT></A>%s",
               fBlankBefore ? " " : "", fCitationDetail() ? std::to_string(n).c_str() : "", (int)n,
               fBlankAfter ? " " : "");
    return mark;
}

std::string ClassicMarks(const std::vector<int16_t> &marks, bool fBlankBefore, bool fBlankAfter) {
    std::string out;
    for (int16_t n : marks) {
        if (!out.empty()) out += ",";
        out += ClassicMark(n, out.empty() && fBlankBefore, false);
    }
    if (!out.empty() && fBlankAfter) out += " ";
    return out;
}

namespace {

// The marks of a fact: the first with the blank in front that the role's birth
// mark has, the next after a comma, and a blank after the last.
std::string FactMarks(const EventRow &row, bool fBlankBefore) {
    return ClassicMarks(row.marks, fBlankBefore, true);
}

std::string FactLine(const EventRow &row, bool fBlankBefore, PageRef self) {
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
                            width, strHref(self, row.placePage), JoinedDetails(row));
}

} // namespace

std::string ClassicFactLines(const std::vector<EventRow> &rows, bool fBlankBefore, PageRef self) {
    std::string lines;
    for (const EventRow &row : rows) lines += FactLine(row, fBlankBefore, self);
    return lines;
}

void WriteSourceList(FILE *fp, const std::vector<Citation> &citations, PageRef self) {
    if (citations.empty()) return;
    fputs("<A NAME=\"SRC\"></A>", fp);
    fprintf(fp, "<B>%s</B>\n", ssources);
    for (size_t k = 0; k < citations.size(); ++k) {
        std::string text = HtmlText(citations[k].source.c_str());
        if (citations[k].sourcePage.fPage())
            text = "<A HREF=\"" + HtmlText(strHref(self, citations[k].sourcePage).c_str()) + "\">" +
                   text + "</A>";
        for (const std::string &part : citations[k].details) text += ", " + HtmlText(part.c_str());
        if (citations[k].fOwnAnchor) fprintf(fp, "<A NAME=\"SRC%d\"></A>", (int)(k + 1));
        fprintf(fp, "%d) %s\n", (int)(k + 1), text.c_str());
    }
    fputs("<HR NOSHADE SIZE=1>", fp);
}
