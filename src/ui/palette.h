// The colour picker's palette: each colour's button text and the RRGGBB value it
// chooses, in the order of the buttons. The picker's template (resources.cpp) lays
// its buttons out from this table and the picker (colors.cpp) answers from it.
#pragma once

#include <iterator>

#include "ui/ui.h"

struct PaletteColor {
    const char *name; // the button's text
    const char *rgb; // six hexadecimal digits, as the settings hold colours
};

inline constexpr PaletteColor aPalette[] = {
    {"White", "FFFFFF"},         {"Red", "FF0000"},        {"Green", "00FF00"},
    {"Blue", "0000FF"},          {"Magenta", "FF00FF"},    {"Cyan", "00FFFF"},
    {"Yellow", "FFFF00"},        {"Black", "000000"},      {"Aquamarine", "66CC99"},
    {"Blue Violet", "9999FF"},   {"Brown", "996633"},      {"Bronze", "996666"},
    {"Copper", "CC6666"},        {"Dark Green", "006633"}, {"Dark Purple", "660066"},
    {"Forest Green", "669933"},  {"Gold", "FFCC00"},       {"Grey", "999999"},
    {"Light Blue", "99FFFF"},    {"Lime Green", "99FF33"}, {"Maroon", "660033"},
    {"Midnight Blue", "000099"}, {"Neon Blue", "0066FF"},  {"Neon Pink", "FF00CC"},
    {"Orange", "FF6600"},        {"Pink", "FF33CC"},       {"Scarlet", "993333"},
    {"Silver", "CCCCCC"},        {"Sky Blue", "99CCFF"},   {"Spicy Pink", "FF00CC"},
    {"Tan", "CC9999"},           {"Turquoise", "66FFCC"},  {"Very Dark Brown", "663333"},
    {"Violet", "663366"},        {"Violet Red", "990066"}, {"Off White", "FFFFCC"},
};
inline constexpr int nPaletteColors = static_cast<int>(std::size(aPalette));
// The button of the last colour.
inline constexpr int IDC_LASTCOLOR = IDC_FIRSTCOLOR + nPaletteColors - 1;
