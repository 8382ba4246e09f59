// Placeholder until this stage is written; keeps the program linking meanwhile.
#include "conversion/kinloom.h"

int16_t BuildIndividualNotes() { return 0; }
int16_t BuildFamilyNotes() { return 0; }
