// The fuzz targets' working folder: one fresh folder below $TMPDIR per process,
// made the working directory at start-up and removed at exit, and the helpers
// that write an input into it and empty it again between inputs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzfolder {

inline std::string &Path() {
    static std::string path;
    return path;
}

inline void Remove() {
    std::error_code ec;
    if (!Path().empty()) std::filesystem::remove_all(Path(), ec);
}

// Creates the folder and enters it; aborts when that is not possible, since no
// input could be tried.
inline void Enter() {
    const char *tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kinloom-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data()) || chdir(tmpl.c_str()) != 0) {
        perror("kinloom fuzz folder");
        abort();
    }
    Path() = tmpl;
    atexit(Remove);
}

inline void WriteInput(const char *name, const uint8_t *data, size_t size) {
    FILE *fp = fopen(name, "wb");
    if (!fp || fwrite(data, 1, size, fp) != size || fclose(fp) != 0) {
        perror(name);
        abort();
    }
}

// Removes everything a run left in the folder.
inline void Empty() {
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(Path(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

} // namespace fuzzfolder
