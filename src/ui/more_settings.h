// The More Settings box (Edit, More Settings): the text settings that have no field
// in the main dialog, one row each. The box's template (resources.cpp) is laid out
// from this table and its procedure (more_settings.cpp) moves the texts through it,
// so a new text setting is one line here.
#pragma once

#include <iterator>

#include "common/common.h"
#include "ui/ui.h"

struct MoreSetting {
    const char *label; // shown beside the field
    TextSetting setting;
};

inline constexpr MoreSetting aMoreSettings[] = {
    {"Page Language", language}, // LANGUAGE: the lang of the modern pages
    {"Site Address", siteurl}, // SITEURL: where the site is published, for the sitemap
    {"Writer Threads", jobs}, // JOBS: threads that write the site's files
    {"Photo Folder", photodir}, // PHOTODIR: where pictures are also looked for
    {"Chart Generations", chartdepth}, // CHARTDEPTH: 2 to 10
};

inline constexpr int nMoreSettings = static_cast<int>(std::size(aMoreSettings));
