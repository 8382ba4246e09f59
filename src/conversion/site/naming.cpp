// Page file names, the paths the pages are written to, and the relative links
// between pages. Every page and output names its files and links through these,
// by page kind and number; where a page lives is the frame's (frames.h) rule.
#include <cstdio>

#include "conversion/site/frames.h"
#include "conversion/site/site.h"
#include "conversion/site/shown.h"

static char strGenFilenameArea[150];
static char strSubdirArea[150];
static char strPathnameArea[150];
static char strPageNameArea[150];

// The file name of page n of a kind into `dst`: the number has the frame's
// digits at least (five; six in the modern frame, the number within its folder
// of 1,000 and the folder's), so numbers above them keep all their digits and
// stay unique.
static void GenFilenameInto(char *dst, size_t cap, const char *prefix, int32_t n) {
    TextFormat(dst, cap, "%s%0*ld.%s", prefix ? prefix : "", Frame().digits, (long)n, extension);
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

const char *strPageName(PageKindId kind, int32_t n) {
    PageNameInto(strPageNameArea, sizeof strPageNameArea, kind, n);
    return strPageNameArea;
}

std::string strPagePath(PageRef page) {
    if (!page.fPage()) return "";
    const PageKind &row = aPageKinds[page.kind];
    char name[150];
    PageNameInto(name, sizeof name, page.kind, page.n);
    if (!row.folder) return name;
    if (Frame().fBuckets && row.naming == kNamedByNumber) {
        char bucket[24];
        TextFormat(bucket, sizeof bucket, "/%03ld/", (long)(page.n < 0 ? 0 : page.n / 1000));
        return row.folder + std::string(bucket) + name;
    }
    return subdirs == 'Y' ? row.folder + std::string("/") + name : std::string(name);
}

std::string strHref(PageRef from, PageRef to) {
    if (!to.fPage()) return "";
    std::string self = strPagePath(from), target = strPagePath(to);
    size_t mine = self.rfind('/'), theirs = target.rfind('/');
    size_t dir = mine == std::string::npos ? 0 : mine + 1;
    size_t targetDir = theirs == std::string::npos ? 0 : theirs + 1;
    if (dir == targetDir && self.compare(0, dir, target, 0, targetDir) == 0)
        return target.substr(targetDir);
    std::string up;
    for (size_t k = 0; k < dir; ++k)
        if (self[k] == '/') up += "../";
    return up + target;
}

std::string strUpToTop(PageRef from) {
    std::string up;
    for (char c : strPagePath(from))
        if (c == '/') up += "../";
    return up;
}

// The one rule for where a link to a person goes, from the first slot of each
// list of their families.
static PageRef LandingPage(int32_t i, int32_t fams, int32_t famc) {
    if (fams > 0) return PageOf(kPageFamily, fams);
    if (famc > 0) return PageOf(kPageFamily, famc);
    return PageOf(kPageIndividual, i);
}

PageRef LandingPage(int32_t i) {
    if (i <= 0) return kNoPage;
    return LandingPage(i, indvfams(i, 0), indvfamc(i, 0));
}

PageRef LandingPage(const individual &r) {
    if (r.indvno <= 0) return kNoPage;
    return LandingPage(r.indvno, r.fams[0], r.famc[0]);
}

PageRef SiteEntryPage() {
    return Frame().entry();
}

std::string SiteEntryPath() {
    return "html/" + strPagePath(SiteEntryPage());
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
