// The site's one table of navigation entries, which the classic links line
// (classic/frame.cpp) and the modern <nav> (modern/nav.cpp) both write. A page
// kind that gets an index of its own adds its row here, with its option.
#include "conversion/site/frames.h"
#include "conversion/site/site.h"

namespace {

PageRef SurnamesPage() {
    return PageOf(kPageSurnames);
}
PageRef FirstNamesPage() {
    return PageOf(kPageNames, 1);
}
PageRef SourcesPage() {
    return PageOf(kPageSources);
}
PageRef SearchPage() {
    return PageOf(kPageSearch);
}
PageRef PlacesPage() {
    return PageOf(kPagePlaces);
}
std::string UserHome() {
    return home;
}
std::string Email() {
    return email[0] ? std::string("mailto:") + email : std::string();
}

} // namespace

// clang-format off
const NavEntry aNavEntries[] = {
    {streetitle, nullptr,     false, true, HomePage,       nullptr,  false},
    {shome,      nullptr,     true,  true, nullptr,        UserHome, true},
    {semail,     nullptr,     true,  true, nullptr,        Email,    false},
    {ssurnames,  nullptr,     true,  true, SurnamesPage,   nullptr,  false},
    {snames,     nullptr,     false, true, FirstNamesPage, nullptr,  false},
    {ssearch,    &searchpage, true,  true, SearchPage,     nullptr,  false},
    {"PLACES",   &places,     true,  true, PlacesPage,     nullptr,  false},
    {ssources,   &sourcepages, true, true, SourcesPage,    nullptr,  false},
};
// clang-format on
const size_t nNavEntries = sizeof aNavEntries / sizeof aNavEntries[0];

bool fNavShown(const NavEntry &e) {
    bool fModern = Frame().fModern;
    if (!(fModern ? e.fModern : e.fClassic)) return false;
    if (e.option && *e.option != 'Y') return false;
    if (e.page) return true;
    return (!fModern && e.fClassicAlways) || !e.address().empty();
}
