// Shared by the hostile-input and full-disk tests: the settings of a test run,
// an in-process run that samples the work files' disk use through the progress
// callback, and the checks every run must pass (work files gone, the log's last
// line). Test-only; included by the *_test.cpp files of this folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/kinloom.h"
#include "conversion/store/store.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace hostile {

inline constexpr const char *aIndexFileNames[] = {"indv.idx",  "fam.idx",   "src.idx",
                                                  "inote.idx", "fnote.idx", "photo.idx"};

// The addresses and options of a test run, set after the defaults or kinloom.cfg:
// everything optional is on, so every page builder runs.
inline void UseRunSettings(const char *gedcom = "input.ged") {
    testsupport::UseTestAddresses(gedcom, "https://example.org/tester/", "tester@example.org");
    notes = sources = photos = soundex = subdirs = pedigreeall = 'Y';
}

// While a run goes on: the largest apparent size and the largest real disk use
// (st_blocks) of any index file, and the largest size of any work file.
struct WorkFileUse {
    long long indexSize = 0, indexAllocated = 0, largest = 0;
};
inline WorkFileUse workFileUse;

inline void SampleWorkFiles(const char *, long, int) {
    for (const char *name : aWorkFileNames) {
        struct stat st;
        if (stat(name, &st) != 0) continue;
        workFileUse.largest = std::max<long long>(workFileUse.largest, st.st_size);
    }
    for (const char *name : aIndexFileNames) {
        struct stat st;
        if (stat(name, &st) != 0) continue;
        workFileUse.indexSize = std::max<long long>(workFileUse.indexSize, st.st_size);
        workFileUse.indexAllocated =
            std::max<long long>(workFileUse.indexAllocated, (long long)st.st_blocks * 512);
    }
}

struct RunResult {
    int16_t rc = -1;
    WorkFileUse use;
    std::vector<std::string> log;
    bool LogHas(const std::string &text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string &l) { return l.find(text) != std::string::npos; });
    }
};

// Runs CreateKinloom with the settings in force, sampling the work files each
// time a stage reports progress (the reader does at its end, when they are full).
inline RunResult RunConversion() {
    workFileUse = WorkFileUse{};
    pfnProgress = SampleWorkFiles;
    RunResult r;
    r.rc = CreateKinloom();
    pfnProgress = nullptr;
    r.use = workFileUse;
    r.log = testsupport::ReadLines(strLogFile);
    return r;
}

// The work files still on disk (a folder of the same name is none of them).
inline std::vector<std::string> LeftWorkFiles() {
    std::vector<std::string> left;
    for (const char *name : aWorkFileNames) {
        struct stat st;
        if (lstat(name, &st) == 0 && !S_ISDIR(st.st_mode)) left.push_back(name);
    }
    return left;
}

// What every run ends with, whatever its input: no work file, and the result
// code as the log's last line.
inline void ExpectCleanEnd(const RunResult &r) {
    EXPECT_EQ(LeftWorkFiles(), std::vector<std::string>{});
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log.back(), "<CreateKinloom " + std::to_string(r.rc));
}

} // namespace hostile
