// The writers of the pages render their models and never read the record store:
// no file of classic/ or modern/ includes the store's header, directly or through
// the headers it includes.
#include <filesystem>
#include <set>
#include <string>

#include "conversion/site/site_testing.h"

namespace fs = std::filesystem;

namespace {

// The project's headers a file includes ("..." includes, found below src/), and
// theirs, once each.
void IncludeClosure(const fs::path &src, const fs::path &file, std::set<std::string> *seen) {
    for (const std::string &line : testsupport::ReadLines(file.string())) {
        const std::string head = "#include \"";
        if (line.compare(0, head.size(), head) != 0) continue;
        std::string name = line.substr(head.size(), line.find('"', head.size()) - head.size());
        if (!fs::exists(src / name) || !seen->insert(name).second) continue;
        IncludeClosure(src, src / name, seen);
    }
}

TEST(Writers, NoWriterIncludesTheStore) {
    const fs::path src = fs::path(testsupport::SourceDir()) / "src";
    const fs::path site = src / "conversion/site";
    size_t writers = 0;
    for (const char *folder : {"classic", "modern"}) {
        for (const auto &entry : fs::directory_iterator(site / folder)) {
            std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".cpp" || name.find("_test.cpp") != std::string::npos)
                continue;
            std::string rel = std::string(folder) + "/" + name;
            SCOPED_TRACE(rel);
            std::set<std::string> closure;
            IncludeClosure(src, entry.path(), &closure);
            EXPECT_EQ(closure.count("conversion/store/store.h"), 0u) << "reads the store";
            EXPECT_EQ(closure.count("conversion/site/shown.h"), 0u) << "reads the privacy view";
            ++writers;
        }
    }
    EXPECT_GT(writers, 10u);
}

} // namespace
