// The run log "kinloom.log": one line per call, opened, appended and closed
// each time so the log is complete up to the last line whatever happens next.
#include <cstdarg>
#include <cstdio>

#include "common/common.h"

char strMsgString[256];
char strErrorString[256];
const char strLogFile[] = "kinloom.log";
const char strEquals[] = "=================================================";

void Log(const char *s) {
    FILE *fp = fopen(strLogFile, "a");
    if (!fp) return; // a line that cannot be written is lost; the run goes on
    fputs(s, fp);
    fputc('\n', fp);
    fclose(fp);
}

void LogFormat(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(strMsgString, sizeof strMsgString, fmt, ap);
    va_end(ap);
    Log(strMsgString);
}

void DeleteLog() {
    remove(strLogFile);
}
