// The program's resources as data, in the order of their templates (which is the
// tab order): dialog templates 1 (main dialog), 2 (About box), 3 (colour picker) and
// 5 (label editor), the menu "kinloommenu", the string table and the icon "kinloom".
// Places and sizes are dialog units. Used through KinloomInstance() by the procedures.
#include <array>

#include "common/common.h"
#include "ui/labels.h"
#include "ui/more_settings.h"
#include "ui/palette.h"
#include "ui/site_parts.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t TAB = WS_TABSTOP;
constexpr uint32_t EDIT = WS_BORDER | WS_TABSTOP; // takes what its width shows
// ES_AUTOHSCROLL lets the text run past the field's width. Addresses, file names and label texts
// can be longer than their boxes, and a plain EDIT would stop taking letters at the right edge.
constexpr uint32_t SCROLLING_EDIT = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// BS_LEFTTEXT puts the text before the box, so check boxes whose right edges agree have their
// boxes in one column, whatever the length of the text.
constexpr uint32_t CHECK = WS_TABSTOP | BS_LEFTTEXT;

// The first version's controls where it placed them; then the boxes of the
// site's parts (ui/site_parts.h) in a column below its boxes, their text on the
// left and their right edges in line, each as wide as its text; then Create Page
// and Quit below whichever column ends lower.
const DialogItemTemplate aFirstMainItems[] = {
    {IDC_COLORED, CTL_RADIOBUTTON, WS_TABSTOP | WS_GROUP, 3, 3, 81, 12, "Colored Background"},
    {IDC_GRAPHIC, CTL_RADIOBUTTON, 0, 3, 16, 81, 12, "Graphic Background"},
    {IDC_BGCOLOR, CTL_EDITTEXT, EDIT, 88, 3, 39, 12, ""},
    {IDC_PICKBG, CTL_PUSHBUTTON, TAB, 131, 3, 37, 12, "Pick"},
    {IDC_BGPIC, CTL_EDITTEXT, SCROLLING_EDIT, 88, 16, 60, 12, ""},
    {-1, CTL_LTEXT, 0, 10, 30, 74, 8, "Normal Text Color"},
    {IDC_TEXTC, CTL_EDITTEXT, EDIT, 88, 29, 39, 12, ""},
    {IDC_PICKTEXT, CTL_PUSHBUTTON, TAB, 131, 29, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 10, 43, 74, 8, "Link Text Color"},
    {IDC_LINKC, CTL_EDITTEXT, EDIT, 88, 42, 39, 12, ""},
    {IDC_PICKLINK, CTL_PUSHBUTTON, TAB, 131, 42, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 10, 56, 74, 8, "Visited Link Text Color"},
    {IDC_VLINKC, CTL_EDITTEXT, EDIT, 88, 55, 39, 12, ""},
    {IDC_PICKVLINK, CTL_PUSHBUTTON, TAB, 131, 55, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 12, 72, 110, 8, "Home Page URL"},
    {IDC_HOME, CTL_EDITTEXT, SCROLLING_EDIT, 12, 81, 157, 12, ""},
    {-1, CTL_LTEXT, 0, 12, 100, 110, 8, "E-Mail Address"},
    {IDC_EMAIL, CTL_EDITTEXT, SCROLLING_EDIT, 12, 108, 157, 12, ""},
    {-1, CTL_LTEXT, 0, 12, 127, 110, 8, "Gedcom File Name"},
    {IDC_GEDFILE, CTL_EDITTEXT, SCROLLING_EDIT, 12, 136, 157, 12, ""},
    {IDC_BROWSE, CTL_PUSHBUTTON, TAB, 127, 125, 40, 10, "Browse"},
    {-1, CTL_LTEXT, 0, 12, 152, 110, 8, "Pedigree List"},
    {IDC_PEDIGREELIST, CTL_EDITTEXT, SCROLLING_EDIT, 12, 160, 134, 12, ""},
    {IDC_PEDIGREEALL, CTL_CHECKBOX, CHECK, 152, 160, 17, 12, "All"},
    {IDC_UCSURNAME, CTL_CHECKBOX, CHECK, 176, 4, 80, 12, "Uppercase Surnames"},
    {IDC_HTMLEXT, CTL_CHECKBOX, CHECK, 188, 20, 68, 12, ".html Extensions"},
    {IDC_NOTES, CTL_CHECKBOX, CHECK, 200, 36, 56, 12, "Include Notes"},
    {IDC_SOUNDEX, CTL_CHECKBOX, CHECK, 192, 52, 64, 12, "Soundex Codes"},
    {IDC_SOURCES, CTL_CHECKBOX, CHECK, 192, 68, 64, 12, "Include Sources"},
    {IDC_PHOTOS, CTL_CHECKBOX, CHECK, 196, 84, 60, 12, "Include Photos"},
    {IDC_SUBDIRS, CTL_CHECKBOX, CHECK, 192, 100, 64, 12, "Sub Directories"},
};

