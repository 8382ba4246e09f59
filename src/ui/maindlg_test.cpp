// The main dialog driven by messages on the headless backend: what it shows at
// start, its options, colours typed and picked, Create Page and its messages,
// Browse and Help.
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "ui/site_parts.h"
#include "ui/ui_testing.h"

namespace {

using testsupport::ReadLines;
using testsupport::WriteFile;

// Create Page's stand-in: what the run would have seen, and the code it gives back.
int16_t iStandInResult;
// These hold the settings as they stood when a run began. They are empty until StandIn first runs,
// so an empty strSeenBgcolor shows that Create Page stopped before starting one.
std::string strSeenBgcolor, strSeenTextc, strSeenGedfile;
// Tests put this in pfnCreatePage, which CreatePage calls after updatevariables, so the copies
// show what the fields had passed on to the settings by then. Its log line gives the tests
// something to tell apart from lines that CreatePage adds itself.
int16_t StandIn() {
    strSeenBgcolor = bgcolor;
    strSeenTextc = textc;
    strSeenGedfile = gedfile;
    Log("the run's own line");
    return iStandInResult;
}

using MainDialog = UiTest;

// The files are written before Start because InitDialog reads the settings. They also make the
// folder one in use, so the starter settings stay out: PRIVACY, which the file leaves out, must
// show as off, where an empty folder would turn it on.
TEST_F(MainDialog, StartShowsTheSavedSettingsAndEmptiesTheRunLog) {
    WriteFile("kinloom.log", "a line of the previous start\n");
    WriteFile("kinloom.cfg", "BACKGROUND=C\nBGCOLOR=123ABC\nHOME=https://a.example/\n"
                             "NOTES=N\nPHOTOS=Y\nPEDIGREELIST=1,5\nDROPLINKS=Y\nFACTS=Y\n");
    Start();
    // InitDialog deletes the log through DeleteLogUnlessRunning; no run holds this folder, so the
    // log goes.
    EXPECT_FALSE(testsupport::FileExists("kinloom.log"));
    struct Field {
        int id;
        const char *text;
    } fields[] = {{IDC_BGCOLOR, "123ABC"},
                  {IDC_GEDFILE, "smith.ged"},
                  {IDC_TEXTC, "000000"},
                  {IDC_LINKC, "0000FF"},
                  {IDC_VLINKC, "200080"},
                  {IDC_HOME, "https://a.example/"},
                  {IDC_EMAIL, strPlaceholderEmail},
                  {IDC_BGPIC, "sand1.jpg"},
                  {IDC_PEDIGREELIST, "1,5"}};
    for (const Field &f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_EQ(headless::Text(hDlg, f.id), f.text);
    }
    struct Box {
        int id;
        UINT checked;
    } boxes[] = {{IDC_COLORED, 1},       {IDC_GRAPHIC, 0},           {IDC_NOTES, 0},
                 {IDC_UCSURNAME, 0},     {IDC_SOUNDEX, 1},           {IDC_SOURCES, 1},
                 {IDC_PHOTOS, 1},        {IDC_SUBDIRS, 0},           {IDC_PEDIGREEALL, 0},
                 {IDC_HTMLEXT, 0},       {SitePartId(droplinks), 1}, {SitePartId(privacy), 0},
                 {SitePartId(facts), 1}, {SitePartId(searchpage), 0}};
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, b.id), b.checked);
    }
    // BACKGROUND=C makes ShowBackground enable the colour field and disable the picture field. The
    // list field is open because PEDIGREEALL is not Y.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_BGPIC)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_BGCOLOR)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_PEDIGREELIST)));
    // InitDialog sets this focus itself, and MAINDLGBOXPROC returns FALSE for WM_INITDIALOG so
    // that the dialog manager does not move it to the first control.
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_GEDFILE)) << "the dialog opens in the file field";
    RECT main, dialog;
    GetWindowRect(hWndMain, &main);
    GetWindowRect(hDlg, &dialog);
    // InitDialog gives the main window the dialog's rectangle, and WM_MOVE later copies the main
    // window's rectangle back to the dialog, so all four edges must agree from the start.
    EXPECT_EQ(main.left, dialog.left);
    EXPECT_EQ(main.top, dialog.top);
    EXPECT_EQ(main.right, dialog.right);
    EXPECT_EQ(main.bottom, dialog.bottom);
    EXPECT_FALSE(IsWindowVisible(hWndMain)) << "the main window is never shown";
    EXPECT_TRUE(IsWindowVisible(hDlg));
    EXPECT_EQ(hDlg->text, "Kinloom");
    EXPECT_EQ(hWndMain->text, "kinloom");
}

