// The display forms of names: surnames in capitals on request, the formatted
// name "Given SURNAME, SUFFIX", the surname alone, and the family page title.
// Results are plain text; builders escape them with HtmlText where they write them.
#include <cstring>

#include "conversion/site/site.h"
#include "conversion/site/shown.h"

static char strUppercaseArea[100];
static char strFormatNameArea[100];
static char strSurnameArea[100];
static char strTitle[200];

const char *uppercase(const char *s) {
    char text[100];
    TextCopy(text, sizeof text, s); // s may be this operation's own area
    if (ucsurname != 'Y') return TextCopy(strUppercaseArea, text);
    if (!text[0]) return TextCopy(strUppercaseArea, " ");
    for (unsigned char *p = (unsigned char *)text; *p; ++p) {
        // A character reference (a letter Windows ANSI lacks) stays as written,
        // its "x" and hex digits included.
        if (size_t ref = CharacterReferenceLength((const char *)p)) {
            p += ref - 1;
            continue;
        }
        if (*p >= 'a' && *p <= 'z')
            *p = (unsigned char)(*p - 0x20);
        else if (*p >= 0xE0 && *p <= 0xFE)
            *p = (unsigned char)(*p - 0x20);
    }
    return TextCopy(strUppercaseArea, text);
}

// A name without any slash is taken as given names without a surname (as the
// reader would store it), one with a single slash as having its surname run
// to the end.
void SplitName(const char *s, NameParts *parts) {
    char name[100];
    TextCopy(name, sizeof name, s);
    int16_t first = instr(name, "/", 1);
    int16_t second = instr(name, "/", 2);
    int16_t len = (int16_t)strlen(name);
    parts->fSuffix = false;
    parts->suffix[0] = '\0';
    if (first < 0) {
        TextCopy(parts->given, name);
        TextCopy(parts->surname, " ");
        return;
    }
    TextCopy(parts->given, mid(name, 0, first));
    if (second < 0) {
        TextCopy(parts->surname, mid(name, (int16_t)(first + 1), len));
        return;
    }
    TextCopy(parts->surname, mid(name, (int16_t)(first + 1), (int16_t)(second - first - 1)));
    if (second + 1 < len) {
        parts->fSuffix = true;
        TextCopy(parts->suffix, mid(name, (int16_t)(second + 1), len));
    }
}

const char *format_name(const char *s) {
    if (!s || !*s) return TextCopy(strFormatNameArea, " ");
    NameParts parts;
    SplitName(s, &parts);
    TextCopy(strFormatNameArea, rtrim(parts.given));
    TextAppend(strFormatNameArea, " ");
    TextAppend(strFormatNameArea, uppercase(parts.surname));
    if (parts.fSuffix) {
        TextAppend(strFormatNameArea, ", ");
        TextAppend(strFormatNameArea, ltrim(uppercase(parts.suffix)));
    }
    return strFormatNameArea;
}

const char *strSurname(const char *s) {
    if (!s || !*s) return TextCopy(strSurnameArea, " ");
    NameParts parts;
    SplitName(s, &parts);
    // "Thor //" has no surname, as "Odin / /" has a blank one: both are the blank.
    TextCopy(strSurnameArea, uppercase(parts.surname));
    return strSurnameArea[0] ? strSurnameArea : TextCopy(strSurnameArea, " ");
}

bool fHasSurname(const char *s) {
    for (const char *p = strSurname(s); *p; ++p)
        if (*p != ' ') return true;
    return false;
}

const char *strFamilyPageTitle(int32_t lHusband, int32_t lWife) {
    TextCopy(strTitle, lHusband != 0 ? format_name(ShownNameOf(lHusband)) : "?");
    TextAppend(strTitle, "/");
    TextAppend(strTitle, lWife != 0 ? format_name(ShownNameOf(lWife)) : "?");
    return strTitle;
}
