// Starting the desktop's opener for a document: the program is found on PATH and
// started directly with the path as its one argument, so no shell ever reads the path.
#include <spawn.h>
#include <sys/wait.h>

#include "platform/model.h"

extern char **environ;

int SpawnOpener(const char *program, const char *path) {
    pid_t pid;
    char *const argv[] = {const_cast<char *>(program), const_cast<char *>(path), nullptr};
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return SHELL_NO_OPENER;
    return SHELL_OPENED;
}

void ReapOpeners() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}
