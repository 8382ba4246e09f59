// The values of the settings, judged before a page is written: none may hold a
// control character (a line end there came from a paste or a --set, and would
// add lines of its own to kinloom.cfg), and LANGUAGE stands in every modern
// page's lang attribute, so it must be a language tag.
#include "conversion/kinloom.h"

int16_t CheckSettingValues() {
    if (const SettingRow *row = SettingWithControl()) {
        LogError("%s holds a control character (a line break, a tab, ...).", row->key);
        return RC_SETTING_REFUSED;
    }
    if (!fLanguageTag(language)) {
        LogError("LANGUAGE is not a language tag (letters, digits and hyphens, at most 35): %s",
                 language);
        return RC_SETTING_REFUSED;
    }
    return RC_OK;
}
