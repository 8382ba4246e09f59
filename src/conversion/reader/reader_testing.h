// Helpers for the reader tests: a scratch working folder with the settings a
// run needs, the work files opened around each read, and the run log's lines.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "conversion/reader/reader_internal.h"
#include "testsupport/run_settings.h"
#include "testsupport/testsupport.h"

namespace readertest {

inline std::string FixturePath(const std::string &name) {
    return testsupport::SourceDir() + "/testdata/reader/" + name;
}
inline std::string Fixture(const std::string &name) {
    std::string content = testsupport::ReadFile(FixturePath(name));
    EXPECT_TRUE(testsupport::FileExists(FixturePath(name))) << name;
    return content;
}

class ReaderTest : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    bool open = false;

    void SetUp() override { testsupport::UseRunSettings("input.ged", "http://x/", "a@b.c"); }
    void TearDown() override {
        if (open) CloseKinloomFiles();
    }
    // Writes `content` as the GEDCOM file and reads it into fresh work files.
    int16_t Read(const std::string &content) {
        testsupport::WriteFile("input.ged", content);
        if (open) CloseKinloomFiles();
        EXPECT_EQ(OpenKinloomFiles(), 0);
        open = true;
        return RunStage(ReadGedcom);
    }
    int16_t ReadFixture(const std::string &name) { return Read(Fixture(name)); }

    std::vector<std::string> LogLines() { return testsupport::ReadLines(strLogFile); }
    // The value of the last "key=value" line of the log, -1 when there is none.
    long LogValue(const std::string &key) {
        std::vector<std::string> lines = LogLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind(key + "=", 0) == 0) return std::stol(it->substr(key.size() + 1));
        return -1;
    }
    // The log lines from the last one equal to `first` on.
    std::vector<std::string> LogFrom(const std::string &first) {
        std::vector<std::string> lines = LogLines();
        for (size_t k = lines.size(); k-- > 0;)
            if (lines[k] == first) return {lines.begin() + (long)k, lines.end()};
        return {};
    }
    // Every work file's bytes, as they are after a read.
    std::vector<std::string> WorkFileContents() {
        std::vector<std::string> out;
        for (const char *f : aWorkFileNames) out.push_back(testsupport::ReadFile(f));
        return out;
    }
};

} // namespace readertest
