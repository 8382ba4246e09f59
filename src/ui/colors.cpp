// The colour picker: a modal dialog of the palette's named colours (template 3) that
// hands back the chosen colour as RRGGBB in `color`, or the empty text when it is
// closed from its system menu. The main dialog's Pick buttons run it through getcolor.
#include "common/common.h"
#include "ui/palette.h"

char color[10];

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
            TextCopy(color, aPalette[wParam - IDC_FIRSTCOLOR].rgb);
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
