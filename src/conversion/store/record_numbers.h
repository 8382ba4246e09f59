// Record numbers from GEDCOM identifiers. Every distinct identifier of a record
// kind gets a number of its own: the digits of the identifier (@I12@ is 12) when
// they give 1 to 2,147,483,647 and no other identifier of the kind gives the same,
// else a fresh number above the highest number kept, in the order the identifiers
// first appear in the file. The map lives in work files, so memory stays flat.
//
// The reader fills it in a first pass over the file (StartRecordNumbers,
// NoteIdentifier for every definition and pointer, FinishRecordNumbers); after
// that RecordNumberOf answers for definitions and pointers alike. Without a first
// pass every identifier answers with its digits.
#pragma once

#include <cstddef>
#include <cstdint>

enum RecordKind : uint8_t {
    kKindIndividual, // 0 @I1@ INDI; HUSB, WIFE, CHIL
    kKindFamily, // 0 @F1@ FAM; FAMS, FAMC
    kKindNote, // 0 @N1@ NOTE; NOTE @N1@
    kKindSource, // 0 @S1@ SOUR; SOUR @S1@
    kKindMultimedia, // 0 @M1@ OBJE; OBJE @M1@
    kKindRepository, // 0 @R1@ REPO; REPO @R1@
    kRecordKinds
};

// The number of the record that identifier `id` (the `len` characters between
// the two "@") names, whether the line defines the record or points at it.
// GEDCOM 7's null pointer @VOID@ names none: 0.
int32_t RecordNumberOf(RecordKind kind, const char *id, size_t len);
// The same for the identifier of a line: the text between its first two "@".
// 0 when the line holds no second "@".
int32_t LineRecordNumber(RecordKind kind, const char *line);

// The identifier of a line: the text between its first two "@"; false when the
// line has fewer than two.
bool LineIdentifier(const char *line, const char **id, size_t *len);
// The digits of an identifier: its last run of digits as a number, 0 when it has
// none or they give 0 or more than 2,147,483,647.
int32_t IdentifierDigits(const char *id, size_t len);

// The first pass. `fileBytes` (the GEDCOM file's size) sizes the hash table of the
// identifiers that need fresh numbers.
void StartRecordNumbers(int64_t fileBytes);
void NoteIdentifier(RecordKind kind, const char *id, size_t len);
// Gives the fresh numbers and logs, per kind that needed any, how many and the
// first of them.
void FinishRecordNumbers();
// How many identifiers of `kind` got a fresh number, and the first such number.
int32_t RenumberedCount(RecordKind kind);
int32_t FirstFreshNumber(RecordKind kind);

// The second pass, at each record's definition: false when the identifier was
// defined before (a repeat, to be left unread), true the first time. `times`
// gets how many definitions of it have been met, this one counted (at most 255).
// Without a first pass every definition is the first.
bool MarkDefinition(RecordKind kind, const char *id, size_t len, int *times);

// Forgets the map; every run starts without one.
void ResetRecordNumbers();
