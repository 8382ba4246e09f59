// Opening the files the program only reads besides the GEDCOM file: kinloom.cfg
// and the page fragments. Used by config.cpp and the page frame. Only a regular
// file is opened, and without waiting: a FIFO or device of that name would
// otherwise stall the dialog or the run until someone writes to it.
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common.h"

FILE *OpenInputFile(const char *path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Reads of a regular file never block; the flag is cleared all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *fp = fdopen(fd, "rb");
    if (!fp) close(fd);
    return fp;
}
