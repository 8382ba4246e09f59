// The one page frame every page of the site is written in: the page file, the
// head with the optional fragment files, the body tag, the aligned date-and-place
// line, the navigation line with the credit line, and the checked close.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>

#include "conversion/site/site.h"

// Pages are written through a large buffer of their own; the buffer lives until
// the page is closed. Two pages can be open at once (a note page and the
// individual page it links to).
static constexpr size_t kPageBufferSize = 64 * 1024;
static std::map<FILE *, std::unique_ptr<char[]>> mapPageBuffers;

FILE *CreatePageFile(const char *path) {
    FILE *fp = fopen(path, "w");
    if (!fp) return nullptr;
    NoteWrittenPage(path);
    std::unique_ptr<char[]> buffer(new char[kPageBufferSize]);
    if (setvbuf(fp, buffer.get(), _IOFBF, kPageBufferSize) == 0)
        mapPageBuffers[fp] = std::move(buffer);
    return fp;
}

int16_t CloseOutputFile(FILE *fp, const char *path) {
    bool failed = ferror(fp) != 0;
    // The buffer is released only after fclose has flushed it.
    std::unique_ptr<char[]> buffer;
    auto it = mapPageBuffers.find(fp);
    if (it != mapPageBuffers.end()) {
        buffer = std::move(it->second);
        mapPageBuffers.erase(it);
    }
    if (fclose(fp) != 0) failed = true;
    if (failed) {
        LogFormat("Unable to write %s.", path);
        return RC_OUTPUT_NOT_CREATED;
    }
    return RC_OK;
}

// Copies a fragment file of the working directory into the page; false when
// there is none to open.
static bool CopyFragment(FILE *fp, const char *name) {
    FILE *in = OpenInputFile(name);
    if (!in) return false;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) fwrite(chunk, 1, n, fp);
    fclose(in);
    return true;
}

void WriteHeaderInfo(FILE *fp) {
    if (CopyFragment(fp, "meta.htm")) fputs("\n", fp);
    fputs("</HEAD>\n", fp);
    if (background == 'G')
        fprintf(fp, "<BODY BACKGROUND=\"%s\" TEXT=\"#%s\" LINK=\"#%s\" VLINK=\"#%s\">\n", bgpic,
                textc, linkc, vlinkc);
    else
        fprintf(fp, "<BODY BGCOLOR=\"#%s\" TEXT=\"#%s\" LINK=\"#%s\" VLINK=\"#%s\">\n", bgcolor,
                textc, linkc, vlinkc);
    if (CopyFragment(fp, "header.htm")) fputs("<BR>\n", fp);
}

void BeginPage(FILE *fp, const char *title) {
    fputs("<HTML>\n<HEAD>\n", fp);
    fprintf(fp, "<TITLE>%s</TITLE>\n", title ? title : "");
    WriteHeaderInfo(fp);
}

int16_t EndPage(FILE *fp, const char *path, char s, const char *linkpath) {
    WriteLinksLine(fp, s, linkpath);
    fputs("</BODY>\n</HTML>\n", fp);
    return CloseOutputFile(fp, path);
}

std::string PadLeft(const char *text, size_t width) {
    std::string out;
    size_t shown = ShownLength(text);
    if (shown < width) out.assign(width - shown, ' ');
    out += text ? text : "";
    return out;
}

std::string PadRight(const char *text, size_t width) {
    std::string out = text ? text : "";
    size_t shown = ShownLength(text);
    if (shown < width) out.append(width - shown, ' ');
    return out;
}

void WriteDateAndPlace(FILE *fp, const char *desc, const char *date, const char *at,
                       const char *place, const char *src) {
    std::string shownDate = HtmlText(date);
    std::string shownPlace = HtmlText(place);
    fprintf(fp, "%s: %s%s: %s %s \n", PadLeft(desc, 7).c_str(),
            PadRight(shownDate.c_str(), 17).c_str(), at ? at : "", shownPlace.c_str(),
            src ? src : "");
}

void WriteLinksLine(FILE *fp, char s, const char *path) {
    fprintf(fp, "<CENTER><FONT SIZE=+2>|&nbsp;<A HREF=\"%s\">%s</A>", home, shome);
    if (email[0]) fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"mailto:%s\">%s</A>", email, semail);
    if (s == 'Y') {
        if (subdirs == 'Y')
            fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"%ssurnames.%s\">%s</A>", path ? path : "",
                    extension, ssurnames);
        else
            fprintf(fp, "&nbsp;|&nbsp;<A HREF=\"surnames.%s\">%s</A>", extension, ssurnames);
    }
    fputs("&nbsp;|</FONT></CENTER><BR>\n", fp);
    if (CopyFragment(fp, "footer.htm")) fputs("<BR>\n", fp);
    fprintf(fp,
            "<CENTER><FONT SIZE=-1>This page was created on %s by <A HREF=\"%s\">%s</A>"
            "</FONT></CENTER>\n",
            strCreditDate(), kinloom, strVersion);
}

// The moment the credit line names and the year the living are judged by:
// SOURCE_DATE_EPOCH when it holds a number of seconds (so a site can be rebuilt
// byte for byte), else now.
time_t RunMoment() {
    const char *epoch = getenv("SOURCE_DATE_EPOCH");
    if (epoch && *epoch) {
        errno = 0;
        char *end = nullptr;
        long long v = strtoll(epoch, &end, 10);
        if (errno == 0 && end && *end == '\0' && v >= 0) return (time_t)v;
    }
    return time(nullptr);
}

const char *strCreditDate() {
    // English month names whatever the locale, as "%d %B %Y" gives them in C.
    static const char *const aMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    static char strDate[32];
    time_t t = RunMoment();
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) {
        strDate[0] = '\0';
        return strDate;
    }
    TextFormat(strDate, sizeof strDate, "%02d %s %d", tmLocal.tm_mday, aMonths[tmLocal.tm_mon % 12],
               tmLocal.tm_year + 1900);
    return strDate;
}
