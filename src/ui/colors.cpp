// The colour picker: a modal dialog of 36 named colours (template 3) that hands back
// the chosen colour as RRGGBB in `color`, or the empty text when it is closed from
// its system menu. The main dialog's Pick buttons run it through getcolor.
#include "common/common.h"
#include "ui/ui.h"

char color[10];

// The results of buttons 201 to 236, in id order (the names are in template 3).
static const char *const aColorResults[IDC_LASTCOLOR - IDC_FIRSTCOLOR + 1] = {
    "FFFFFF", "FF0000", "00FF00", "0000FF", "FF00FF", "00FFFF", "FFFF00", "000000", "66CC99",
    "9999FF", "996633", "996666", "CC6666", "006633", "660066", "669933", "FFCC00", "999999",
    "99FFFF", "99FF33", "660033", "000099", "0066FF", "FF00CC", "FF6600", "FF33CC", "993333",
    "CCCCCC", "99CCFF", "FF00CC", "CC9999", "66FFCC", "663333", "663366", "990066", "FFFFCC",
};

char *getcolor(HWND hWndOwner, HINSTANCE hInstance) {
    DLGPROC lpProc = MakeProcInstance(GETCOLORDLG, hInstance);
    // A picker that could not be shown chose nothing, whatever the last pick was.
    if (DialogBox(hInstance, MAKEINTRESOURCE(IDD_COLORS), hWndOwner, lpProc) == -1) color[0] = '\0';
    FreeProcInstance(lpProc);
    return color;
}

BOOL GETCOLORDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam >= IDC_FIRSTCOLOR && wParam <= IDC_LASTCOLOR) {
            EndDialog(hDlg, TRUE);
            TextCopy(color, aColorResults[wParam - IDC_FIRSTCOLOR]);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        color[0] = '\0';
        EndDialog(hDlg, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}
