// The label editor (template 5), which edits every label text at once on its pages
// (the 29 first labels, then those added since; a button goes through them), and
// the About box (template 2). Both are modal dialogs the main dialog's menu opens.
#include "common/common.h"
#include "ui/labels.h"

static const char strMorePage[] = "More >>", strFirstPage[] = "<< Back";

static HWND SecondPageField(HWND hDlg, int i) {
    return GetDlgItem(hDlg, IDC_FIRSTMORELABEL + i);
}

// Both pages' fields exist all the time, so OK takes every one; only one page is
// shown. Page 0 is the first; page k the k-th group of kLabelsPerPage further labels.
static void ShowPage(HWND hDlg, int page) {
    for (const LabelField &f : aFirstLabelPage)
        ShowWindow(GetDlgItem(hDlg, f.id), page == 0 ? SW_SHOW : SW_HIDE);
    for (int i = 0; i < nSecondPageLabels; i++)
        ShowWindow(SecondPageField(hDlg, i), 1 + i / kLabelsPerPage == page ? SW_SHOW : SW_HIDE);
    SetDlgItemText(hDlg, IDC_EDITPAGE, page + 1 < nLabelPages ? strMorePage : strFirstPage);
}

static int ShownPage(HWND hDlg) {
    for (int i = 0; i < nSecondPageLabels; i += kLabelsPerPage)
        if (IsWindowVisible(SecondPageField(hDlg, i))) return 1 + i / kLabelsPerPage;
    return 0;
}

// More >> goes to the next page, << Back from the last to the first.
static void SwitchPage(HWND hDlg) {
    int page = (ShownPage(hDlg) + 1) % nLabelPages;
    ShowPage(hDlg, page);
    SetFocus(page > 0 ? SecondPageField(hDlg, (page - 1) * kLabelsPerPage)
                      : GetDlgItem(hDlg, aFirstLabelPage[0].id));
}

BOOL EDITTEXT(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const LabelField &f : aFirstLabelPage) SetDlgItemText(hDlg, f.id, f.label.text);
        for (int i = 0; i < nSecondPageLabels; i++)
            SetDlgItemText(hDlg, IDC_FIRSTMORELABEL + i, aSecondLabelPage[i].text);
        ShowPage(hDlg, 0);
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
        // A build without an address of its own names none.
        if (!kinloom[0]) {
            ShowWindow(GetDlgItem(hDlg, IDC_ABOUTVISIT), SW_HIDE);
            ShowWindow(GetDlgItem(hDlg, IDC_ABOUTURL), SW_HIDE);
        }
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
