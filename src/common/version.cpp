// The program's fixed texts: its version and address, and the two placeholder
// addresses that a run refuses (they are also the settings' defaults). The
// address is given to the build (cmake -DKINLOOM_URL=...); without one the
// credit line names the program without a link, since a made-up address would
// be a dead link on every page.
#include "common/common.h"

const char strVersion[] = "Kinloom Version 2.20";
#ifndef KINLOOM_URL
#define KINLOOM_URL ""
#endif
const char kinloom[100] = KINLOOM_URL;
const char strPlaceholderHome[] = "http://your.home.page/";
const char strPlaceholderEmail[] = "your@email.address";
