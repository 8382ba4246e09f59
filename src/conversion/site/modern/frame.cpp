// The modern frame: the open and close of every page with MODERN=Y. HTML5 in
// UTF-8 with the page's language, title and description, the stylesheet at the
// top of the site, the fragment files in their places (meta.htm in the head,
// header.htm at the top of <header>, footer.htm above the credit line), the
// navigation, <main> for the writer's content, and the credit line.
#include <cctype>
#include <cerrno>
#include <map>
#include <strings.h>
#include <string>
#include <sys/stat.h>

#include "conversion/site/modern/modern.h"
#include "conversion/site/frame_parts.h"

namespace {

bool HasWordIgnoringCase(const std::string &text, const char *word) {
    std::string lower;
    for (char c : text) lower += (char)tolower((unsigned char)c);
    return lower.find(word) != std::string::npos;
}

// Where the end tag of the style element that begins at `lt` begins: the end
// of the text when it has none.
size_t StyleClose(const std::string &text, size_t lt) {
    for (size_t at = text.find('<', lt + 1); at != std::string::npos; at = text.find('<', at + 1))
        if (strncasecmp(text.c_str() + at, "</style", 7) == 0) return at;
    return text.size();
}

// Where that element ends: after its end tag.
size_t StyleEnd(const std::string &text, size_t lt) {
    size_t close = StyleClose(text, lt);
    size_t gt = close < text.size() ? text.find('>', close) : std::string::npos;
    return gt == std::string::npos ? text.size() : gt + 1;
}

bool fStyleTag(const std::string &text, size_t lt) {
    return strncasecmp(text.c_str() + lt, "<style", 6) == 0 &&
           (lt + 6 == text.size() || isspace((unsigned char)text[lt + 6]) || text[lt + 6] == '>');
}

// meta.htm without the meta elements the frame writes itself (the character
// set, the viewport, the description): a page may hold each only once, and a
// character set other than UTF-8 would be a wrong one. Its style elements go to
// the stylesheet (MetaStyleRules), so that no page carries a style of its own.
std::string KeptMeta(const std::string &meta) {
    std::string out;
    size_t p = 0;
    while (p < meta.size()) {
        size_t lt = meta.find('<', p);
        if (lt == std::string::npos) {
            out.append(meta, p, std::string::npos);
            break;
        }
        out.append(meta, p, lt - p);
        if (fStyleTag(meta, lt)) {
            p = StyleEnd(meta, lt);
            if (p < meta.size() && meta[p] == '\r') ++p;
            if (p < meta.size() && meta[p] == '\n') ++p;
            continue;
        }
        size_t gt = meta.find('>', lt);
        if (gt == std::string::npos) {
            out.append(meta, lt, std::string::npos);
            break;
        }
        std::string tag = meta.substr(lt, gt - lt + 1);
        bool fMeta = tag.size() > 5 && strncasecmp(tag.c_str(), "<meta", 5) == 0 &&
                     (isspace((unsigned char)tag[5]) || tag[5] == '/' || tag[5] == '>');
        bool fOwn =
            fMeta &&
            (HasWordIgnoringCase(tag, "charset") || HasWordIgnoringCase(tag, "content-type") ||
             HasWordIgnoringCase(tag, "viewport") || HasWordIgnoringCase(tag, "\"description\"") ||
             HasWordIgnoringCase(tag, "=description"));
        p = gt + 1;
        if (fOwn) {
            if (p < meta.size() && meta[p] == '\r') ++p;
            if (p < meta.size() && meta[p] == '\n') ++p;
        } else {
            out += tag;
        }
    }
    return out;
}

void WriteFragmentLine(FILE *fp, const std::string &text) {
    if (text.empty()) return;
    fputs(text.c_str(), fp);
    if (text.back() != '\n') fputs("\n", fp);
}

// With SEARCH=Y the header of every page but the search page itself holds a
// search box: a form that opens the search page with the words as its ?q=,
// which works from the folder (file://) as well as on the web.
void WriteSearchBox(FILE *fp, const ModernPage &page) {
    const PageRef search = PageOf(kPageSearch);
    if (searchpage != 'Y' || page.ref == search) return;
    fprintf(fp,
            "<form class=\"search\" role=\"search\" action=\"%s\">"
            "<input type=\"search\" name=\"q\" aria-label=\"%s\" placeholder=\"%s\" "
            "autocomplete=\"off\" spellcheck=\"false\">"
            "<button type=\"submit\">%s</button></form>\n",
            ModernLink(page, search).c_str(), HtmlUtf8(ssearchbox).c_str(),
            HtmlUtf8(ssearchbox).c_str(), HtmlUtf8(ModernLabel(ssearch)).c_str());
}

void WriteOpen(FILE *fp, const ModernPage &page) {
    fprintf(fp, "<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n",
            HtmlUtf8(language[0] ? language : "en").c_str());
    fputs("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n", fp);
    fprintf(fp, "<title>%s</title>\n", HtmlUtf8(page.title).c_str());
    // Every page has a description for search engines: its title when it gives none.
    const std::string &description = page.description.empty() ? page.title : page.description;
    if (!description.empty())
        fprintf(fp, "<meta name=\"description\" content=\"%s\">\n", HtmlUtf8(description).c_str());
    fprintf(fp, "%s\n<link rel=\"stylesheet\" href=\"%s\">\n", strGeneratorMeta,
            HtmlUtf8(strHref(page.ref, PageOf(kPageStylesheet))).c_str());
    fprintf(fp, "<link rel=\"icon\" href=\"%s\">\n",
            HtmlUtf8(strHref(page.ref, PageOf(kPageFavicon))).c_str());
    // With SITEURL every page names its own address.
    if (siteurl[0])
        fprintf(fp, "<link rel=\"canonical\" href=\"%s\">\n",
                HtmlUtf8(strSiteAddress(page.self)).c_str());
    fputs(page.structuredData.c_str(), fp);
    std::string meta;
    if (FragmentText(fp, kMeta, &meta)) WriteFragmentLine(fp, KeptMeta(meta));
    fputs("</head>\n<body>\n<header>\n", fp);
    std::string header;
    if (FragmentText(fp, kHeader, &header)) WriteFragmentLine(fp, header);
    // The tree's name leads home from every other page; the home page's heading names it.
    if (!(page.ref == HomePage()))
        fprintf(fp, "<p class=\"tree\"><a href=\"%s\">%s</a></p>\n",
                HtmlUtf8(strHref(page.ref, HomePage())).c_str(), HtmlUtf8(streetitle).c_str());
    WriteSearchBox(fp, page);
    fputs("</header>\n", fp);
    WriteNav(fp, page);
    fputs("<main>\n", fp);
}

} // namespace

