// The program's resources as data, in the order of their templates (which is the
// tab order): dialog templates 1 (main dialog), 2 (About box), 3 (colour picker) and
// 5 (label editor), the menu "kinloommenu", the string table and the icon "kinloom".
// Places and sizes are dialog units. Used through KinloomInstance() by the procedures.
#include "common/common.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t TAB = WS_TABSTOP;
constexpr uint32_t EDIT = WS_BORDER | WS_TABSTOP; // takes what its width shows
constexpr uint32_t SCROLLING_EDIT = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr uint32_t CHECK = WS_TABSTOP | BS_LEFTTEXT;

const DialogItemTemplate aMainItems[] = {
    {101, CTL_RADIOBUTTON, WS_TABSTOP | WS_GROUP, 3, 3, 81, 12, "Colored Background"},
    {102, CTL_RADIOBUTTON, 0, 3, 16, 81, 12, "Graphic Background"},
    {103, CTL_EDITTEXT, EDIT, 88, 3, 39, 12, ""},
    {117, CTL_PUSHBUTTON, TAB, 131, 3, 37, 12, "Pick"},
    {106, CTL_EDITTEXT, SCROLLING_EDIT, 88, 16, 60, 12, ""},
    {-1, CTL_LTEXT, 0, 10, 30, 74, 8, "Normal Text Color"},
    {110, CTL_EDITTEXT, EDIT, 88, 29, 39, 12, ""},
    {118, CTL_PUSHBUTTON, TAB, 131, 29, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 10, 43, 74, 8, "Link Text Color"},
    {108, CTL_EDITTEXT, EDIT, 88, 42, 39, 12, ""},
    {119, CTL_PUSHBUTTON, TAB, 131, 42, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 10, 56, 74, 8, "Visited Link Text Color"},
    {111, CTL_EDITTEXT, EDIT, 88, 55, 39, 12, ""},
    {120, CTL_PUSHBUTTON, TAB, 131, 55, 37, 12, "Pick"},
    {-1, CTL_LTEXT, 0, 12, 72, 110, 8, "Home Page URL"},
    {107, CTL_EDITTEXT, SCROLLING_EDIT, 12, 81, 157, 12, ""},
    {-1, CTL_LTEXT, 0, 12, 100, 110, 8, "E-Mail Address"},
    {121, CTL_EDITTEXT, SCROLLING_EDIT, 12, 108, 157, 12, ""},
    {-1, CTL_LTEXT, 0, 12, 127, 110, 8, "Gedcom File Name"},
    {105, CTL_EDITTEXT, SCROLLING_EDIT, 12, 136, 157, 12, ""},
    {116, CTL_PUSHBUTTON, TAB, 127, 125, 40, 10, "Browse"},
    {-1, CTL_LTEXT, 0, 12, 152, 110, 8, "Pedigree List"},
    {122, CTL_EDITTEXT, SCROLLING_EDIT, 12, 160, 134, 12, ""},
    {123, CTL_CHECKBOX, CHECK, 152, 160, 17, 12, "All"},
    {113, CTL_CHECKBOX, CHECK, 176, 4, 80, 12, "Uppercase Surnames"},
    {125, CTL_CHECKBOX, CHECK, 188, 20, 68, 12, ".html Extensions"},
    {112, CTL_CHECKBOX, CHECK, 200, 36, 56, 12, "Include Notes"},
    {114, CTL_CHECKBOX, CHECK, 192, 52, 64, 12, "Soundex Codes"},
    {115, CTL_CHECKBOX, CHECK, 192, 68, 64, 12, "Include Sources"},
    {124, CTL_CHECKBOX, CHECK, 196, 84, 60, 12, "Include Photos"},
    {104, CTL_DEFPUSHBUTTON, TAB, 48, 176, 68, 14, "Create Page"},
    {109, CTL_PUSHBUTTON, TAB, 152, 176, 68, 14, "Quit"},
    {126, CTL_CHECKBOX, CHECK, 192, 100, 64, 12, "Sub Directories"},
};