// Another process's run holds the folder (flock on a second open of the lock
// file conflicts as another process's would): its log stays.
TEST_F(MainDialog, StartLeavesTheLogOfARunThatHoldsTheFolder) {
    WriteFile("kinloom.log", "a line of the running batch\n");
    int fd = open("kinloom.lck", O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a lock held elsewhere fail at once instead of hanging the test.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    Start();
    EXPECT_EQ(ReadLines("kinloom.log"), std::vector<std::string>{"a line of the running batch"});
    // Closing the descriptor releases the lock, so it has to stay open until Start has run and the
    // log has been read.
    close(fd);
}

// ToggleOption treats this box apart from the others: it also enables the list field when the
// option becomes N and disables it when it becomes Y. Starting from Y and pressing twice takes
// both branches and ends where it began.
TEST_F(MainDialog, AllBoxSwitchesEveryChartAndThePedigreeListField) {
    WriteFile("kinloom.cfg", "PEDIGREEALL=Y\n");
    Start();
    HWND list = GetDlgItem(hDlg, IDC_PEDIGREELIST);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PEDIGREEALL), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(list));
    Press(IDC_PEDIGREEALL);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PEDIGREEALL), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(list));
    EXPECT_EQ(pedigreeall, 'N');
    Press(IDC_PEDIGREEALL);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_PEDIGREEALL), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(list));
    EXPECT_EQ(pedigreeall, 'Y');
}

TEST_F(MainDialog, HtmlExtensionsBoxIsAlwaysOffAndDisabled) {
    WriteFile("kinloom.cfg", "EXTENSION=html\n");
    Start();
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_HTMLEXT), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_HTMLEXT)));
    // A disabled box takes no click, so the next line sends the command straight to the procedure.
    // The id is in none of the tables, so Command falls through to its end, and the procedure
    // still answers TRUE as it does for each WM_COMMAND.
    EXPECT_FALSE(headless::Click(hDlg, IDC_HTMLEXT));
    EXPECT_TRUE(SendMessage(hDlg, WM_COMMAND, IDC_HTMLEXT, 0)) << "handled, doing nothing";
    EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_HTMLEXT), BST_UNCHECKED);
    EXPECT_STREQ(extension, "html") << "the extension comes only from kinloom.cfg";
}

TEST_F(MainDialog, BackgroundRadioPairSwitchesTheirFields) {
    Start(); // the default is the picture
    struct State {
        int click;
        char background;
        bool picture;
    } steps[] = {{IDC_COLORED, 'C', false}, {IDC_GRAPHIC, 'G', true}, {IDC_COLORED, 'C', false}};
    // From the default picture, the steps C, G, C make each click a real change, so a handler that
    // did nothing would fail at the first step.
    for (const State &s : steps) {
        SCOPED_TRACE(s.click);
        Press(s.click);
        EXPECT_EQ(background, s.background);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_GRAPHIC), s.picture ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_COLORED), s.picture ? BST_UNCHECKED : BST_CHECKED);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hDlg, IDC_BGPIC)), s.picture);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hDlg, IDC_BGCOLOR)), !s.picture);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hDlg, IDC_PICKBG)), !s.picture);
        // The other three Pick buttons set text and link colours, which apply with either
        // background, so ShowBackground must leave them enabled.
        for (int other : {IDC_PICKTEXT, IDC_PICKLINK, IDC_PICKVLINK})
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, other))) << other;
    }
}

