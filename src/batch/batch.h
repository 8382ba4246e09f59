// kinloom-batch's own pieces: its usage text and the progress line it shows on a
// terminal. main.cpp runs the steps; the conversion itself is CreateKinloom.
#pragma once

#include <cstdio>

constexpr int kUsageError = 64; // exit status of a usage error
constexpr int kNoDataFiles = 72; // --init: the installed files are not found
constexpr int kCannotCopy = 73; // --init: a file or the folder cannot be made

// The man-style text of --help, ending with a line end.
void PrintUsage(FILE *fp);
// Shows progress as one updating line on standard error (set as pfnProgress).
void ShowProgress(const char *stage, long done, int percent);
// Clears the progress line, if one was shown, before the result message.
void EndProgress();
