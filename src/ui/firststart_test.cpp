// The dialog's first start in an empty folder: the installed help page,
// meta.htm and background picture are copied in, so that Help and the pages
// find them, and the starter kinloom.cfg is written and shown; a folder that
// holds anything is left as it is.
#include <algorithm>

#include "ui/site_parts.h"
#include "ui/ui_testing.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

using FirstStart = UiTest;

std::string DataDir() {
    char dir[4096];
    EXPECT_TRUE(KinloomDataDir(dir, sizeof dir)) << "share/kinloom beside the build's bin/";
    return dir;
}

TEST_F(FirstStart, EmptyFolderGetsTheInstalledFilesAndHelpOpens) {
    std::string data = DataDir();
    Start();
    for (const char *name : aStarterFiles) {
        SCOPED_TRACE(name);
        std::string installed = ReadFile(data + "/" + name);
        ASSERT_FALSE(installed.empty());
        EXPECT_EQ(ReadFile(name), installed);
    }
    std::vector<std::string> cfg = testsupport::ReadLines("kinloom.cfg");
    EXPECT_EQ(cfg.size(), nSettings);
    for (const char *line : {"PRIVACY=Y", "PHOTOS=Y", "DROPLINKS=Y", "FACTS=Y"})
        EXPECT_NE(std::find(cfg.begin(), cfg.end(), line), cfg.end()) << line;
    for (int id : std::initializer_list<int>{SitePartId(privacy), IDC_PHOTOS, SitePartId(droplinks),
                                             SitePartId(facts), IDC_NOTES, IDC_SOURCES})
        EXPECT_EQ(IsDlgButtonChecked(hDlg, id), BST_CHECKED) << "box " << id;
    SendMessage(hDlg, WM_COMMAND, IDM_HELP, 0);
    EXPECT_EQ(headless::ShellOpened(), (std::vector<std::string>{"help.htm"}));
    EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(FirstStart, FolderInUseIsLeftAsItIs) {
    struct Case {
        const char *file, *content;
    } cases[] = {
        {"family.ged", "0 HEAD\n"},
        {"help.htm", "<p>my own help</p>"},
        {"kinloom.cfg", "HOME=https://mine.example/\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ScratchDir folder;
        headless::Reset();
        ResetUiState();
        ResetKinloomState();
        WriteFile(c.file, c.content);
        Start();
        EXPECT_EQ(testsupport::ListFiles("."), (std::vector<std::string>{c.file}));
        EXPECT_EQ(ReadFile(c.file), c.content);
        SendMessage(hWndMain, WM_CLOSE, 0, 0); // saves kinloom.cfg, as closing does
    }
}

} // namespace
