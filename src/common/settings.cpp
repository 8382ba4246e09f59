// The settings: every option, text setting and label text of the program, and
// the one table of rows that drives their defaults and kinloom.cfg (the dialogs bind
// their controls to the variables themselves: src/ui/labels.h, src/ui/maindlg.cpp).
// Read by name everywhere; changed only by the dialogs and GetKinloomConfig.
#include <cctype>
#include <cstring>

#include "common/common.h"

// At program start the options hold blanks and the texts are empty.
char background = ' ', notes = ' ', ucsurname = ' ', soundex = ' ', sources = ' ', photos = ' ',
     subdirs = ' ', pedigreeall = ' ';
char bgcolor[7], bgpic[150], textc[7], linkc[7], vlinkc[7];
char home[100], email[100], gedfile[150], pedigreelist[100], extension[10];
char shusband[100], swife[100], sname[100], sborn[100], smarried[100], sdied[100], sat[100],
    sfather[100], smother[100], sospouses[100], sspouses[100], snotes[100], sfnotes[100],
    schildren[100], ssources[100], shome[100], semail[100], ssurnames[100], snames[100],
    snotesfor[100], sallsurnames[100], sallnames[100], stotals1[100], stotals2[100], stotals3[100],
    spedigreefor[100], spedigree[100], sphotos[100], sphotofor[100];
// Settings added after the first 47 rows; each default keeps the pages of the
// first version, and a kinloom.cfg written before them reads as these defaults.
char droplinks = 'N', privacy = 'N', facts = 'N';
char snosurname[100], sliving[100], schristened[100], sburied[100], soccupation[100],
    sresidence[100], stitle[100], seducation[100], sreligion[100], semigrated[100],
    simmigrated[100], scensus[100], sprobate[100], swill[100], sevent[100], srepeated[100];
// The family facts other than the marriage.
char sdivorced[100], sengaged[100], smarriagebanns[100], smarriagecontract[100],
    smarriagelicence[100], smarriagesettlement[100];
// The threads that write the site's files: empty is the number of processors, up to 8.
char jobs[8];
// The modern frame and the language its pages declare.
char modern = 'N';
char language[36];
// The search page and its index.
char searchpage = 'N';
// SOURCEPAGES, the events read with FACTS besides those above, and the source pages' texts.
char sourcepages = 'N';
// Where pictures are looked for besides the folder of the GEDCOM file, and the
// words a photo page shows in place of a picture that cannot be found.
char photodir[150], snophoto[100];
char sannulled[100], sknownas[100], salsoknownas[100], sadopted[100], sordained[100],
    sgraduated[100], snaturalised[100], sretired[100], sconfirmed[100], sfirstcommunion[100],
    sbarmitzvah[100], sbatmitzvah[100], sblessed[100], sldsbaptism[100], sldsconfirmation[100],
    sldsendowment[100], ssealedtoparents[100], ssealedtospouse[100], suntitledsource[100],
    sallsources[100], sauthor[100], spublication[100], stext[100], srepository[100], scitedby[100];
// The address the site is published at (empty: no sitemap, no canonical
// addresses, no structured data).
char siteurl[150];
// The descendant charts and the generations a chart shows.
char descendants = 'N';
char chartdepth[4];
char sdescendants[100], sdescendantsof[100];
// The tree's title on modern pages.
char streetitle[100];
// The words of dates on modern pages.
char sabout[100], sbefore[100], safter[100], sbetween[100], sand[100], sfrom[100], sto[100],
    sestimated[100], scalculated[100], sjanuary[100], sfebruary[100], smarch[100], sapril[100],
    smay[100], sjune[100], sjuly[100], saugust[100], sseptember[100], soctober[100], snovember[100],
    sdecember[100];

// A row of the starter kinloom.cfg (kinloom-batch --init, the dialog's first
// start in an empty folder) holds its default, but for an OPTION_ON: that
// option is on there, whatever its default. An option of the modern site is
// an OPTION_ON, so that a new user's site has it while older folders keep
// their pages.
#define OPTION(key, var, deflt)                                                                    \
    { key, nullptr, 1, &var, deflt, nullptr }
