// The resource data: the controls of the main dialog and the label editor in their
// template (tab) order and places, the menu, the string table and the icon.
#include <cstring>

#include "ui/ui_testing.h"

namespace {

const DialogTemplate *Template(int id) {
    HRSRC r = FindResource(KinloomInstance(), id, RT_DIALOG);
    return r ? static_cast<const DialogTemplate *>(LockResource(LoadResource(KinloomInstance(), r)))
             : nullptr;
}

struct Place {
    int id, x, y, cx, cy;
};

std::vector<Place> ControlsWithIds(const DialogTemplate *t) {
    std::vector<Place> out;
    for (int i = 0; i < t->count; i++)
        if (t->items[i].id != -1)
            out.push_back(
                {t->items[i].id, t->items[i].x, t->items[i].y, t->items[i].cx, t->items[i].cy});
    return out;
}

void ExpectPlaces(const std::vector<Place> &got, const std::vector<Place> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(want[i].id);
        EXPECT_EQ(got[i].id, want[i].id) << "position " << i << " of the tab order";
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].cx, want[i].cx);
        EXPECT_EQ(got[i].cy, want[i].cy);
    }
}

TEST(Resources, MainDialogControlsInTabOrder) {
    const DialogTemplate *t = Template(IDD_MAIN);
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->caption, "Kinloom");
    EXPECT_STREQ(t->menu, "kinloommenu");
    EXPECT_EQ(t->cx, 265);
    EXPECT_EQ(t->cy, 198);
    ExpectPlaces(ControlsWithIds(t),
                 {{101, 3, 3, 81, 12},     {102, 3, 16, 81, 12},    {103, 88, 3, 39, 12},
                  {117, 131, 3, 37, 12},   {106, 88, 16, 60, 12},   {110, 88, 29, 39, 12},
                  {118, 131, 29, 37, 12},  {108, 88, 42, 39, 12},   {119, 131, 42, 37, 12},
                  {111, 88, 55, 39, 12},   {120, 131, 55, 37, 12},  {107, 12, 81, 157, 12},
                  {121, 12, 108, 157, 12}, {105, 12, 136, 157, 12}, {116, 127, 125, 40, 10},
                  {122, 12, 160, 134, 12}, {123, 152, 160, 17, 12}, {113, 176, 4, 80, 12},
                  {125, 188, 20, 68, 12},  {112, 200, 36, 56, 12},  {114, 192, 52, 64, 12},
                  {115, 192, 68, 64, 12},  {124, 196, 84, 60, 12},  {104, 48, 176, 68, 14},
                  {109, 152, 176, 68, 14}, {126, 192, 100, 64, 12}});
    for (int i = 0; i < t->count; i++) {
        const DialogItemTemplate &it = t->items[i];
        SCOPED_TRACE(it.id);
        if (it.kind == CTL_EDITTEXT) {
            bool narrow = it.id == 103 || it.id == 108 || it.id == 110 || it.id == 111;
            EXPECT_EQ((it.style & ES_AUTOHSCROLL) == 0, narrow) << "colour fields do not scroll";
        }
        if (it.kind == CTL_CHECKBOX) {
            EXPECT_TRUE(it.style & BS_LEFTTEXT);
        }
        if (it.id == -1) {
            EXPECT_EQ(it.cy, 8) << it.text;
        }
    }
}

TEST(Resources, LabelEditorFieldsInTabOrder) {
    const DialogTemplate *t = Template(IDD_EDITTEXT);
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->caption, "Edit Text");
    ExpectPlaces(ControlsWithIds(t),
                 {{401, 2, 2, 50, 9},    {402, 54, 2, 50, 9},    {403, 106, 2, 50, 9},
                  {404, 2, 12, 50, 9},   {405, 54, 12, 50, 9},   {406, 106, 12, 50, 9},
                  {407, 2, 22, 50, 9},   {408, 54, 22, 50, 9},   {409, 106, 22, 50, 9},
                  {410, 2, 32, 102, 9},  {411, 106, 32, 50, 9},  {412, 2, 42, 50, 9},
                  {413, 54, 42, 102, 9}, {414, 2, 52, 50, 9},    {427, 106, 52, 50, 9},
                  {415, 54, 52, 50, 9},  {416, 2, 62, 50, 9},    {417, 54, 62, 50, 9},
                  {418, 106, 62, 50, 9}, {419, 2, 72, 50, 9},    {420, 2, 82, 154, 9},
                  {421, 2, 92, 154, 9},  {422, 2, 102, 154, 9},  {423, 2, 112, 154, 9},
                  {424, 2, 122, 154, 9}, {428, 2, 132, 102, 9},  {429, 104, 132, 52, 9},
                  {430, 2, 142, 102, 9}, {431, 104, 142, 52, 9}, {425, 18, 156, 52, 14},
                  {426, 87, 156, 52, 14}});
    EXPECT_EQ(t->items[t->count - 2].kind, CTL_DEFPUSHBUTTON) << "OK is the default";
}

TEST(Resources, MenuStringsAndIcon) {
    HINSTANCE inst = KinloomInstance();
    HMENU menu = FindResource(inst, "kinloommenu", RT_MENU);
    ASSERT_TRUE(menu);
    const auto *items = static_cast<const MenuItemTemplate *>(menu->data);
    std::vector<std::pair<int, std::string>> commands;
    for (size_t i = 0; i < menu->count; i++)
        if (!(items[i].flags & MF_POPUP)) commands.push_back({items[i].id, items[i].text});
    EXPECT_EQ(
        commands,
        (std::vector<std::pair<int, std::string>>{
            {131, "E&xit"}, {135, "&Edit All Text"}, {132, "&Help"}, {133, "&About Kinloom"}}));
    char buf[64];
    EXPECT_EQ(LoadString(inst, IDS_APPNAME, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "kinloom");
    LoadString(inst, IDS_FILTER, buf, sizeof buf);
    EXPECT_STREQ(buf, "Gedcom Files(*.GED)|*.ged|");
    HICON icon = LoadIcon(inst, "kinloom");
    ASSERT_TRUE(icon);
    const auto *data = static_cast<const IconData *>(icon->data);
    EXPECT_EQ(data->width, 32);
    for (int row = 0; row < 32; row++) EXPECT_EQ(strlen(data->xpm[7 + row]), 32u) << row;
    for (int id : {IDD_MAIN, IDD_ABOUT, IDD_COLORS, IDD_EDITTEXT}) EXPECT_TRUE(Template(id)) << id;
}

} // namespace