const DialogItemTemplate aAboutItems[] = {
    {-1, CTL_ICON, 0, 5, 5, 0, 0, "kinloom"},
    {-1, CTL_CTEXT, 0, 20, 5, 120, 8, strVersion},
    {-1, CTL_CTEXT, 0, 0, 35, 154, 8, "For updated versions, visit:"},
    {-1, CTL_CTEXT, 0, 0, 45, 154, 8, kinloom},
    {121, CTL_DEFPUSHBUTTON, TAB, 120, 59, 32, 14, "Ok"},
};

const DialogItemTemplate aColorItems[] = {
    {201, CTL_PUSHBUTTON, TAB, 0, 0, 56, 14, "White"},
    {202, CTL_PUSHBUTTON, TAB, 56, 0, 56, 14, "Red"},
    {203, CTL_PUSHBUTTON, TAB, 112, 0, 56, 14, "Green"},
    {204, CTL_PUSHBUTTON, TAB, 0, 14, 56, 14, "Blue"},
    {205, CTL_PUSHBUTTON, TAB, 56, 14, 56, 14, "Magenta"},
    {206, CTL_PUSHBUTTON, TAB, 112, 14, 56, 14, "Cyan"},
    {207, CTL_PUSHBUTTON, TAB, 0, 28, 56, 14, "Yellow"},
    {208, CTL_PUSHBUTTON, TAB, 56, 28, 56, 14, "Black"},
    {209, CTL_PUSHBUTTON, TAB, 112, 28, 56, 14, "Aquamarine"},
    {210, CTL_PUSHBUTTON, TAB, 0, 42, 56, 14, "Blue Violet"},
    {211, CTL_PUSHBUTTON, TAB, 56, 42, 56, 14, "Brown"},
    {212, CTL_PUSHBUTTON, TAB, 112, 42, 56, 14, "Bronze"},
    {213, CTL_PUSHBUTTON, TAB, 0, 56, 56, 14, "Copper"},
    {214, CTL_PUSHBUTTON, TAB, 56, 56, 56, 14, "Dark Green"},
    {215, CTL_PUSHBUTTON, TAB, 112, 56, 56, 14, "Dark Purple"},
    {216, CTL_PUSHBUTTON, TAB, 0, 70, 56, 14, "Forest Green"},
    {217, CTL_PUSHBUTTON, TAB, 56, 70, 56, 14, "Gold"},
    {218, CTL_PUSHBUTTON, TAB, 112, 70, 56, 14, "Grey"},
    {219, CTL_PUSHBUTTON, TAB, 0, 84, 56, 14, "Light Blue"},
    {220, CTL_PUSHBUTTON, TAB, 56, 84, 56, 14, "Lime Green"},
    {221, CTL_PUSHBUTTON, TAB, 112, 84, 56, 14, "Maroon"},
    {222, CTL_PUSHBUTTON, TAB, 0, 98, 56, 14, "Midnight Blue"},
    {223, CTL_PUSHBUTTON, TAB, 56, 98, 56, 14, "Neon Blue"},
    {224, CTL_PUSHBUTTON, TAB, 112, 98, 56, 14, "Neon Pink"},
    {225, CTL_PUSHBUTTON, TAB, 0, 112, 56, 14, "Orange"},
    {226, CTL_PUSHBUTTON, TAB, 56, 112, 56, 14, "Pink"},
    {227, CTL_PUSHBUTTON, TAB, 112, 112, 56, 14, "Scarlet"},
    {228, CTL_PUSHBUTTON, TAB, 0, 126, 56, 14, "Silver"},
    {229, CTL_PUSHBUTTON, TAB, 56, 126, 56, 14, "Sky Blue"},
    {230, CTL_PUSHBUTTON, TAB, 112, 126, 56, 14, "Spicy Pink"},
    {231, CTL_PUSHBUTTON, TAB, 0, 140, 56, 14, "Tan"},
    {232, CTL_PUSHBUTTON, TAB, 56, 140, 56, 14, "Turquoise"},
    {233, CTL_PUSHBUTTON, TAB, 112, 140, 56, 14, "Very Dark Brown"},
    {234, CTL_PUSHBUTTON, TAB, 0, 154, 56, 14, "Violet"},
    {235, CTL_PUSHBUTTON, TAB, 56, 154, 56, 14, "Violet Red"},
    {236, CTL_PUSHBUTTON, TAB, 112, 154, 56, 14, "Off White"},
};