// Unlike the text fields, a box writes its option in ToggleOption without waiting for Create Page.
// The All box is left out here because it also governs the list field and has its own test.
TEST_F(MainDialog, CheckBoxesSwitchTheirOptionsAtOnce) {
    Start();
    struct Box {
        int id;
        // This points at the live setting, so the check after each press reads what the dialog has
        // just written.
        char *option;
    } boxes[] = {{IDC_NOTES, &notes},
                 {IDC_UCSURNAME, &ucsurname},
                 {IDC_SOUNDEX, &soundex},
                 {IDC_SOURCES, &sources},
                 {IDC_PHOTOS, &photos},
                 {IDC_SUBDIRS, &subdirs},
                 {SitePartId(droplinks), &droplinks},
                 {SitePartId(privacy), &privacy},
                 {SitePartId(facts), &facts},
                 {SitePartId(modern), &modern},
                 {SitePartId(searchpage), &searchpage},
                 {SitePartId(descendants), &descendants}};
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.id);
        // Two rounds switch each box away from its starting state and back. Reading the state
        // first lets the same check serve boxes that start on and boxes that start off.
        for (int round = 0; round < 2; round++) {
            bool was = IsDlgButtonChecked(hDlg, b.id) == BST_CHECKED;
            Press(b.id);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, b.id), was ? BST_UNCHECKED : BST_CHECKED);
            EXPECT_EQ(*b.option, was ? 'N' : 'Y');
        }
    }
    EXPECT_EQ(photos, 'Y') << "on in the empty folder's starter settings, switched off, then on";
}

// Typed text reaches the settings only through updatevariables, which CreatePage calls after
// RefusedColourField has passed all four colour fields. One bad colour therefore holds back the
// other typed fields too.
TEST_F(MainDialog, TypedColoursTakeEffectOnlyOnCreatePage) {
    Start();
    pfnCreatePage = StandIn;
    Press(IDC_COLORED);
    // RefusedColourField reads up to 15 characters, so it sees all ten typed here and refuses
    // them. A buffer of seven would cut them to ABC123, which would pass as a colour.
    ASSERT_TRUE(headless::Type(hDlg, IDC_BGCOLOR, "ABC1234567")); // longer than a colour
    ASSERT_TRUE(headless::Type(hDlg, IDC_TEXTC, "111111"));
    ASSERT_TRUE(headless::Type(hDlg, IDC_GEDFILE, std::string(200, 'g')));
    EXPECT_STREQ(bgcolor, "FFFFEF");
    EXPECT_STREQ(textc, "000000");
    // A colour of more or other than six hexadecimal digits is refused: no run.
    Press(IDC_CREATE);
    EXPECT_EQ(LastBoxText(), "A colour is six hexadecimal digits (RRGGBB), like FFFFEF.");
    EXPECT_EQ(strSeenBgcolor, "") << "the run did not start";
    EXPECT_STREQ(bgcolor, "FFFFEF");
    EXPECT_EQ(headless::Text(hDlg, IDC_BGCOLOR), "ABC1234567") << "the field keeps what was typed";
    // Only the refused field is typed again; the text colour and file name from before are still
    // in their fields and go through with this press.
    ASSERT_TRUE(headless::Type(hDlg, IDC_BGCOLOR, "ABC123"));
    Press(IDC_CREATE);
    EXPECT_EQ(strSeenBgcolor, "ABC123");
    EXPECT_EQ(strSeenTextc, "111111");
    // The capacity passed to GetDlgItemText counts the closing null, so 149 of the 200 typed
    // characters remain. A typed path is cut at the bound, whereas browse refuses one that is too
    // long.
    EXPECT_EQ(strSeenGedfile, std::string(149, 'g'));
}

TEST_F(MainDialog, PickedColourTakesEffectAtOnce) {
    Start();
    // The default background is the picture, which disables the background's Pick button, so the
    // colour choice must be switched on first.
    Press(IDC_COLORED);
    struct Pick {
        int button;
        // This is the setting's own array, not a copy, so the comparison after the press sees the
        // value PickColor stored.
        const char *color;
        // The second id is a button inside the picker, numbered 201 plus the colour's place in its
        // list: 221 is place 20, Maroon, which gives 660033.
        int field, buttonOfColor;
        const char *result;
    } picks[] = {{IDC_PICKBG, bgcolor, IDC_BGCOLOR, 221, "660033"},
                 {IDC_PICKTEXT, textc, IDC_TEXTC, 236, "FFFFCC"},
                 {IDC_PICKLINK, linkc, IDC_LINKC, 204, "0000FF"},
                 {IDC_PICKVLINK, vlinkc, IDC_VLINKC, 230, "FF00CC"}};
    for (const Pick &p : picks) {
        SCOPED_TRACE(p.button);
        int which = p.buttonOfColor;
        // The picker is modal, so Press does not return until it closes. The click has to be
        // queued beforehand, with the button id copied into the step.
        headless::AddStep([which] { headless::Click(ActiveModalDialog(), which); });
        Press(p.button);
        EXPECT_STREQ(p.color, p.result);
        EXPECT_EQ(headless::Text(hDlg, p.field), p.result);
    }
    EXPECT_EQ(headless::AbandonedDialogs(), 0);
}

