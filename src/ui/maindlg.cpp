// The main dialog: shows the settings, changes the options at once and the text
// settings on Create Page, Quit and File Exit, runs the conversion and reports its
// result, and opens the colour picker, the label editor, the About box, the file
// dialog and the help document. Its procedure is MAINDLGBOXPROC.
#include <cstring>
#include <string>
#include <unistd.h>

#include "conversion/kinloom.h"
#include "ui/site_parts.h"
#include "ui/ui.h"

int16_t (*pfnCreatePage)() = CreateKinloom;

// The nine text fields and the settings they show.
struct TextField {
    int id;
    TextSetting setting;
};
static const TextField aTextFields[] = {
    {IDC_BGCOLOR, bgcolor}, {IDC_GEDFILE, gedfile}, {IDC_TEXTC, textc},
    {IDC_LINKC, linkc},     {IDC_VLINKC, vlinkc},   {IDC_HOME, home},
    {IDC_EMAIL, email},     {IDC_BGPIC, bgpic},     {IDC_PEDIGREELIST, pedigreelist},
};
// The first version's check boxes that switch an option ("All" also enables the
// pedigree list field); the boxes of the site's parts come from ui/site_parts.h.
struct OptionBox {
    int id;
    OptionSetting setting;
};
static const OptionBox aOptionBoxes[] = {
    {IDC_NOTES, notes},
    {IDC_UCSURNAME, ucsurname},
    {IDC_SOUNDEX, soundex},
    {IDC_SOURCES, sources},
    {IDC_PHOTOS, photos},
    {IDC_SUBDIRS, subdirs},
    {IDC_PEDIGREEALL, pedigreeall},
};
// The Pick buttons, the colour they choose and the field that shows it.
struct PickButton {
    int id;
    TextSetting color;
    int field;
};
static const PickButton aPickButtons[] = {
    {IDC_PICKBG, bgcolor, IDC_BGCOLOR},
    {IDC_PICKTEXT, textc, IDC_TEXTC},
    {IDC_PICKLINK, linkc, IDC_LINKC},
    {IDC_PICKVLINK, vlinkc, IDC_VLINKC},
};

static const char strCreateCaption[] = "Kinloom Create";

static void EnableItem(HWND hDlg, int id, BOOL enable) {
    EnableWindow(GetDlgItem(hDlg, id), enable);
}

static void ShowBackground(HWND hDlg) {
    BOOL picture = background == 'G';
    if (picture)
        CheckRadioButton(hDlg, IDC_COLORED, IDC_GRAPHIC, IDC_GRAPHIC);
    else
        CheckRadioButton(hDlg, IDC_COLORED, IDC_GRAPHIC, IDC_COLORED);
    EnableItem(hDlg, IDC_BGPIC, picture);
    EnableItem(hDlg, IDC_BGCOLOR, !picture);
    EnableItem(hDlg, IDC_PICKBG, !picture);
}

// The first start in an empty folder: the help page, meta.htm and the
// background picture come from the installed files, so that Help and the pages
// find them, and the starter settings (the living kept private) are written as
// its kinloom.cfg. A folder that holds anything is the user's and is left alone.
static void StartInEmptyFolder() {
    if (!FolderIsEmpty(".")) return;
    char data[4096];
    if (KinloomDataDir(data, sizeof data)) InitWorkingFolder(data, ".", nullptr);
    AssignStarterSettings();
    SaveNewKinloomConfig();
}

