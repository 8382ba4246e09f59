// Pieces of the GEDCOM reader shared by its files: the line source (line.cpp)
// and the source numbering (sources.cpp). Only reader/ includes this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/kinloom.h"

// A line as the reader sees it: at most 269 characters and the zero.
constexpr size_t kLineCapacity = 270;
constexpr size_t kLinePiece = kLineCapacity - 1;

// The GEDCOM file, read front to back through a buffer of its own.
struct GedcomFile {
    int fd = -1;
    size_t pos = 0, len = 0;   // unread bytes are buf[pos..len)
    bool atEnd = false;        // end of file or a read error: nothing more comes
    unsigned char pairEnd = 0; // second byte of a two-byte line end, skipped if next
    unsigned char buf[64 * 1024];
};

// Opens a regular file for reading; false when it cannot be opened or is no file.
bool OpenGedcomFile(GedcomFile *gf, const char *path);
// Fills `line` (kLineCapacity bytes) with the next line without its line end and
// answers true, or answers false at the end of the file. CR LF, LF, CR and LF CR
// all end a line; NUL bytes are dropped; a line longer than 268 characters comes
// in pieces of 269 characters.
bool ReadGedcomLine(GedcomFile *gf, char *line);
void CloseGedcomFile(GedcomFile *gf);

// Stores a source record's title under its own number as the next source
// (`lSourceCount` + 1 is its record number) and keeps the numbering in step.
void StoreSourceRecord(int32_t sourceno, const char *title);
// Forgets what the numbering remembers; the reader calls it when it starts.
void ResetSourceNumbering();