TEST_F(MainDialog, ClosingThePickerWithoutChoosingChangesNothing) {
    Start();
    // Choosing Red first leaves a colour behind in the picker's result. If a later close did not
    // clear it, PickColor would take FF0000 as the new choice and change the text colour.
    headless::AddStep([] { headless::Click(ActiveModalDialog(), 202); }); // Red
    EXPECT_STREQ(getcolor(hWndMain, hInst), "FF0000");
    bool stayedOpen = false;
    headless::AddStep([] { headless::Key(ActiveModalDialog()->controls[0], VK_ESCAPE); });
    // This runs as a second step so that the picker has already handled Escape when its presence
    // is noted. It then closes the picker itself, without which Press would not return.
    headless::AddStep([&] {
        stayedOpen = ActiveModalDialog() != nullptr;
        headless::CloseBox(ActiveModalDialog());
    });
    Press(IDC_PICKTEXT);
    EXPECT_TRUE(stayedOpen) << "Escape does not close the picker";
    // The empty result is the sign by which PickColor knows that nothing was chosen and returns
    // before touching the setting or the field.
    EXPECT_STREQ(color, "");
    EXPECT_STREQ(textc, "000000");
    EXPECT_EQ(headless::Text(hDlg, IDC_TEXTC), "000000");
}

TEST_F(MainDialog, PickerHasThirtySixNamedColours) {
    Start();
    struct Color {
        const char *name, *result;
    } colors[36] = {
        {"White", "FFFFFF"},         {"Red", "FF0000"},        {"Green", "00FF00"},
        {"Blue", "0000FF"},          {"Magenta", "FF00FF"},    {"Cyan", "00FFFF"},
        {"Yellow", "FFFF00"},        {"Black", "000000"},      {"Aquamarine", "66CC99"},
        {"Blue Violet", "9999FF"},   {"Brown", "996633"},      {"Bronze", "996666"},
        {"Copper", "CC6666"},        {"Dark Green", "006633"}, {"Dark Purple", "660066"},
        {"Forest Green", "669933"},  {"Gold", "FFCC00"},       {"Grey", "999999"},
        {"Light Blue", "99FFFF"},    {"Lime Green", "99FF33"}, {"Maroon", "660033"},
        {"Midnight Blue", "000099"}, {"Neon Blue", "0066FF"},  {"Neon Pink", "FF00CC"},
        {"Orange", "FF6600"},        {"Pink", "FF33CC"},       {"Scarlet", "993333"},
        {"Silver", "CCCCCC"},        {"Sky Blue", "99CCFF"},   {"Spicy Pink", "FF00CC"},
        {"Tan", "CC9999"},           {"Turquoise", "66FFCC"},  {"Very Dark Brown", "663333"},
        {"Violet", "663366"},        {"Violet Red", "990066"}, {"Off White", "FFFFCC"},
    };
    for (int k = 0; k < 36; k++) {
        SCOPED_TRACE(colors[k].name);
        std::string name;
        RECT place{};
        // Name and place are read before the click, because the click closes the picker and its
        // controls go with it.
        headless::AddStep([&, k] {
            HWND picker = ActiveModalDialog();
            name = headless::Text(picker, 201 + k);
            place = GetDlgItem(picker, 201 + k)->rect;
            headless::Click(picker, 201 + k);
        });
        EXPECT_STREQ(getcolor(hWndMain, hInst), colors[k].result);
        // The name is checked as well as the result because two buttons may give the same colour:
        // Neon Pink and Spicy Pink are both FF00CC.
        EXPECT_EQ(name, colors[k].name);
        // Each cell is 112 wide and 28 high. For k = 20 the column is 2 and the row 6, so the
        // button stands at left 224 and top 168.
        EXPECT_EQ(place.left, 2 * 56 * (k % 3)) << "12 rows of 3 in id order";
        EXPECT_EQ(place.top, 2 * 14 * (k / 3));
    }
}

