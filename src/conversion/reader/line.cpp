// The GEDCOM reader's line source: the file is read once through a 64 KiB buffer
// and cut into lines. Every usual line end (CR LF, LF, CR, LF CR) ends a line, so
// files from old Mac programs read like any other; NUL bytes never reach a line.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/reader/reader_internal.h"

bool OpenGedcomFile(GedcomFile *gf, const char *path) {
    gf->pos = gf->len = 0;
    gf->atEnd = false;
    gf->pairEnd = 0;
    // Non-blocking open so that a FIFO without a writer cannot stall the run;
    // only regular files are read.
    gf->fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (gf->fd < 0) return false;
    struct stat st;
    if (fstat(gf->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        CloseGedcomFile(gf);
        return false;
    }
    return true;
}

void CloseGedcomFile(GedcomFile *gf) {
    if (gf->fd >= 0) close(gf->fd);
    gf->fd = -1;
    gf->atEnd = true;
}

// Makes at least one unread byte available; false when the file has no more.
static bool Refill(GedcomFile *gf) {
    if (gf->pos < gf->len) return true;
    while (!gf->atEnd) {
        ssize_t n = read(gf->fd, gf->buf, sizeof gf->buf);
        if (n > 0) {
            gf->pos = 0;
            gf->len = (size_t)n;
            return true;
        }
        // A read error is taken as the end of the file: what was read stays read.
        if (n < 0 && errno == EINTR) continue;
        gf->atEnd = true;
    }
    return false;
}

bool ReadGedcomLine(GedcomFile *gf, char *line) {
    size_t used = 0;
    while (used < kLinePiece && Refill(gf)) {
        unsigned char c = gf->buf[gf->pos++];
        if (c == '\0') continue;
        if (gf->pairEnd) {
            unsigned char pair = gf->pairEnd;
            gf->pairEnd = 0;
            if (c == pair) continue;
        }
        if (c == '\n' || c == '\r') {
            gf->pairEnd = c == '\n' ? '\r' : '\n';
            line[used] = '\0';
            return true;
        }
        line[used++] = (char)c;
    }
    line[used] = '\0';
    // A full piece ends here; its line end (if next) then gives an empty piece.
    return used > 0;
}
