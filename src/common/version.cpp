// The program's fixed texts: its version and address, and the two placeholder
// addresses that a run refuses (they are also the settings' defaults).
#include "common/common.h"

const char strVersion[] = "Kinloom Version 2.20";
const char kinloom[100] = "https://kinloom.example/";
const char strPlaceholderHome[] = "http://your.home.page/";
const char strPlaceholderEmail[] = "your@email.address";