TEST_F(MainDialog, CreatePageWithThePlaceholderEmailSaysSo) {
    Start();
    ASSERT_TRUE(headless::Type(hDlg, IDC_HOME, "https://smith.example/"));
    Press(IDC_CREATE);
    // A failed run shows its message alone; the offer to open the site comes only with RC_OK.
    ASSERT_EQ(headless::Boxes().size(), 1u);
    const headless::BoxShown &box = headless::Boxes()[0];
    EXPECT_EQ(box.text, "You forgot to fill in your E-mail address");
    EXPECT_EQ(box.caption, "Kinloom Create");
    // This is MB_ICONEXCLAMATION, with MB_OK adding nothing since it is zero.
    EXPECT_EQ(box.type, 0x30u);
    EXPECT_EQ(box.owner, hDlg);
    // CreatePage sets the wait cursor before the run and puts the old one back before it shows the
    // box, so the user answers with the arrow.
    EXPECT_EQ(headless::CursorHistory(), (std::vector<int>{IDC_WAIT, IDC_ARROW}));
    EXPECT_TRUE(IsWindow(hDlg)) << "the dialog stays open";
    EXPECT_EQ(headless::Text(hDlg, IDC_EMAIL), strPlaceholderEmail);
}

// The box after a finished run names the site's entry page and offers to open
// it: No leaves it, Yes hands it to the desktop's opener.
std::string FinishedText(const std::string &summary) {
    char cwd[4096];
    // This rebuilds what CreatePage and OfferTheSite join: the message, a newline, the summary,
    // then the entry page's full path. The summary is a parameter because it has to be taken for
    // the run in question.
    return "           Finished\n" + summary + "\n\nThe site's entry page is " +
           current_directory(cwd, sizeof cwd) + "/html/surnames.htm.\nOpen it in the browser?";
}

TEST_F(MainDialog, CreatePageBuildsTheSiteSaysFinishedAndOffersToOpenIt) {
    WriteSmallWorkingFolder();
    Start();
    Press(IDC_CREATE);
    // strSiteSummary is called after the press so that its counts are those of the run just
    // finished.
    EXPECT_EQ(LastBoxText(), FinishedText(strSiteSummary()));
    // The folder is new, so the first run can find no earlier page to leave unchanged or to
    // delete.
    EXPECT_NE(LastBoxText().find(" files written, 0 unchanged, 0 deleted."), std::string::npos);
    ASSERT_FALSE(headless::Boxes().empty());
    EXPECT_EQ(headless::Boxes().back().type, (UINT)MB_YESNO);
    EXPECT_FALSE(testsupport::ListFiles("html").empty());
    EXPECT_TRUE(headless::ShellOpened().empty()) << "No opens nothing";
    // The answer is set before the press because the box opens and closes within it. The first
    // press, with no answer set, was taken as No.
    headless::AnswerNextYesNo(IDYES);
    Press(IDC_CREATE);
    EXPECT_EQ(headless::ShellOpened(), (std::vector<std::string>{"html/surnames.htm"}));
    size_t boxes = headless::Boxes().size();
    headless::AnswerNextYesNo(IDYES);
    headless::SetShellResult(SHELL_NO_OPENER);
    Press(IDC_CREATE);
    // The two new boxes are the offer, answered Yes, and then the message that the opener did not
    // start.
    ASSERT_EQ(headless::Boxes().size(), boxes + 2);
    EXPECT_NE(LastBoxText().find("could not be opened"), std::string::npos) << LastBoxText();
}

// A modern site is entered by its home page, and Yes opens that.
TEST_F(MainDialog, TheFinishedBoxOfAModernSiteNamesItsHomePage) {
    WriteSmallWorkingFolder();
    // The line is appended to the small folder's own settings, so it must come after they are
    // written and before Start reads them.
    testsupport::WriteFile("kinloom.cfg", testsupport::ReadFile("kinloom.cfg") + "MODERN=Y\r\n");
    Start();
    headless::AnswerNextYesNo(IDYES);
    Press(IDC_CREATE);
    char cwd[4096];
    EXPECT_NE(LastBoxText().find(std::string("The site's entry page is ") +
                                 current_directory(cwd, sizeof cwd) + "/html/index.html.\n"),
              std::string::npos)
        << LastBoxText();
    EXPECT_EQ(headless::ShellOpened(), (std::vector<std::string>{"html/index.html"}));
    EXPECT_TRUE(testsupport::FileExists("html/index.html"));
}

