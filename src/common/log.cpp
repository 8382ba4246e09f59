// The run log "kinloom.log": one line per call, each appended with a single write
// and never buffered in the process, so the log is complete up to the last line
// whatever happens next. A conversion run keeps the file open from its first line
// to its last; outside a run each line opens and closes it. The file is opened
// like every file the program writes (files.cpp): a link, FIFO or folder planted
// as kinloom.log is never written through. A line that cannot be written is
// noted, so that the run does not report success over a log that lost it.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include "common/common.h"

char strMsgString[256];
char strErrorString[256];
const char strLogFile[] = "kinloom.log";
const char strEquals[] = "=================================================";

static int fdRunLog = -1; // open while a run lasts
static int iLogWriteError; // errno of the first lost line since ClearLogErrors
static char strFirstError[256]; // the first error line since ClearLogErrors

static void NoteLogError(int err) {
    if (!iLogWriteError) iLogWriteError = err ? err : EIO;
}

static int OpenLogFile() {
    int fd = OpenOutputDescriptor(strLogFile, O_WRONLY | O_APPEND);
    if (fd < 0) NoteLogError(errno);
    return fd;
}

void OpenRunLog() {
    if (fdRunLog < 0) fdRunLog = OpenLogFile();
}

void CloseRunLog() {
    if (fdRunLog >= 0 && close(fdRunLog) != 0) NoteLogError(errno);
    fdRunLog = -1;
}

// The line and its end in one call; a write cut short (a full disk) is continued,
// and the failure of the rest tells why. No heap: "Out of memory." gets through.
static void WriteLine(int fd, const char *s) {
    size_t n = strlen(s);
    iovec v[2] = {{const_cast<char *>(s), n}, {const_cast<char *>("\n"), 1}};
    int parts = 2;
    iovec *p = v;
    while (parts > 0) {
        ssize_t w = writev(fd, p, parts);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) { // a line that cannot be written is lost; the run goes on
            NoteLogError(w < 0 ? errno : EIO);
            return;
        }
        size_t done = (size_t)w;
        while (parts > 0 && done >= p->iov_len) {
            done -= p->iov_len;
            ++p;
            --parts;
        }
        if (parts > 0) {
            p->iov_base = (char *)p->iov_base + done;
            p->iov_len -= done;
        }
    }
}

void Log(const char *s) {
    int fd = fdRunLog >= 0 ? fdRunLog : OpenLogFile();
    if (fd < 0) return; // noted by OpenLogFile
    WriteLine(fd, s ? s : "");
    if (fd != fdRunLog && close(fd) != 0) NoteLogError(errno);
}

void LogFormat(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(strMsgString, sizeof strMsgString, fmt, ap);
    va_end(ap);
    Log(strMsgString);
}

void LogError(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(strMsgString, sizeof strMsgString, fmt, ap);
    va_end(ap);
    if (!strFirstError[0]) TextCopy(strFirstError, strMsgString);
    Log(strMsgString);
}

const char *FirstLogError() {
    return strFirstError;
}

int LogWriteError() {
    return iLogWriteError;
}

void ClearLogErrors() {
    iLogWriteError = 0;
    strFirstError[0] = '\0';
}

void DeleteLog() {
    CloseRunLog();
    RemoveFile(strLogFile);
}
