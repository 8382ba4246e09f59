// The markup check of the fuzz targets and the hostile-input tests: a page may
// hold only the tags the page builders write, each with its quotes in pairs.
// Anything else is text of the GEDCOM file that reached the page unescaped.
// Header only, so that the fuzz targets use it without GoogleTest.
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace testsupport {

// The first tag of `html` that no page builder writes, or whose quotes do not
// pair (a quote from the file ending an attribute value early); empty when none.
inline std::string ForeignMarkup(const std::string &html) {
    static const std::set<std::string> aPageTags = {"A",    "B",   "BODY", "BR",   "CENTER",
                                                    "FONT", "H1",  "HEAD", "HR",   "HTML",
                                                    "I",    "IMG", "PRE",  "TITLE"};
    for (size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
        size_t p = lt + 1;
        if (p < html.size() && html[p] == '/') ++p;
        std::string name;
        while (p < html.size() && isalnum((unsigned char)html[p]))
            name += (char)toupper((unsigned char)html[p++]);
        size_t gt = html.find('>', p);
        std::string tag =
            html.substr(lt, gt == std::string::npos ? std::string::npos : gt - lt + 1);
        bool quotesPair = std::count(tag.begin(), tag.end(), '"') % 2 == 0;
        if (!aPageTags.count(name) || gt == std::string::npos || !quotesPair ||
            tag.find('<', 1) != std::string::npos)
            return tag.empty() ? "<" : tag;
    }
    return "";
}

} // namespace testsupport
