// Placeholder until this stage is written; keeps the program linking meanwhile.
#include "conversion/kinloom.h"

int16_t fInPedigreeList(int32_t) { return 0; }
int16_t ReadPedigreeList(const char *, int32_t *, int16_t) { return 0; }
void ResetPedigreeListCache() {}
