// The module `kinloom`: start-up and the hidden main window, the main dialog, the
// colour picker, the label editor and the About box, written as window and dialog
// procedures over the Windows-style layer (platform/platform.h), and the resources
// they are built from (resources.cpp). src/ui/main.cpp starts it with a backend.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// ---------------------------------------------------------------- resource ids
enum : int {
    IDD_MAIN = 1, // dialog templates
    IDD_ABOUT = 2,
    IDD_COLORS = 3,
    IDD_EDITTEXT = 5,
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
};
enum : int { IDC_FIRSTCOLOR = 201, IDC_LASTCOLOR = 236 }; // the colour picker's buttons
enum : int { IDC_EDITOK = 425, IDC_EDITCANCEL = 426 };    // the label editor's buttons
enum : int { IDC_ABOUTOK = 121 };                         // the About box's button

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
extern char color[10];
char *getcolor(HWND hWndOwner, HINSTANCE hInstance);
BOOL GETCOLORDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- label editor, About
// (edittext.cpp)
BOOL EDITTEXT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the module's globals back to their start (for tests; the layer has its own reset).
void ResetUiState();