// Three of these repeat positions from the items above and must follow them by hand: 172 is the
// foot of the pedigree list field (160 + 12), 256 the right edge of the check boxes (such as 176 +
// 80), and 116 leaves 4 units under Sub Directories, which ends at 112.
constexpr int16_t kPartsTop = 116, kPartsRow = 14, kPartsRight = 256, kPartCy = 12,
                  kLeftColumnBottom = 172, kMainButtonsGap = 6, kMainButtonCy = 14;
// Sizes a box from its text, so a renamed part needs no change here: a text of 10 letters gives 4
// * 10 + 8 = 48. It counts up to the terminating null, so the text must not be a null pointer.
constexpr int16_t PartCx(const char *text) {
    int16_t n = 0;
    while (text[n]) ++n;
    return static_cast<int16_t>(4 * n + 8); // about four dialog units a letter, and the box
}
// The last row adds its height, not a whole row step. Four parts end at 116 + 42 + 12 = 170, five
// at 184.
constexpr int16_t kPartsBottom =
    static_cast<int16_t>(kPartsTop + kPartsRow * (nSiteParts - 1) + kPartCy);
// With four parts (170) the left column is lower, so the buttons stand at 172 + 6 = 178; with five
// (184) the parts decide and the buttons move down to 190.
constexpr int16_t kMainButtonsY = static_cast<int16_t>(
    (kPartsBottom > kLeftColumnBottom ? kPartsBottom : kLeftColumnBottom) + kMainButtonsGap);
// The same gap is kept below the buttons as above them, so the dialog grows with the parts: 198
// units for four, 210 for five.
constexpr int16_t kMainCy = static_cast<int16_t>(kMainButtonsY + kMainButtonCy + kMainButtonsGap);
constexpr auto MakeMainItems() {
    constexpr size_t nFirst = sizeof aFirstMainItems / sizeof aFirstMainItems[0];
    // The 2 stands for Create Page and Quit. The size has to match the items written below,
    // because a slot left over would stay a zeroed item that Count still includes in the template.
    std::array<DialogItemTemplate, nFirst + nSiteParts + 2> items{};
    size_t k = 0;
    for (const DialogItemTemplate &item : aFirstMainItems) items[k++] = item;
    for (int i = 0; i < nSiteParts; i++) {
        // The box is placed by its right edge, so a longer text starts further left: 10 letters
        // start at 256 - 48 = 208. A text of 20 letters would start at 168 and touch the left
        // column, whose fields reach 169.
        int16_t cx = PartCx(aSiteParts[i].box);
        // The id is the first part's id plus the row's index in aSiteParts, so the ids from
        // IDC_FIRSTSITEPART on must stay free for as many parts as the table has.
        items[k++] = {static_cast<int16_t>(IDC_FIRSTSITEPART + i),
                      CTL_CHECKBOX,
                      CHECK,
                      static_cast<int16_t>(kPartsRight - cx),
                      static_cast<int16_t>(kPartsTop + kPartsRow * i),
                      cx,
                      kPartCy,
                      aSiteParts[i].box};
    }
    // Added after the parts so that the two buttons come last in the tab order. As the default
    // button, Create Page also answers the Enter key.
    items[k++] = {IDC_CREATE, CTL_DEFPUSHBUTTON, TAB,          48, kMainButtonsY,
                  68,         kMainButtonCy,     "Create Page"};
    items[k++] = {IDC_QUIT, CTL_PUSHBUTTON, TAB, 152, kMainButtonsY, 68, kMainButtonCy, "Quit"};
    return items;
}
constexpr auto aMainItems = MakeMainItems();

