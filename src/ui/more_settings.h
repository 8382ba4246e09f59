// The More Settings box (Edit, More Settings): the text settings that have no field
// in the main dialog and name a field in their settings row (common/settings_table.h).
// The box's template (resources.cpp) is laid out from this table and its procedure
// (more_settings.cpp) moves the texts through it.
#pragma once

#include <array>

#include "common/common.h"
#include "ui/ui.h"

struct MoreSetting {
    const char *label = nullptr; // shown beside the field
    TextSetting setting;
};

namespace moresettings {
#define KINLOOM_MORE_OPTION(key, var, deflt, starter, log, box)
#define KINLOOM_MORE_TEXT(key, var, cap, deflt, rule, log, field) MoreSetting{field, var},
inline constexpr MoreSetting aEveryText[] = {
    KINLOOM_SETTINGS(KINLOOM_MORE_OPTION, KINLOOM_MORE_TEXT)};
#undef KINLOOM_MORE_OPTION
#undef KINLOOM_MORE_TEXT

constexpr size_t CountFields() {
    size_t n = 0;
    for (const MoreSetting &m : aEveryText)
        if (m.label) ++n;
    return n;
}
constexpr auto Fields() {
    std::array<MoreSetting, CountFields()> fields{};
    size_t k = 0;
    for (const MoreSetting &m : aEveryText)
        if (m.label) fields[k++] = m;
    return fields;
}
} // namespace moresettings

// The text settings whose rows name a More Settings field, in the rows' order.
inline constexpr auto aMoreSettings = moresettings::Fields();
inline constexpr int nMoreSettings = static_cast<int>(aMoreSettings.size());
