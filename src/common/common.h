// Module `common`: the run log, bounded text, the string helpers, Soundex, the
// character set converters, the settings and the configuration file "kinloom.cfg".
// Everything here is plain functions over zero-terminated Windows ANSI texts in
// fixed-capacity arrays; a capacity always counts the terminating zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/types.h>

#include "common/settings_table.h"

// ---------------------------------------------------------------- version
extern const char strVersion[]; // "Kinloom Version 2.20"
extern const char kinloom[100]; // the program's own address; "" when the build has none
extern const char strPlaceholderHome[]; // default of `home`, refused by a run
extern const char strPlaceholderEmail[]; // default of `email`, refused by a run

// A line of text as the reader, the character set converters and the settings
// file take it: at most 269 characters and the zero.
constexpr size_t kLineCapacity = 270;

// ---------------------------------------------------------------- bounded text (text.cpp)
// The one way to put text into a fixed field: copies or appends at most cap-1
// bytes, always terminates, never writes past dst[cap-1]. Returns dst.
// A cut never splits a character reference ("&#233;"): it stops before it.
char *TextCopy(char *dst, size_t cap, const char *src);
char *TextAppend(char *dst, size_t cap, const char *src);
// Copies at most n bytes of src (and at most cap-1), same rules.
char *TextCopyN(char *dst, size_t cap, const char *src, size_t n);
// Bounded printf into a fixed field; always terminates.
char *TextFormat(char *dst, size_t cap, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// Length of the character reference that starts at p ("&eacute;", "&#322;",
// "&#x142;"), or 0 when p starts none. Code that changes letters steps over
// references whole, so that their names and digits stay as written.
size_t CharacterReferenceLength(const char *p);

template <size_t N> inline char *TextCopy(char (&dst)[N], const char *src) {
    return TextCopy(dst, N, src);
}
template <size_t N> inline char *TextAppend(char (&dst)[N], const char *src) {
    return TextAppend(dst, N, src);
}

// ---------------------------------------------------------------- run log (log.cpp)
extern char strMsgString[256]; // shared buffer for formatted log lines
extern char strErrorString[256]; // second buffer, used by the validation
extern const char strLogFile[]; // "kinloom.log"
// Appends s and a line end to the run log with one write, nothing held back in
// the process: a crash or a kill leaves every line logged so far in the file.
// Between OpenRunLog and CloseRunLog (a conversion run) the file stays open;
// otherwise it is opened and closed for each line. A line that cannot be
// written is noted (LogWriteError).
void Log(const char *s);
void OpenRunLog();
void CloseRunLog();
// Formats into strMsgString (cut to 255 characters) and logs it.
void LogFormat(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// The line of an error that ends a run: logged like LogFormat, and the first one
// since ClearLogErrors is kept, so that the message of the run can name the cause
// even when the log itself cannot be written.
void LogError(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
const char *FirstLogError(); // "" when none
// errno of the first line that could not be written since ClearLogErrors, 0 if none.
int LogWriteError();
void ClearLogErrors();
// Deletes the run log (the dialog and the batch command do this when they start);
// a log kept open is closed first. Only a file is deleted: a folder of that name stays.
void DeleteLog();
extern const char strEquals[]; // the line of 49 equals signs

// ---------------------------------------------------------------- string helpers (strings.cpp)
int16_t instr(const char *s, const char *t, int16_t o);
char *mid(const char *s, int16_t b, int16_t l);
char *rtrim(const char *s);
char *ltrim(const char *s);
void StripPath(char *filename);
void MakeLowercase(char *s);

// ---------------------------------------------------------------- Soundex (soundex.cpp)
char *Soundex(const char *word);

// ---------------------------------------------------------------- character sets (charset.cpp)
// All work on texts of at most 269 characters (270 bytes with the zero).
void ConvertIbmpcToAnsi(char *s);
void ConvertAnselToAnsi(char *s);
char *NormalizeSpecialAnsiChars(const char *s);

// UTF-8 text as Windows ANSI: every character that code page 1252 has becomes
// its byte, every other a decimal character reference ("&#322;") that the pages
// show as the character; bytes that form no UTF-8 character stay as they are.
// Converts src into dst (capacity cap, which may be smaller or larger than 270):
// a character whose form no longer fits ends the text before it. dst and src
// must not overlap.
char *ConvertUtf8ToAnsi(char *dst, size_t cap, const char *src);
// The same, one byte at a time, for the GEDCOM reader's line source.
struct Utf8Decoder {
    unsigned char seq[4]; // the bytes of the open sequence
    uint8_t have, need; // bytes read of it, bytes it takes; have 0: none open
};
constexpr size_t kAnsiFormCapacity = 16; // the longest form of one step, with its zero
// Feeds byte c: answers the length of the text it completes in `out` (0 while a
// sequence is still open), or -1 without taking c when c cannot continue the
// open sequence; Utf8DecodeEnd then gives that sequence's bytes and c is fed again.
int Utf8DecodeByte(Utf8Decoder *d, unsigned char c, char *out);
// Closes the open sequence, if any: its bytes come out as they are.
size_t Utf8DecodeEnd(Utf8Decoder *d, char *out);
// The character a Windows ANSI byte stands for; U+FFFD for the five bytes the
// code page leaves empty (81, 8D, 8F, 90, 9D).
uint32_t AnsiCodePoint(unsigned char c);
// The UTF-8 bytes of code point cp (1 to 4 in out); a surrogate or a value past
// 10FFFF gives U+FFFD.
size_t EncodeUtf8(uint32_t cp, unsigned char *out);
// The character at p of a text as the store holds it: a byte of code page
// 1252, or a reference of the store's own form (StoredReferenceLength), as its
// code point; *pLen receives the bytes it took. A byte that code page 1252
// leaves empty, and any other "&", stand for themselves.
uint32_t AnsiCodePoint(const char *p, size_t *pLen);
// The store's form of one character (out holds kAnsiFormCapacity): its byte of
// code page 1252, or a decimal reference ("&#322;") for one the code page lacks.
size_t AnsiForm(uint32_t cp, char *out);

// ---------------------------------------------------------------- character references
// (references.cpp) Text from the GEDCOM file is text. The store holds it in Windows ANSI, and the
// one reference it knows is its own form of a character code page 1252 lacks: "&#" decimal digits
// ";" naming a character (1 to 10FFFF, no surrogate). Every other "&" in the store is an ampersand;
// "&#38;" is one that would otherwise begin such a reference. The length of the store's reference
// at p (its code point in *cp), or 0.
size_t StoredReferenceLength(const char *p, uint32_t *cp);
// The character references of a value read from the file, decoded once, in
// place (s has capacity cap): "&#60;", "&#x3C;", "&lt;", "&eacute;" (the named
// references of HTML 4) become the letter they name in the store's form. One
// that names no character the store may hold (a control, a surrogate, a
// noncharacter), an unknown name and a malformed one stay as written. A cut
// never splits a character.
void DecodeCharacterReferences(char *s, size_t cap);
// A text as the store holds it in UTF-8, its references read as what they name:
// the value a page carries, which the address checks judge.
std::string StoredTextUtf8(const char *s);

// ---------------------------------------------------------------- settings (settings.cpp)
// Every setting's variable, declared from its row (common/settings_table.h).
#define KINLOOM_DECLARE_OPTION(key, var, deflt, starter, log, box) extern char var;
// A text's array holds one character past its bound, so that a longer value
// stays known for what it is and is refused (SettingRefusal).
#define KINLOOM_DECLARE_TEXT(key, var, cap, deflt, rule, log, field) extern char var[cap + 1];
KINLOOM_SETTINGS(KINLOOM_DECLARE_OPTION, KINLOOM_DECLARE_TEXT)
#undef KINLOOM_DECLARE_OPTION
#undef KINLOOM_DECLARE_TEXT

enum SettingRule : uint8_t {
    kAnyValue,
    kColourValue,
    kChartDepthValue,
    kLanguageTagValue,
    kExtensionValue,
};
enum SettingLog : uint8_t { kNotLogged, kLoggedWhenOn, kLoggedWhenSet, kLoggedWithAbove };

// One row per setting: the table drives defaults, loading and saving.
struct SettingRow {
    const char *key; // key in kinloom.cfg, e.g. "BGCOLOR"
    char *text; // text setting: its array; nullptr for an option
    size_t capacity; // capacity of `text` (counts the zero), its bound + 2; 1 for an option
    char *option; // option setting: its character; nullptr for a text
    const char *deflt; // default text, or a one-character text for an option;
                       // nullptr: no default (`photos`)
    const char *starter; // its value in the starter kinloom.cfg; nullptr: the default
    SettingRule rule; // what a value must be
    SettingLog log; // how kinloom.log shows it after its first lines
};
extern const SettingRow aSettings[]; // in the written order of kinloom.cfg
extern const size_t nSettings;
const SettingRow *FindSetting(const char *key); // exact, case-sensitive; nullptr if none
// False for a value the setting refuses: a colour (BGCOLOR, TEXTC, LINKC, VLINKC)
// must be six hexadecimal digits, since it stands in the pages' attributes, and
// CHARTDEPTH a number from 2 to 10. Every other value fits (a text longer than its
// bound is refused by SettingRefusal).
bool SettingValueFits(const SettingRow *row, const char *value);
// What a value of that setting must be, for a message ("a colour of six
// hexadecimal digits").
const char *SettingValueRule(const SettingRow *row);
// Six hexadecimal digits, the form of every colour setting.
bool IsColourText(const char *value);
// No control character (CR, LF, NUL, TAB, DEL, ...): a line end in a value would
// add lines of its own to kinloom.cfg, and no setting needs one.
bool fControlFree(const char *value);
// The first setting whose text holds a control character, nullptr when none:
// such a value is refused (result 10) and never written into kinloom.cfg.
const SettingRow *SettingWithControl();
// A language tag as LANGUAGE must hold one, written into every modern page's
// lang: 1 to 35 letters, digits and hyphens, beginning with a letter.
bool fLanguageTag(const char *value);
// Why a run (and --set) refuses `value` for the setting with result 10, or
// nullptr when it may be used: a control character in any value, and what the
// row's rule refuses ("is not htm or html"). The words follow the key.
const char *SettingRefusal(const SettingRow *row, const char *value);
// The most characters a text setting holds (help.htm names it): its row's, or
// that of its array.
inline size_t SettingBound(const SettingRow *row) {
    return row && row->text ? row->capacity - 2 : 0;
}
template <size_t N> constexpr size_t SettingBound(const char (&)[N]) {
    return N - 2;
}

// Puts every setting back to its state at program start (options blank, texts empty).
void ResetSettings();
// Assigns the defaults of every setting except `photos`.
void AssignDefaultSettings();
// The settings of a new working folder's kinloom.cfg: the defaults, but the
// living kept private and the site's optional parts on (the rows' `starter`).
void AssignStarterSettings();

// ---------------------------------------------------------------- the program's files (files.cpp)
// Opens a regular file for reading ("rb"); nullptr when it cannot be opened or is
// no regular file (a folder, a FIFO, a device), without ever waiting.
FILE *OpenInputFile(const char *path);
// True when a regular file (not a link to one) stands at `path`.
bool fRegularFileThere(const char *path);
// The program's own files in the working folder (work files, the log, the
// settings' new copy, sort runs): RemoveFile and RenameFile give 0 or the errno
// value (RemoveFile 0 too when nothing is there); MakeFolder 0 when the folder
// is made or there already (mode 0755, less the umask).
int RemoveFile(const char *path);
int RemoveFileAt(int dirfd, const char *name);
int RenameFile(const char *from, const char *to);
// The same only where nothing has the new name (EEXIST then): renameat2 where
// the file system has it, else a hard link and the old name removed.
int RenameNoReplace(const char *from, const char *to);
int MakeFolder(const char *path);
// Opens a folder to work in (its descriptor, or -1 and errno); true when a folder
// holds nothing (false too when it cannot be read).
int OpenFolder(const char *path);
bool fFolderEmpty(const char *path);
// Opens a file to read without ever waiting (a FIFO without a writer opens at
// once): its descriptor when it is a regular file, else -1 and errno (EISDIR,
// kNotRegularFile, ...).
int OpenRegularFileToRead(const char *path);
// Opens (creating it, mode 0644) a file the program writes, with `flags` one of
// O_WRONLY | O_TRUNC, O_RDWR | O_TRUNC, O_RDWR or O_WRONLY | O_APPEND (with or
// without O_TRUNC). Never
// through a symbolic link in the last component, never anything but a regular
// file, never waiting: -1 and errno (kSymbolicLink, kNotRegularFile, EISDIR, ...)
// when the file cannot be used. O_TRUNC empties only a regular file.
int OpenOutputDescriptor(const char *path, int flags);
// Writes all of `data` to the open file fd; 0, or the errno of the write that
// failed. To a file opened with O_APPEND, each call's bytes go to its end whole,
// beside those of other threads.
int WriteToFile(int fd, const char *data, size_t size);
// The same as a text stream ("w"), the file emptied; nullptr and errno on failure.
FILE *OpenOutputFile(const char *path);
// The same without emptying it: what is written goes to its end (a file
// written in turns, as the shards of the search index are).
FILE *OpenAppendFile(const char *path);
// Creates the new regular file `name` in the open folder dirfd for writing (mode
// 0644); -1 and errno (EEXIST when anything of that name is there, a link
// included) otherwise. Never opens a file that was there before.
int OpenNewFileAt(int dirfd, const char *name);
// The folder "html", open for the *at calls; a link there is the user's choice
// (a web root) and is followed. -1 and errno when it cannot be opened.
int OpenSiteFolder();
// The folder `name` inside the open folder dirfd, never reached through a link;
// -1 and errno otherwise.
int OpenFolderAt(int dirfd, const char *name);
// The contents of the regular file `path`, read whole into *contents when it
// holds at most `limit` bytes (*pTooLarge tells when it holds more, and nothing
// is read). 0, or an errno value: ENOENT when nothing has that name, kSymbolicLink,
// kNotRegularFile, EISDIR when something that is no regular file has. Never waits.
// *pStat (when given) receives its fstat.
int ReadExistingFile(const char *path, std::string *contents, size_t limit, bool *pTooLarge,
                     struct stat *pStat = nullptr);
// Writes `size` bytes as the file `path`, mode 0644 (less the umask). A new name
// is created exclusively (never through a link, FIFO or folder); a file that is
// there (`fExists`) is replaced by a new file written beside it, ".NAME.kltmp",
// and renamed over it, so that a hard link to the old file, or the file a link
// pointed to, is never changed and no reader sees half a file. 0 or an errno
// value; *pfWriteFailed tells whether the file was made but could not be written
// (a full disk), and then nothing of it is left.
int WriteFileReplacing(const char *path, const char *data, size_t size, bool fExists,
                       bool *pfWriteFailed);
// The same with the contents of the open file `source` (a picture copied into the
// site), read from its start as it is written.
int CopyFileReplacing(int source, const char *path, bool fExists, bool *pfWriteFailed);
// Unlinks the files WriteFileReplacing is writing, if any: safe in a signal
// handler, so that a signal leaves no partial file of the site.
void DeletePartialFileNow();
// The threads that may write site files at once, beside the main thread; each
// takes a slot of its own (1 to kMaxFileWriters) before its first write.
constexpr int kMaxFileWriters = 16;
void UsePartialFileSlot(int slot);
// Compares the regular file `path` with the file `other`: 0 and *pfSame, or the
// errno value that ReadExistingFile gives (ENOENT when there is none).
int CompareWithFile(const char *path, const char *other, bool *pfSame);
// Renames `from` over `path`: 0 or an errno value.
int ReplaceWithFile(const char *from, const char *path);
// A new file beside `path`, ".NAME.kltmp", for a page too large to keep in memory
// while it is made (*spill receives its name); DeletePartialFileNow removes it
// until ForgetSpillFile is called. -1 and errno when it cannot be made.
int CreateSpillFile(const char *path, std::string *spill);
void ForgetSpillFile(const std::string &spill);

// Sorts the lines of the file `in` bytewise into the file `out`, holding about
// `memory` bytes of them at a time (runs of them go to out.0, out.1, ... and are
// deleted again). False when a file cannot be read or written.
bool SortLinesOnDisk(const char *in, const char *out, size_t memory);
// Deletes the runs of the sort under way, if any; safe in a signal handler.
void DeleteSortRunsNow();

// A path of the site, "html/...": every call above and below opens its folders one
// at a time below "html", never through a link (kLinkOnTheWay when one is a link).
// Makes the folder `path` (an existing one: EEXIST); 0 or an errno value.
int MakeSiteFolder(const char *path);
// Removes the name `path` (never what a link there points to); 0 or an errno value.
int RemoveSiteFile(const char *path);
// lstat of `path`, its folders reached without a link; 0 or an errno value.
int StatSiteFile(const char *path, struct stat *st);
// Gives the file `path` (not a link there) this modification and access time.
int SetSiteFileTime(const char *path, const struct timespec &time);
// The regular file `path` open for reading without following a link, with its
// fstat: 0 and *pfd (the caller closes it), or an errno value as ReadExistingFile's.
int OpenExistingSiteFile(const char *path, int *pfd, struct stat *st);

// A file of the user's that a run reads (a picture): `path` resolved, its links
// followed, and what they lead to opened once for reading, never through a link
// made since; *where the path of what was opened (told by the descriptor itself)
// and *st its fstat. 0 and *pfd (the caller closes it), or an errno value.
int OpenResolvedFile(const char *path, int *pfd, std::string *where, struct stat *st);
// Up to n bytes from the start of the open file fd (or from `at`): how many, or
// -1 with errno.
ssize_t ReadFileHead(int fd, void *buf, size_t n);
ssize_t ReadFileAt(int fd, void *buf, size_t n, off_t at);
// n bytes of the file `path` from `from` on (fewer at its end): 0 or an errno value.
int ReadFileRange(const char *path, off_t from, size_t n, std::string *out);

// errno values of OpenOutputDescriptor beyond the system's own; kUsersOwnFile: a
// file Kinloom would write is not one of its own (site_record.cpp).
enum : int {
    kSymbolicLink = 10001,
    kNotRegularFile = 10002,
    kLinkOnTheWay = 10003,
    kUsersOwnFile = 10004
};
// Why a file could not be opened, for a log line or a message ("a symbolic link
// is in its place", "Too many open files", ...).
const char *strFileError(int err);

// ---------------------------------------------------------------- the program's icon (icon.cpp)
// The Kinloom icon (data/kinloom.xpm) as a PNG file's bytes, with its size when
// asked; "" if the picture is not understood.
std::string IconPng(int *pWidth = nullptr, int *pHeight = nullptr);
// The same as a favicon.ico file's bytes: one picture, the PNG.
std::string IconIco();

// ---------------------------------------------------------------- working folder (workfolder.cpp)
// The files a new working folder gets from the installed ones: the help page, the
// default meta.htm and the default background picture.
constexpr int kStarterFiles = 3;
extern const char *const aStarterFiles[kStarterFiles]; // "help.htm", "meta.htm", "sand1.jpg"
// The folder of the installed files, "../share/kinloom" beside the running
// program's own folder, as an absolute path; false when there is none (or it
// does not fit cap).
bool KinloomDataDir(char *dir, size_t cap);
// Outcomes of CopyNewFile.
enum : int { CF_COPIED = 0, CF_EXISTS, CF_NO_SOURCE, CF_FAILED };
// Copies the regular file src to the new file `name` in the open folder dirfd
// (OpenNewFileAt). Never replaces, truncates or writes through anything of that
// name (a symbolic link included): CF_EXISTS then. A failed copy leaves no file
// behind; errno tells why it failed.
int CopyNewFile(const char *src, int dirfd, const char *name);
// Called for each starter file with its CopyNewFile outcome.
using StarterFileFn = void (*)(const char *name, int outcome);
// Copies each starter file from dataDir into folder when it is not there yet.
// Returns how many could not be copied (missing in dataDir or not written).
int InitWorkingFolder(const char *dataDir, const char *folder, StarterFileFn report);
// True when folder exists and holds nothing at all.
bool FolderIsEmpty(const char *folder);

// ---------------------------------------------------------------- configuration file (config.cpp)
extern const char strConfigFile[]; // "kinloom.cfg"
void GetKinloomConfig();
// Writes all 72 settings (through a temporary file renamed over the old one).
// Returns true when the file was written.
bool SaveKinloomConfig();
// Writes the settings as a new kinloom.cfg, never over one that is there (a
// link of that name included): CF_COPIED when written, CF_EXISTS, or CF_FAILED
// with errno. The first start of a working folder writes its starter file so.
int SaveNewKinloomConfig();
// Applies one KEY=value line exactly as GetKinloomConfig does for a line of the file.
// Returns true when the line named a known key.
bool ApplyConfigLine(const char *line);