const DialogItemTemplate aEditItems[] = {
    {401, CTL_EDITTEXT, SCROLLING_EDIT, 2, 2, 50, 9, ""},
    {402, CTL_EDITTEXT, SCROLLING_EDIT, 54, 2, 50, 9, ""},
    {403, CTL_EDITTEXT, SCROLLING_EDIT, 106, 2, 50, 9, ""},
    {404, CTL_EDITTEXT, SCROLLING_EDIT, 2, 12, 50, 9, ""},
    {405, CTL_EDITTEXT, SCROLLING_EDIT, 54, 12, 50, 9, ""},
    {406, CTL_EDITTEXT, SCROLLING_EDIT, 106, 12, 50, 9, ""},
    {407, CTL_EDITTEXT, SCROLLING_EDIT, 2, 22, 50, 9, ""},
    {408, CTL_EDITTEXT, SCROLLING_EDIT, 54, 22, 50, 9, ""},
    {409, CTL_EDITTEXT, SCROLLING_EDIT, 106, 22, 50, 9, ""},
    {410, CTL_EDITTEXT, SCROLLING_EDIT, 2, 32, 102, 9, ""},
    {411, CTL_EDITTEXT, SCROLLING_EDIT, 106, 32, 50, 9, ""},
    {412, CTL_EDITTEXT, SCROLLING_EDIT, 2, 42, 50, 9, ""},
    {413, CTL_EDITTEXT, SCROLLING_EDIT, 54, 42, 102, 9, ""},
    {414, CTL_EDITTEXT, SCROLLING_EDIT, 2, 52, 50, 9, ""},
    {427, CTL_EDITTEXT, SCROLLING_EDIT, 106, 52, 50, 9, ""},
    {415, CTL_EDITTEXT, SCROLLING_EDIT, 54, 52, 50, 9, ""},
    {416, CTL_EDITTEXT, SCROLLING_EDIT, 2, 62, 50, 9, ""},
    {417, CTL_EDITTEXT, SCROLLING_EDIT, 54, 62, 50, 9, ""},
    {418, CTL_EDITTEXT, SCROLLING_EDIT, 106, 62, 50, 9, ""},
    {419, CTL_EDITTEXT, SCROLLING_EDIT, 2, 72, 50, 9, ""},
    {420, CTL_EDITTEXT, SCROLLING_EDIT, 2, 82, 154, 9, ""},
    {421, CTL_EDITTEXT, SCROLLING_EDIT, 2, 92, 154, 9, ""},
    {422, CTL_EDITTEXT, SCROLLING_EDIT, 2, 102, 154, 9, ""},
    {423, CTL_EDITTEXT, SCROLLING_EDIT, 2, 112, 154, 9, ""},
    {424, CTL_EDITTEXT, SCROLLING_EDIT, 2, 122, 154, 9, ""},
    {428, CTL_EDITTEXT, SCROLLING_EDIT, 2, 132, 102, 9, ""},
    {429, CTL_EDITTEXT, SCROLLING_EDIT, 104, 132, 52, 9, ""},
    {430, CTL_EDITTEXT, SCROLLING_EDIT, 2, 142, 102, 9, ""},
    {431, CTL_EDITTEXT, SCROLLING_EDIT, 104, 142, 52, 9, ""},
    {425, CTL_DEFPUSHBUTTON, TAB, 18, 156, 52, 14, "OK"},
    {426, CTL_PUSHBUTTON, TAB, 87, 156, 52, 14, "Cancel"},
};

