// SITEURL, the address the site is published at: the sitemap, robots.txt, the
// canonical links and the structured data put it in front of every page's name.
// Anything but an http or https address with a host is refused before a page is
// written (result 10), so that no page links a script, a file or a typo.
#include <cctype>
#include <cstring>
#include <strings.h>

#include "conversion/kinloom.h"

bool fSiteAddress(const char *address) {
    const char *rest = nullptr;
    if (strncasecmp(address, "https://", 8) == 0)
        rest = address + 8;
    else if (strncasecmp(address, "http://", 7) == 0)
        rest = address + 7;
    if (!rest || !*rest || *rest == '/' || *rest == '?' || *rest == '#') return false;
    // Written into XML, JSON and attributes: no blank, control, quote or angle
    // bracket, which no address needs unescaped.
    for (const char *p = address; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c <= ' ' || c >= 0x7F || strchr("\"'<>\\`{}|^", c)) return false;
    }
    return true;
}

int16_t CheckSiteAddress() {
    if (!siteurl[0] || fSiteAddress(siteurl)) return RC_OK;
    LogError("SITEURL is not an http or https address: %s", siteurl);
    return RC_SETTING_REFUSED;
}
