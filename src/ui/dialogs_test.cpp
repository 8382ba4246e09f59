// The label editor and the About box driven by messages on the headless backend.
#include "ui/ui_testing.h"

namespace {

using LabelEditor = UiTest;

// Opens the editor from the menu; `steps` run while it is open.
void RunEditor(HWND hDlg, std::vector<std::function<void(HWND)>> steps) {
    for (auto &step : steps) headless::AddStep([step] { step(ActiveModalDialog()); });
    SendMessage(hDlg, WM_COMMAND, IDM_EDITTEXT, 0);
}

TEST_F(LabelEditor, ShowsEveryLabelTextInItsField) {
    Start();
    TextCopy(snames, "Given NAMES");
    std::vector<std::pair<int, std::string>> shown;
    RunEditor(hDlg, {[&](HWND ed) {
                         for (Wnd *c : ed->controls)
                             if (c->control == CTL_EDITTEXT) shown.push_back({c->id, c->text});
                         EXPECT_EQ(GetFocus(), GetDlgItem(ed, 401)) << "the first field";
                         EXPECT_EQ(ed->text, "Edit Text");
                     },
                     [](HWND ed) { headless::Click(ed, IDC_EDITCANCEL); }});
    ASSERT_EQ(shown.size(), 29u);
    EXPECT_EQ(shown[0], (std::pair<int, std::string>{401, "Husband"}));
    EXPECT_EQ(shown[14], (std::pair<int, std::string>{427, "EMAIL"})) << "427 after 414";
    EXPECT_EQ(shown[18], (std::pair<int, std::string>{418, "Given NAMES"}));
    EXPECT_EQ(shown[28], (std::pair<int, std::string>{431, "PHOTOS"}));
}

TEST_F(LabelEditor, OkTakesEveryFieldCutTo99Characters) {
    Start();
    std::string longText(120, 'w');
    RunEditor(hDlg, {[&](HWND ed) {
                  headless::Type(ed, 401, "Spouse");
                  headless::Type(ed, 420, longText);
                  headless::Type(ed, 431, "");
                  headless::Click(ed, IDC_EDITOK);
              }});
    EXPECT_STREQ(shusband, "Spouse");
    EXPECT_EQ(std::string(sallsurnames), longText.substr(0, 99));
    EXPECT_STREQ(sphotos, "") << "an emptied field gives an empty label";
    EXPECT_STREQ(swife, "Wife");
    EXPECT_EQ(ActiveModalDialog(), nullptr);
}

TEST_F(LabelEditor, CancelCloseAndEscapeChangeNothing) {
    Start();
    struct Way {
        const char *what;
        std::function<void(HWND)> end;
    } ways[] = {
        {"Cancel", [](HWND ed) { headless::Click(ed, IDC_EDITCANCEL); }},
        {"Close", [](HWND ed) { headless::CloseBox(ed); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        bool openAfterEscape = false;
        RunEditor(hDlg, {[](HWND ed) {
                             headless::Type(ed, 401, "Changed");
                             headless::Key(GetDlgItem(ed, 401), VK_ESCAPE);
                         },
                         [&](HWND ed) {
                             openAfterEscape = ed != nullptr;
                             w.end(ed);
                         }});
        EXPECT_TRUE(openAfterEscape) << "Escape does not close the editor";
        EXPECT_STREQ(shusband, "Husband");
        EXPECT_EQ(ActiveModalDialog(), nullptr);
    }
    EXPECT_EQ(headless::AbandonedDialogs(), 0);
}

TEST_F(LabelEditor, EnterInAFieldIsOk) {
    Start();
    RunEditor(hDlg, {[](HWND ed) {
                  headless::Type(ed, 412, "Remarks");
                  headless::Key(GetDlgItem(ed, 412), VK_RETURN);
              }});
    EXPECT_STREQ(snotes, "Remarks");
}

using AboutBox = UiTest;

TEST_F(AboutBox, ShowsTheVersionAndAddressAndClosesOnOkEnterOrClose) {
    Start();
    struct Way {
        const char *what;
        std::function<void(HWND)> end;
    } ways[] = {
        {"Ok", [](HWND box) { headless::Click(box, IDC_ABOUTOK); }},
        {"Enter", [](HWND box) { headless::Key(box, VK_RETURN); }},
        {"Close", [](HWND box) { headless::CloseBox(box); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        std::vector<std::string> texts;
        bool openAfterEscape = false;
        headless::AddStep([&] {
            HWND box = ActiveModalDialog();
            for (Wnd *c : box->controls) texts.push_back(c->text);
            headless::Key(box, VK_ESCAPE);
        });
        headless::AddStep([&] {
            openAfterEscape = ActiveModalDialog() != nullptr;
            w.end(ActiveModalDialog());
        });
        SendMessage(hDlg, WM_COMMAND, IDM_ABOUT, 0);
        EXPECT_TRUE(openAfterEscape) << "Escape leaves it open";
        EXPECT_EQ(texts, (std::vector<std::string>{"kinloom", "Kinloom Version 2.20",
                                                   "For updated versions, visit:", kinloom, "Ok"}));
        EXPECT_EQ(ActiveModalDialog(), nullptr);
    }
    EXPECT_EQ(headless::AbandonedDialogs(), 0);
}

} // namespace
