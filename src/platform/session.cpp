// The end of the desktop session: SIGTERM and SIGHUP set a flag and wake the loop
// through a pipe; GetMessage then tells every top-level window with WM_ENDSESSION.
// The other signals that would end the program at once (SIGUSR1, SIGUSR2,
// SIGPIPE, SIGALRM, SIGVTALRM) end it the same way, so a conversion under way
// still deletes its work files and the settings are saved. SIGXFSZ is ignored:
// a write past the file-size limit then fails and the run reports it.
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/model.h"

static volatile sig_atomic_t fSessionEnd;
static int aWakePipe[2] = {-1, -1};
static bool fInstalled;
static const int aSessionSignals[] = {SIGTERM, SIGHUP,  SIGUSR1,  SIGUSR2,
                                      SIGPIPE, SIGALRM, SIGVTALRM};
static struct sigaction aOldActions[sizeof aSessionSignals / sizeof aSessionSignals[0]];
static struct sigaction saOldXfsz;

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
    for (size_t i = 0; i < sizeof aSessionSignals / sizeof aSessionSignals[0]; ++i)
        sigaction(aSessionSignals[i], &sa, &aOldActions[i]);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saOldXfsz);
}

void ResetSessionSignals() {
    if (fInstalled) {
        for (size_t i = 0; i < sizeof aSessionSignals / sizeof aSessionSignals[0]; ++i)
            sigaction(aSessionSignals[i], &aOldActions[i], nullptr);
        sigaction(SIGXFSZ, &saOldXfsz, nullptr);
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
