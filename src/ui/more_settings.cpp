// The More Settings box (template 6): a field per text setting of its table, OK
// takes them all, Cancel and Close none. A modal dialog the Edit menu opens.
#include "ui/more_settings.h"

BOOL MORESETTINGS(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (int i = 0; i < nMoreSettings; i++)
            SetDlgItemText(hDlg, IDC_FIRSTMORESETTING + i, aMoreSettings[i].setting.text);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_MOREOK:
            for (int i = 0; i < nMoreSettings; i++)
                GetDlgItemText(hDlg, IDC_FIRSTMORESETTING + i, aMoreSettings[i].setting.text,
                               static_cast<int>(aMoreSettings[i].setting.capacity));
            EndDialog(hDlg, TRUE);
            return TRUE;
        case IDC_MORECANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        default:
            return TRUE;
        }
    case WM_CLOSE:
        EndDialog(hDlg, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}
