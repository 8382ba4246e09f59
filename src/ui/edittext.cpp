// The label editor (template 5), which edits the 29 label texts at once, and the
// About box (template 2). Both are modal dialogs the main dialog's menu opens.
#include "common/common.h"
#include "ui/ui.h"

// The editor's fields in template order and the label texts they edit.
struct LabelField {
    int id;
    const char *key;
};
static const LabelField aLabelFields[] = {
    {401, "SHUSBAND"},     {402, "SWIFE"},        {403, "SNAME"},     {404, "SBORN"},
    {405, "SMARRIED"},     {406, "SDIED"},        {407, "SAT"},       {408, "SFATHER"},
    {409, "SMOTHER"},      {410, "SOSPOUSES"},    {411, "SSPOUSES"},  {412, "SNOTES"},
    {413, "SFNOTES"},      {414, "SCHILDREN"},    {427, "SEMAIL"},    {415, "SSOURCES"},
    {416, "SHOME"},        {417, "SSURNAMES"},    {418, "SNAMES"},    {419, "SNOTESFOR"},
    {420, "SALLSURNAMES"}, {421, "SALLNAMES"},    {422, "STOTALS1"},  {423, "STOTALS2"},
    {424, "STOTALS3"},     {428, "SPEDIGREEFOR"}, {429, "SPEDIGREE"}, {430, "SPHOTOFOR"},
    {431, "SPHOTOS"},
};

BOOL EDITTEXT(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (const LabelField &f : aLabelFields)
            if (const SettingRow *row = FindSetting(f.key)) SetDlgItemText(hDlg, f.id, row->text);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_EDITOK:
            for (const LabelField &f : aLabelFields)
                if (const SettingRow *row = FindSetting(f.key))
                    GetDlgItemText(hDlg, f.id, row->text, static_cast<int>(row->capacity));
            EndDialog(hDlg, TRUE);
            return TRUE;
        case IDC_EDITCANCEL:
            EndDialog(hDlg, FALSE);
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
