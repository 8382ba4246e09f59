// The settings of a test's conversion run: a fresh state, the defaults, and real
// addresses in place of the placeholders, so that the run gets past its checks of
// EMAIL and HOME. For the tests of the conversion core only (it needs their library).
#pragma once

#include "common/common.h"
#include "conversion/kinloom.h"

namespace testsupport {

inline constexpr const char *kTestHome = "http://example.org/smith/";
inline constexpr const char *kTestEmail = "smith@example.org";

// The addresses, over whatever settings there are; `gedcom` becomes the GEDCOM
// file setting, nullptr keeps it.
inline void UseTestAddresses(const char *gedcom, const char *homepage = kTestHome,
                             const char *address = kTestEmail) {
    TextCopy(home, homepage);
    TextCopy(email, address);
    if (gedcom) TextCopy(gedfile, gedcom);
}

// A fresh state with the default settings and the addresses.
inline void UseRunSettings(const char *gedcom, const char *homepage = kTestHome,
                           const char *address = kTestEmail) {
    ResetKinloomState();
    AssignDefaultSettings();
    UseTestAddresses(gedcom, homepage, address);
}

} // namespace testsupport
