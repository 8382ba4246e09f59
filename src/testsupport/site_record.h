// Lines of a site's record (html-record.txt) as a run writes them, for tests that
// plant a record of their own: a file of html/ named as Kinloom's or the user's,
// with the hash and size of what it holds now.
#pragma once

#include <cstdio>
#include <string>
#include <xxhash.h>

#include "testsupport/testsupport.h"

namespace testsupport {

inline std::string RecordHash(const std::string &content) {
    XXH128_hash_t h = XXH3_128bits(content.data(), content.size());
    char hex[33];
    snprintf(hex, sizeof hex, "%016llx%016llx", (unsigned long long)h.high64,
             (unsigned long long)h.low64);
    return hex;
}

// The line of `path` (below `html`), owner "kinloom" or "user"; time 0 as for a
// file the run committed.
inline std::string RecordLine(const std::string &html, const std::string &path,
                              const char *owner = "kinloom") {
    std::string content = ReadFile(html + "/" + path);
    return path + "\t" + RecordHash(content) + "\t" + std::to_string(content.size()) + "\t0\t" +
           owner + "\n";
}

} // namespace testsupport
