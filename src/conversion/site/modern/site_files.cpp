// What a modern site holds beside its pages: the stylesheet kinloom.css at its
// top, made from the installed assets/kinloom.css and the colour and background
// settings, the site's icon favicon.ico, and the name of its home page, which
// never replaces an index.html of the user's own. PrepareModernSite, the first
// page stage with MODERN=Y, sees to them before any page links them.
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "conversion/site/frame_parts.h"
#include "conversion/site/modern/modern.h"

const char strGeneratorMeta[] = "<meta name=\"generator\" content=\"Kinloom Version 2.20\">";
static_assert(sizeof strGeneratorMeta > 1);

// The home page goes beside a user's own index.html.
static bool fHomeBeside = false;

PageRef HomePage() {
    return PageOf(fHomeBeside ? kPageHomeBeside : kPageHome);
}

std::string CssString(const char *s) {
    std::string out;
    for (const char *p = s ? s : ""; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c == '"' || c == '\\' || c == '<' || c == '>' || c < 0x20 || c == 0x7F) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\%X ", c);
            out += esc;
        } else {
            out += (char)c;
        }
    }
    return out;
}

namespace {

// A colour setting as the stylesheet takes it: six hexadecimal digits, or the
// setting's default when it holds anything else (it stands in the stylesheet).
std::string Colour(const char *value, const char *deflt) {
    return IsColourText(value) ? value : deflt;
}

void ReplaceAll(std::string &text, const char *word, const std::string &with) {
    size_t len = strlen(word);
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.replace(at, len, with);
        at += with.size();
    }
}

// True when html/index.html is there and is Kinloom's own; *pfThere whether
// anything of that name is there.
bool OwnIndexPage(bool *pfThere) {
    struct stat st;
    const std::string path = pathname(nullptr, strPageName(kPageHome, 0));
    *pfThere = StatSiteFile(path.c_str(), &st) == 0;
    return *pfThere && S_ISREG(st.st_mode) && fOwnSiteFile(path.c_str());
}

// A favicon.ico the user puts beside the GEDCOM file is the site's icon; past
// this size it is no icon, and the program's own stands in.
constexpr size_t kIconMax = 1 << 20;

// The site's icon, html/favicon.ico: the user's own from the working folder,
// else the program's. One the user put into html is theirs: it stays as it is.
int16_t WriteSiteIcon() {
    struct stat st;
    const std::string path = pathname(nullptr, strPageName(kPageFavicon, 0));
    if (StatSiteFile(path.c_str(), &st) == 0 && !fOwnSiteFile(path.c_str())) {
        LogFormat("html/%s is not a file of Kinloom's own: the pages link it as it is.",
                  strPageName(kPageFavicon, 0));
        return RC_OK;
    }
    std::string icon;
    if (FILE *in = OpenInputFile(strPageName(kPageFavicon, 0))) {
        char chunk[4096];
        size_t n;
        while (icon.size() <= kIconMax && (n = fread(chunk, 1, sizeof chunk, in)) > 0)
            icon.append(chunk, n);
        fclose(in);
        if (icon.size() > kIconMax) {
            LogFormat("%s is larger than 1 MB: the site has Kinloom's icon.",
                      strPageName(kPageFavicon, 0));
            icon.clear();
        }
    }
    if (icon.empty()) icon = IconIco();
    FILE *fp = OpenPage(kPageFavicon, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fwrite(icon.data(), 1, icon.size(), fp);
    return ClosePage(fp);
}

} // namespace

bool MakeStylesheet(std::string *css, std::string *why) {
    char data[4096];
    if (!KinloomDataDir(data, sizeof data)) {
        *why = "the installed files are not found";
        return false;
    }
    std::string path = std::string(data) + "/assets/kinloom.css";
    FILE *in = OpenInputFile(path.c_str());
    if (!in) {
        *why = path + " cannot be read";
        return false;
    }
    css->clear();
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) css->append(chunk, n);
    fclose(in);
    ReplaceAll(*css, "@TEXTC@", Colour(textc, "000000"));
    ReplaceAll(*css, "@LINKC@", Colour(linkc, "0000FF"));
    ReplaceAll(*css, "@VLINKC@", Colour(vlinkc, "200080"));
    ReplaceAll(*css, "@BGCOLOR@", Colour(bgcolor, "FFFFEF"));
    // The picture lies at the top of the site, beside the stylesheet, or on the web.
    ReplaceAll(*css, "@BGIMAGE@",
               fBackgroundPictureShown() && bgpic[0] ? "url(\"" + CssString(bgpic) + "\")" : "");
    return true;
}

int16_t PrepareModernSite() {
    bool fThere;
    fHomeBeside = !OwnIndexPage(&fThere) && fThere;
    if (fHomeBeside)
        LogFormat("html/%s is not a file of Kinloom's own: the home page is %s.",
                  strPageName(kPageHome, 0), strPagePath(HomePage()).c_str());
    std::string css, why;
    if (!MakeStylesheet(&css, &why)) {
        LogError("Unable to write html/kinloom.css: %s.", why.c_str());
        return RC_OUTPUT_NOT_CREATED;
    }
    std::string meta;
    if (FragmentText(nullptr, kMeta, &meta)) {
        std::string rules = MetaStyleRules(meta);
        if (!rules.empty()) css += "\n/* The style elements of meta.htm. */\n" + rules;
    }
    FILE *fp = OpenPage(kPageStylesheet, 0, nullptr);
    if (!fp) return RC_OUTPUT_NOT_CREATED;
    fwrite(css.data(), 1, css.size(), fp);
    int16_t rc = ClosePage(fp);
    if (rc != RC_OK) return rc;
    return WriteSiteIcon();
}
