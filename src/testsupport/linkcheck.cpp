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

// One attribute together with the tag it stands in, so that the checks can filter a flat list by
// tag and name and need no tree of the page. An attribute without a value has an empty `value`.
struct Attribute {
    std::string tag; // upper case
    std::string name; // upper case
    std::string value; // with its character references decoded
};

// Works on its own copy of the text. The cast matters: toupper is undefined for a negative char,
// which a byte above 127 can be.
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
        // At most nine characters may stand between "&" and ";". A bare "&" with a semicolon far
        // behind it is therefore plain text, not a reference.
        if (semi != std::string::npos && semi - k <= 10) {
            std::string body = s.substr(k + 1, semi - k - 1);
            if (auto it = named.find(body); it != named.end()) {
                out += it->second;
                // The loop's ++k then steps past the semicolon. The decoded byte is not read
                // again, so "&amp;lt;" becomes "&lt;" and not "<".
                k = semi;
                continue;
            }
            if (body.size() > 1 && body[0] == '#') {
                bool hex = body[1] == 'x' || body[1] == 'X';
                char *end = nullptr;
                const char *digits = body.c_str() + (hex ? 2 : 1);
                long v = strtol(digits, &end, hex ? 16 : 10);
                // The whole body must be a number: "&#12a;" stops at the "a" and "&#x;" has no
                // digits, so both stay as written. The range keeps out a zero byte and whatever
                // does not fit one char: "&#x41;" gives 65, "A", while "&#8217;" is left alone.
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
    // A single forward pass: `p` only grows, and each inner loop tests it against `n` before
    // reading, so a tag cut off by the end of the page just ends there.
    while ((p = page.find('<', p)) != std::string::npos) {
        if (page.compare(p, 4, "<!--") == 0) {
            size_t end = page.find("-->", p + 4);
            // A comment that is never closed takes the rest of the page: `p` becomes `n` and the
            // next search finds nothing.
            p = end == std::string::npos ? n : end + 3;
            continue;
        }
        ++p;
        size_t start = p;
        while (p < n && !isspace((unsigned char)page[p]) && page[p] != '>') ++p;
        std::string tag = Upper(page.substr(start, p - start));
        while (p < n && page[p] != '>') {
            while (p < n && (isspace((unsigned char)page[p]) || page[p] == '/')) ++p;
            // Reached after the spaces and slashes are skipped, so that the end of "<BR />" does
            // not yield an attribute without a name.
            if (p >= n || page[p] == '>') break;
            start = p;
            // The name may come out empty when a stray "=" stands here. The "=" is then consumed
            // below, so the loop still moves on, and the push at the end drops the nameless value.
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
                    // Within quotes only the same quote ends the value, so a ">" in an ALT text
                    // does not end the tag.
                    start = p;
                    while (p < n && page[p] != quote) ++p;
                    value = page.substr(start, p - start);
                    if (p < n) ++p;
                } else {
                    // An unquoted value ends at a space or ">" but not at "/", as in HREF=a/b.htm.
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
    // With none of these characters the search gives npos, which is greater than any colon's
    // position, so "mailto:x" passes on. In "p.htm#x:y" the "#" at 5 comes before the colon at 7,
    // so the link is relative.
    if (link.find_first_of("/?#") < colon) return false;
    for (size_t k = 0; k < colon; ++k) {
        char c = link[k];
        if (!isalnum((unsigned char)c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// `extension` comes without its dot and is compared exactly, case included: "htm" matches neither
// "a.html" nor "a.HTM".
bool HasExtension(const fs::path &p, const std::string &extension) {
    return p.extension().string() == "." + extension;
}

} // namespace

LinkReport CheckSiteLinks(const std::string &siteDir, const LinkCheckOptions &options) {
    LinkReport report;
    // Links are resolved with the same function, so the prefix test below compares like with like.
    // The weak form accepts a path that does not exist, which lets a missing target get as far as
    // being reported.
    fs::path root = fs::weakly_canonical(siteDir);
    std::map<std::string, std::set<std::string>> anchors; // by canonical page path
    // Reads a page's anchors the first time they are asked for and keeps them, as many links may
    // lead to one page. NAME and ID count on any tag. The returned reference stays valid while
    // further pages are added, because a std::map does not move its elements.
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
            // Stands before the counting, so pictures that are not checked do not appear in
            // `links` either.
            if (fImage && !options.fImages) continue;
            const std::string &link = a.value;
            // The test for an empty `bgpic` is needed: without it, an empty link would equal the
            // unset option and be skipped.
            if (IsOutsideAddress(link) || (!options.bgpic.empty() && link == options.bgpic))
                continue;
            ++report.links;
            if (fImage) ++report.images;
            auto problem = [&](const char *why) {
                report.problems.push_back(rel + ": " + link + ": " + why);
            };
            // Cuts off query and fragment; without either, npos keeps the whole link. "p.htm?x#y"
            // gives the target "p.htm" and the fragment "y".
            std::string target = link.substr(0, link.find_first_of("?#"));
            std::string fragment;
            if (size_t hash = link.find('#'); hash != std::string::npos)
                fragment = link.substr(hash + 1);
            if (!target.empty() && target[0] == '/') {
                problem("absolute path");
                continue;
            }
            // A link such as "#top" has no target and means the page itself. Joined to the folder,
            // it would name the folder and fail the file test.
            fs::path resolved =
                target.empty() ? page : fs::weakly_canonical(page.parent_path() / target);
            // The closing slash keeps a neighbour folder out: "/out/site2/a.htm" begins with
            // "/out/site" but not with "/out/site/".
            std::string rs = resolved.string(), rootText = root.string() + "/";
            if (rs.compare(0, rootText.size(), rootText) != 0) {
                problem("outside the site");
                continue;
            }
            std::error_code ec;
            // With the error code a failing lookup returns false instead of throwing, so it is
            // reported like a missing file. A folder is reported too.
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

std::vector<std::string> UnreachedPages(const std::string &siteDir, const std::string &entry,
                                        const std::string &extension) {
    fs::path root = fs::weakly_canonical(siteDir);
    const std::string rootText = root.string() + "/";
    // Holds every page ever queued, the entry from the start. `entry` is joined as it stands, so
    // it should be spelled as ListFiles spells it for the comparison at the end to match.
    std::set<std::string> reached{(root / entry).string()};
    std::vector<fs::path> todo{root / entry};
    while (!todo.empty()) {
        fs::path page = todo.back();
        todo.pop_back();
        for (const Attribute &a : ReadAttributes(ReadFile(page.string()))) {
            // ACTION is followed here as well, so a page reached only through a form counts as
            // reached. SRC is not followed.
            if ((a.name != "HREF" && a.name != "ACTION") || IsOutsideAddress(a.value)) continue;
            std::string target = a.value.substr(0, a.value.find_first_of("?#"));
            if (target.empty() || target[0] == '/') continue;
            fs::path resolved = fs::weakly_canonical(page.parent_path() / target);
            std::error_code ec;
            // Links that fail here are passed over without a report; this walk only looks for
            // pages to read next.
            if (resolved.string().compare(0, rootText.size(), rootText) != 0 ||
                !HasExtension(resolved, extension) || !fs::is_regular_file(resolved, ec))
                continue;
            // The insertion succeeds only the first time, so each page is queued once and pages
            // that link to each other cannot keep the walk going.
            if (reached.insert(resolved.string()).second) todo.push_back(resolved);
        }
    }
    std::vector<std::string> unreached;
    for (const std::string &rel : ListFiles(siteDir))
        if (HasExtension(root / rel, extension) && !reached.count((root / rel).string()))
            unreached.push_back(rel);
    return unreached;
}

namespace {

// Every quoted string of a script text that ends a row ("...", then "]"), as
// the search shards end each person's row with the address of their page.
std::vector<std::string> RowAddresses(const std::string &text) {
    std::vector<std::string> out;
    for (size_t end = text.find("\"]"); end != std::string::npos; end = text.find("\"]", end + 2)) {
        // Starting one before the closing quote makes the search find the opening one:
        // `["Ann","p1.htm"]` gives "p1.htm".
        size_t start = text.rfind('"', end - 1);
        if (start == std::string::npos) break;
        out.push_back(text.substr(start + 1, end - start - 1));
    }
    return out;
}

// The values of `"key":"..."` in a text (JSON as the pages carry it; the
// addresses Kinloom writes hold no escaped quote).
std::vector<std::string> JsonStrings(const std::string &text, const std::string &key) {
    std::vector<std::string> out;
    // Matches only the compact spelling, without a space around the colon.
    const std::string head = "\"" + key + "\":\"";
    for (size_t p = text.find(head); p != std::string::npos; p = text.find(head, p + 1)) {
        size_t from = p + head.size(), to = text.find('"', from);
        if (to == std::string::npos) break;
        out.push_back(text.substr(from, to - from));
    }
    return out;
}

std::vector<std::string> Between(const std::string &text, const std::string &open,
                                 const std::string &close) {
    std::vector<std::string> out;
    // Goes on one character after the opening, not after the close, so a second opening within a
    // found stretch starts a stretch of its own. Two rows on one line are thus both found.
    for (size_t p = text.find(open); p != std::string::npos; p = text.find(open, p + 1)) {
        size_t from = p + open.size(), to = text.find(close, from);
        if (to == std::string::npos) break;
        out.push_back(text.substr(from, to - from));
    }
    return out;
}

} // namespace

LinkReport CheckSiteOutputs(const std::string &siteDir, const std::string &siteUrl,
                            const LinkCheckOptions &options) {
    LinkReport report;
    fs::path root = fs::weakly_canonical(siteDir);
    std::string base = siteUrl;
    // The slash makes the prefix test stop at a whole folder name, so a site at ".../smith" does
    // not take in ".../smith2/". An empty address stays empty, and `check` then reports each
    // target that is an address.
    if (!base.empty() && base.back() != '/') base += '/';
    // A target named relative to the top of the site (`fromSite`) or as an
    // address under SITEURL.
    auto check = [&](const std::string &output, const std::string &target, bool fAddress) {
        ++report.links;
        std::string rel = target;
        if (fAddress) {
            if (base.empty() || rel.compare(0, base.size(), base) != 0) {
                report.problems.push_back(output + ": " + target +
                                          ": not under the site's address");
                return;
            }
            rel = rel.substr(base.size());
        }
        rel = rel.substr(0, rel.find_first_of("?#"));
        std::error_code ec;
        // If resolving fails, the path is empty, does not begin with the root and is reported as
        // outside the site.
        fs::path resolved = fs::weakly_canonical(root / rel, ec);
        std::string rs = resolved.string(), rootText = root.string() + "/";
        // A leading "/" has to be caught in `rel` itself, as joining it would replace the root. An
        // address that is just the base leaves `rel` empty and is reported too.
        if (rel.empty() || rel[0] == '/' || rs.compare(0, rootText.size(), rootText) != 0)
            report.problems.push_back(output + ": " + target + ": outside the site");
        else if (!fs::is_regular_file(resolved, ec))
            report.problems.push_back(output + ": " + target + ": no such file");
    };
    if (FileExists((root / "gendex.txt").string()))
        for (const std::string &line : ReadLines((root / "gendex.txt").string()))
            if (!line.empty() && line.compare(0, 2, ";;") != 0)
                check("gendex.txt", line.substr(0, line.find('|')), false);
    for (const std::string &rel : ListFiles(siteDir)) {
        std::string text = ReadFile((root / rel).string());
        if (rel == "search/index.js" || rel == "search/words.js") {
            // Each row names its shard second: ["first key","s1.js",...
            for (const std::string &row : Between(text, "[\"", "\n")) {
                // In the row `Ann","s1.js",...` the separator is at 3, so the name starts at 6 and
                // runs to the next quote. Shards are named relative to the search folder, hence
                // the prefix.
                size_t from = row.find("\",\"");
                if (from == std::string::npos) continue;
                from += 3;
                check(rel, "search/" + row.substr(from, row.find('"', from) - from), false);
            }
        } else if (rel.compare(0, 7, "search/") == 0 && fs::path(rel).extension() == ".js") {
            for (const std::string &href : RowAddresses(text)) check(rel, href, false);
        } else if (HasExtension(root / rel, options.extension) ||
                   fs::path(rel).extension() == ".html") {
            for (const std::string &url : JsonStrings(text, "url")) check(rel, url, true);
        } else if (fs::path(rel).extension() == ".xml" && rel.compare(0, 7, "sitemap") == 0) {
            for (const std::string &loc : Between(text, "<loc>", "</loc>")) check(rel, loc, true);
        } else if (rel == "robots.txt") {
            for (const std::string &map : Between(text, "Sitemap: ", "\n")) check(rel, map, true);
        }
    }
    // The list lies beside the site folder, so the walk above does not meet it. Only lines such as
    // "A p1.htm" or "M p1.htm" are checked, with the path from the third character on.
    fs::path changes = root.parent_path() / "html-changes.txt";
    if (FileExists(changes.string()))
        for (const std::string &line : ReadLines(changes.string()))
            if (line.size() > 2 && (line[0] == 'A' || line[0] == 'M') && line[1] == ' ')
                check("html-changes.txt", line.substr(2), false);
    return report;
}

} // namespace testsupport
