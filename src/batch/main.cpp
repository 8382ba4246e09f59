// kinloom-batch: the conversion of the dialog's Create Page, for scripts and for
// testing the whole program from outside. Reads kinloom.cfg, applies --set lines,
// runs CreateKinloom and exits with its result code. Only --init writes a
// kinloom.cfg, and only where a folder has none.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/batch.h"
#include "conversion/kinloom.h"
#include "platform/images/thumbnail.h"

namespace {
struct Options {
    const char *dir = nullptr; // -C
    const char *gedcom = nullptr; // GEDFILE
    bool quiet = false;
    bool explainPrivacy = false; // --explain-privacy: why each person is kept private
    bool help = false, version = false;
    bool init = false; // --init: the GEDFILE place holds the folder
    std::vector<const char *> sets; // the --set lines, in order
};
} // namespace

static int UsageError(const char *what, const char *arg) {
    fprintf(stderr, "kinloom-batch: %s%s%s (see kinloom-batch --help)\n", what, arg ? ": " : "",
            arg ? arg : "");
    return kUsageError;
}

// The text of a --set, whether given as "--set K=V" or "--set=K=V"; nullptr if
// argv[i] is no --set. Moves i past the value.
static const char *SetValue(int argc, char **argv, int *i, bool *missing) {
    const char *a = argv[*i];
    *missing = false;
    if (strncmp(a, "--set=", 6) == 0) return a + 6;
    if (strcmp(a, "--set") != 0) return nullptr;
    if (*i + 1 >= argc) {
        *missing = true;
        return nullptr;
    }
    return argv[++*i];
}

// A --set must name a setting and give it a value it can hold whole: a cut
// GEDFILE could name another file, and a colour must be six hexadecimal digits.
// Nothing is set here; the lines are applied after kinloom.cfg.
static int CheckSet(const char *line) {
    const char *eq = strchr(line, '=');
    if (!eq) return UsageError("--set needs KEY=VALUE", line);
    std::string key(line, (size_t)(eq - line));
    const SettingRow *row = FindSetting(key.c_str());
    if (!row) return UsageError("--set names no setting", line);
    const char *value = eq + 1;
    if (row->text == gedfile && strlen(value) > SettingBound(gedfile))
        return UsageError("GEDFILE is longer than 149 characters", nullptr);
    // Refused as a run refuses it, and never written into a kinloom.cfg.
    if (const char *why = SettingRefusal(row, value)) {
        if (fControlFree(value))
            fprintf(stderr, "kinloom-batch: --set %s %s: %s\n", key.c_str(), why, value);
        else
            fprintf(stderr, "kinloom-batch: --set %s %s\n", key.c_str(), why);
        return RC_SETTING_REFUSED;
    }
    if (!SettingValueFits(row, value)) {
        std::string what = std::string("--set needs ") + SettingValueRule(row);
        return UsageError(what.c_str(), line);
    }
    return 0;
}

// Parses and checks everything before anything is touched on disk.
static int ParseArguments(int argc, char **argv, Options *o) {
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        bool missing;
        if (options && a[0] == '-' && a[1]) {
            if (const char *line = SetValue(argc, argv, &i, &missing)) {
                if (int rc = CheckSet(line)) return rc;
                o->sets.push_back(line);
            } else if (missing) {
                return UsageError("--set needs KEY=VALUE", nullptr);
            } else if (strcmp(a, "-C") == 0) {
                if (i + 1 >= argc) return UsageError("-C needs a folder", nullptr);
                o->dir = argv[++i];
            } else if (strncmp(a, "-C", 2) == 0) {
                o->dir = a + 2;
            } else if (strcmp(a, "--init") == 0) {
                o->init = true;
            } else if (strcmp(a, "--quiet") == 0) {
                o->quiet = true;
            } else if (strcmp(a, "--explain-privacy") == 0) {
                o->explainPrivacy = true;
            } else if (strcmp(a, "--help") == 0) {
                o->help = true;
            } else if (strcmp(a, "--version") == 0) {
                o->version = true;
            } else if (strcmp(a, "--") == 0) {
                options = false;
            } else {
                return UsageError("unknown option", a);
            }
        } else if (o->gedcom) {
            return UsageError(
                o->init ? "only one DIR may be given" : "only one GEDFILE may be given", a);
        } else {
            o->gedcom = a;
        }
    }
    if (!o->init && o->gedcom && strlen(o->gedcom) > SettingBound(gedfile))
        // Cut, the name could open another file.
        return UsageError("GEDFILE is longer than 149 characters", nullptr);
    ResetSettings();
    return 0;
}

// How to give the address a run refused as a placeholder, from the command line.
static const char *PlaceholderHint(int16_t rc) {
    if (rc == RC_EMAIL_PLACEHOLDER)
        return "Give yours with --set EMAIL=you@example.org, or as the line EMAIL= of "
               "kinloom.cfg (kinloom-batch --init DIR --set EMAIL=... writes a new folder's).";
    if (rc == RC_HOME_PLACEHOLDER)
        return "Give yours with --set HOME=https://..., or as the line HOME= of kinloom.cfg "
               "(kinloom-batch --init DIR --set HOME=... writes a new folder's).";
    return nullptr;
}

