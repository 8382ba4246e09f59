// The progress line of kinloom-batch: the stage that runs and how far it is, on
// one line of standard error that overwrites itself. Shown only on a terminal.
#include <cstring>
#include <ctime>

#include "batch/batch.h"
#include "common/common.h"

static size_t nShown; // length of the line on screen, 0 when none
static char strLastStage[40]; // stage of the line on screen
static struct timespec tsLast; // when it was written

// A terminal cannot show a line per record; a few lines a second are enough.
static bool TooSoon(const char *stage) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long ms = (now.tv_sec - tsLast.tv_sec) * 1000 + (now.tv_nsec - tsLast.tv_nsec) / 1000000;
    if (nShown && strcmp(stage, strLastStage) == 0 && ms < 100) return true;
    tsLast = now;
    return false;
}

static void Blank(size_t from) {
    for (size_t i = from; i < nShown; ++i) fputc(' ', stderr);
}

void ShowProgress(const char *stage, long done, int percent) {
    if (!stage) stage = "";
    if (TooSoon(stage)) return;
    TextCopy(strLastStage, stage);
    char line[80];
    if (percent >= 0)
        TextFormat(line, sizeof line, "%s: %ld (%d%%)", stage, done, percent);
    else
        TextFormat(line, sizeof line, "%s: %ld", stage, done);
    size_t len = strlen(line);
    fprintf(stderr, "\r%s", line);
    Blank(len);
    fflush(stderr);
    nShown = len;
}

void EndProgress() {
    if (!nShown) return;
    fputc('\r', stderr);
    Blank(0);
    fputc('\r', stderr);
    fflush(stderr);
    nShown = 0;
}
