// Page file names, the paths the pages are written to, and the relative links
// between pages. Every page builder names its files and links through these.
#include <cstdio>

#include "conversion/site/site.h"

static char strGenFilenameArea[150];
static char strSubdirArea[150];
static char strPathnameArea[150];
static char strLandingArea[150];
static char strPageNameArea[150];
static char strPageLinkArea[150];

// The file name of page n of a kind into `dst`: the number has five digits at
// least, so numbers above 99999 keep all their digits and stay unique.
// Modern sites give six digits, the number within its folder of 1,000 and the folder's.
static void GenFilenameInto(char *dst, size_t cap, const char *prefix, int32_t n) {
    TextFormat(dst, cap, modern == 'Y' ? "%s%06ld.%s" : "%s%05ld.%s", prefix ? prefix : "", (long)n,
               extension);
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

static void PageNameInto(char *dst, size_t cap, PageKindId kind, int32_t n) {
    const PageKind &row = aPageKinds[kind];
    switch (row.naming) {
    case kNamedByNumber:
        GenFilenameInto(dst, cap, row.prefix, n);
        break;
    case kNamedByCount:
        TextFormat(dst, cap, "%s%ld.%s", row.prefix, (long)n, extension);
        break;
    case kNamedOnce:
        TextFormat(dst, cap, "%s.%s", row.prefix, extension);
        break;
    case kNamedExactly:
        TextCopy(dst, cap, row.prefix);
        break;
    }
}

static void PageLinkInto(char *dst, size_t cap, PageKindId target, int32_t n, PageKindId from) {
    char name[150];
    PageNameInto(name, sizeof name, target, n);
    const char *folder = aPageKinds[target].folder;
    if (target == from || !folder) {
        TextCopy(dst, cap, name);
        return;
    }
    char dir[40];
    TextFormat(dir, sizeof dir, "%s%s", aPageKinds[from].folder ? "../" : "", folder);
    SubdirInto(dst, cap, dir, name);
}

const char *strPageName(PageKindId kind, int32_t n) {
    PageNameInto(strPageNameArea, sizeof strPageNameArea, kind, n);
    return strPageNameArea;
}

const char *strPageLink(PageKindId target, int32_t n, PageKindId from) {
    PageLinkInto(strPageLinkArea, sizeof strPageLinkArea, target, n, from);
    return strPageLinkArea;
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

// Each result in its own area, apart from the others', so that a caller may
// combine any of them in one output call.
const char *strLandingLink(int32_t i, PageKindId from, bool *pfIndividualPage) {
    int32_t fams = indvfams(i, 0);
    int32_t famc = indvfamc(i, 0);
    bool fIndividual = fams <= 0 && famc <= 0;
    if (fIndividual)
        PageLinkInto(strLandingArea, sizeof strLandingArea, kPageIndividual, i, from);
    else
        PageLinkInto(strLandingArea, sizeof strLandingArea, kPageFamily, fams > 0 ? fams : famc,
                     from);
    if (pfIndividualPage) *pfIndividualPage = fIndividual;
    return strLandingArea;
}

const char *strPageFolder(const char *prefix, int32_t n) {
    static char strFolderArea[40];
    TextFormat(strFolderArea, sizeof strFolderArea, "%s/%03ld", prefix ? prefix : "",
               (long)(n < 0 ? 0 : n / 1000));
    return strFolderArea;
}

std::string ModernHref(const char *root, const char *prefix, int32_t n) {
    std::string href = root ? root : "";
    href += strPageFolder(prefix, n);
    href += '/';
    href += strGenFilename(prefix, n);
    return href;
}

std::string ModernLandingHref(const char *root, int32_t i, bool *pfIndividualPage) {
    int32_t fams = indvfams(i, 0);
    int32_t famc = indvfamc(i, 0);
    if (pfIndividualPage) *pfIndividualPage = fams <= 0 && famc <= 0;
    if (fams > 0) return ModernHref(root, "fam", fams);
    if (famc > 0) return ModernHref(root, "fam", famc);
    return ModernHref(root, "ind", i);
}
