// The navigation of every modern page: one row per entry, in the order shown.
// The site's own indexes link relatively from each page; the user's home page
// and e-mail address are written as they are. An entry whose target is empty
// (no e-mail address) or whose option is off is left out.
#include <string>

#include "conversion/site/modern/modern.h"

namespace {

std::string HomePageTarget() {
    return strHomePage();
}
std::string SurnamesTarget() {
    return std::string("surnames.") + extension;
}
std::string NamesTarget() {
    return std::string("names1.") + extension;
}
std::string UserHomeTarget() {
    return home;
}
std::string EmailTarget() {
    return email[0] ? std::string("mailto:") + email : std::string();
}

} // namespace

// clang-format off
const NavEntry aNavEntries[] = {
    {streetitle, nullptr, HomePageTarget, true},
    {ssurnames,  nullptr, SurnamesTarget, true},
    {snames,     nullptr, NamesTarget,    true},
    {shome,      nullptr, UserHomeTarget, false},
    {semail,     nullptr, EmailTarget,    false},
};
// clang-format on
const size_t nNavEntries = sizeof aNavEntries / sizeof aNavEntries[0];

void WriteNav(FILE *fp, const ModernPage &page) {
    fputs("<nav>\n<ul>\n", fp);
    for (size_t k = 0; k < nNavEntries; ++k) {
        const NavEntry &e = aNavEntries[k];
        if (e.option && *e.option != 'Y') continue;
        std::string target = e.target();
        if (target.empty()) continue;
        bool fCurrent = e.fSitePage && target == page.self;
        std::string href = e.fSitePage ? page.root + target : target;
        fprintf(fp, "<li><a href=\"%s\"%s>%s</a></li>\n", HtmlUtf8(href).c_str(),
                fCurrent ? " aria-current=\"page\"" : "", HtmlUtf8(e.label).c_str());
    }
    fputs("</ul>\n</nav>\n", fp);
}