#define OPTION_ON(key, var, deflt)                                                                 \
    { key, nullptr, 1, &var, deflt, "Y" }
#define TEXT(key, var, deflt)                                                                      \
    { key, var, sizeof var, nullptr, deflt, nullptr }

// The order is the written order of kinloom.cfg (SNOTESFOR sits after SSOURCES).
const SettingRow aSettings[] = {
    OPTION("BACKGROUND", background, "G"),
    TEXT("BGPIC", bgpic, "sand1.jpg"),
    TEXT("BGCOLOR", bgcolor, "FFFFEF"),
    TEXT("TEXTC", textc, "000000"),
    TEXT("LINKC", linkc, "0000FF"),
    TEXT("VLINKC", vlinkc, "200080"),
    TEXT("HOME", home, strPlaceholderHome),
    TEXT("EMAIL", email, strPlaceholderEmail),
    TEXT("GEDFILE", gedfile, "smith.ged"),
    OPTION_ON("NOTES", notes, "Y"),
    OPTION("UCSURNAME", ucsurname, "N"),
    OPTION("SOUNDEX", soundex, "Y"),
    OPTION_ON("SOURCES", sources, "Y"),
    OPTION_ON("PHOTOS", photos, nullptr), // no default: stays as it was, a blank at start
    OPTION("SUBDIRS", subdirs, "N"),
    OPTION("PEDIGREEALL", pedigreeall, "N"),
    TEXT("PEDIGREELIST", pedigreelist, ""),
    TEXT("EXTENSION", extension, "htm"),
    TEXT("SHUSBAND", shusband, "Husband"),
    TEXT("SWIFE", swife, "Wife"),
    TEXT("SNAME", sname, "Name"),
    TEXT("SBORN", sborn, "Born"),
    TEXT("SMARRIED", smarried, "Married"),
    TEXT("SDIED", sdied, "Died"),
    TEXT("SAT", sat, "at"),
    TEXT("SFATHER", sfather, "Father"),
    TEXT("SMOTHER", smother, "Mother"),
    TEXT("SOSPOUSES", sospouses, "Other Spouses"),
    TEXT("SSPOUSES", sspouses, "Spouses"),
    TEXT("SNOTES", snotes, "NOTES"),
    TEXT("SFNOTES", sfnotes, "FAMILY NOTES"),
    TEXT("SCHILDREN", schildren, "CHILDREN"),
    TEXT("SSOURCES", ssources, "SOURCES"),
    TEXT("SNOTESFOR", snotesfor, "Notes for"),
    TEXT("SHOME", shome, "HOME"),
    TEXT("SEMAIL", semail, "EMAIL"),
    TEXT("SSURNAMES", ssurnames, "SURNAMES"),
    TEXT("SNAMES", snames, "NAMES"),
    TEXT("SALLSURNAMES", sallsurnames, "All Surnames in Family Tree"),
    TEXT("SALLNAMES", sallnames, "Family Tree Names"),
    TEXT("STOTALS1", stotals1, "Tree currently contains"),
    TEXT("STOTALS2", stotals2, "individuals, in"),
    TEXT("STOTALS3", stotals3, "family groups."),
    TEXT("SPEDIGREEFOR", spedigreefor, "Pedigree Chart For"),
    TEXT("SPEDIGREE", spedigree, "PEDIGREE"),
    TEXT("SPHOTOS", sphotos, "PHOTOS"),
    TEXT("SPHOTOFOR", sphotofor, "Photo for"),
    OPTION_ON("DROPLINKS", droplinks, "N"),
    TEXT("SNOSURNAME", snosurname, "[no surname]"),
    OPTION_ON("PRIVACY", privacy, "N"),
    TEXT("SLIVING", sliving, "Living"),
    OPTION_ON("FACTS", facts, "N"),
    TEXT("SCHRISTENED", schristened, "Christened"),
    TEXT("SBURIED", sburied, "Buried"),
    TEXT("SOCCUPATION", soccupation, "Occupation"),
    TEXT("SRESIDENCE", sresidence, "Residence"),
    TEXT("STITLE", stitle, "Title"),
    TEXT("SEDUCATION", seducation, "Education"),
    TEXT("SRELIGION", sreligion, "Religion"),
    TEXT("SEMIGRATED", semigrated, "Emigrated"),
    TEXT("SIMMIGRATED", simmigrated, "Immigrated"),
    TEXT("SCENSUS", scensus, "Census"),
    TEXT("SPROBATE", sprobate, "Probate"),
    TEXT("SWILL", swill, "Will"),
    TEXT("SEVENT", sevent, "Event"),
    TEXT("SDIVORCED", sdivorced, "Divorced"),
    TEXT("SENGAGED", sengaged, "Engaged"),
    TEXT("SMARRIAGEBANNS", smarriagebanns, "Marriage Banns"),
    TEXT("SMARRIAGECONTRACT", smarriagecontract, "Marriage Contract"),
    TEXT("SMARRIAGELICENCE", smarriagelicence, "Marriage Licence"),
    TEXT("SMARRIAGESETTLEMENT", smarriagesettlement, "Marriage Settlement"),
    TEXT("SREPEATED", srepeated, "(see above)"),
    OPTION_ON("MODERN", modern, "N"),
    TEXT("LANGUAGE", language, "en"),
    OPTION_ON("SEARCH", searchpage, "N"),
    OPTION_ON("SOURCEPAGES", sourcepages, "N"),
    TEXT("SANNULLED", sannulled, "Annulled"),
    TEXT("SKNOWNAS", sknownas, "Known as"),
    TEXT("SALSOKNOWNAS", salsoknownas, "Also known as"),
    TEXT("SADOPTED", sadopted, "Adopted"),
    TEXT("SORDAINED", sordained, "Ordained"),
    TEXT("SGRADUATED", sgraduated, "Graduated"),
    TEXT("SNATURALISED", snaturalised, "Naturalised"),
    TEXT("SRETIRED", sretired, "Retired"),
    TEXT("SCONFIRMED", sconfirmed, "Confirmed"),
    TEXT("SFIRSTCOMMUNION", sfirstcommunion, "First Communion"),
    TEXT("SBARMITZVAH", sbarmitzvah, "Bar Mitzvah"),
    TEXT("SBATMITZVAH", sbatmitzvah, "Bat Mitzvah"),
    TEXT("SBLESSED", sblessed, "Blessed"),
    TEXT("SLDSBAPTISM", sldsbaptism, "LDS Baptism"),
    TEXT("SLDSCONFIRMATION", sldsconfirmation, "LDS Confirmation"),
    TEXT("SLDSENDOWMENT", sldsendowment, "LDS Endowment"),
    TEXT("SSEALEDTOPARENTS", ssealedtoparents, "Sealed to Parents"),
    TEXT("SSEALEDTOSPOUSE", ssealedtospouse, "Sealed to Spouse"),
    TEXT("SUNTITLEDSOURCE", suntitledsource, "Untitled source"),
    TEXT("SALLSOURCES", sallsources, "All Sources in Family Tree"),
    TEXT("SAUTHOR", sauthor, "Author"),
    TEXT("SPUBLICATION", spublication, "Publication"),
    TEXT("STEXT", stext, "Text"),
    TEXT("SREPOSITORY", srepository, "Repository"),
    TEXT("SCITEDBY", scitedby, "Cited by"),
    TEXT("SITEURL", siteurl, ""),
    TEXT("JOBS", jobs, ""),
    TEXT("PHOTODIR", photodir, ""),
    TEXT("SNOPHOTO", snophoto, "Picture not available"),
    OPTION_ON("DESCENDANTS", descendants, "N"),
    TEXT("CHARTDEPTH", chartdepth, "5"),
    TEXT("SDESCENDANTS", sdescendants, "Descendants"),
    TEXT("SDESCENDANTSOF", sdescendantsof, "Descendants of"),
    TEXT("STREETITLE", streetitle, "Family Tree"),
    TEXT("SABOUT", sabout, "about"),
    TEXT("SBEFORE", sbefore, "before"),
    TEXT("SAFTER", safter, "after"),
    TEXT("SBETWEEN", sbetween, "between"),
    TEXT("SAND", sand, "and"),
    TEXT("SFROM", sfrom, "from"),
    TEXT("STO", sto, "to"),
    TEXT("SESTIMATED", sestimated, "estimated"),
    TEXT("SCALCULATED", scalculated, "calculated"),
    TEXT("SJANUARY", sjanuary, "January"),
    TEXT("SFEBRUARY", sfebruary, "February"),
    TEXT("SMARCH", smarch, "March"),
    TEXT("SAPRIL", sapril, "April"),
    TEXT("SMAY", smay, "May"),
    TEXT("SJUNE", sjune, "June"),
    TEXT("SJULY", sjuly, "July"),
    TEXT("SAUGUST", saugust, "August"),
    TEXT("SSEPTEMBER", sseptember, "September"),
    TEXT("SOCTOBER", soctober, "October"),
    TEXT("SNOVEMBER", snovember, "November"),
    TEXT("SDECEMBER", sdecember, "December"),
};
const size_t nSettings = sizeof aSettings / sizeof aSettings[0];
static_assert(sizeof aSettings / sizeof aSettings[0] == 131, "kinloom.cfg has 131 lines");

