// Placeholder until this stage is written; keeps the program linking meanwhile.
#include "conversion/kinloom.h"

int16_t ReadGedcom() { return 0; }
int32_t decode_value(const char *) { return 0; }
int16_t ValidateReferenceNumber(const char *) { return 0; }
int32_t addsource(const char *) { return 0; }
