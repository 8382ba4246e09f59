// Placeholder until this stage is written; keeps the program linking meanwhile.
#include "conversion/kinloom.h"

int16_t BuildPhotoPages() { return 0; }