// The icon item's text is not shown but names the icon resource, so it must equal the RT_ICON name
// in aResources. The two lines about updates have ids of their own, while the version line has -1
// like other plain labels.
const DialogItemTemplate aAboutItems[] = {
    {-1, CTL_ICON, 0, 5, 5, 0, 0, "kinloom"},
    {-1, CTL_CTEXT, 0, 20, 5, 120, 8, strVersion},
    {IDC_ABOUTVISIT, CTL_CTEXT, 0, 0, 35, 154, 8, "For updated versions, visit:"},
    {IDC_ABOUTURL, CTL_CTEXT, 0, 0, 45, 154, 8, kinloom},
    {IDC_ABOUTOK, CTL_DEFPUSHBUTTON, TAB, 120, 59, 32, 14, "Ok"},
};

// The colour picker: a button per colour of the palette, three a row, in palette order.
constexpr int16_t kColorColumns = 3, kColorCx = 56, kColorCy = 14;
// Fills the grid row by row: the remainder of the index by three is the column, the quotient the
// row. Black, index 7, gets column 1 and row 2, so x = 56 and y = 28. The id carries the same
// index, which ties a button to its row in aPalette.
constexpr auto MakeColorItems() {
    std::array<DialogItemTemplate, nPaletteColors> items{};
    for (int i = 0; i < nPaletteColors; i++)
        items[i] = {static_cast<int16_t>(IDC_FIRSTCOLOR + i),
                    CTL_PUSHBUTTON,
                    TAB,
                    static_cast<int16_t>(kColorCx * (i % kColorColumns)),
                    static_cast<int16_t>(kColorCy * (i / kColorColumns)),
                    kColorCx,
                    kColorCy,
                    aPalette[i].name};
    return items;
}
constexpr auto aColorItems = MakeColorItems();
// Rounds up so that a last row that is not full still gets its height: 36 colours give 38 / 3 = 12
// rows, a 37th would give 13.
constexpr int16_t kColorRows = (nPaletteColors + kColorColumns - 1) / kColorColumns;
constexpr int16_t kColorDialogCx = kColorColumns * kColorCx, kColorDialogCy = kColorRows * kColorCy;

// The label editor: the first page's fields where their table puts them, then the
// further pages' fields over the same area (the procedure shows one page at a time) in
// a grid of two a row, wide enough for texts such as "Marriage Settlement", then OK,
// Cancel and the page switch.
constexpr int16_t kLabelCy = 9, kLabelRow = 10, kLabelColumns = 2, kLabelCx = 76,
                  kLabelColumnStep = 78, kLabelTop = 2, kLabelLeft = 2, kEditButtonsY = 156;
