// kinloom-batch --init [DIR]: the installed starter files into a folder, each only
// when the folder has none of that name; its usage errors; and a program copied
// where no installed files lie beside it.
#include <filesystem>
#include <string>
#include <gtest/gtest.h>

#include "common/common.h"
#include "testsupport/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome RunInit(const std::string &program, const std::string &args) {
    Outcome o;
    o.status =
        testsupport::RunCommand("'" + program + "' " + args + " >init.out 2>init.err </dev/null");
    o.out = ReadFile("init.out");
    o.err = ReadFile("init.err");
    return o;
}

std::string Batch() {
    return testsupport::BinDir() + "/kinloom-batch";
}

TEST(Init, CopiesWhatIsMissingAndKeepsWhatIsThere) {
    testsupport::ScratchDir dir;
    char data[4096];
    ASSERT_TRUE(KinloomDataDir(data, sizeof data));
    fs::create_directories("here");
    WriteFile("here/meta.htm", "<META NAME=\"mine\">");
    fs::create_symlink("/nonexistent/picture.jpg", "here/sand1.jpg");
    Outcome o = RunInit(Batch(), "-C here --init");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "help.htm: copied\nmeta.htm: already there, kept\n"
                     "sand1.jpg: already there, kept\n");
    EXPECT_TRUE(ReadFile("here/help.htm") == ReadFile(std::string(data) + "/help.htm"));
    EXPECT_EQ(ReadFile("here/meta.htm"), "<META NAME=\"mine\">");
    EXPECT_TRUE(fs::is_symlink("here/sand1.jpg")) << "a link is not written through";
    EXPECT_FALSE(fs::exists("here/kinloom.log")) << "--init runs no conversion";
}

TEST(Init, UsageErrorsAndMissingInstalledFiles) {
    testsupport::ScratchDir dir;
    struct Case {
        const char *args;
        int status;
        const char *err;
    } cases[] = {
        {"--init a b", 64, "only one DIR may be given"},
        {"--init --set NOTES=Y", 64, "--init takes no --set"},
        {"--init missing/deeper", 73, "cannot make folder missing/deeper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = RunInit(Batch(), c.args);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
    EXPECT_FALSE(fs::exists("a"));
    // A copy of the program with no share/kinloom beside its folder.
    fs::create_directories("alone/bin");
    fs::copy_file(Batch(), "alone/bin/kinloom-batch");
    Outcome o = RunInit(dir.path() + "/alone/bin/kinloom-batch", "--init fresh");
    EXPECT_EQ(o.status, 72);
    EXPECT_NE(o.err.find("installed files are not found"), std::string::npos) << o.err;
}

} // namespace
