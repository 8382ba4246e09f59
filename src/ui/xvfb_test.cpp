// The real desktop program `kinloom` on a virtual X display (Xvfb), driven with
// xdotool: Create Page, the message box, Quit, the check boxes of the options, the
// label editor's pages, the session end; screenshots of the main dialog, before and
// after the new options are checked, and of the label editor's two pages are left in
// the build folder (ui-main-dialog.png, ui-main-dialog-options.png,
// ui-label-editor-page1.png, ui-label-editor-page2.png). Skipped only where Xvfb is
// not installed, and failed then under `make test`.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/model.h"
#include "ui/site_parts.h"
#include "ui/ui_testing.h"

extern char **environ;

namespace {

using testsupport::BinDir;
using testsupport::FileExists;

bool OnPath(const std::string &program) {
    return !testsupport::FindOnPath(program).empty();
}

// Runs `argv` with extra environment entries; returns the child's pid or -1.
pid_t Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env,
            posix_spawn_file_actions_t *actions = nullptr) {
    std::vector<std::string> envStore;
    for (char **e = environ; *e; e++) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string &x : env)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1))
                replaced = true;
        if (!replaced) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char *> argv, envp;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : envStore) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Waits for a child to end; its exit status, or -1 when it did not end in time.
int WaitFor(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; i++) {
        int status;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

// A virtual display for the length of one test.
class VirtualDisplay {
  public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                      "-nolisten", "tcp"},
                     {}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 20000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string &name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

class RealProgram : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    VirtualDisplay display;
    pid_t program = -1;

    void SetUp() override {
        KINLOOM_NEED_TOOL(OnPath("Xvfb"), "Xvfb");
        ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed to drive the program";
        ASSERT_TRUE(FileExists(Program())) << Program();
        ASSERT_TRUE(display.Start()) << "Xvfb did not start";
    }
    void TearDown() override {
        if (program > 0 && WaitFor(program, 0) < 0) {
            kill(program, SIGKILL);
            waitpid(program, nullptr, 0);
        }
    }
    static std::string Program() { return BinDir() + "/kinloom"; }
    // The program with `args` after its name and `env` added to the environment.
    void Launch(const std::vector<std::string> &args = {},
                const std::vector<std::string> &env = {}) {
        std::vector<std::string> argv = {Program()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> environment = {"DISPLAY=" + display.name(),
                                                "ASAN_OPTIONS=detect_leaks=0"};
        environment.insert(environment.end(), env.begin(), env.end());
        program = Spawn(argv, environment);
        ASSERT_GT(program, 0);
    }
    // Starts the program and waits for its main dialog; its window id, or "" when it
    // never shows. While other virtual displays start and end on a busy machine, a
    // display that has just said it is ready now and then refuses the first client:
    // the program then ends at once, saying it has no display, and is started again.
    std::string LaunchMainDialog(const std::vector<std::string> &args = {},
                                 const std::vector<std::string> &env = {}) {
        for (int attempt = 0; attempt < 3; attempt++) {
            Launch(args, env);
            if (program <= 0) return "";
            for (int i = 0; i < 200; i++) {
                std::string id = Capture("xdotool search --name '^Kinloom$'");
                if (!id.empty()) return id.substr(0, id.find('\n'));
                int status;
                if (waitpid(program, &status, WNOHANG) == program) {
                    program = -1; // ended without a window
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (program > 0) return ""; // running without its dialog: a real fault
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return "";
    }
    // Output of a command run with the virtual display.
    std::string Capture(const std::string &command) {
        std::string full = "DISPLAY=" + display.name() + " " + command + " 2>/dev/null";
        std::string out;
        if (FILE *p = popen(full.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p)) out += buf;
            pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    // The first window whose title is exactly `title`, waiting for it to appear.
    std::string WaitForWindow(const std::string &title, int tries = 200) {
        for (int i = 0; i < tries; i++) {
            std::string id = Capture("xdotool search --name '^" + title + "$'");
            if (!id.empty()) return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
    bool WaitForNoWindow(const std::string &title) {
        for (int i = 0; i < 200; i++) {
            if (Capture("xdotool search --name '^" + title + "$'").empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Clicks the middle of a control of the main dialog, placed in dialog units.
    void ClickControl(const std::string &window, int x, int y, int cx, int cy,
                      int menuBar = kMenuBarHeight) {
        int px = DialogUnitsToPixelsX(x) + DialogUnitsToPixelsX(cx) / 2;
        int py = menuBar + DialogUnitsToPixelsY(y) + DialogUnitsToPixelsY(cy) / 2;
        Capture("xdotool mousemove --window " + window + " " + std::to_string(px) + " " +
                std::to_string(py) + " click 1");
    }
    // Clicks a control where the program's own template places it.
    void ClickItem(const std::string &window, int dialog, int id) {
        HRSRC res = FindResource(KinloomInstance(), dialog, RT_DIALOG);
        ASSERT_TRUE(res);
        const auto *t = static_cast<const DialogTemplate *>(res->data);
        for (int i = 0; i < t->count; i++) {
            const DialogItemTemplate &it = t->items[i];
            if (it.id == id)
                return ClickControl(window, it.x, it.y, it.cx, it.cy, t->menu ? kMenuBarHeight : 0);
        }
        FAIL() << "no control " << id << " in template " << dialog;
    }
};

TEST_F(RealProgram, CreatePageThenQuitBuildsTheSiteAndSavesTheSettings) {
    WriteSmallWorkingFolder();
    std::string main = LaunchMainDialog();
    ASSERT_FALSE(main.empty()) << "the main dialog did not appear";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its first frame
    std::string shot = BinDir() + "/../ui-main-dialog.png";
    Capture("import -window " + main + " " + shot);
    EXPECT_TRUE(FileExists(shot)) << "screenshot (imagemagick's import) " << shot;

    ClickItem(main, IDD_MAIN, IDC_CREATE);
    std::string box = WaitForWindow("Kinloom Create");
    ASSERT_FALSE(box.empty()) << "no message box after Create Page";
    std::vector<std::string> log = testsupport::ReadLines("kinloom.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<CreateKinloom 0") << "the box says Finished";
    Capture("import -window " + box + " " + BinDir() + "/../ui-finished-box.png");
    // The box offers to open the site; Escape (No) closes it without a browser.
    Capture("xdotool windowfocus --sync " + box + " key Escape");
    ASSERT_TRUE(WaitForNoWindow("Kinloom Create")) << "Escape closes the box";

    ClickItem(main, IDD_MAIN, IDC_QUIT);
    EXPECT_EQ(WaitFor(program, 20), 0);
    program = -1;
    std::vector<std::string> site = testsupport::ListFiles("html");
    EXPECT_NE(std::find(site.begin(), site.end(), "surnames.htm"), site.end());
    EXPECT_GT(site.size(), 3u);
    std::vector<std::string> cfg = testsupport::ReadLines("kinloom.cfg");
    EXPECT_EQ(cfg.size(), nSettings) << "every setting written back";
    EXPECT_NE(std::find(cfg.begin(), cfg.end(), "HOME=https://smith.example/"), cfg.end());
}

TEST_F(RealProgram, NewOptionsAreCheckedAndSavedAndTheLabelEditorHasTwoPages) {
    WriteSmallWorkingFolder();
    std::string main = LaunchMainDialog();
    ASSERT_FALSE(main.empty()) << "the main dialog did not appear";
    for (int id : std::initializer_list<int>{SitePartId(droplinks), SitePartId(privacy),
                                             SitePartId(facts), SitePartId(searchpage)})
        ClickItem(main, IDD_MAIN, id);
    // Edit, Edit All Text: once the editor is up, the clicks before it were handled too.
    Capture("xdotool mousemove --window " + main + " 77 13 click 1");
    Capture("xdotool mousemove --window " + main + " 90 36 click 1");
    std::string editor = WaitForWindow("Edit Text");
    ASSERT_FALSE(editor.empty()) << "the label editor did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its first frame
    std::string shot = BinDir() + "/../ui-label-editor-page1.png";
    Capture("import -window " + editor + " " + shot);
    EXPECT_TRUE(FileExists(shot)) << shot;
    ClickItem(editor, IDD_EDITTEXT, IDC_EDITPAGE); // More >>
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // its next frame
    shot = BinDir() + "/../ui-label-editor-page2.png";
    Capture("import -window " + editor + " " + shot);
    EXPECT_TRUE(FileExists(shot)) << shot;
    ClickItem(editor, IDD_EDITTEXT, IDC_EDITOK);
    ASSERT_TRUE(WaitForNoWindow("Edit Text")) << "OK on the second page closes the editor";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the dialog drawn again
    shot = BinDir() + "/../ui-main-dialog-options.png";
    Capture("import -window " + main + " " + shot);
    EXPECT_TRUE(FileExists(shot)) << shot;

    ClickItem(main, IDD_MAIN, IDC_QUIT);
    EXPECT_EQ(WaitFor(program, 20), 0);
    program = -1;
    std::vector<std::string> cfg = testsupport::ReadLines("kinloom.cfg");
    for (const char *line : {"DROPLINKS=Y", "PRIVACY=Y", "FACTS=Y", "SEARCH=Y", "SLIVING=Living"})
        EXPECT_NE(std::find(cfg.begin(), cfg.end(), line), cfg.end()) << line;
}

TEST_F(RealProgram, SessionEndSavesTheSettingsAndEnds) {
    WriteSmallWorkingFolder();
    std::string main = LaunchMainDialog();
    ASSERT_FALSE(main.empty());
    ClickControl(main, 200, 36, 56, 12); // Include Notes: on by default, now off
    // Edit, Edit All Text: once the editor is up, the click before it was handled too.
    Capture("xdotool mousemove --window " + main + " 77 13 click 1");
    Capture("xdotool mousemove --window " + main + " 90 36 click 1");
    ASSERT_FALSE(WaitForWindow("Edit Text").empty()) << "the label editor did not open";
    kill(program, SIGTERM); // the session ends while the modal editor runs
    EXPECT_EQ(WaitFor(program, 20), 0);
    program = -1;
    std::vector<std::string> cfg = testsupport::ReadLines("kinloom.cfg");
    EXPECT_NE(std::find(cfg.begin(), cfg.end(), "NOTES=N"), cfg.end());
}

// A tree whose conversion lasts long enough to watch: `people` individuals, one
// family for each three of them.
void WriteLargeWorkingFolder(int people) {
    std::string ged = "0 HEAD\n1 CHAR ANSI\n";
    for (int i = 1; i <= people; ++i) {
        int f = (i + 2) / 3;
        ged += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person" + std::to_string(i) + " /Name" +
               std::to_string(i % 97) + "/\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Town\n";
        ged += i % 3 == 0 ? "1 FAMC @F" : "1 FAMS @F";
        ged += std::to_string(f) + "@\n";
    }
    for (int f = 1; f <= people / 3; ++f)
        ged += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(3 * f - 2) +
               "@\n1 WIFE @I" + std::to_string(3 * f - 1) + "@\n1 CHIL @I" + std::to_string(3 * f) +
               "@\n";
    testsupport::WriteFile("large.ged", ged + "0 TRLR\n");
    testsupport::WriteFile("kinloom.cfg", "HOME=https://smith.example/\r\n"
                                          "EMAIL=john@smith.example\r\n"
                                          "GEDFILE=large.ged\r\n");
}

// While the run goes, the window manager sees the caption with the stage and a
// percentage; when the box with the outcome is up, the caption is "Kinloom" again.
TEST_F(RealProgram, CaptionShowsTheRunsProgress) {
    WriteLargeWorkingFolder(30000);
    std::string main = LaunchMainDialog();
    ASSERT_FALSE(main.empty()) << "the main dialog did not appear";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClickItem(main, IDD_MAIN, IDC_CREATE);
    std::string seen, names;
    for (int i = 0; i < 3000 && seen.empty(); i++) {
        std::string name = Capture("xdotool getwindowname " + main);
        names += name + "|";
        if (std::regex_match(name, std::regex("Kinloom - [A-Za-z ]+ [0-9]{1,3}%"))) seen = name;
        if (!Capture("xdotool search --name '^Kinloom Create$'").empty()) break;
    }
    EXPECT_FALSE(seen.empty()) << "no caption with a percentage during the run: " << names;
    // A minute at most: the run of 30,000 people is slow under the sanitizers.
    std::string box = WaitForWindow("Kinloom Create", 1200);
    ASSERT_FALSE(box.empty()) << "no message box after Create Page";
    EXPECT_EQ(Capture("xdotool getwindowname " + main), "Kinloom");
    std::vector<std::string> log = testsupport::ReadLines("kinloom.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "<CreateKinloom 0");
    Capture("xdotool windowfocus --sync " + box + " key Escape");
    ASSERT_TRUE(WaitForNoWindow("Kinloom Create"));
    ClickItem(main, IDD_MAIN, IDC_QUIT);
    EXPECT_EQ(WaitFor(program, 20), 0);
    program = -1;
}

// As the desktop entry starts it: kinloom -C "~/Kinloom" makes the folder in the
// home folder and, on this first start there, copies the installed help page,
// meta.htm and background picture in and writes the starter kinloom.cfg.
TEST_F(RealProgram, DesktopEntryStartMakesTheFolderWithTheStarterFilesAndPrivacyOn) {
    std::string main = LaunchMainDialog({"-C", "~/Kinloom"}, {"HOME=" + dir.path()});
    ASSERT_FALSE(main.empty()) << "the main dialog did not appear";
    char data[4096];
    ASSERT_TRUE(KinloomDataDir(data, sizeof data));
    for (const char *name : aStarterFiles) {
        SCOPED_TRACE(name);
        std::string installed = testsupport::ReadFile(std::string(data) + "/" + name);
        ASSERT_FALSE(installed.empty());
        EXPECT_EQ(testsupport::ReadFile(dir.path() + "/Kinloom/" + name), installed);
    }
    // The starter settings are written on the first start, before anything is saved.
    std::vector<std::string> cfg = testsupport::ReadLines(dir.path() + "/Kinloom/kinloom.cfg");
    EXPECT_NE(std::find(cfg.begin(), cfg.end(), "PRIVACY=Y"), cfg.end());
    ClickItem(main, IDD_MAIN, IDC_QUIT);
    EXPECT_EQ(WaitFor(program, 20), 0);
    program = -1;
    cfg = testsupport::ReadLines(dir.path() + "/Kinloom/kinloom.cfg");
    EXPECT_NE(std::find(cfg.begin(), cfg.end(), "PRIVACY=Y"), cfg.end()) << "saved in that folder";
    EXPECT_FALSE(FileExists(dir.path() + "/kinloom.cfg"));
}

TEST(RealProgramWithoutDisplay, SaysSoAndEndsWithAnError) {
    testsupport::ScratchDir dir;
    std::string program = BinDir() + "/kinloom";
    ASSERT_TRUE(FileExists(program)) << program;
    testsupport::WriteFile("kinloom.cfg", "HOME=https://mine.example/\r\n");
    std::string err = dir.path() + "/err.txt";
    int rc =
        testsupport::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" +
                                program + "' 2>'" + err + "'");
    EXPECT_NE(rc, 0);
    EXPECT_NE(testsupport::ReadFile(err).find("main dialog could not be created"),
              std::string::npos)
        << testsupport::ReadFile(err);
    EXPECT_EQ(testsupport::ReadFile("kinloom.cfg"), "HOME=https://mine.example/\r\n");
}

} // namespace
