// The module `kinloom`: start-up and the hidden main window, the main dialog, the
// colour picker, the label editor and the About box, written as window and dialog
// procedures over the Windows-style layer (platform/platform.h), and the resources
// they are built from (resources.cpp). src/ui/main.cpp starts it with a backend.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

// ---------------------------------------------------------------- resource ids
enum : int {
    IDD_MAIN = 1, // dialog templates
    IDD_ABOUT = 2,
    IDD_COLORS = 3,
    IDD_EDITTEXT = 5,
    IDD_MORESETTINGS = 6,
    IDS_APPNAME = 1, // string table
    IDS_FILTER = 2,
};
// Controls of the main dialog (template 1) and its menu.
enum : int {
    IDC_COLORED = 101,
    IDC_GRAPHIC = 102,
    IDC_BGCOLOR = 103,
    IDC_CREATE = 104,
    IDC_GEDFILE = 105,
    IDC_BGPIC = 106,
    IDC_HOME = 107,
    IDC_LINKC = 108,
    IDC_QUIT = 109,
    IDC_TEXTC = 110,
    IDC_VLINKC = 111,
    IDC_NOTES = 112,
    IDC_UCSURNAME = 113,
    IDC_SOUNDEX = 114,
    IDC_SOURCES = 115,
    IDC_BROWSE = 116,
    IDC_PICKBG = 117,
    IDC_PICKTEXT = 118,
    IDC_PICKLINK = 119,
    IDC_PICKVLINK = 120,
    IDC_EMAIL = 121,
    IDC_PEDIGREELIST = 122,
    IDC_PEDIGREEALL = 123,
    IDC_PHOTOS = 124,
    IDC_HTMLEXT = 125,
    IDC_SUBDIRS = 126,
    IDM_EXIT = 131,
    IDM_HELP = 132,
    IDM_ABOUT = 133,
    IDM_EDITTEXT = 135,
    IDM_MORESETTINGS = 136,
};
// The colour picker's buttons: one per colour of the palette, from this id on in the
// palette's order (ui/palette.h).
enum : int { IDC_FIRSTCOLOR = 201 };
// The label editor (template 5). Its first page keeps the fields of the 29 first labels;
// the second page's fields are numbered from IDC_FIRSTMORELABEL in the order of their
// table (ui/labels.h).
enum : int {
    IDC_SHUSBAND = 401,
    IDC_SWIFE = 402,
    IDC_SNAME = 403,
    IDC_SBORN = 404,
    IDC_SMARRIED = 405,
    IDC_SDIED = 406,
    IDC_SAT = 407,
    IDC_SFATHER = 408,
    IDC_SMOTHER = 409,
    IDC_SOSPOUSES = 410,
    IDC_SSPOUSES = 411,
    IDC_SNOTES = 412,
    IDC_SFNOTES = 413,
    IDC_SCHILDREN = 414,
    IDC_SSOURCES = 415,
    IDC_SHOME = 416,
    IDC_SSURNAMES = 417,
    IDC_SNAMES = 418,
    IDC_SNOTESFOR = 419,
    IDC_SALLSURNAMES = 420,
    IDC_SALLNAMES = 421,
    IDC_STOTALS1 = 422,
    IDC_STOTALS2 = 423,
    IDC_STOTALS3 = 424,
    IDC_EDITOK = 425,
    IDC_EDITCANCEL = 426,
    IDC_SEMAIL = 427,
    IDC_SPEDIGREEFOR = 428,
    IDC_SPEDIGREE = 429,
    IDC_SPHOTOFOR = 430,
    IDC_SPHOTOS = 431,
    IDC_EDITPAGE = 432, // switches between the two pages
    IDC_FIRSTMORELABEL = 441,
};
// The About box's button, and its line naming the program's address with the address.
enum : int { IDC_ABOUTOK = 121, IDC_ABOUTVISIT = 122, IDC_ABOUTURL = 123 };
// The More Settings box (template 6): OK, Cancel, and the field of row i of its table
// (ui/more_settings.h) numbered IDC_FIRSTMORESETTING + i.
enum : int { IDC_MOREOK = 601, IDC_MORECANCEL = 602, IDC_FIRSTMORESETTING = 611 };
// The main dialog's boxes of the site's parts, in the order of their settings rows
// (ui/site_parts.h).
enum : int { IDC_FIRSTSITEPART = 701 };

// ---------------------------------------------------------------- bindings
// A text setting a dialog field edits: the variable itself and its capacity. Only a
// character array binds, so a misspelt name, or an option where a text belongs, does
// not compile.
// A field takes at most the setting's bound (its array holds one more character,
// kept for a longer value from kinloom.cfg or --set, which a run refuses).
struct TextSetting {
    char *text;
    size_t capacity; // counts the terminating zero: the bound + 1
    template <size_t N>
    constexpr TextSetting(char (&setting)[N]) : text(setting), capacity(N - 1) {}
    constexpr TextSetting() : text(nullptr), capacity(0) {} // an empty place of a table
};
// An option a check box switches: the variable itself ('Y' or 'N').
struct OptionSetting {
    char *option;
    constexpr OptionSetting(char &setting) : option(&setting) {}
};

// ---------------------------------------------------------------- resources.cpp
HINSTANCE KinloomInstance(); // the program's instance with its resources

// ---------------------------------------------------------------- start-up (winmain.cpp)
struct SETUPDATA {
    char szAppName[10];
};
extern SETUPDATA SetUpData;
extern HINSTANCE hInst;
extern HWND hWndMain;
extern HWND hQryDlgBox;
extern HGLOBAL hdlgr;
extern DLGPROC lpModelessProc;

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char *lpszCmdLine, int cmdShow);
BOOL InitKinloom(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char *lpszCmdLine,
                 int cmdShow);
BOOL InitKinloomFirst(HINSTANCE hInstance);
BOOL InitKinloomEvery(HINSTANCE hInstance, int cmdShow);
BOOL InitMainDlg(HWND hWnd);
LRESULT KINLOOMWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void CloseKinloom(HWND hWnd);

// ---------------------------------------------------------------- main dialog (maindlg.cpp)
BOOL MAINDLGBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void updatevariables(HWND hDlg);
int browse(HWND hDlg);
// The working directory, cut to nothing when it does not fit `cap`.
char *current_directory(char *path, size_t cap);
// The conversion Create Page runs; tests put a stand-in here to reach every result code.
extern int16_t (*pfnCreatePage)();

// ---------------------------------------------------------------- colour picker (colors.cpp)
extern char color[10]; // the last choice as RRGGBB; empty when closed without one
char *getcolor(HWND hWndOwner, HINSTANCE hInstance);
BOOL GETCOLORDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- label editor, About
// (edittext.cpp)
BOOL EDITTEXT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- More Settings
// (more_settings.cpp)
BOOL MORESETTINGS(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- usage (usage.cpp)
// The man-style text of kinloom --help, ending with a line end.
void PrintKinloomUsage(FILE *fp);

// Puts the module's globals back to their start (for tests; the layer has its own reset).
void ResetUiState();