template <size_t N> constexpr int16_t Count(const DialogItemTemplate (&)[N]) {
    return static_cast<int16_t>(N);
}

const DialogTemplate dlgMain = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                                    DS_MODALFRAME | WS_VISIBLE,
                                5,
                                13,
                                265,
                                198,
                                "kinloommenu",
                                "Kinloom",
                                0,
                                nullptr,
                                aMainItems,
                                Count(aMainItems)};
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
const DialogTemplate dlgColors = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  10,
                                  7,
                                  168,
                                  168,
                                  nullptr,
                                  "Colors",
                                  0,
                                  nullptr,
                                  aColorItems,
                                  Count(aColorItems)};
const DialogTemplate dlgEditText = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                    3,
                                    11,
                                    158,
                                    176,
                                    nullptr,
                                    "Edit Text",
                                    0,
                                    nullptr,
                                    aEditItems,
                                    Count(aEditItems)};

const MenuItemTemplate aKinloomMenu[] = {
    {MF_POPUP, 0, "&File"},          {MF_END, 131, "E&xit"},          {MF_POPUP, 0, "&Edit"},
    {MF_END, 135, "&Edit All Text"}, {MF_POPUP | MF_END, 0, "&Help"}, {0, 132, "&Help"},
    {MF_END, 133, "&About Kinloom"},
};

const StringTableEntry aStrings[] = {
    {1, "kinloom"},
    {2, "Gedcom Files(*.GED)|*.ged|"},
};

const char *const aIconXpm[] = {"32 32 6 1",
                                "p c #F4E8C1",
                                "k c #202020",
                                "g c #2E8B57",
                                "r c #B03030",
                                "y c #E0B020",
                                "b c #8B5A2B",
                                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                "kppppppppppppppppppppppppppppppk",
                                "kppppppppppppppppppppppppppppppk",
                                "kppppppppppppppppppppppppppppppk",
                                "kppkkkkkkkkkkppppppkkkkkkkkkkppk",
                                "kppkggggggggkppppppkrrrrrrrrkppk",
                                "kppkggggggggkppppppkrrrrrrrrkppk",
                                "kppkggggggggkkkkkkkkrrrrrrrrkppk",
                                "kppkggggggggkppkkppkrrrrrrrrkppk",
                                "kppkggggggggkppkkppkrrrrrrrrkppk",
                                "kppkkkkkkkkkkppkkppkkkkkkkkkkppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppbbbbbbbbbbbbbbbbbbbbbbbbbbppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppbbbbbbbbbbbbbbbbbbbbbbbbbbppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kppppppppppppppkkppppppppppppppk",
                                "kpppppppppkkkkkkkkkkkkpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkyyyyyyyyyykpppppppppk",
                                "kpppppppppkkkkkkkkkkkkpppppppppk",
                                "kppppppppppppppppppppppppppppppk",
                                "kppppppppppppppppppppppppppppppk",
                                "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"};
const IconData iconKinloom = {32, 32, aIconXpm};

const Resource aResources[] = {
    {RT_DIALOG, 1, &dlgMain, 1},
    {RT_DIALOG, 2, &dlgAbout, 1},
    {RT_DIALOG, 3, &dlgColors, 1},
    {RT_DIALOG, 5, &dlgEditText, 1},
    {RT_MENU, "kinloommenu", aKinloomMenu, sizeof aKinloomMenu / sizeof aKinloomMenu[0]},
    {RT_STRING, 1, aStrings, sizeof aStrings / sizeof aStrings[0]},
    {RT_ICON, "kinloom", &iconKinloom, 1},
};

const Instance instKinloom = {"kinloom", aResources, sizeof aResources / sizeof aResources[0]};

} // namespace

HINSTANCE KinloomInstance() {
    return &instKinloom;
}
