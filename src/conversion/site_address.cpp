// The address settings, judged before a page is written. SITEURL, the address the
// site is published at: the sitemap, robots.txt, the canonical links and the
// structured data put it in front of every page's name; anything but an http or
// https address with a host is refused (result 10), so that no page links a
// script, a file or a typo. HOME and EMAIL, which every page links: an address
// that would run a script or open something other than a web page (javascript:,
// data:, file:) is refused the same way. Each is judged as the pages carry it:
// a reference in it ("javascript&#58;") is read as the letter it names.
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "conversion/kinloom.h"

bool fSiteAddress(const char *value) {
    // Written into XML, which reads no reference of the pages: none at all.
    std::string decoded = StoredTextUtf8(value);
    if (decoded != value) return false;
    const char *address = decoded.c_str();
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

// The scheme of an address ("http" in http://x), or an empty one: a relative
// address has no colon before its first '/', '?' or '#'.
static size_t SchemeLength(const char *address) {
    size_t n = strcspn(address, ":/?#");
    return address[n] == ':' ? n : 0;
}

// Blanks around an address are no part of it: a browser drops them.
static std::string Trimmed(const char *s) {
    std::string t = s;
    size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
}

bool fLinkableAddress(const char *value) {
    std::string trimmed = Trimmed(StoredTextUtf8(value).c_str());
    const char *address = trimmed.c_str();
    for (const char *p = address; *p; ++p)
        if ((unsigned char)*p < 0x20 || *p == 0x7F) return false;
    size_t scheme = SchemeLength(address);
    if (scheme == 0) return address[0] != ':';
    return (scheme == 4 && strncasecmp(address, "http", 4) == 0) ||
           (scheme == 5 && strncasecmp(address, "https", 5) == 0);
}

// One '@' between a name and a domain, and nothing a mailto: address would read
// as more than an address (blanks, quotes, markup, a query or another scheme).
bool fMailAddress(const char *value) {
    std::string trimmed = Trimmed(StoredTextUtf8(value).c_str());
    const char *address = trimmed.c_str();
    const char *at = strchr(address, '@');
    if (!at || at == address || !at[1] || strchr(at + 1, '@')) return false;
    for (const char *p = address; *p; ++p) {
        unsigned char c = (unsigned char)*p;
        if (c <= 0x20 || c == 0x7F || strchr("\"<>()[]\\,;:?#`", c)) return false;
    }
    return true;
}

int16_t CheckAddressSettings() {
    if (!fLinkableAddress(home)) {
        LogError("HOME is not an http or https address or a relative path: %.200s", home);
        return RC_SETTING_REFUSED;
    }
    if (email[0] && !fMailAddress(email)) {
        LogError("EMAIL is not an e-mail address: %.200s", email);
        return RC_SETTING_REFUSED;
    }
    return CheckSiteAddress();
}
