// The check boxes of the site's parts: every option whose settings row names a
// box, in the rows' order, with ids from IDC_FIRSTSITEPART on. The main dialog's
// template (resources.cpp) lays them out in a column below the first version's
// boxes and its procedure (maindlg.cpp) binds them to their options, so a new
// option with a box is its settings row alone.
#pragma once

#include <array>

#include "common/common.h"
#include "ui/ui.h"

struct SitePart {
    const char *box; // the check box's text
    char *option;
};

namespace siteparts {
#define KINLOOM_PART_OPTION(key, var, deflt, starter, log, box) SitePart{box, &var},
#define KINLOOM_PART_TEXT(key, var, cap, deflt, rule, log, field)
inline constexpr SitePart aEveryOption[] = {
    KINLOOM_SETTINGS(KINLOOM_PART_OPTION, KINLOOM_PART_TEXT)};
#undef KINLOOM_PART_OPTION
#undef KINLOOM_PART_TEXT

constexpr size_t CountBoxes() {
    size_t n = 0;
    for (const SitePart &p : aEveryOption)
        if (p.box) ++n;
    return n;
}
constexpr auto Boxes() {
    std::array<SitePart, CountBoxes()> parts{};
    size_t k = 0;
    for (const SitePart &p : aEveryOption)
        if (p.box) parts[k++] = p;
    return parts;
}
} // namespace siteparts

inline constexpr auto aSiteParts = siteparts::Boxes();
inline constexpr int nSiteParts = static_cast<int>(aSiteParts.size());

// The id of the site part's box of `option`, -1 when it has none.
inline int SitePartId(const char &option) {
    for (int i = 0; i < nSiteParts; i++)
        if (aSiteParts[i].option == &option) return IDC_FIRSTSITEPART + i;
    return -1;
}
