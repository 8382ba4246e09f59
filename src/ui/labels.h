// The label editor's fields: which label text each one edits, and on the first page
// where it sits. The editor's template (resources.cpp) is laid out from these tables
// and its procedure (edittext.cpp) moves the texts through them, so a label is one
// line here and nowhere else.
#pragma once

#include <iterator>

#include "common/common.h"
#include "ui/ui.h"

// A field of the first page: its id, its label and its place in dialog units.
struct LabelField {
    int16_t id;
    TextSetting label;
    int16_t x, y, cx;
};

// The first page: the 29 first labels in their template (tab) order.
inline constexpr LabelField aFirstLabelPage[] = {
    {IDC_SHUSBAND, shusband, 2, 2, 50},
    {IDC_SWIFE, swife, 54, 2, 50},
    {IDC_SNAME, sname, 106, 2, 50},
    {IDC_SBORN, sborn, 2, 12, 50},
    {IDC_SMARRIED, smarried, 54, 12, 50},
    {IDC_SDIED, sdied, 106, 12, 50},
    {IDC_SAT, sat, 2, 22, 50},
    {IDC_SFATHER, sfather, 54, 22, 50},
    {IDC_SMOTHER, smother, 106, 22, 50},
    {IDC_SOSPOUSES, sospouses, 2, 32, 102},
    {IDC_SSPOUSES, sspouses, 106, 32, 50},
    {IDC_SNOTES, snotes, 2, 42, 50},
    {IDC_SFNOTES, sfnotes, 54, 42, 102},
    {IDC_SCHILDREN, schildren, 2, 52, 50},
    {IDC_SEMAIL, semail, 106, 52, 50},
    {IDC_SSOURCES, ssources, 54, 52, 50},
    {IDC_SHOME, shome, 2, 62, 50},
    {IDC_SSURNAMES, ssurnames, 54, 62, 50},
    {IDC_SNAMES, snames, 106, 62, 50},
    {IDC_SNOTESFOR, snotesfor, 2, 72, 50},
    {IDC_SALLSURNAMES, sallsurnames, 2, 82, 154},
    {IDC_SALLNAMES, sallnames, 2, 92, 154},
    {IDC_STOTALS1, stotals1, 2, 102, 154},
    {IDC_STOTALS2, stotals2, 2, 112, 154},
    {IDC_STOTALS3, stotals3, 2, 122, 154},
    {IDC_SPEDIGREEFOR, spedigreefor, 2, 132, 102},
    {IDC_SPEDIGREE, spedigree, 104, 132, 52},
    {IDC_SPHOTOFOR, sphotofor, 2, 142, 102},
    {IDC_SPHOTOS, sphotos, 104, 142, 52},
};

// The further pages: the labels added since, in the order of kinloom.cfg. They fill a
// grid of two fields a row, kLabelsPerPage a page; the field of entry i has the id
// IDC_FIRSTMORELABEL + i and sits on page 1 + i / kLabelsPerPage (the first is 0).
inline constexpr TextSetting aSecondLabelPage[] = {
    snosurname, // the surnames page's entry for people without a surname
    sliving, // in place of the given names of a living person
    schristened, // the facts of a person, labelled by kind: CHR, BAPM, CHRA
    sburied, // BURI, CREM
    soccupation, // OCCU
    sresidence, // RESI
    stitle, // TITL
    seducation, // EDUC
    sreligion, // RELI
    semigrated, // EMIG
    simmigrated, // IMMI
    scensus, // CENS
    sprobate, // PROB
    swill, // WILL
    sevent, // EVEN without a TYPE
    sdivorced, // DIV (a family fact)
    sengaged, // ENGA
    smarriagebanns, // MARB
    smarriagecontract, // MARC
    smarriagelicence, // MARL
    smarriagesettlement, // MARS
    srepeated, // after an ancestor a pedigree chart has already drawn
    sannulled, // ANUL (a family fact)
    sknownas, // NICK
    salsoknownas, // a further NAME
    sadopted, // ADOP
    sordained, // ORDN
    sgraduated, // GRAD
    snaturalised, // NATU
    sretired, // RETI
    sconfirmed, // CONF
    sfirstcommunion, // FCOM
    sbarmitzvah, // BARM
    sbatmitzvah, // BASM
    sblessed, // BLES
    sldsbaptism, // BAPL
    sldsconfirmation, // CONL
    sldsendowment, // ENDL
    ssealedtoparents, // SLGC
    ssealedtospouse, // SLGS (a family fact)
    suntitledsource, // a source with no title, abbreviation or author
    sallsources, // the heading of the sources index
    sauthor, // a source page's author
    spublication, // its publication facts
    stext, // its text
    srepository, // where it is kept
    scitedby, // the families and people citing it
    snophoto, // a photo page whose picture cannot be found
    sdescendants, // the link to a person's descendant chart
    sdescendantsof, // the title of a descendant chart, before the name
    streetitle, // the tree's title on modern pages, and their home page
    sabout, // a date qualifier
    sbefore, // a date qualifier
    safter, // a date qualifier
    sbetween, // a date qualifier
    sand, // a date qualifier
    sfrom, // a date qualifier
    sto, // a date qualifier
    sestimated, // a date qualifier
    scalculated, // a date qualifier
    sjanuary, // a month
    sfebruary, // a month
    smarch, // a month
    sapril, // a month
    smay, // a month
    sjune, // a month
    sjuly, // a month
    saugust, // a month
    sseptember, // a month
    soctober, // a month
    snovember, // a month
    sdecember, // a month
    snoname, // a person without a name on modern pages
    sjulian, // after a date of the Julian calendar
    shebrew, // after a date of the Hebrew calendar
    sfrenchr, // after a date of the French Republican calendar
    saged, // before an age at death on modern pages
    ssiblings, // a partner's brothers and sisters on modern family pages
    ssearch, // the search page's entry in the navigation, its heading, the search button
    ssearchbox, // the label of the search box
    ssearchhelp, // the search page's hint
    snoscript, // the search page without JavaScript, before the link to the surnames
    sdescription, // a person's description (DSCR), with FACTS=Y
    sproperty, // a person's possessions (PROP), with FACTS=Y
    snationality, // a person's nationality (NATI), with FACTS=Y
    scaste, // a person's caste (CAST), with FACTS=Y
    schildrencount, // a person's or a family's count of children (NCHI), with FACTS=Y
    smarriagecount, // a person's count of marriages (NMR), with FACTS=Y
    scause, // before an event's cause (CAUS), after its date and place, with FACTS=Y
    sagency, // before an event's agency (AGNC), after its date and place, with FACTS=Y
    sfamily, // the heading of a family's own events on modern family pages
    syears, // before the years a tree spans, on a modern home page
    searliest, // the heading of a modern home page's earliest people
    srepositories, // on the sources index, the heading of the repositories no source page names
    schanges, // the heading of what the last update changed, on a modern home page
    snewpages, // before the pages of people the last update added
    supdated, // before the pages of people it changed
};

inline constexpr int nFirstPageLabels = static_cast<int>(std::size(aFirstLabelPage));
inline constexpr int nSecondPageLabels = static_cast<int>(std::size(aSecondLabelPage));
inline constexpr int kLabelsPerPage = 30;
inline constexpr int nLabelPages = 1 + (nSecondPageLabels + kLabelsPerPage - 1) / kLabelsPerPage;