#undef OPTION
#undef OPTION_ON
#undef TEXT

const SettingRow *FindSetting(const char *key) {
    if (!key) return nullptr;
    for (size_t i = 0; i < nSettings; ++i)
        if (strcmp(aSettings[i].key, key) == 0) return &aSettings[i];
    return nullptr;
}

bool IsColourText(const char *value) {
    if (!value || strlen(value) != 6) return false;
    for (const char *p = value; *p; ++p)
        if (!isxdigit((unsigned char)*p)) return false;
    return true;
}

bool fControlFree(const char *value) {
    for (const unsigned char *p = (const unsigned char *)(value ? value : ""); *p; ++p)
        if (*p < 0x20 || *p == 0x7F) return false;
    return true;
}

const SettingRow *SettingWithControl() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        unsigned char c = row.option ? (unsigned char)*row.option : 0;
        if (row.option ? (c && (c < 0x20 || c == 0x7F)) : !fControlFree(row.text)) return &row;
    }
    return nullptr;
}

bool fLanguageTag(const char *value) {
    size_t n = value ? strlen(value) : 0;
    if (n == 0 || n > 35 || !isalpha((unsigned char)value[0])) return false;
    for (const char *p = value; *p; ++p)
        if (!isalnum((unsigned char)*p) && *p != '-') return false;
    return true;
}