static void ReportStarterFile(const char *name, int outcome) {
    switch (outcome) {
    case CF_COPIED:
        printf("%s: copied\n", name);
        break;
    case CF_EXISTS:
        printf("%s: already there, kept\n", name);
        break;
    case CF_NO_SOURCE:
        fprintf(stderr, "kinloom-batch: %s is missing from the installed files\n", name);
        break;
    default:
        fprintf(stderr, "kinloom-batch: %s cannot be written: %s\n", name, strFileError(errno));
        break;
    }
}

// The starter kinloom.cfg of a new folder (the working directory by now), with
// the --set lines in it. One that is there is the user's and stays as it is.
static int WriteStarterConfig(const std::vector<const char *> &sets) {
    AssignStarterSettings();
    for (const char *line : sets) ApplyConfigLine(line);
    int rc = SaveNewKinloomConfig();
    if (rc == CF_COPIED) {
        printf("%s: written\n", strConfigFile);
        return 0;
    }
    if (rc == CF_EXISTS) {
        printf("%s: already there, kept\n", strConfigFile);
        if (!sets.empty())
            fprintf(stderr,
                    "kinloom-batch: --set is not written into a %s that is there: edit its "
                    "lines, or give the --set to each conversion\n",
                    strConfigFile);
        return 0;
    }
    fprintf(stderr, "kinloom-batch: %s cannot be written: %s\n", strConfigFile,
            strFileError(errno));
    return kCannotCopy;
}

// --init [DIR]: the folder (made when missing) gets the installed help page,
// meta.htm and background picture, and a starter kinloom.cfg, each only when it
// has none.
static int InitFolder(const char *folder, const std::vector<const char *> &sets) {
    char data[4096];
    if (!KinloomDataDir(data, sizeof data)) {
        fprintf(stderr, "kinloom-batch: the installed files are not found (share/kinloom beside "
                        "the program's folder)\n");
        return kNoDataFiles;
    }
    if (int err = MakeFolder(folder)) {
        fprintf(stderr, "kinloom-batch: cannot make folder %s: %s\n", folder, strerror(err));
        return kCannotCopy;
    }
    int rc = InitWorkingFolder(data, folder, ReportStarterFile) == 0 ? 0 : kCannotCopy;
    if (chdir(folder) != 0) {
        fprintf(stderr, "kinloom-batch: cannot enter folder %s: %s\n", folder, strerror(errno));
        return kCannotCopy;
    }
    int cfg = WriteStarterConfig(sets);
    return rc != 0 ? rc : cfg;
}

// One line per person kept private, on standard output as the run goes.
static void PrintPrivacyReason(const char *line) {
    EndProgress();
    printf("Kept private: %s\n", line);
}

// Ended from outside in the middle of a run (Ctrl-C, kill, a timer, a closed
// pipe): the page being written and the work files go with it (the pages
// written before stay whole), then the signal ends the program as it would
// have.
static void EndedBySignal(int sig) {
    DeleteWorkFilesNow();
    signal(sig, SIG_DFL);
    raise(sig);
}

static void HandleSignals() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM})
        signal(sig, EndedBySignal);
    // Past a file-size limit a write fails (EFBIG) and the run ends with its code
    // and log line, instead of being killed with its work files left behind.
    signal(SIGXFSZ, SIG_IGN);
}

int main(int argc, char **argv) {
    pfnMakeThumbnail = MakeThumbnail;
    Options o;
    if (int rc = ParseArguments(argc, argv, &o)) return rc;
    if (o.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (o.version) {
        puts(strVersion);
        return 0;
    }
    if (o.dir && chdir(o.dir) != 0) {
        char what[300];
        TextFormat(what, sizeof what, "cannot enter folder %s", o.dir);
        return UsageError(what, strerror(errno));
    }
    if (o.init) return InitFolder(o.gedcom ? o.gedcom : ".", o.sets);
    HandleSignals();
    // The log belongs to the run that holds the folder: a refused run leaves it alone.
    if (TakeRunLock() == RC_RUN_LOCKED) {
        fprintf(stderr, "%s\n", ResultMessage(RC_RUN_LOCKED));
        return RC_RUN_LOCKED;
    }
    DeleteLog();
    GetKinloomConfig();
    for (const char *line : o.sets) ApplyConfigLine(line);
    if (o.gedcom) TextCopy(gedfile, o.gedcom);
    if (!o.quiet && isatty(STDERR_FILENO)) pfnProgress = ShowProgress;
    if (o.explainPrivacy) pfnPrivacyReason = PrintPrivacyReason;
    int16_t rc = CreateKinloom();
    EndProgress();
    const char *msg = RunMessage(rc);
    while (*msg == ' ') ++msg;
    fprintf(rc == RC_OK ? stdout : stderr, "%s\n", msg);
    if (rc == RC_OK && !o.quiet)
        printf("%s\nThe site's entry page is %s.\n", strSiteSummary(), SiteEntryPath().c_str());
    if (const char *how = PlaceholderHint(rc)) fprintf(stderr, "%s\n", how);
    return rc;
}
