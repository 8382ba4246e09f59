// The settings: one row each, in the written order of kinloom.cfg, from which
// the variables, their declarations (common.h), the table aSettings and the
// lines kinloom.log shows after its first ones are all made (settings.cpp,
// run.cpp). A new setting is one row at the end; its default keeps the pages as
// they were, and a kinloom.cfg without its line reads as that default.
//
//   OPTION(KEY, variable, default, starter, log): one character, on exactly when
//       'Y' (BACKGROUND: 'G').
//   TEXT(KEY, variable, capacity, default, rule, log): a text of at most
//       capacity - 1 bytes.
//   default: the value AssignDefaultSettings gives; nullptr keeps the value
//       (PHOTOS stays as it was, a blank at start).
//   starter: "Y" for an option that the starter kinloom.cfg (kinloom-batch
//       --init, the dialog's first start in an empty folder) turns on, whatever
//       its default; nullptr: the default. The options of the modern site are
//       on there, so that a new user's site has them while older folders keep
//       their pages.
//   rule: what a value must be (kAnyValue; kColourValue, six hexadecimal digits,
//       since it stands in the pages' attributes; kChartDepthValue, 2 to 10).
//   log: how a run's log shows it after the first lines, which are kept as the
//       first version wrote them (kNotLogged; kLoggedWhenOn, "key=Y"; kLoggedWhenSet,
//       "key=value" when not empty; kLoggedWithAbove, "key=value" when the row
//       above it was logged). Options added after the first 47 rows are logged
//       only when on, so that default logs stay as they were.
//
// The labels (keys from S): texts of the pages, changed in the label editor.
// Later rows: DROPLINKS, PRIVACY and FACTS and their labels; MODERN (every page
// in the modern frame: HTML5 in UTF-8, one stylesheet, a home page) and LANGUAGE
// (the language its pages declare); SEARCH (the search page, its script and its
// index under search/); SOURCEPAGES and the labels of the events read with FACTS
// besides the first ones and of the source pages; SITEURL (the http or https
// address the site is published at: sitemap.xml, robots.txt, canonical addresses
// and structured data; empty for none); JOBS (the threads that write the site's
// files: empty is the number of processors, up to 8, "1" writes each page as it
// is made); PHOTODIR (where pictures are also looked for) and SNOPHOTO (the words
// shown in place of a picture that cannot be found); DESCENDANTS (a descendant
// chart for each person with children) and CHARTDEPTH (the generations a chart
// shows); the tree's title on modern pages; the words of dates on modern pages.
#pragma once