// Lays out the pages on top of each other in one template, so every field exists for the dialog's
// whole life and turning a page needs no new controls. The 3 in the size is for the buttons at the
// end.
constexpr auto MakeEditItems() {
    std::array<DialogItemTemplate, nFirstPageLabels + nSecondPageLabels + 3> items{};
    size_t k = 0;
    for (const LabelField &f : aFirstLabelPage)
        items[k++] = {f.id, CTL_EDITTEXT, SCROLLING_EDIT, f.x, f.y, f.cx, kLabelCy, ""};
    // The index is first reduced to a place within its page, then split into column and row, so
    // each page starts again at the top left. With more than five labels a page, index 5 lands in
    // column 1, row 2: x = 2 + 78 = 80 and y = 2 + 20 = 22.
    for (int i = 0; i < nSecondPageLabels; i++)
        items[k++] = {
            static_cast<int16_t>(IDC_FIRSTMORELABEL + i),
            CTL_EDITTEXT,
            SCROLLING_EDIT,
            static_cast<int16_t>(kLabelLeft +
                                 kLabelColumnStep * (i % kLabelsPerPage % kLabelColumns)),
            static_cast<int16_t>(kLabelTop + kLabelRow * (i % kLabelsPerPage / kLabelColumns)),
            kLabelCx,
            kLabelCy,
            ""};
    items[k++] = {IDC_EDITOK, CTL_DEFPUSHBUTTON, TAB, 2, kEditButtonsY, 50, 14, "OK"};
    items[k++] = {IDC_EDITCANCEL, CTL_PUSHBUTTON, TAB, 54, kEditButtonsY, 50, 14, "Cancel"};
    items[k++] = {IDC_EDITPAGE, CTL_PUSHBUTTON, TAB, 106, kEditButtonsY, 50, 14, "More >>"};
    return items;
}
constexpr auto aEditItems = MakeEditItems();
// Checks the grid pages only, not the places the first page's table gives. The limit is 30 labels
// a page: the 15th row ends at 2 + 140 + 9 = 151, while a 31st label would open a row ending at
// 161, past the buttons at 156.
static_assert(kLabelTop + kLabelRow * ((kLabelsPerPage - 1) / kLabelColumns) + kLabelCy <
                  kEditButtonsY,
              "a page's fields fit above the buttons");

// The More Settings box: a label and a field per row of its table, then OK and Cancel.
constexpr int16_t kMoreRow = 14, kMoreTop = 4, kMoreLabelCx = 70, kMoreFieldX = 76,
                  kMoreFieldCx = 100, kMoreCx = 180;
// The buttons follow the number of rows. Three settings would have fields at 4, 18 and 32, the
// last ending at 44, and the buttons at 4 + 42 + 6 = 52.
constexpr int16_t kMoreButtonsY = kMoreTop + kMoreRow * nMoreSettings + 6;
constexpr auto MakeMoreItems() {
    // Two items a setting, its label and its field, and two for the buttons.
    std::array<DialogItemTemplate, 2 * nMoreSettings + 2> items{};
    size_t k = 0;
    for (int i = 0; i < nMoreSettings; i++) {
        int16_t y = static_cast<int16_t>(kMoreTop + kMoreRow * i);
        // The label is 8 units high beside a field of 12, so starting 2 lower centres it.
        items[k++] = {-1,
                      CTL_LTEXT,
                      0,
                      4,
                      static_cast<int16_t>(y + 2),
                      kMoreLabelCx,
                      8,
                      aMoreSettings[i].label};
        // MORESETTINGS reaches the field by this same sum of first id and index, both to fill it
        // and to read it back, so the two must change together. The field starts empty because
        // WM_INITDIALOG sets its text.
        items[k++] = {static_cast<int16_t>(IDC_FIRSTMORESETTING + i),
                      CTL_EDITTEXT,
                      SCROLLING_EDIT,
                      kMoreFieldX,
                      y,
                      kMoreFieldCx,
                      12,
                      ""};
    }
    items[k++] = {IDC_MOREOK, CTL_DEFPUSHBUTTON, TAB, 36, kMoreButtonsY, 50, 14, "OK"};
    items[k++] = {IDC_MORECANCEL, CTL_PUSHBUTTON, TAB, 94, kMoreButtonsY, 50, 14, "Cancel"};
    return items;
}
constexpr auto aMoreItems = MakeMoreItems();

// Takes the array by reference so that its length is deduced; the templates hold only a pointer to
// the items and need the count beside it. The overload below does the same for the tables built as
// std::array.
template <size_t N> constexpr int16_t Count(const DialogItemTemplate (&)[N]) {
    return static_cast<int16_t>(N);
}
template <size_t N> constexpr int16_t Count(const std::array<DialogItemTemplate, N> &) {
    return static_cast<int16_t>(N);
}

// The menu name must equal the RT_MENU name in aResources. The width is fixed at 265, 9 units
// beyond the right edge of the check boxes; only the height follows the number of parts.
const DialogTemplate dlgMain = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                    DS_MODALFRAME | WS_VISIBLE,
                                5,
                                13,
                                265,
                                kMainCy,
                                "kinloommenu",
                                "Kinloom",
                                0,
                                nullptr,
                                aMainItems.data(),
                                Count(aMainItems)};
