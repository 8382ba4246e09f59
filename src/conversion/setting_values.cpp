// The values of the settings, judged before a page is written: none may hold a
// control character (a line end there came from a paste or a --set, and would
// add lines of its own to kinloom.cfg), and what each row's rule refuses
// (LANGUAGE stands in every modern page's lang attribute, EXTENSION names files).
#include "conversion/kinloom.h"

int16_t CheckSettingValues() {
    if (const SettingRow *row = SettingWithControl()) {
        LogError("%s holds a control character (a line break, a tab, ...).", row->key);
        return RC_SETTING_REFUSED;
    }
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        const char *why = row.text ? SettingRefusal(&row, row.text) : nullptr;
        if (!why) continue;
        LogError("%s %s: %.200s", row.key, why, row.text);
        return RC_SETTING_REFUSED;
    }
    return RC_OK;
}