// clang-format off
#define KINLOOM_SETTINGS(OPTION, TEXT) \
    OPTION(BACKGROUND, background, "G", nullptr, kNotLogged) \
    TEXT(BGPIC, bgpic, 150, "sand1.jpg", kAnyValue, kNotLogged) \
    TEXT(BGCOLOR, bgcolor, 7, "FFFFEF", kColourValue, kNotLogged) \
    TEXT(TEXTC, textc, 7, "000000", kColourValue, kNotLogged) \
    TEXT(LINKC, linkc, 7, "0000FF", kColourValue, kNotLogged) \
    TEXT(VLINKC, vlinkc, 7, "200080", kColourValue, kNotLogged) \
    TEXT(HOME, home, 100, strPlaceholderHome, kAnyValue, kNotLogged) \
    TEXT(EMAIL, email, 100, strPlaceholderEmail, kAnyValue, kNotLogged) \
    TEXT(GEDFILE, gedfile, 150, "smith.ged", kAnyValue, kNotLogged) \
    OPTION(NOTES, notes, "Y", "Y", kNotLogged) \
    OPTION(UCSURNAME, ucsurname, "N", nullptr, kNotLogged) \
    OPTION(SOUNDEX, soundex, "Y", nullptr, kNotLogged) \
    OPTION(SOURCES, sources, "Y", "Y", kNotLogged) \
    OPTION(PHOTOS, photos, nullptr, "Y", kNotLogged) \
    OPTION(SUBDIRS, subdirs, "N", nullptr, kNotLogged) \
    OPTION(PEDIGREEALL, pedigreeall, "N", nullptr, kNotLogged) \
    TEXT(PEDIGREELIST, pedigreelist, 100, "", kAnyValue, kNotLogged) \
    TEXT(EXTENSION, extension, 10, "htm", kAnyValue, kNotLogged) \
    TEXT(SHUSBAND, shusband, 100, "Husband", kAnyValue, kNotLogged) \
    TEXT(SWIFE, swife, 100, "Wife", kAnyValue, kNotLogged) \
    TEXT(SNAME, sname, 100, "Name", kAnyValue, kNotLogged) \
    TEXT(SBORN, sborn, 100, "Born", kAnyValue, kNotLogged) \
    TEXT(SMARRIED, smarried, 100, "Married", kAnyValue, kNotLogged) \
    TEXT(SDIED, sdied, 100, "Died", kAnyValue, kNotLogged) \
    TEXT(SAT, sat, 100, "at", kAnyValue, kNotLogged) \
    TEXT(SFATHER, sfather, 100, "Father", kAnyValue, kNotLogged) \
    TEXT(SMOTHER, smother, 100, "Mother", kAnyValue, kNotLogged) \
    TEXT(SOSPOUSES, sospouses, 100, "Other Spouses", kAnyValue, kNotLogged) \
    TEXT(SSPOUSES, sspouses, 100, "Spouses", kAnyValue, kNotLogged) \
    TEXT(SNOTES, snotes, 100, "NOTES", kAnyValue, kNotLogged) \
    TEXT(SFNOTES, sfnotes, 100, "FAMILY NOTES", kAnyValue, kNotLogged) \
    TEXT(SCHILDREN, schildren, 100, "CHILDREN", kAnyValue, kNotLogged) \
    TEXT(SSOURCES, ssources, 100, "SOURCES", kAnyValue, kNotLogged) \
    TEXT(SNOTESFOR, snotesfor, 100, "Notes for", kAnyValue, kNotLogged) \
    TEXT(SHOME, shome, 100, "HOME", kAnyValue, kNotLogged) \
    TEXT(SEMAIL, semail, 100, "EMAIL", kAnyValue, kNotLogged) \
    TEXT(SSURNAMES, ssurnames, 100, "SURNAMES", kAnyValue, kNotLogged) \
    TEXT(SNAMES, snames, 100, "NAMES", kAnyValue, kNotLogged) \
    TEXT(SALLSURNAMES, sallsurnames, 100, "All Surnames in Family Tree", kAnyValue, kNotLogged) \
    TEXT(SALLNAMES, sallnames, 100, "Family Tree Names", kAnyValue, kNotLogged) \
    TEXT(STOTALS1, stotals1, 100, "Tree currently contains", kAnyValue, kNotLogged) \
    TEXT(STOTALS2, stotals2, 100, "individuals, in", kAnyValue, kNotLogged) \
    TEXT(STOTALS3, stotals3, 100, "family groups.", kAnyValue, kNotLogged) \
    TEXT(SPEDIGREEFOR, spedigreefor, 100, "Pedigree Chart For", kAnyValue, kNotLogged) \
    TEXT(SPEDIGREE, spedigree, 100, "PEDIGREE", kAnyValue, kNotLogged) \
    TEXT(SPHOTOS, sphotos, 100, "PHOTOS", kAnyValue, kNotLogged) \
    TEXT(SPHOTOFOR, sphotofor, 100, "Photo for", kAnyValue, kNotLogged) \
    OPTION(DROPLINKS, droplinks, "N", "Y", kLoggedWhenOn) \
    TEXT(SNOSURNAME, snosurname, 100, "[no surname]", kAnyValue, kNotLogged) \
    OPTION(PRIVACY, privacy, "N", "Y", kLoggedWhenOn) \
    TEXT(SLIVING, sliving, 100, "Living", kAnyValue, kNotLogged) \
    OPTION(FACTS, facts, "N", "Y", kLoggedWhenOn) \
    TEXT(SCHRISTENED, schristened, 100, "Christened", kAnyValue, kNotLogged) \
    TEXT(SBURIED, sburied, 100, "Buried", kAnyValue, kNotLogged) \
    TEXT(SOCCUPATION, soccupation, 100, "Occupation", kAnyValue, kNotLogged) \
    TEXT(SRESIDENCE, sresidence, 100, "Residence", kAnyValue, kNotLogged) \
    TEXT(STITLE, stitle, 100, "Title", kAnyValue, kNotLogged) \
    TEXT(SEDUCATION, seducation, 100, "Education", kAnyValue, kNotLogged) \
    TEXT(SRELIGION, sreligion, 100, "Religion", kAnyValue, kNotLogged) \
    TEXT(SEMIGRATED, semigrated, 100, "Emigrated", kAnyValue, kNotLogged) \
    TEXT(SIMMIGRATED, simmigrated, 100, "Immigrated", kAnyValue, kNotLogged) \
    TEXT(SCENSUS, scensus, 100, "Census", kAnyValue, kNotLogged) \
    TEXT(SPROBATE, sprobate, 100, "Probate", kAnyValue, kNotLogged) \
    TEXT(SWILL, swill, 100, "Will", kAnyValue, kNotLogged) \
    TEXT(SEVENT, sevent, 100, "Event", kAnyValue, kNotLogged) \
    TEXT(SDIVORCED, sdivorced, 100, "Divorced", kAnyValue, kNotLogged) \
    TEXT(SENGAGED, sengaged, 100, "Engaged", kAnyValue, kNotLogged) \
    TEXT(SMARRIAGEBANNS, smarriagebanns, 100, "Marriage Banns", kAnyValue, kNotLogged) \
    TEXT(SMARRIAGECONTRACT, smarriagecontract, 100, "Marriage Contract", kAnyValue, kNotLogged) \
    TEXT(SMARRIAGELICENCE, smarriagelicence, 100, "Marriage Licence", kAnyValue, kNotLogged) \
    TEXT(SMARRIAGESETTLEMENT, smarriagesettlement, 100, "Marriage Settlement", kAnyValue, kNotLogged) \
    TEXT(SREPEATED, srepeated, 100, "(see above)", kAnyValue, kNotLogged) \
    OPTION(MODERN, modern, "N", "Y", kLoggedWhenOn) \
    TEXT(LANGUAGE, language, 36, "en", kAnyValue, kLoggedWithAbove) \
    OPTION(SEARCH, searchpage, "N", "Y", kLoggedWhenOn) \
    OPTION(SOURCEPAGES, sourcepages, "N", "Y", kLoggedWhenOn) \
    TEXT(SANNULLED, sannulled, 100, "Annulled", kAnyValue, kNotLogged) \
    TEXT(SKNOWNAS, sknownas, 100, "Known as", kAnyValue, kNotLogged) \
    TEXT(SALSOKNOWNAS, salsoknownas, 100, "Also known as", kAnyValue, kNotLogged) \
    TEXT(SADOPTED, sadopted, 100, "Adopted", kAnyValue, kNotLogged) \
    TEXT(SORDAINED, sordained, 100, "Ordained", kAnyValue, kNotLogged) \
    TEXT(SGRADUATED, sgraduated, 100, "Graduated", kAnyValue, kNotLogged) \
    TEXT(SNATURALISED, snaturalised, 100, "Naturalised", kAnyValue, kNotLogged) \
    TEXT(SRETIRED, sretired, 100, "Retired", kAnyValue, kNotLogged) \
    TEXT(SCONFIRMED, sconfirmed, 100, "Confirmed", kAnyValue, kNotLogged) \
    TEXT(SFIRSTCOMMUNION, sfirstcommunion, 100, "First Communion", kAnyValue, kNotLogged) \
    TEXT(SBARMITZVAH, sbarmitzvah, 100, "Bar Mitzvah", kAnyValue, kNotLogged) \
    TEXT(SBATMITZVAH, sbatmitzvah, 100, "Bat Mitzvah", kAnyValue, kNotLogged) \
    TEXT(SBLESSED, sblessed, 100, "Blessed", kAnyValue, kNotLogged) \
    TEXT(SLDSBAPTISM, sldsbaptism, 100, "LDS Baptism", kAnyValue, kNotLogged) \
    TEXT(SLDSCONFIRMATION, sldsconfirmation, 100, "LDS Confirmation", kAnyValue, kNotLogged) \
    TEXT(SLDSENDOWMENT, sldsendowment, 100, "LDS Endowment", kAnyValue, kNotLogged) \
    TEXT(SSEALEDTOPARENTS, ssealedtoparents, 100, "Sealed to Parents", kAnyValue, kNotLogged) \
    TEXT(SSEALEDTOSPOUSE, ssealedtospouse, 100, "Sealed to Spouse", kAnyValue, kNotLogged) \
    TEXT(SUNTITLEDSOURCE, suntitledsource, 100, "Untitled source", kAnyValue, kNotLogged) \
    TEXT(SALLSOURCES, sallsources, 100, "All Sources in Family Tree", kAnyValue, kNotLogged) \
    TEXT(SAUTHOR, sauthor, 100, "Author", kAnyValue, kNotLogged) \
    TEXT(SPUBLICATION, spublication, 100, "Publication", kAnyValue, kNotLogged) \
    TEXT(STEXT, stext, 100, "Text", kAnyValue, kNotLogged) \
    TEXT(SREPOSITORY, srepository, 100, "Repository", kAnyValue, kNotLogged) \
    TEXT(SCITEDBY, scitedby, 100, "Cited by", kAnyValue, kNotLogged) \
    TEXT(SITEURL, siteurl, 150, "", kAnyValue, kLoggedWhenSet) \
    TEXT(JOBS, jobs, 8, "", kAnyValue, kNotLogged) \
    TEXT(PHOTODIR, photodir, 150, "", kAnyValue, kLoggedWhenSet) \
    TEXT(SNOPHOTO, snophoto, 100, "Picture not available", kAnyValue, kNotLogged) \
    OPTION(DESCENDANTS, descendants, "N", "Y", kLoggedWhenOn) \
    TEXT(CHARTDEPTH, chartdepth, 4, "5", kChartDepthValue, kLoggedWithAbove) \
    TEXT(SDESCENDANTS, sdescendants, 100, "Descendants", kAnyValue, kNotLogged) \
    TEXT(SDESCENDANTSOF, sdescendantsof, 100, "Descendants of", kAnyValue, kNotLogged) \
    TEXT(STREETITLE, streetitle, 100, "Family Tree", kAnyValue, kNotLogged) \
    TEXT(SABOUT, sabout, 100, "about", kAnyValue, kNotLogged) \
    TEXT(SBEFORE, sbefore, 100, "before", kAnyValue, kNotLogged) \
    TEXT(SAFTER, safter, 100, "after", kAnyValue, kNotLogged) \
    TEXT(SBETWEEN, sbetween, 100, "between", kAnyValue, kNotLogged) \
    TEXT(SAND, sand, 100, "and", kAnyValue, kNotLogged) \
    TEXT(SFROM, sfrom, 100, "from", kAnyValue, kNotLogged) \
    TEXT(STO, sto, 100, "to", kAnyValue, kNotLogged) \
    TEXT(SESTIMATED, sestimated, 100, "estimated", kAnyValue, kNotLogged) \
    TEXT(SCALCULATED, scalculated, 100, "calculated", kAnyValue, kNotLogged) \
    TEXT(SJANUARY, sjanuary, 100, "January", kAnyValue, kNotLogged) \
    TEXT(SFEBRUARY, sfebruary, 100, "February", kAnyValue, kNotLogged) \
    TEXT(SMARCH, smarch, 100, "March", kAnyValue, kNotLogged) \
    TEXT(SAPRIL, sapril, 100, "April", kAnyValue, kNotLogged) \
    TEXT(SMAY, smay, 100, "May", kAnyValue, kNotLogged) \
    TEXT(SJUNE, sjune, 100, "June", kAnyValue, kNotLogged) \
    TEXT(SJULY, sjuly, 100, "July", kAnyValue, kNotLogged) \
    TEXT(SAUGUST, saugust, 100, "August", kAnyValue, kNotLogged) \
    TEXT(SSEPTEMBER, sseptember, 100, "September", kAnyValue, kNotLogged) \
    TEXT(SOCTOBER, soctober, 100, "October", kAnyValue, kNotLogged) \
    TEXT(SNOVEMBER, snovember, 100, "November", kAnyValue, kNotLogged) \
    TEXT(SDECEMBER, sdecember, 100, "December", kAnyValue, kNotLogged)
// clang-format on