static void InitDialog(HWND hDlg, RECT *wrect) {
    hQryDlgBox = hDlg;
    GetWindowRect(hDlg, wrect);
    SetWindowPos(hWndMain, hDlg, wrect->left, wrect->top, wrect->right - wrect->left,
                 wrect->bottom - wrect->top, 0);
    StartInEmptyFolder();
    DeleteLogUnlessRunning();
    GetKinloomConfig();
    for (const TextField &f : aTextFields) SetDlgItemText(hDlg, f.id, f.setting.text);
    ShowBackground(hDlg);
    for (const OptionBox &b : aOptionBoxes)
        CheckDlgButton(hDlg, b.id, *b.setting.option == 'Y' ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < nSiteParts; i++)
        CheckDlgButton(hDlg, IDC_FIRSTSITEPART + i,
                       *aSiteParts[i].option == 'Y' ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(hDlg, IDC_PEDIGREELIST, pedigreeall != 'Y');
    CheckDlgButton(hDlg, IDC_HTMLEXT, BST_UNCHECKED);
    EnableItem(hDlg, IDC_HTMLEXT, FALSE);
    SetFocus(GetDlgItem(hDlg, IDC_GEDFILE));
}

static void ToggleOption(HWND hDlg, int id, char &option) {
    if (IsDlgButtonChecked(hDlg, id)) {
        CheckDlgButton(hDlg, id, BST_UNCHECKED);
        option = 'N';
    } else {
        CheckDlgButton(hDlg, id, BST_CHECKED);
        option = 'Y';
    }
    if (id == IDC_PEDIGREEALL) EnableItem(hDlg, IDC_PEDIGREELIST, option != 'Y');
}

static void PickColor(HWND hDlg, const PickButton &pick) {
    const char *chosen = getcolor(hWndMain, hInst);
    if (!chosen[0]) return; // closed without a choice
    TextCopy(pick.color.text, pick.color.capacity, chosen);
    SetDlgItemText(hDlg, pick.field, pick.color.text);
}

// The dialog showing a run's progress in its caption, and its own caption.
static HWND hProgressDlg;
static char strIdleCaption[64];

// "Kinloom - Reading 45%": set only when the text changes, so a stage that
// reports often costs a caption update per percent at most.
static void ShowRunProgress(const char *stage, long, int percent) {
    char caption[128], shown[128];
    if (percent >= 0)
        TextFormat(caption, sizeof caption, "%s - %s %d%%", strIdleCaption, stage, percent);
    else
        TextFormat(caption, sizeof caption, "%s - %s", strIdleCaption, stage);
    GetWindowText(hProgressDlg, shown, sizeof shown);
    if (strcmp(caption, shown) != 0) SetWindowText(hProgressDlg, caption);
}

static bool IsColourField(int id) {
    for (const PickButton &pick : aPickButtons)
        if (pick.field == id) return true;
    return false;
}

// A colour field that does not hold six hexadecimal digits, or 0. Such a colour
// is refused: it would stand in an attribute of every page.
static int RefusedColourField(HWND hDlg) {
    for (const PickButton &pick : aPickButtons) {
        char text[16];
        GetDlgItemText(hDlg, pick.field, text, sizeof text);
        if (!IsColourText(text)) return pick.field;
    }
    return 0;
}

// "Finished", where the site's entry page is, and an offer to open it in the
// browser (the desktop's opener, as Help uses).
static void OfferTheSite(HWND hDlg, const std::string &finished) {
    char cwd[4096];
    std::string entry = SiteEntryPath();
    std::string text = finished + "\n\nThe site's entry page is " +
                       current_directory(cwd, sizeof cwd) + "/" + entry +
                       ".\nOpen it in the browser?";
    if (MessageBox(hDlg, text.c_str(), strCreateCaption, MB_YESNO) != IDYES) return;
    if (ShellExecute(hWndMain, nullptr, entry.c_str(), nullptr, nullptr, SW_SHOWNORMAL) !=
        SHELL_OPENED)
        MessageBox(hDlg,
                   "The site could not be opened: the desktop's program for opening documents "
                   "(xdg-open) did not start.",
                   strCreateCaption, MB_OK | MB_ICONEXCLAMATION);
}

static void CreatePage(HWND hDlg) {
    if (int field = RefusedColourField(hDlg)) {
        MessageBox(hDlg, "A colour is six hexadecimal digits (RRGGBB), like FFFFEF.",
                   strCreateCaption, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(hDlg, field));
        return;
    }
    HCURSOR hOldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    updatevariables(hDlg);
    GetWindowText(hDlg, strIdleCaption, sizeof strIdleCaption);
    hProgressDlg = hDlg;
    pfnProgress = ShowRunProgress;
    int16_t rc = pfnCreatePage();
    pfnProgress = nullptr;
    SetWindowText(hDlg, strIdleCaption);
    SetCursor(hOldCursor);
    std::string shown = RunMessage(rc);
    if (rc == RC_OK)
        OfferTheSite(hDlg, shown + "\n" + strSiteSummary());
    else
        MessageBox(hDlg, shown.c_str(), strCreateCaption, MB_OK | MB_ICONEXCLAMATION);
    // A file of the user's in a page's place is no full folder.
    if (rc == RC_OUTPUT_NOT_CREATED && SiteFilesRefused() == 0) {
        Log("Windows has a limit of 32767 files in a single directory.");
        Log("You have most likely surpassed it.");
    }
}

static void OpenHelp(HWND hDlg) {
    switch (ShellExecute(hWndMain, nullptr, "help.htm", nullptr, nullptr, SW_SHOWNORMAL)) {
    case SHELL_NOT_FOUND:
        MessageBox(hDlg, "The help document help.htm is not in the working directory.", "Kinloom",
                   MB_OK | MB_ICONEXCLAMATION);
        break;
    case SHELL_NO_OPENER:
        MessageBox(hDlg,
                   "help.htm could not be opened: the desktop's program for opening "
                   "documents (xdg-open) did not start.",
                   "Kinloom", MB_OK | MB_ICONEXCLAMATION);
        break;
    }
}

static void Command(HWND hDlg, WPARAM id) {
    switch (id) {
    case IDC_COLORED:
        background = 'C';
        ShowBackground(hDlg);
        return;
    case IDC_GRAPHIC:
        background = 'G';
        ShowBackground(hDlg);
        return;
    case IDC_CREATE:
        CreatePage(hDlg);
        return;
    case IDC_QUIT:
    case IDM_EXIT:
        updatevariables(hDlg);
        SendMessage(hWndMain, WM_CLOSE, 0, 0);
        return;
    case IDC_BROWSE:
        browse(hDlg);
        return;
    case IDM_HELP:
        OpenHelp(hDlg);
        return;
    case IDM_ABOUT: {
        DLGPROC lpProc = MakeProcInstance(ABOUT, hInst);
        DialogBox(hInst, MAKEINTRESOURCE(IDD_ABOUT), hWndMain, lpProc);
        FreeProcInstance(lpProc);
        return;
    }
    case IDM_EDITTEXT: {
        DLGPROC lpProc = MakeProcInstance(EDITTEXT, hInst);
        DialogBox(hInst, MAKEINTRESOURCE(IDD_EDITTEXT), hWndMain, lpProc);
        FreeProcInstance(lpProc);
        return;
    }
    case IDM_MORESETTINGS: {
        DLGPROC lpProc = MakeProcInstance(MORESETTINGS, hInst);
        DialogBox(hInst, MAKEINTRESOURCE(IDD_MORESETTINGS), hWndMain, lpProc);
        FreeProcInstance(lpProc);
        return;
    }
    }
    for (const OptionBox &box : aOptionBoxes)
        if (static_cast<WPARAM>(box.id) == id)
            return ToggleOption(hDlg, box.id, *box.setting.option);
    if (id >= IDC_FIRSTSITEPART && id < static_cast<WPARAM>(IDC_FIRSTSITEPART + nSiteParts)) {
        int i = static_cast<int>(id) - IDC_FIRSTSITEPART;
        return ToggleOption(hDlg, static_cast<int>(id), *aSiteParts[i].option);
    }
    for (const PickButton &pick : aPickButtons)
        if (static_cast<WPARAM>(pick.id) == id) return PickColor(hDlg, pick);
    // the edit fields' notifications and ".html Extensions" do nothing
}

BOOL MAINDLGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    static RECT wrect;
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(hDlg, &wrect);
        return FALSE; // the focus is already in the GEDCOM file field
    case WM_COMMAND:
        Command(hDlg, wParam);
        return TRUE;
    case WM_MOVE:
        GetWindowRect(hWndMain, &wrect);
        MoveWindow(hDlg, wrect.left, wrect.top, wrect.right - wrect.left, wrect.bottom - wrect.top,
                   TRUE);
        return TRUE;
    case WM_SYSCOMMAND:
        SendMessage(hWndMain, message, wParam, lParam);
        return TRUE;
    case WM_CLOSE:
        GlobalUnlock(hdlgr);
        FreeResource(hdlgr);
        hdlgr = nullptr;
        hQryDlgBox = nullptr;
        PostMessage(hWndMain, WM_CLOSE, 0, 0);
        DestroyWindow(hDlg);
        return TRUE;
    default:
        return FALSE;
    }
}