// CHARTDEPTH: a number of generations from 2 to 10, in digits.
static bool IsChartDepthText(const char *value) {
    if (!value || !*value || strlen(value) > 2) return false;
    for (const char *p = value; *p; ++p)
        if (!isdigit((unsigned char)*p)) return false;
    int n = atoi(value);
    return n >= 2 && n <= 10;
}

const char *SettingValueRule(const SettingRow *row) {
    if (row && row->text == chartdepth) return "a number of generations from 2 to 10";
    return "a colour of six hexadecimal digits";
}

bool SettingValueFits(const SettingRow *row, const char *value) {
    bool fColour = row && (row->text == bgcolor || row->text == textc || row->text == linkc ||
                           row->text == vlinkc);
    if (row && row->text == chartdepth) return IsChartDepthText(value);
    return !fColour || IsColourText(value);
}

void ResetSettings() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (row.option)
            *row.option = ' ';
        else
            row.text[0] = '\0';
    }
}

void AssignDefaultSettings() {
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (!row.deflt) continue;
        if (row.option)
            *row.option = row.deflt[0];
        else
            TextCopy(row.text, row.capacity, row.deflt);
    }
}

void AssignStarterSettings() {
    AssignDefaultSettings();
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        if (!row.starter) continue;
        if (row.option)
            *row.option = row.starter[0];
        else
            TextCopy(row.text, row.capacity, row.starter);
    }
}
