// The resource data: the controls of the main dialog and the label editor in their
// template (tab) order and places, the menu, the string table and the icon.
#include <algorithm>
#include <cstring>

#include "ui/labels.h"
#include "ui/site_parts.h"
#include "ui/ui_testing.h"

namespace {

// Checks the dialog templates, menu, strings and icon against written-out expectations, reading
// the resource data directly rather than through open windows. The dialog tests fetch a template
// by its id through one lookup, which gives null when the id has no resource, so a test that reads
// the template asserts the pointer first. The exact layouts are compared as lists of ids and
// rectangles in template order, while styles, texts and overlaps are checked on the raw items. The
// tests share no state and can run in any order.
const DialogTemplate *Template(int id) {
    HRSRC r = FindResource(KinloomInstance(), id, RT_DIALOG);
    return r ? static_cast<const DialogTemplate *>(LockResource(LoadResource(KinloomInstance(), r)))
             : nullptr;
}

struct Place {
    int id, x, y, cx, cy;
};

// Items with id -1 are skipped and the rest keep their order, so an index into the result is a
// place in the tab order of the identified controls, not an index into t->items.
std::vector<Place> ControlsWithIds(const DialogTemplate *t) {
    std::vector<Place> out;
    for (int i = 0; i < t->count; i++)
        if (t->items[i].id != -1)
            out.push_back(
                {t->items[i].id, t->items[i].x, t->items[i].y, t->items[i].cx, t->items[i].cy});
    return out;
}

void ExpectPlaces(const std::vector<Place> &got, const std::vector<Place> &want) {
    // A size mismatch returns here, before the loop could index past the end of `got`. It leaves
    // only this helper; the calling test goes on.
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
    // The first version's controls where it put them, then the boxes of the site's
    // parts, then Create Page and Quit.
    std::vector<Place> places = ControlsWithIds(t);
    const std::vector<Place> first = {
        {101, 3, 3, 81, 12},     {102, 3, 16, 81, 12},    {103, 88, 3, 39, 12},
        {117, 131, 3, 37, 12},   {106, 88, 16, 60, 12},   {110, 88, 29, 39, 12},
        {118, 131, 29, 37, 12},  {108, 88, 42, 39, 12},   {119, 131, 42, 37, 12},
        {111, 88, 55, 39, 12},   {120, 131, 55, 37, 12},  {107, 12, 81, 157, 12},
        {121, 12, 108, 157, 12}, {105, 12, 136, 157, 12}, {116, 127, 125, 40, 10},
        {122, 12, 160, 134, 12}, {123, 152, 160, 17, 12}, {113, 176, 4, 80, 12},
        {125, 188, 20, 68, 12},  {112, 200, 36, 56, 12},  {114, 192, 52, 64, 12},
        {115, 192, 68, 64, 12},  {124, 196, 84, 60, 12},  {126, 192, 100, 64, 12}};
    // Asserted before the list is cut up: the iterators and indexes below rely on 24 fixed
    // controls, one box per site part and two closing buttons. Eight parts, for instance, make 24
    // + 8 + 2 = 34.
    ASSERT_EQ(places.size(), first.size() + nSiteParts + 2);
    ExpectPlaces({places.begin(), places.begin() + (long)first.size()}, first);
    // Each site part's box in the rows' order, one below the other, its right edge in
    // line with the first version's boxes, wide enough for its text.
    int bottom = 0;
    for (int i = 0; i < nSiteParts; i++) {
        const Place &at = places[first.size() + (size_t)i];
        ASSERT_EQ(at.id, IDC_FIRSTSITEPART + i);
        const DialogItemTemplate *item = nullptr;
        // A Place carries no text, and its index cannot be used on t->items because of the skipped
        // -1 entries, so the item is looked up again by id.
        for (int k = 0; k < t->count; k++)
            if (t->items[k].id == at.id) item = &t->items[k];
        ASSERT_TRUE(item);
        const DialogItemTemplate &it = *item;
        SCOPED_TRACE(aSiteParts[i].box);
        EXPECT_STREQ(it.text, aSiteParts[i].box);
        // The fixed boxes end at the same edge, for example 176 + 80 and 188 + 68.
        EXPECT_EQ(it.x + it.cx, 256);
        // Four dialog units are reckoned per character, so "Place Pages" with its 11 characters
        // needs a width of at least 44.
        EXPECT_GE(it.cx, 4 * (int)strlen(it.text));
        // The first box must start below 112, where the last fixed box (126, at y 100 and 12 high)
        // ends. A later box may touch the one above: with bottom at 128, a y of 128 passes and 127
        // fails.
        EXPECT_GT(it.y, i ? bottom - 1 : 100 + 12);
        bottom = it.y + it.cy;
    }
    EXPECT_EQ(SitePartId(privacy), IDC_FIRSTSITEPART + 1);
    EXPECT_EQ(SitePartId(notes), -1) << "the first version's boxes are its own";
    // Create Page and Quit below both columns, inside the dialog.
    const Place &create = places[places.size() - 2], &quit = places.back();
    EXPECT_EQ(create.id, IDC_CREATE);
    EXPECT_EQ(quit.id, IDC_QUIT);
    EXPECT_EQ(create.y, quit.y);
    // 172 is the lower edge of the last fixed row on the left (160 + 12), so the buttons have to
    // clear whichever column reaches further down.
    EXPECT_GT(create.y, std::max(bottom, 172));
    EXPECT_LE(create.y + create.cy, t->cy);
    std::vector<std::string> options; // the column of check boxes, top to bottom
    // The x limit keeps out check boxes further left. Nothing is sorted, so the comparison also
    // requires the template to list this column from top to bottom.
    for (int i = 0; i < t->count; i++)
        if (t->items[i].kind == CTL_CHECKBOX && t->items[i].x >= 176)
            options.push_back(t->items[i].text);
    EXPECT_EQ(options,
              (std::vector<std::string>{
                  "Uppercase Surnames", ".html Extensions", "Include Notes", "Soundex Codes",
                  "Include Sources", "Include Photos", "Sub Directories", "Drop Broken Links",
                  "Hide Living People", "Include Facts", "Modern Pages", "Search Page",
                  "Source Pages", "Descendant Charts", "Place Pages"}));
    for (int i = 0; i < t->count; i++) {
        const DialogItemTemplate &it = t->items[i];
        SCOPED_TRACE(it.id);
        if (it.kind == CTL_EDITTEXT) {
            bool narrow = it.id == 103 || it.id == 108 || it.id == 110 || it.id == 111;
            // Comparing the two truth values checks both directions: the four colour fields must
            // lack the style and every other edit field must have it.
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
    EXPECT_EQ(t->cx, 158);
    EXPECT_EQ(t->cy, 176);
    // The first page keeps the places of the 29 first labels; the later pages' fields
    // lie over the same area, two a row, thirty a page; the buttons come last.
    std::vector<Place> want = {
        {401, 2, 2, 50, 9},    {402, 54, 2, 50, 9},   {403, 106, 2, 50, 9},   {404, 2, 12, 50, 9},
        {405, 54, 12, 50, 9},  {406, 106, 12, 50, 9}, {407, 2, 22, 50, 9},    {408, 54, 22, 50, 9},
        {409, 106, 22, 50, 9}, {410, 2, 32, 102, 9},  {411, 106, 32, 50, 9},  {412, 2, 42, 50, 9},
        {413, 54, 42, 102, 9}, {414, 2, 52, 50, 9},   {427, 106, 52, 50, 9},  {415, 54, 52, 50, 9},
        {416, 2, 62, 50, 9},   {417, 54, 62, 50, 9},  {418, 106, 62, 50, 9},  {419, 2, 72, 50, 9},
        {420, 2, 82, 154, 9},  {421, 2, 92, 154, 9},  {422, 2, 102, 154, 9},  {423, 2, 112, 154, 9},
        {424, 2, 122, 154, 9}, {428, 2, 132, 102, 9}, {429, 104, 132, 52, 9}, {430, 2, 142, 102, 9},
        {431, 104, 142, 52, 9}};
    // Within a page, i % 2 picks the column and i % 30 / 2 the row, from 0 to 14. For i = 33 that
    // gives id 474, x 80 and, in row 1, y 12. Row 14 starts at y 142 and ends at 151, above the
    // buttons at 156; i = 30 starts again at the top.
    for (int i = 0; i < nSecondPageLabels; i++)
        want.push_back({441 + i, 2 + 78 * (i % 2), 2 + 10 * (i % 30 / 2), 76, 9});
    for (Place button :
         {Place{425, 2, 156, 50, 14}, Place{426, 54, 156, 50, 14}, Place{432, 106, 156, 50, 14}})
        want.push_back(button);
    ExpectPlaces(ControlsWithIds(t), want);
    std::vector<std::pair<int, std::string>> buttons;
    for (int i = 0; i < t->count; i++) {
        const DialogItemTemplate &it = t->items[i];
        SCOPED_TRACE(it.id);
        if (it.kind == CTL_EDITTEXT) {
            // Compared for equality, so an extra style bit fails as well as a missing one.
            EXPECT_EQ(it.style, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        } else {
            // Whatever is not an edit field lands here, so a stray label would show up in the
            // comparison below just as a wrong button would.
            buttons.push_back({it.kind, it.text});
        }
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<int, std::string>>{{CTL_DEFPUSHBUTTON, "OK"},
                                                                 {CTL_PUSHBUTTON, "Cancel"},
                                                                 {CTL_PUSHBUTTON, "More >>"}}))
        << "OK is the default";
}

// Controls shown together must not cover each other: the main dialog's, and each page
// of the label editor with the buttons. Every control lies inside its dialog.
TEST(Resources, ControlsShownTogetherDoNotOverlap) {
    // The comparisons are strict, so controls that only share an edge do not overlap: field 428
    // ends at x 104, exactly where 429 begins.
    auto overlap = [](const DialogItemTemplate &a, const DialogItemTemplate &b) {
        return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
    };
    // The id has to be tested before the kind, because the later pages' fields are edit fields too
    // and would otherwise count as page 1. At thirty labels a page, id 474 gives 2 + 33 / 30 = 3.
    // The result matters for the label editor alone.
    auto page = [](const DialogItemTemplate &it) {
        if (it.id >= IDC_FIRSTMORELABEL) return 2 + (it.id - IDC_FIRSTMORELABEL) / kLabelsPerPage;
        if (it.kind == CTL_EDITTEXT) return 1;
        return 0; // shown with either page
    };
    for (int id : {IDD_MAIN, IDD_ABOUT, IDD_COLORS, IDD_EDITTEXT, IDD_MORESETTINGS}) {
        SCOPED_TRACE(id);
        const DialogTemplate *t = Template(id);
        ASSERT_TRUE(t);
        for (int i = 0; i < t->count; i++) {
            const DialogItemTemplate &a = t->items[i];
            SCOPED_TRACE(a.text);
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.cx, t->cx) << a.id;
            EXPECT_LE(a.y + a.cy, t->cy) << a.id;
            // Starting after i compares each pair once and never a control with itself.
            for (int k = i + 1; k < t->count; k++) {
                const DialogItemTemplate &b = t->items[k];
                // In the other dialogs every pair counts as shown together. In the label editor
                // the buttons, as page 0, are held against the fields of every page, while fields
                // of different pages may share a place.
                bool together =
                    id != IDD_EDITTEXT || page(a) == 0 || page(b) == 0 || page(a) == page(b);
                if (together) {
                    EXPECT_FALSE(overlap(a, b)) << a.id << " and " << b.id << " " << b.text;
                }
            }
        }
    }
}

TEST(Resources, MenuStringsAndIcon) {
    HINSTANCE inst = KinloomInstance();
    HMENU menu = FindResource(inst, "kinloommenu", RT_MENU);
    ASSERT_TRUE(menu);
    const auto *items = static_cast<const MenuItemTemplate *>(menu->data);
    std::vector<std::pair<int, std::string>> commands;
    // Popup entries only open a submenu and carry no command, so the submenus' commands end up in
    // one flat list in menu order.
    for (size_t i = 0; i < menu->count; i++)
        if (!(items[i].flags & MF_POPUP)) commands.push_back({items[i].id, items[i].text});
    EXPECT_EQ(commands, (std::vector<std::pair<int, std::string>>{{131, "E&xit"},
                                                                  {135, "&Edit All Text"},
                                                                  {136, "&More Settings"},
                                                                  {132, "&Help"},
                                                                  {133, "&About Kinloom"}}));
    char buf[64];
    // The result is the length without the terminating zero: 7 for "kinloom".
    EXPECT_EQ(LoadString(inst, IDS_APPNAME, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "kinloom");
    LoadString(inst, IDS_FILTER, buf, sizeof buf);
    EXPECT_STREQ(buf, "Gedcom Files(*.GED)|*.ged|");
    HICON icon = LoadIcon(inst, "kinloom");
    ASSERT_TRUE(icon);
    const auto *data = static_cast<const IconData *>(icon->data);
    EXPECT_EQ(data->width, 32);
    // An XPM begins with its values line and colour lines; here the pixel rows start at entry 7. A
    // length of 32 means one character per pixel.
    for (int row = 0; row < 32; row++) EXPECT_EQ(strlen(data->xpm[7 + row]), 32u) << row;
    for (int id : {IDD_MAIN, IDD_ABOUT, IDD_COLORS, IDD_EDITTEXT, IDD_MORESETTINGS})
        EXPECT_TRUE(Template(id)) << id;
}

} // namespace