// A colour field that holds no colour leaves its setting as it was.
void updatevariables(HWND hDlg) {
    for (const TextField &f : aTextFields) {
        std::string text(f.setting.capacity, '\0');
        GetDlgItemText(hDlg, f.id, text.data(), static_cast<int>(f.setting.capacity));
        if (!IsColourField(f.id) || IsColourText(text.c_str()))
            TextCopy(f.setting.text, f.setting.capacity, text.c_str());
    }
}

char *current_directory(char *path, size_t cap) {
    if (cap == 0) return path;
    if (!getcwd(path, cap)) path[0] = '\0';
    return path;
}

int browse(HWND hDlg) {
    char szDirName[256], szFile[256], szFileTitle[256], szFilter[256];
    current_directory(szDirName, sizeof szDirName);
    szFile[0] = '\0';
    int len = LoadString(hInst, IDS_FILTER, szFilter, sizeof szFilter);
    if (len == 0) return 0;
    char chReplace = szFilter[len - 1];
    for (int i = 0; i < len; i++)
        if (szFilter[i] == chReplace) szFilter[i] = '\0';

    OPENFILENAME ofn = {};
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = szFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof szFile;
    ofn.lpstrFileTitle = szFileTitle;
    ofn.nMaxFileTitle = sizeof szFileTitle;
    ofn.lpstrInitialDir = szDirName;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (GetOpenFileName(&ofn)) {
        if (strlen(szFile) <= SettingBound(gedfile)) {
            TextCopy(gedfile, szFile);
            SetDlgItemText(hDlg, IDC_GEDFILE, gedfile);
        } else {
            MessageBox(hDlg,
                       "The path of that file is longer than 149 characters. Move the file "
                       "closer to the working directory, or type a shorter path.",
                       "Kinloom", MB_OK | MB_ICONEXCLAMATION);
        }
    }
    // The program's own files are named relative to the working directory.
    if (szDirName[0] && chdir(szDirName) != 0) {
        // the directory is gone; the program goes on in the one it is in
    }
    return 1;
}
