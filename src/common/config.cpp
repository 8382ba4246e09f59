// The configuration file "kinloom.cfg": KEY=value lines, CR LF on disk, read
// when the main dialog opens (and by kinloom-batch, which also applies its
// --set options through ApplyConfigLine) and written when the program closes.
// Which keys exist and where their values go is the settings table aSettings.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common.h"

const char strConfigFile[] = "kinloom.cfg";
// The temporary file a save goes through: a new name of its own beside the file
// (mkstemp), so two programs saving at once never share one, and no file or link
// planted under a fixed name is written through.
static const char strConfigTempPattern[] = "kinloom.cfg.XXXXXX";

// A line of kinloom.cfg is read up to this much: more than the key and the
// longest value, so a longer value is still seen as too long, and refused.
constexpr size_t kConfigLineCapacity = 4096;

// Reads one line without its line end (LF, or CR LF); what a line holds past
// the capacity is passed over. False at the end of the file.
static bool ReadConfigLine(FILE *fp, char (&line)[kConfigLineCapacity]) {
    size_t n = 0;
    int c = EOF;
    bool any = false;
    while ((c = getc(fp)) != EOF && c != '\n') {
        any = true;
        if (n < sizeof line - 1) line[n++] = (char)c;
    }
    if (c == EOF && !any) return false;
    if (c == '\n' && n > 0 && line[n - 1] == '\r') --n;
    line[n] = '\0';
    return true;
}

bool ApplyConfigLine(const char *line) {
    const char *eq = line ? strchr(line, '=') : nullptr;
    if (!eq) return false;
    char key[kLineCapacity];
    TextCopyN(key, sizeof key, line, (size_t)(eq - line));
    const SettingRow *row = FindSetting(key);
    if (!row) return false;
    const char *value = eq + 1;
    if (!fControlFree(value)) {
        // A line end would write lines of its own into kinloom.cfg when it is saved.
        LogFormat("%s holds a control character; %s is used.", row->key,
                  row->deflt ? row->deflt : "nothing");
        if (row->option)
            *row->option = row->deflt ? row->deflt[0] : ' ';
        else
            TextCopy(row->text, row->capacity, row->deflt ? row->deflt : "");
        return true;
    }
    if (!SettingValueFits(row, value)) {
        // A colour goes into attributes of every page: anything else is refused.
        if (row->text == chartdepth)
            LogFormat("%s=%s is no number of generations from 2 to 10; %s is used.", row->key,
                      value, row->deflt);
        else
            LogFormat("%s=%s is no colour of six hexadecimal digits; %s is used.", row->key, value,
                      row->deflt);
        TextCopy(row->text, row->capacity, row->deflt);
        return true;
    }
    if (row->option)
        *row->option = value[0]; // an empty value leaves the null character
    else
        TextCopy(row->text, row->capacity, value);
    return true;
}

void GetKinloomConfig() {
    AssignDefaultSettings();
    FILE *fp = OpenInputFile(strConfigFile);
    if (!fp) return;
    static char line[kConfigLineCapacity];
    while (ReadConfigLine(fp, line)) ApplyConfigLine(line);
    fclose(fp);
}

// Writes the 72 lines into fp; false when any write failed.
static bool WriteConfigLines(FILE *fp) {
    bool ok = true;
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        ok = ok && fputs(row.key, fp) >= 0 && fputc('=', fp) != EOF;
        if (row.option) {
            if (*row.option) ok = ok && fputc(*row.option, fp) != EOF;
        } else {
            ok = ok && fputs(row.text, fp) >= 0;
        }
        ok = ok && fputs("\r\n", fp) >= 0;
    }
    return ok;
}

// Writes the settings into a new temporary file beside kinloom.cfg, complete
// on disk; its name comes back in temp. False (nothing left behind) on failure.
static bool WriteConfigTemp(char (&temp)[sizeof strConfigTempPattern]) {
    TextCopy(temp, strConfigTempPattern);
    int fd = mkostemp(temp, O_CLOEXEC);
    if (fd < 0) return false;
    // mkstemp makes the file private; a settings file is as readable as before.
    mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0644 & ~mask) == 0;
    FILE *fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        RemoveFile(temp);
        return false;
    }
    ok = WriteConfigLines(fp) && ok;
    ok = fflush(fp) == 0 && ok;
    ok = fsync(fileno(fp)) == 0 && ok;
    ok = fclose(fp) == 0 && ok;
    if (!ok) RemoveFile(temp);
    return ok;
}

bool SaveKinloomConfig() {
    // A control character would write lines of its own: nothing is saved then.
    if (SettingWithControl()) {
        errno = EINVAL;
        return false;
    }
    // The old file is replaced only once the new one is complete on disk.
    char temp[sizeof strConfigTempPattern];
    if (!WriteConfigTemp(temp)) return false;
    bool ok = RenameFile(temp, strConfigFile) == 0;
    if (!ok) RemoveFile(temp);
    return ok;
}

int SaveNewKinloomConfig() {
    if (SettingWithControl()) {
        errno = EINVAL;
        return CF_FAILED;
    }
    char temp[sizeof strConfigTempPattern];
    if (!WriteConfigTemp(temp)) return CF_FAILED;
    // Put in place only where the name is free.
    int err = RenameNoReplace(temp, strConfigFile);
    if (err != 0) RemoveFile(temp);
    errno = err;
    if (err == 0) return CF_COPIED;
    return err == EEXIST ? CF_EXISTS : CF_FAILED;
}