TEST_F(MainDialog, EveryResultCodeHasItsMessageAndBox) {
    Start();
    // StandIn writes no pages, so the summary taken below, before the presses, still fits the box
    // shown for code 0.
    pfnCreatePage = StandIn;
    // A finished run's box adds the count of the site's files to the message.
    const std::string finished = FinishedText(strSiteSummary());
    struct Case {
        int16_t rc;
        // The first row points into the string finished, which must outlive the table.
        const char *text;
        UINT type;
    } cases[] = {
        {0, finished.c_str(), MB_YESNO},
        {1, "Error opening GEDCOM file.\nVerify filename, and path are correct.", 0x30},
        {2, "Gedcom has non-abbreviated tags.", 0x30},
        {3, "You forgot to fill in your E-mail address", 0x30},
        {4, "You forgot to fill in your homepage address", 0x30},
        {5, "Your gedcom file is invalid! See kinloom.log file.", 0x30},
        {6, "Error opening file for write! See kinloom.log file.", 0x30},
        {7, "Undefined Kinloom Error. See kinloom.log file.", 0x30},
        {RC_WORK_FILE_FAILED, ResultMessage(RC_WORK_FILE_FAILED), 0x30},
        {RC_RUN_LOCKED, ResultMessage(RC_RUN_LOCKED), 0x30},
        {-1, "Undefined Kinloom Error. See kinloom.log file.", 0x30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rc);
        iStandInResult = c.rc;
        Press(IDC_CREATE);
        // back() on an empty list is undefined, so the test has to stop here if no box appeared.
        ASSERT_FALSE(headless::Boxes().empty());
        EXPECT_EQ(headless::Boxes().back().text, c.text);
        EXPECT_EQ(headless::Boxes().back().type, c.type);
        EXPECT_EQ(headless::Boxes().back().caption, "Kinloom Create");
    }
}

TEST_F(MainDialog, ResultSixAppendsTwoLogLinesAfterTheBoxIsClosed) {
    Start();
    pfnCreatePage = StandIn;
    iStandInResult = RC_OUTPUT_NOT_CREATED;
    std::vector<std::string> logAtBox;
    // The log is read while the box is up. This fixes the order in CreatePage: the message first,
    // then the two extra lines, so the user who looks at the log during the message sees only the
    // run's own lines.
    headless::OnMessageBox(
        [&](const headless::BoxShown &) { logAtBox = ReadLines("kinloom.log"); });
    Press(IDC_CREATE);
    EXPECT_EQ(logAtBox, (std::vector<std::string>{"the run's own line"}));
    EXPECT_EQ(ReadLines("kinloom.log"),
              (std::vector<std::string>{"the run's own line",
                                        "Windows has a limit of 32767 files in a single directory.",
                                        "You have most likely surpassed it."}));
    iStandInResult = 7;
    Press(IDC_CREATE);
    // StandIn has logged its line once more, and with code 7 nothing may follow it.
    EXPECT_EQ(ReadLines("kinloom.log").back(), "the run's own line") << "only after result 6";
}

TEST_F(MainDialog, ResultSixFromARealRunWhoseOutputCannotBeWritten) {
    WriteSmallWorkingFolder();
    // A plain file named html stops the directory from being made, so opening a page under it
    // fails with the system's "Not a directory", which the message passes on.
    WriteFile("html", "a file where the site's directory should be");
    Start();
    Press(IDC_CREATE);
    EXPECT_EQ(LastBoxText(), "Error opening file for write! See kinloom.log file.\n"
                             "Unable to write html/fam00001.htm: Not a directory.");
    std::vector<std::string> log = ReadLines("kinloom.log");
    // The index size() - 2 is unsigned and would wrap on a shorter log, so the size is asserted
    // first.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "Windows has a limit of 32767 files in a single directory.");
    EXPECT_EQ(log.back(), "You have most likely surpassed it.");
}