// Has no caption and no system menu, hence the null title; the Ok button is the item meant for
// leaving it.
const DialogTemplate dlgAbout = {DS_SYSMODAL | WS_POPUP | WS_DLGFRAME,
                                 22,
                                 17,
                                 154,
                                 75,
                                 nullptr,
                                 nullptr,
                                 8,
                                 "System",
                                 aAboutItems,
                                 Count(aAboutItems)};
// Exactly as large as the grid of buttons, so it grows with the palette. There is no Cancel item;
// leaving without a colour goes through the system menu.
const DialogTemplate dlgColors = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  10,
                                  7,
                                  kColorDialogCx,
                                  kColorDialogCy,
                                  nullptr,
                                  "Colors",
                                  0,
                                  nullptr,
                                  aColorItems.data(),
                                  Count(aColorItems)};
// The size is written out, not derived: the right column ends at 80 + 76 = 156 of 158, and the
// buttons at 156 + 14 = 170 of 176. Wider columns or lower buttons need these numbers changed too.
const DialogTemplate dlgEditText = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    3,
                                    11,
                                    158,
                                    176,
                                    nullptr,
                                    "Edit Text",
                                    0,
                                    nullptr,
                                    aEditItems.data(),
                                    Count(aEditItems)};

// The 18 covers the buttons' 14 units and a margin of 4 below them.
const DialogTemplate dlgMoreSettings = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                        3,
                                        11,
                                        kMoreCx,
                                        static_cast<int16_t>(kMoreButtonsY + 18),
                                        nullptr,
                                        "More Settings",
                                        0,
                                        nullptr,
                                        aMoreItems.data(),
                                        Count(aMoreItems)};

// A flat list that spells out a tree: MF_POPUP opens a submenu made of the entries after it, up to
// the one with MF_END. On the Help popup MF_END instead closes the menu bar, and its own entries
// still follow. An entry added at the end of a submenu must take MF_END over from the one before
// it.
const MenuItemTemplate aKinloomMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_END, IDM_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {0, IDM_EDITTEXT, "&Edit All Text"},
    {MF_END, IDM_MORESETTINGS, "&More Settings"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {0, IDM_HELP, "&Help"},
    {MF_END, IDM_ABOUT, "&About Kinloom"},
};

// In the filter each bar ends a part, first the description, then the pattern. GetOpenFileName
// expects null characters in those places, which would cut an ordinary C string short at the first
// one.
const StringTableEntry aStrings[] = {
    {IDS_APPNAME, "kinloom"},
    {IDS_FILTER, "Gedcom Files(*.GED)|*.ged|"},
};

// The same picture is installed as the icon of the desktop entry.
#include "data/kinloom.xpm"
const IconData iconKinloom = {32, 32, kinloom_xpm};

// The entries point to data of different types, so the RT_ kind has to agree with what its pointer
// refers to. The last number counts elements: 1 for a single template or icon, the array's length
// for the menu and the strings, which are one resource each.
const Resource aResources[] = {
    {RT_DIALOG, IDD_MAIN, &dlgMain, 1},
    {RT_DIALOG, IDD_ABOUT, &dlgAbout, 1},
    {RT_DIALOG, IDD_COLORS, &dlgColors, 1},
    {RT_DIALOG, IDD_EDITTEXT, &dlgEditText, 1},
    {RT_DIALOG, IDD_MORESETTINGS, &dlgMoreSettings, 1},
    {RT_MENU, "kinloommenu", aKinloomMenu, sizeof aKinloomMenu / sizeof aKinloomMenu[0]},
    {RT_STRING, IDS_APPNAME, aStrings, sizeof aStrings / sizeof aStrings[0]},
    {RT_ICON, "kinloom", &iconKinloom, 1},
};

const Instance instKinloom = {"kinloom", aResources, sizeof aResources / sizeof aResources[0]};

} // namespace

// Gives out the address of a constant with static storage, the same on each call, so callers may
// keep it and must not free it.
HINSTANCE KinloomInstance() {
    return &instKinloom;
}
