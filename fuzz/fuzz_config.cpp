// Fuzz target: the configuration file reader. The input is read as "kinloom.cfg"
// and every one of its lines is also applied on its own with ApplyConfigLine, at
// whatever length. What was read must survive saving and reading again unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/common.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzfolder::Enter();
    return 0;
}

static std::vector<std::string> Snapshot() {
    std::vector<std::string> values;
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        values.push_back(row.option ? std::string(1, *row.option) : std::string(row.text));
    }
    return values;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzfolder::WriteInput(strConfigFile, data, size);
    ResetSettings();
    GetKinloomConfig();
    std::vector<std::string> read = Snapshot();

    if (!SaveKinloomConfig()) {
        fprintf(stderr, "kinloom.cfg could not be saved\n");
        abort();
    }
    ResetSettings();
    GetKinloomConfig();
    if (Snapshot() != read) {
        fprintf(stderr, "settings changed by saving and reading kinloom.cfg again\n");
        abort();
    }

    // The lines as the batch command's --set hands them over: no length limit.
    std::string text(reinterpret_cast<const char *>(data), size);
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        ApplyConfigLine(text.substr(begin, end - begin).c_str());
        begin = end + 1;
    }
    fuzzfolder::Empty();
    return 0;
}
