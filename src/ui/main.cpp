// The desktop program: the user interface over the FLTK backend of the layer.
// Its few options (-C, --help, --version) are read before any window opens.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common.h"
#include "platform/fltk.h"
#include "ui/ui.h"
#include "platform/images/thumbnail.h"

static int UsageError(const char *what, const char *arg) {
    fprintf(stderr, "kinloom: %s%s%s (see kinloom --help)\n", what, arg ? ": " : "",
            arg ? arg : "");
    return 64;
}

// "~/" stands for the home folder, since a desktop entry passes it unexpanded.
static std::string FolderPath(const char *dir) {
    const char *home = getenv("HOME");
    if (strncmp(dir, "~/", 2) == 0 && home && *home) return std::string(home) + (dir + 1);
    return dir;
}

int main(int argc, char **argv) {
    pfnMakeThumbnail = MakeThumbnail;
    const char *dir = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (strcmp(a, "--help") == 0) {
            PrintKinloomUsage(stdout);
            return 0;
        }
        if (strcmp(a, "--version") == 0) {
            puts(strVersion);
            return 0;
        }
        if (strcmp(a, "-C") == 0 && i + 1 < argc)
            dir = argv[++i];
        else if (strncmp(a, "-C", 2) == 0 && a[2])
            dir = a + 2;
        else
            return UsageError(strcmp(a, "-C") == 0 ? "-C needs a folder" : "unknown option",
                              strcmp(a, "-C") == 0 ? nullptr : a);
    }
    if (dir) {
        std::string path = FolderPath(dir);
        if (int err = MakeFolder(path.c_str()))
            return UsageError(("cannot make folder " + path).c_str(), strerror(err));
        if (chdir(path.c_str()) != 0)
            return UsageError(("cannot enter folder " + path).c_str(), strerror(errno));
    }
    UseFltkBackend();
    return WINMAIN(KinloomInstance(), nullptr, "", SW_SHOWNORMAL);
}