TEST_F(MainDialog, BrowseThenCancelChangesNothing) {
    Start();
    char before[256];
    ASSERT_TRUE(getcwd(before, sizeof before));
    headless::AddFileAnswer({false, "", "/"}); // the dialog wandered off to the root
    Press(IDC_BROWSE);
    char after[256];
    ASSERT_TRUE(getcwd(after, sizeof after));
    // browse saved the directory before opening the dialog and changes back to it even after a
    // cancel. Otherwise kinloom.cfg and the log, named relative to it, would be looked for in the
    // root.
    EXPECT_STREQ(after, before);
    EXPECT_STREQ(gedfile, "smith.ged");
    EXPECT_EQ(headless::Text(hDlg, IDC_GEDFILE), "smith.ged");
    ASSERT_EQ(headless::FileDialogs().size(), 1u);
    const headless::FileDialogShown &shown = headless::FileDialogs()[0];
    // browse puts a null wherever the loaded filter has its last character, which serves as the
    // separator; the record shows those places as bars.
    EXPECT_EQ(shown.filter, "Gedcom Files(*.GED)|*.ged|");
    EXPECT_EQ(shown.filterIndex, 1u);
    EXPECT_EQ(shown.initialDir, before);
    EXPECT_TRUE(shown.flags & OFN_FILEMUSTEXIST);
}

TEST_F(MainDialog, BrowseTakesTheChosenFilesFullPathAtOnce) {
    Start();
    WriteFile("family/tree.ged", "0 HEAD\n");
    std::string full = dir.path() + "/family/tree.ged";
    headless::AddFileAnswer({true, full, dir.path() + "/family"});
    Press(IDC_BROWSE);
    EXPECT_EQ(std::string(gedfile), full);
    EXPECT_EQ(headless::Text(hDlg, IDC_GEDFILE), full);
    char after[256];
    ASSERT_TRUE(getcwd(after, sizeof after));
    // The file's folder does not become the working directory, which is why the setting has to
    // hold the full path.
    EXPECT_EQ(std::string(after), dir.path());
}

TEST_F(MainDialog, BrowseRefusesAPathLongerThanTheSetting) {
    Start();
    std::string deep = dir.path();
    while (deep.size() < 160) deep += "/folder";
    // Each round adds seven characters until the folder alone has at least 160, so the path
    // exceeds the bound of 149 wherever the scratch folder lies.
    WriteFile(deep + "/x.ged", "0 HEAD\n");
    headless::AddFileAnswer({true, deep + "/x.ged", ""});
    Press(IDC_BROWSE);
    // The old name stays whole: a path cut to fit would name some other file or none.
    EXPECT_STREQ(gedfile, "smith.ged");
    EXPECT_NE(LastBoxText().find("longer than 149 characters"), std::string::npos);
}

TEST_F(MainDialog, HelpOpensHelpHtmOrSaysWhyNot) {
    WriteFile("small.ged", "0 HEAD\n"); // a folder in use: the start copies no help.htm in
    Start();
    SendMessage(hDlg, WM_COMMAND, IDM_HELP, 0);
    EXPECT_EQ(LastBoxText(), "The help document help.htm is not in the working directory.");
    EXPECT_TRUE(headless::ShellOpened().empty());
    WriteFile("help.htm", "<p>Help</p>");
    SendMessage(hDlg, WM_COMMAND, IDM_HELP, 0);
    EXPECT_EQ(headless::ShellOpened(), (std::vector<std::string>{"help.htm"}));
    // The one box is still that of the first, failed try.
    EXPECT_EQ(headless::Boxes().size(), 1u) << "no box when it opened";
    headless::SetShellResult(SHELL_NO_OPENER);
    SendMessage(hDlg, WM_COMMAND, IDM_HELP, 0);
    EXPECT_NE(LastBoxText().find("xdg-open"), std::string::npos);
}

TEST_F(MainDialog, CurrentDirectoryIsTheWorkingDirectory) {
    char path[256];
    EXPECT_EQ(std::string(current_directory(path, sizeof path)), dir.path());
    // Four bytes cannot hold the scratch folder's path, so getcwd fails and current_directory
    // replaces the old text with an empty string. browse relies on this: an empty directory name
    // tells it not to change back.
    char tiny[4] = "abc";
    EXPECT_STREQ(current_directory(tiny, sizeof tiny), "") << "does not fit: empty";
}

} // namespace
