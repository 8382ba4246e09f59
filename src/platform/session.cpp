// The end of the desktop session: SIGTERM and SIGHUP set a flag and wake the loop
// through a pipe; GetMessage then tells every top-level window with WM_ENDSESSION.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/model.h"

static volatile sig_atomic_t fSessionEnd;
static int aWakePipe[2] = {-1, -1};
static bool fInstalled;
static struct sigaction saOldTerm, saOldHup;

static void OnSessionEnd(int) {
    fSessionEnd = 1;
    if (aWakePipe[1] >= 0) {
        char c = 1;
        ssize_t n = write(aWakePipe[1], &c, 1);
        (void)n; // a full pipe already wakes the loop
    }
}

void InstallSessionSignals() {
    if (fInstalled) return;
    fInstalled = true;
    if (pipe(aWakePipe) == 0) {
        for (int fd : aWakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa = {};
    sa.sa_handler = OnSessionEnd;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, &saOldTerm);
    sigaction(SIGHUP, &sa, &saOldHup);
}

void ResetSessionSignals() {
    if (fInstalled) {
        sigaction(SIGTERM, &saOldTerm, nullptr);
        sigaction(SIGHUP, &saOldHup, nullptr);
        for (int &fd : aWakePipe) {
            if (fd >= 0) close(fd);
            fd = -1;
        }
    }
    fInstalled = false;
    fSessionEnd = 0;
}

bool SessionEndRequested() {
    return fSessionEnd != 0;
}
int SessionEndWakeFd() {
    return aWakePipe[0];
}
