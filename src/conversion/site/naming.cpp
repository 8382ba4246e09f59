// Page file names, the paths the pages are written to, and the relative links
// between pages. Every page builder names its files and links through these.
#include <cstdio>

#include "conversion/site/site.h"

static char strGenFilenameArea[150];
static char strSubdirArea[150];
static char strPathnameArea[150];
static char strLandingArea[150];

// The file name of page n of a kind into `dst`: the number has five digits at
// least, so numbers above 99999 keep all their digits and stay unique.
static void GenFilenameInto(char *dst, size_t cap, const char *prefix, int32_t n) {
    TextFormat(dst, cap, "%s%05ld.%s", prefix ? prefix : "", (long)n, extension);
}

static void SubdirInto(char *dst, size_t cap, const char *subdir, const char *filename) {
    char name[150];
    TextCopy(name, sizeof name, filename); // filename may be dst itself
    if (subdirs == 'Y') {
        TextCopy(dst, cap, subdir);
        TextAppend(dst, cap, "/");
        TextAppend(dst, cap, name);
    } else {
        TextCopy(dst, cap, name);
    }
}

const char *strGenFilename(const char *prefix, int32_t n) {
    GenFilenameInto(strGenFilenameArea, sizeof strGenFilenameArea, prefix, n);
    return strGenFilenameArea;
}

const char *strSubdir(const char *subdir, const char *filename) {
    SubdirInto(strSubdirArea, sizeof strSubdirArea, subdir, filename);
    return strSubdirArea;
}

const char *pathname(const char *subdir, const char *s) {
    char name[150];
    TextCopy(name, sizeof name, s);
    const char sep[2] = {kPathSeparator, '\0'};
    TextCopy(strPathnameArea, "html");
    TextAppend(strPathnameArea, sep);
    if (subdirs == 'Y' && subdir && *subdir) {
        TextAppend(strPathnameArea, subdir);
        TextAppend(strPathnameArea, sep);
    }
    TextAppend(strPathnameArea, name);
    return strPathnameArea;
}

// Built in its own area, without the result areas of strGenFilename and
// strSubdir, so a caller may combine it with either in one output call.
const char *strLandingLink(int32_t i, const char *famdir, const char *inddir,
                           bool *pfIndividualPage) {
    char name[150];
    int32_t fams = indvfams(i, 0);
    int32_t famc = indvfamc(i, 0);
    bool fIndividual = false;
    if (fams > 0) {
        GenFilenameInto(name, sizeof name, "fam", fams);
        SubdirInto(strLandingArea, sizeof strLandingArea, famdir, name);
    } else if (famc > 0) {
        GenFilenameInto(name, sizeof name, "fam", famc);
        SubdirInto(strLandingArea, sizeof strLandingArea, famdir, name);
    } else {
        GenFilenameInto(name, sizeof name, "ind", i);
        SubdirInto(strLandingArea, sizeof strLandingArea, inddir, name);
        fIndividual = true;
    }
    if (pfIndividualPage) *pfIndividualPage = fIndividual;
    return strLandingArea;
}
