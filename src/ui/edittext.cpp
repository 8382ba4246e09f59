// The label editor (template 5), which edits every label text at once on two pages
// (the 29 first labels, then those added since; a button switches between them), and
// the About box (template 2). Both are modal dialogs the main dialog's menu opens.
#include "common/common.h"
#include "ui/labels.h"

static const char strMorePage[] = "More >>", strFirstPage[] = "<< Back";

static HWND SecondPageField(HWND hDlg, int i) {
    return GetDlgItem(hDlg, IDC_FIRSTMORELABEL + i);
}

// Both pages' fields exist all the time, so OK takes every one; only one page is shown.
static void ShowPage(HWND hDlg, bool second) {
    for (const LabelField &f : aFirstLabelPage)
        ShowWindow(GetDlgItem(hDlg, f.id), second ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < nSecondPageLabels; i++)
        ShowWindow(SecondPageField(hDlg, i), second ? SW_SHOW : SW_HIDE);
    SetDlgItemText(hDlg, IDC_EDITPAGE, second ? strFirstPage : strMorePage);
}

static bool OnSecondPage(HWND hDlg) {
    return IsWindowVisible(SecondPageField(hDlg, 0));
}

static void SwitchPage(HWND hDlg) {
    bool second = !OnSecondPage(hDlg);
    ShowPage(hDlg, second);
    SetFocus(second ? SecondPageField(hDlg, 0) : GetDlgItem(hDlg, aFirstLabelPage[0].id));
}

BOOL EDITTEXT(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const LabelField &f : aFirstLabelPage) SetDlgItemText(hDlg, f.id, f.label.text);
        for (int i = 0; i < nSecondPageLabels; i++)
            SetDlgItemText(hDlg, IDC_FIRSTMORELABEL + i, aSecondLabelPage[i].text);
        ShowPage(hDlg, false);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_EDITOK:
            for (const LabelField &f : aFirstLabelPage)
                GetDlgItemText(hDlg, f.id, f.label.text, static_cast<int>(f.label.capacity));
            for (int i = 0; i < nSecondPageLabels; i++)
                GetDlgItemText(hDlg, IDC_FIRSTMORELABEL + i, aSecondLabelPage[i].text,
                               static_cast<int>(aSecondLabelPage[i].capacity));
            EndDialog(hDlg, TRUE);
            return TRUE;
        case IDC_EDITCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        case IDC_EDITPAGE:
            SwitchPage(hDlg);
            return TRUE;
        default:
            return TRUE; // Escape among them: the editor stays open
        }
    case WM_CLOSE:
        EndDialog(hDlg, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL ABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_ABOUTOK) EndDialog(hDlg, TRUE);
        return TRUE;
    case WM_CLOSE:
        EndDialog(hDlg, TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}
