// The site link checker of the tests: reads the tags of every page, resolves
// each relative HREF and SRC against the page's own folder and reports the
// links whose file (or, on request, whose NAME anchor) is missing.
#include "testsupport/linkcheck.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

struct Attribute {
    std::string tag; // upper case
    std::string name; // upper case
    std::string value; // with its character references decoded
};

std::string Upper(std::string s) {
    for (char &c : s) c = (char)toupper((unsigned char)c);
    return s;
}

// &amp; &lt; &gt; &quot; &apos; and numeric references below 256 become their
// byte; anything else stays as written.
std::string DecodeReferences(const std::string &s) {
    static const std::map<std::string, char> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (size_t k = 0; k < s.size(); ++k) {
        size_t semi = s[k] == '&' ? s.find(';', k) : std::string::npos;
        if (semi != std::string::npos && semi - k <= 10) {
            std::string body = s.substr(k + 1, semi - k - 1);
            if (auto it = named.find(body); it != named.end()) {
                out += it->second;
                k = semi;
                continue;
            }
            if (body.size() > 1 && body[0] == '#') {
                bool hex = body[1] == 'x' || body[1] == 'X';
                char *end = nullptr;
                const char *digits = body.c_str() + (hex ? 2 : 1);
                long v = strtol(digits, &end, hex ? 16 : 10);
                if (end && *end == '\0' && end != digits && v > 0 && v < 256) {
                    out += (char)v;
                    k = semi;
                    continue;
                }
            }
        }
        out += s[k];
    }
    return out;
}

// Every attribute of every tag of a page, in page order. Comments are skipped.
std::vector<Attribute> ReadAttributes(const std::string &page) {
    std::vector<Attribute> out;
    size_t p = 0, n = page.size();
    while ((p = page.find('<', p)) != std::string::npos) {
        if (page.compare(p, 4, "<!--") == 0) {
            size_t end = page.find("-->", p + 4);
            p = end == std::string::npos ? n : end + 3;
            continue;
        }
        ++p;
        size_t start = p;
        while (p < n && !isspace((unsigned char)page[p]) && page[p] != '>') ++p;
        std::string tag = Upper(page.substr(start, p - start));
        while (p < n && page[p] != '>') {
            while (p < n && (isspace((unsigned char)page[p]) || page[p] == '/')) ++p;
            if (p >= n || page[p] == '>') break;
            start = p;
            while (p < n && page[p] != '=' && page[p] != '>' && !isspace((unsigned char)page[p]))
                ++p;
            std::string name = Upper(page.substr(start, p - start));
            while (p < n && isspace((unsigned char)page[p])) ++p;
            std::string value;
            if (p < n && page[p] == '=') {
                ++p;
                while (p < n && isspace((unsigned char)page[p])) ++p;
                if (p < n && (page[p] == '"' || page[p] == '\'')) {
                    char quote = page[p++];
                    start = p;
                    while (p < n && page[p] != quote) ++p;
                    value = page.substr(start, p - start);
                    if (p < n) ++p;
                } else {
                    start = p;
                    while (p < n && !isspace((unsigned char)page[p]) && page[p] != '>') ++p;
                    value = page.substr(start, p - start);
                }
            }
            if (!name.empty()) out.push_back({tag, name, DecodeReferences(value)});
        }
    }
    return out;
}

// "http:", "mailto:" ... : letters, digits, + - . before the first colon, and
// the colon before any "/", "?" or "#"; "//host" as well.
bool IsOutsideAddress(const std::string &link) {
    if (link.compare(0, 2, "//") == 0) return true;
    size_t colon = link.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (link.find_first_of("/?#") < colon) return false;
    for (size_t k = 0; k < colon; ++k) {
        char c = link[k];
        if (!isalnum((unsigned char)c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool HasExtension(const fs::path &p, const std::string &extension) {
    return p.extension().string() == "." + extension;
}

} // namespace

LinkReport CheckSiteLinks(const std::string &siteDir, const LinkCheckOptions &options) {
    LinkReport report;
    fs::path root = fs::weakly_canonical(siteDir);
    std::map<std::string, std::set<std::string>> anchors; // by canonical page path
    auto anchorsOf = [&](const fs::path &page) -> const std::set<std::string> & {
        auto it = anchors.find(page.string());
        if (it != anchors.end()) return it->second;
        std::set<std::string> names;
        for (const Attribute &a : ReadAttributes(ReadFile(page.string())))
            if (a.name == "NAME" || a.name == "ID") names.insert(a.value);
        return anchors.emplace(page.string(), std::move(names)).first->second;
    };

    for (const std::string &rel : ListFiles(siteDir)) {
        fs::path page = root / rel;
        if (!HasExtension(page, options.extension)) continue;
        ++report.pages;
        for (const Attribute &a : ReadAttributes(ReadFile(page.string()))) {
            if (a.name != "HREF" && a.name != "SRC") continue;
            bool fImage = a.tag == "IMG" && a.name == "SRC";
            if (fImage && !options.fImages) continue;
            const std::string &link = a.value;
            if (IsOutsideAddress(link) || (!options.bgpic.empty() && link == options.bgpic))
                continue;
            ++report.links;
            if (fImage) ++report.images;
            auto problem = [&](const char *why) {
                report.problems.push_back(rel + ": " + link + ": " + why);
            };
            std::string target = link.substr(0, link.find_first_of("?#"));
            std::string fragment;
            if (size_t hash = link.find('#'); hash != std::string::npos)
                fragment = link.substr(hash + 1);
            if (!target.empty() && target[0] == '/') {
                problem("absolute path");
                continue;
            }
            fs::path resolved =
                target.empty() ? page : fs::weakly_canonical(page.parent_path() / target);
            std::string rs = resolved.string(), rootText = root.string() + "/";
            if (rs.compare(0, rootText.size(), rootText) != 0) {
                problem("outside the site");
                continue;
            }
            std::error_code ec;
            if (!fs::is_regular_file(resolved, ec)) {
                problem("no such file");
                continue;
            }
            if (options.fAnchors && !fragment.empty() && !fImage &&
                !anchorsOf(resolved).count(fragment))
                problem("no such anchor");
        }
    }
    return report;
}

} // namespace testsupport
