// The label editor and the About box driven by messages on the headless backend.
#include <cstdio>
#include <cstring>
#include <map>

#include "ui/labels.h"
#include "ui/more_settings.h"
#include "ui/ui_testing.h"

namespace {

using LabelEditor = UiTest;

// Opens the editor from the menu; `steps` run while it is open.
void RunEditor(HWND hDlg, std::vector<std::function<void(HWND)>> steps) {
    // The steps are queued before the message is sent, because the editor is modal and runs them
    // inside SendMessage. Each one asks for the active dialog only when it runs, as there is none
    // yet at this point.
    for (auto &step : steps) headless::AddStep([step] { step(ActiveModalDialog()); });
    SendMessage(hDlg, WM_COMMAND, IDM_EDITTEXT, 0);
}

// The second page's field of a label (its place is pinned by the test of what the page shows).
int FieldOf(const char *label) {
    // The index in the table gives the id directly, whichever page the field is on: the fields run
    // on from IDC_FIRSTMORELABEL (441), so index 1 is 442.
    for (int i = 0; i < nSecondPageLabels; i++)
        if (aSecondLabelPage[i].text == label) return IDC_FIRSTMORELABEL + i;
    // ADD_FAILURE marks the test as failed but does not return, which lets it stand in a function
    // with a result; the -1 then goes to the caller as the id.
    ADD_FAILURE() << "no field on the second page";
    return -1;
}

// The edit fields the user sees, in tab order, with their texts.
std::vector<std::pair<int, std::string>> ShownFields(HWND ed) {
    // The fields of all pages are controls of the one dialog, and the pages differ only in which
    // are visible. Without the visibility check the hidden pages' fields would be listed too.
    std::vector<std::pair<int, std::string>> shown;
    for (Wnd *c : ed->controls)
        if (c->control == CTL_EDITTEXT && IsWindowVisible(c)) shown.push_back({c->id, c->text});
    return shown;
}

// The texts are collected while the editor is open and compared after it has closed. Index 14
// holds id 427 and index 18 holds id 418, so a place in the list follows the tab order and not the
// ids.
TEST_F(LabelEditor, ShowsEveryLabelTextInItsField) {
    Start();
    // A text other than the default shows that the field is filled from the label as it is now.
    TextCopy(snames, "Given NAMES");
    std::vector<std::pair<int, std::string>> shown;
    RunEditor(hDlg, {[&](HWND ed) {
                         shown = ShownFields(ed);
                         EXPECT_EQ(GetFocus(), GetDlgItem(ed, IDC_SHUSBAND)) << "the first field";
                         EXPECT_EQ(ed->text, "Edit Text");
                         EXPECT_EQ(headless::Text(ed, IDC_EDITPAGE), "More >>");
                     },
                     [](HWND ed) { headless::Click(ed, IDC_EDITCANCEL); }});
    ASSERT_EQ(shown.size(), 29u) << "the first page";
    EXPECT_EQ(shown[0], (std::pair<int, std::string>{401, "Husband"}));
    EXPECT_EQ(shown[14], (std::pair<int, std::string>{427, "EMAIL"})) << "427 after 414";
    EXPECT_EQ(shown[18], (std::pair<int, std::string>{418, "Given NAMES"}));
    EXPECT_EQ(shown[28], (std::pair<int, std::string>{431, "PHOTOS"}));
}

TEST_F(LabelEditor, MoreShowsTheSecondPageAndBackTheFirst) {
    Start();
    TextCopy(sliving, "Alive");
    // The pages are recorded in the steps and compared after the editor has closed. A fatal ASSERT
    // inside a lambda would leave only that lambda, skipping the click that moves the editor on.
    std::vector<std::pair<int, std::string>> second, first;
    std::string buttonOnSecond;
    HWND focusOnSecond = nullptr, focusBack = nullptr;
    std::vector<std::pair<int, std::string>> third, fourth, fifth;
    std::string buttonOnThird, buttonOnFourth, buttonOnFifth;
    RunEditor(hDlg, {[](HWND ed) { EXPECT_TRUE(headless::Click(ed, IDC_EDITPAGE)); },
                     [&](HWND ed) {
                         second = ShownFields(ed);
                         buttonOnSecond = headless::Text(ed, IDC_EDITPAGE);
                         focusOnSecond = GetFocus();
                         // Typing into a field of the first page must be refused here, since that
                         // page is hidden while the second is shown.
                         EXPECT_FALSE(headless::Type(ed, IDC_SHUSBAND, "x")) << "hidden";
                         headless::Click(ed, IDC_EDITPAGE);
                     },
                     [&](HWND ed) {
                         third = ShownFields(ed);
                         buttonOnThird = headless::Text(ed, IDC_EDITPAGE);
                         // The third page starts one page of labels further on: 441 + 30 = 471,
                         // the id that `third` is checked to begin with below.
                         EXPECT_EQ(GetFocus(), GetDlgItem(ed, IDC_FIRSTMORELABEL + kLabelsPerPage));
                         headless::Click(ed, IDC_EDITPAGE);
                     },
                     [&](HWND ed) {
                         fourth = ShownFields(ed);
                         buttonOnFourth = headless::Text(ed, IDC_EDITPAGE);
                         headless::Click(ed, IDC_EDITPAGE);
                     },
                     [&](HWND ed) {
                         fifth = ShownFields(ed);
                         buttonOnFifth = headless::Text(ed, IDC_EDITPAGE);
                         // On the last page the same button reads "<< Back", and its click leads
                         // to the first page in one go, not to the page before.
                         headless::Click(ed, IDC_EDITPAGE);
                     },
                     [&](HWND ed) {
                         first = ShownFields(ed);
                         focusBack = GetFocus();
                         EXPECT_EQ(headless::Text(ed, IDC_EDITPAGE), "More >>");
                         // The handle was stored while the second page was open; controls are not
                         // made anew for each page, so it can still be compared here.
                         EXPECT_EQ(focusOnSecond, GetDlgItem(ed, IDC_FIRSTMORELABEL));
                         EXPECT_EQ(focusBack, GetDlgItem(ed, IDC_SHUSBAND));
                         headless::Click(ed, IDC_EDITCANCEL);
                     }});
    // One page of 29 labels comes first, then the 97 of the second table at 30 a page: three full
    // pages and one more, which makes 5.
    ASSERT_EQ(nLabelPages, 5);
    EXPECT_EQ(buttonOnSecond, "More >>");
    EXPECT_EQ(buttonOnThird, "More >>");
    EXPECT_EQ(buttonOnFourth, "More >>");
    EXPECT_EQ(buttonOnFifth, "<< Back");
    ASSERT_EQ(fourth.size(), static_cast<size_t>(kLabelsPerPage));
    EXPECT_EQ(fourth.front(), (std::pair<int, std::string>{501, "January"}));
    // Three full pages take 90 of the 97 labels, which leaves 7 for the last one, ids 531 to 537.
    ASSERT_EQ(fifth.size(), static_cast<size_t>(nSecondPageLabels - 3 * kLabelsPerPage));
    EXPECT_EQ(fifth.back(), (std::pair<int, std::string>{537, "Updated"}));
    ASSERT_EQ(second.size(), 30u);
    // Only the first 22 fields, ids 441 to 462, are spelled out below. The full count of 30 is
    // checked before this, because the resize drops the rest.
    second.resize(22);
    EXPECT_EQ(second, (std::vector<std::pair<int, std::string>>{{441, "[no surname]"},
                                                                {442, "Alive"},
                                                                {443, "Christened"},
                                                                {444, "Buried"},
                                                                {445, "Occupation"},
                                                                {446, "Residence"},
                                                                {447, "Title"},
                                                                {448, "Education"},
                                                                {449, "Religion"},
                                                                {450, "Emigrated"},
                                                                {451, "Immigrated"},
                                                                {452, "Census"},
                                                                {453, "Probate"},
                                                                {454, "Will"},
                                                                {455, "Event"},
                                                                {456, "Divorced"},
                                                                {457, "Engaged"},
                                                                {458, "Marriage Banns"},
                                                                {459, "Marriage Contract"},
                                                                {460, "Marriage Licence"},
                                                                {461, "Marriage Settlement"},
                                                                {462, "(see above)"}}));
    ASSERT_EQ(third.size(), static_cast<size_t>(kLabelsPerPage));
    EXPECT_EQ(third.front(), (std::pair<int, std::string>{471, "Confirmed"}));
    // Index and id move together on this page: 471 + 16 = 487, and 471 + 19 = 490.
    EXPECT_EQ(third[16], (std::pair<int, std::string>{487, "Cited by"}));
    EXPECT_EQ(third[19], (std::pair<int, std::string>{490, "Descendants of"}));
    EXPECT_EQ(third.back(), (std::pair<int, std::string>{500, "calculated"}));
    EXPECT_EQ(first.size(), 29u);
    EXPECT_EQ(first[0].first, IDC_SHUSBAND);
}

TEST_F(LabelEditor, TabOnTheSecondPagePassesOverTheFirstPagesFields) {
    Start();
    std::vector<int> focus; // the focused control's id after each Tab
    std::vector<std::function<void(HWND)>> steps = {
        [](HWND ed) { headless::Click(ed, IDC_EDITPAGE); },
        [](HWND ed) {
            // With 30 labels on a page this is 441 + 29 = 470. The next field in the table, 471,
            // belongs to a hidden page, so Tab has to go on to the buttons.
            SetFocus(GetDlgItem(ed, IDC_FIRSTMORELABEL + kLabelsPerPage - 1)); // its last field
            headless::Key(GetFocus(), VK_TAB);
        }};
    for (int i = 0; i < 3; i++)
        steps.push_back([&](HWND) {
            // The id is taken before the next Tab, so each step records where the Tab of the step
            // before it led. Three of these steps and the closing one give the four ids expected.
            focus.push_back(GetFocus()->id);
            headless::Key(GetFocus(), VK_TAB);
        });
    steps.push_back([&](HWND ed) {
        focus.push_back(GetFocus()->id);
        headless::Click(ed, IDC_EDITCANCEL);
    });
    RunEditor(hDlg, steps);
    // After the page button the focus comes round to the second page's first field; the first
    // page's fields, hidden now, must not take it.
    EXPECT_EQ(focus,
              (std::vector<int>{IDC_EDITOK, IDC_EDITCANCEL, IDC_EDITPAGE, IDC_FIRSTMORELABEL}));
}

TEST_F(LabelEditor, OkOfEitherPageTakesTheFieldsOfBoth) {
    struct Case {
        const char *what;
        bool okOnSecondPage;
    } cases[] = {{"OK on the second page", true}, {"OK back on the first page", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // OK writes into the global labels, so each round starts again from the defaults. Without
        // the reset the second round would find the first one's texts and could pass without
        // taking anything.
        headless::Reset();
        ResetUiState();
        ResetKinloomState();
        Start();
        std::string longText(120, 'v');
        std::vector<std::function<void(HWND)>> steps = {
            [](HWND ed) {
                EXPECT_TRUE(headless::Type(ed, IDC_SWIFE, "Spouse"));
                headless::Click(ed, IDC_EDITPAGE);
            },
            [&](HWND ed) {
                EXPECT_TRUE(headless::Type(ed, FieldOf(sliving), "Private"));
                EXPECT_TRUE(headless::Type(ed, FieldOf(srepeated), longText));
                EXPECT_TRUE(headless::Type(ed, FieldOf(schristened), ""));
                if (!c.okOnSecondPage) headless::Click(ed, IDC_EDITPAGE);
            }};
        // The OK click is a step of its own, so it runs after any change of page made at the end
        // of the step before.
        steps.push_back([](HWND ed) { headless::Click(ed, IDC_EDITOK); });
        RunEditor(hDlg, steps);
        EXPECT_EQ(ActiveModalDialog(), nullptr);
        EXPECT_STREQ(swife, "Spouse");
        EXPECT_STREQ(sliving, "Private");
        EXPECT_EQ(std::string(srepeated), longText.substr(0, 99)) << "cut to 99 characters";
        EXPECT_STREQ(schristened, "") << "an emptied field gives an empty label";
        // These two labels were not typed into. OK takes their fields as well and must give back
        // the same texts.
        EXPECT_STREQ(snosurname, "[no surname]");
        EXPECT_STREQ(shusband, "Husband");
    }
}

TEST_F(LabelEditor, CancelAfterEditingBothPagesChangesNothing) {
    Start();
    RunEditor(hDlg, {[](HWND ed) {
                         headless::Type(ed, IDC_SHUSBAND, "Changed");
                         headless::Click(ed, IDC_EDITPAGE);
                     },
                     [](HWND ed) {
                         headless::Type(ed, IDC_FIRSTMORELABEL, "Changed too");
                         headless::Click(ed, IDC_EDITCANCEL);
                     }});
    EXPECT_STREQ(shusband, "Husband");
    EXPECT_STREQ(snosurname, "[no surname]");
    // The editor opens again on its first page, showing the labels as they are.
    std::vector<std::pair<int, std::string>> shown;
    // Opened a second time, the editor must have dropped what was typed before the Cancel. The
    // hidden second page is checked through headless::Text, which reads a field that is not on
    // view.
    RunEditor(hDlg, {[&](HWND ed) {
                  shown = ShownFields(ed);
                  EXPECT_EQ(headless::Text(ed, IDC_FIRSTMORELABEL), "[no surname]");
                  headless::Click(ed, IDC_EDITCANCEL);
              }});
    ASSERT_EQ(shown.size(), 29u);
    EXPECT_EQ(shown[0].second, "Husband");
}

TEST_F(LabelEditor, EnterInASecondPageFieldIsOk) {
    Start();
    RunEditor(hDlg, {[](HWND ed) { headless::Click(ed, IDC_EDITPAGE); },
                     [](HWND ed) {
                         headless::Type(ed, FieldOf(sevent), "Happening");
                         // No step clicks OK, so the new label and the closed editor checked below
                         // can only come from the Enter key.
                         headless::Key(GetDlgItem(ed, FieldOf(sevent)), VK_RETURN);
                     }});
    EXPECT_STREQ(sevent, "Happening");
    EXPECT_EQ(ActiveModalDialog(), nullptr);
}

TEST_F(LabelEditor, OkTakesEveryFieldCutTo99Characters) {
    Start();
    std::string longText(120, 'w');
    RunEditor(hDlg, {[&](HWND ed) {
                  headless::Type(ed, IDC_SHUSBAND, "Spouse");
                  // 120 characters are typed, more than a label takes, so the check below expects
                  // the first 99 of them.
                  headless::Type(ed, IDC_SALLSURNAMES, longText);
                  headless::Type(ed, IDC_SPHOTOS, "");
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
        // Escape is pressed at the end of the first step and its effect is looked at in the
        // second. Had it closed the editor, the second step would get a null handle or not run,
        // and openAfterEscape would stay false.
        RunEditor(hDlg, {[](HWND ed) {
                             headless::Type(ed, IDC_SHUSBAND, "Changed");
                             headless::Key(GetDlgItem(ed, IDC_SHUSBAND), VK_ESCAPE);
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
                  headless::Type(ed, IDC_SNOTES, "Remarks");
                  headless::Key(GetDlgItem(ed, IDC_SNOTES), VK_RETURN);
              }});
    EXPECT_STREQ(snotes, "Remarks");
}

using Bindings = UiTest;

// Every setting of the table is shown by exactly one control: each option but the
// background (the two round buttons) by one check box of the main dialog, each text but
// the extension (kinloom.cfg only) by one field of the main dialog or the label editor.
// A row added to the settings without its control fails here.
TEST_F(Bindings, EverySettingHasExactlyOneControl) {
    // The test goes in two passes. Each check box is pressed and the options it changed are
    // counted; then every visible text field of the three dialogs gets a text of its own, and the
    // settings are searched for those texts.
    Start();
    std::map<std::string, int> boxesOf; // option key -> check boxes that switch it
    for (Wnd *c : hDlg->controls) {
        if (c->control != CTL_CHECKBOX || !c->enabled) continue;
        // The snapshot is taken afresh for each box, as the boxes pressed earlier stay switched. A
        // row without an option gets a 0 that only keeps the indexes in step with aSettings.
        std::vector<char> before;
        for (size_t i = 0; i < nSettings; i++)
            before.push_back(aSettings[i].option ? *aSettings[i].option : 0);
        Press(c->id);
        int switched = 0;
        for (size_t i = 0; i < nSettings; i++)
            if (aSettings[i].option && *aSettings[i].option != before[i]) {
                boxesOf[aSettings[i].key]++;
                switched++;
            }
        // A box that switches nothing has no setting, and one that switches two breaks the
        // pairing. boxesOf finds the opposite case, a setting switched by no box or by several.
        EXPECT_EQ(switched, 1) << "check box " << c->text;
    }
    // A text of its own in every field, short and hexadecimal so that it fits every setting.
    int next = 0;
    // `next` is shared by all the dialogs, so no text is typed twice: the first field gets A00000,
    // the seventeenth A00010. Hidden fields are left out, so the label editor needs one call for
    // each of its pages.
    auto fill = [&next](HWND dlg) {
        for (Wnd *c : dlg->controls) {
            if (c->control != CTL_EDITTEXT || !IsWindowVisible(c)) continue;
            char text[8];
            snprintf(text, sizeof text, "%06X", 0xA00000 + next++);
            EnableWindow(c, TRUE); // the background's fields take turns
            EXPECT_TRUE(headless::Type(dlg, c->id, text)) << c->id;
        }
    };
    fill(hDlg);
    // The main dialog is not closed with an OK here, so its fields are taken over by this direct
    // call.
    updatevariables(hDlg);
    std::vector<std::function<void(HWND)>> pages;
    // With 5 pages this queues 4 steps that fill a page and turn to the next; the last page is
    // filled by the step after the loop, which ends with OK.
    for (int page = 0; page + 1 < nLabelPages; page++)
        pages.push_back([&](HWND ed) {
            fill(ed);
            headless::Click(ed, IDC_EDITPAGE);
        });
    pages.push_back([&](HWND ed) {
        fill(ed);
        headless::Click(ed, IDC_EDITOK);
    });
    RunEditor(hDlg, pages);
    // The step is queued before the message that opens the box, for the same reason as in
    // RunEditor.
    headless::AddStep([&] {
        fill(ActiveModalDialog());
        headless::Click(ActiveModalDialog(), IDC_MOREOK);
    });
    SendMessage(hDlg, WM_COMMAND, IDM_MORESETTINGS, 0);
    std::map<std::string, int> textsSeen; // the texts typed that reached a setting
    for (size_t i = 0; i < nSettings; i++) {
        const SettingRow &row = aSettings[i];
        SCOPED_TRACE(row.key);
        if (row.option) {
            // BACKGROUND is a pair of radio buttons.
            bool fNoBox = strcmp(row.key, "BACKGROUND") == 0;
            // Looking up a key that no check box switched adds it with the count 0, which is right
            // for BACKGROUND and a failure for any other option.
            EXPECT_EQ(boxesOf[row.key], fNoBox ? 0 : 1);
        } else if (strcmp(row.key, "EXTENSION") == 0) {
            EXPECT_STREQ(row.text, "htm");
        } else if (row.text == chartdepth) { // its field holds what its setting can
            // The six characters typed may be more than this setting holds, so its length is
            // compared with its own bound and not with 6.
            EXPECT_EQ(strlen(row.text), SettingBound(chartdepth)) << row.text;
            EXPECT_EQ(++textsSeen[row.text], 1) << "one field for one setting";
        } else {
            EXPECT_EQ(strlen(row.text), 6u) << row.text;
            // The count goes past 1 when two settings hold the same text, which means that one
            // field fed both.
            EXPECT_EQ(++textsSeen[row.text], 1) << "one field for one setting";
        }
    }
    // `next` is the number of texts typed and the map's size the number of different texts found
    // in the settings. A field whose text reached no setting leaves the map short.
    EXPECT_EQ(static_cast<int>(textsSeen.size()), next) << "every field reached a setting";
}

using AboutBox = UiTest;

TEST_F(AboutBox, ShowsTheVersionAndAddressIfAnyAndClosesOnOkEnterOrClose) {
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
        bool openAfterEscape = false, addressShown = true;
        headless::AddStep([&] {
            HWND box = ActiveModalDialog();
            // Hidden controls are listed too, so the expected texts below include the line about
            // updated versions even when it is not shown; whether it shows is tested through
            // addressShown.
            for (Wnd *c : box->controls) texts.push_back(c->text);
            addressShown = IsWindowVisible(GetDlgItem(box, IDC_ABOUTVISIT)) &&
                           IsWindowVisible(GetDlgItem(box, IDC_ABOUTURL));
            headless::Key(box, VK_ESCAPE);
        });
        // Escape was the last act of the step before. Asking in a new step whether the box is
        // still there gives the key time to take effect.
        headless::AddStep([&] {
            openAfterEscape = ActiveModalDialog() != nullptr;
            w.end(ActiveModalDialog());
        });
        SendMessage(hDlg, WM_COMMAND, IDM_ABOUT, 0);
        EXPECT_TRUE(openAfterEscape) << "Escape leaves it open";
        EXPECT_EQ(texts, (std::vector<std::string>{"kinloom", "Kinloom Version 2.20",
                                                   "For updated versions, visit:", kinloom, "Ok"}));
        EXPECT_EQ(addressShown, kinloom[0] != '\0') << "a build without an address names none";
        EXPECT_EQ(ActiveModalDialog(), nullptr);
    }
    EXPECT_EQ(headless::AbandonedDialogs(), 0);
}

using MoreSettingsBox = UiTest;

// Every text setting of the box's table shows in its field; OK takes what was
// typed (cut to the setting's capacity), Cancel and Close take nothing.
TEST_F(MoreSettingsBox, ShowsItsSettingsAndOkTakesThem) {
    struct Case {
        const char *what;
        std::function<void(HWND)> end;
        const char *want;
    } cases[] = {
        {"OK", [](HWND box) { headless::Click(box, IDC_MOREOK); },
         "de-CH-1901-x-abcdefgh-ijklmnopq-rst"},
        {"Cancel", [](HWND box) { headless::Click(box, IDC_MORECANCEL); }, "fr"},
        {"Close", [](HWND box) { headless::CloseBox(box); }, "fr"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        headless::Reset();
        ResetUiState();
        ResetKinloomState();
        Start();
        // The value is set after Start and before the box opens, so the field must show the
        // current setting; it is also what Cancel and Close have to leave behind.
        TextCopy(language, "fr");
        std::string shown, caption;
        headless::AddStep([&] {
            HWND box = ActiveModalDialog();
            // In a lambda this ends only the step, not the test, but it keeps the lines below from
            // using a null box.
            ASSERT_NE(box, nullptr);
            caption = box->text;
            shown = headless::Text(box, IDC_FIRSTMORESETTING);
            EXPECT_TRUE(headless::Type(box, IDC_FIRSTMORESETTING,
                                       "de-CH-1901-x-abcdefgh-ijklmnopq-rstuvw"));
        });
        headless::AddStep([&] { c.end(ActiveModalDialog()); });
        SendMessage(hDlg, WM_COMMAND, IDM_MORESETTINGS, 0);
        EXPECT_EQ(caption, "More Settings");
        EXPECT_EQ(shown, "fr");
        EXPECT_STREQ(language, c.want) << "cut to 35 characters";
        EXPECT_EQ(ActiveModalDialog(), nullptr);
    }
    // Both sides are pointers, so this compares addresses: the first row of the table must refer
    // to `language` itself, the setting whose field the steps above typed into.
    EXPECT_EQ(aMoreSettings[0].setting.text, language);
}

} // namespace