std::string MetaStyleRules(const std::string &meta) {
    std::string rules;
    for (size_t lt = meta.find('<'); lt != std::string::npos; lt = meta.find('<', lt + 1)) {
        if (!fStyleTag(meta, lt)) continue;
        size_t gt = meta.find('>', lt), close = StyleClose(meta, lt);
        if (gt == std::string::npos || gt >= close) break;
        rules.append(meta, gt + 1, close - gt - 1);
        if (!rules.empty() && rules.back() != '\n') rules += '\n';
        lt = StyleEnd(meta, lt) - 1;
    }
    return rules;
}

std::string ModernLink(const ModernPage &page, PageRef to) {
    return HtmlUtf8(strHref(page.ref, to));
}

FILE *OpenModernPage(PageRef self, ModernPage &page) {
    page.ref = self;
    page.self = strPagePath(self);
    FILE *fp = OpenPage(self.kind, self.n, nullptr);
    if (fp) WriteOpen(fp, page);
    return fp;
}

int16_t CloseModernPage(FILE *fp, const ModernPage &) {
    fputs("</main>\n<footer>\n", fp);
    std::string footer;
    if (FragmentText(fp, kFooter, &footer)) WriteFragmentLine(fp, footer);
    fputs("<p class=\"credit\">This page was created on ", fp);
    WriteCreditDate(fp); // the date a page unchanged since an earlier run keeps
    if (kinloom[0])
        fprintf(fp, " by <a href=\"%s\">%s</a></p>\n", HtmlUtf8(kinloom).c_str(), strVersion);
    else
        fprintf(fp, " by %s</p>\n", strVersion);
    fputs("</footer>\n</body>\n</html>\n", fp);
    return ClosePage(fp);
}
