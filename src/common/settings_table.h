// The settings: one row each, in the written order of kinloom.cfg, from which
// the variables, their declarations (common.h), the table aSettings and the
// lines kinloom.log shows after its first ones are all made (settings.cpp,
// run.cpp). A new setting is one row at the end; its default keeps the pages as
// they were, and a kinloom.cfg without its line reads as that default.
//
//   OPTION(KEY, variable, default, starter, log, nullptr): one character, on exactly when
//       'Y' (BACKGROUND: 'G').
//   TEXT(KEY, variable, capacity, default, rule, log, nullptr): a text of at most
//       capacity - 1 characters (help.htm names each bound); a longer value is
//       kept one character past it, and refused with result 10, never cut.
//   default: the value AssignDefaultSettings gives; nullptr keeps the value
//       (PHOTOS stays as it was, a blank at start).
//   starter: "Y" for an option that the starter kinloom.cfg (kinloom-batch
//       --init, the dialog's first start in an empty folder) turns on, whatever
//       its default; nullptr: the default. The options of the modern site are
//       on there, so that a new user's site has them while older folders keep
//       their pages.
//   rule: what a value must be (kAnyValue; kColourValue, six hexadecimal digits,
//       since it stands in the pages' attributes; kChartDepthValue, 2 to 10;
//       kLanguageTagValue, a language tag, since it stands in every modern page's
//       lang; kExtensionValue, letters and digits but not the ending of the site's
//       other files, which a page would then replace). The last two, and a control character in any
//       value, are refused with result 10.
//   log: how a run's log shows it after the first lines, which are kept as the
//       first version wrote them (kNotLogged; kLoggedWhenOn, "key=Y"; kLoggedWhenSet,
//       "key=value" when not empty; kLoggedWithAbove, "key=value" when the row
//       above it was logged). Options added after the first 47 rows are logged
//       only when on, so that default logs stay as they were.
//   box: the text of the option's check box in the main dialog's column of the
//       site's parts, laid out in this order below the first version's boxes
//       (which resources.cpp places as that version did); nullptr: none there.
//   field: the label of the text's field in the More Settings box, in this
//       order; nullptr: none there (the main dialog's fields and the labels
//       have boxes of their own).
//
// The labels (keys from S): texts of the pages, changed in the label editor.
// Later rows: DROPLINKS, PRIVACY and FACTS and their labels; MODERN (every page
// in the modern frame: HTML5 in UTF-8, one stylesheet, a home page) and LANGUAGE
// (the language its pages declare); SEARCH (the search page, its script and its
// index under search/); SOURCEPAGES (a page for every source record, each
// footnote linked to it, and an index of the sources) and the labels of the
// events read with FACTS
// besides the first ones and of the source pages; SITEURL (the http or https
// address the site is published at: sitemap.xml, robots.txt, canonical addresses
// and structured data; empty for none); JOBS (the threads that write the site's
// files: empty is the number of processors, up to 8, "1" writes each page as it
// is made); PHOTODIR (where pictures are also looked for) and SNOPHOTO (the words
// shown in place of a picture that cannot be found); DESCENDANTS (a descendant
// chart for each person with children) and CHARTDEPTH (the generations a chart
// shows); the tree's title on modern pages; the words of dates on modern pages;
// PLACES (a page for every place of an event shown, and an index of the places);
// SNONAME, what a modern page shows for someone without a name; the names of the
// calendars a modern page names after a date of theirs; SAGED and SSIBLINGS, a
// person's age at death and brothers and sisters on modern pages; SSEARCH (the
// search page's entry in the navigation, its heading and the button of the search
// box every modern page carries), SSEARCHBOX, SSEARCHHELP and SNOSCRIPT, the
// texts of the search page; SREPOSITORIES, the heading of the repositories no
// source page names, on the sources index.
#pragma once

// clang-format off
#define KINLOOM_SETTINGS(OPTION, TEXT) \
    OPTION(BACKGROUND, background, "G", nullptr, kNotLogged, nullptr) \
    TEXT(BGPIC, bgpic, 150, "sand1.jpg", kAnyValue, kNotLogged, nullptr) \
    TEXT(BGCOLOR, bgcolor, 7, "FFFFEF", kColourValue, kNotLogged, nullptr) \
    TEXT(TEXTC, textc, 7, "000000", kColourValue, kNotLogged, nullptr) \
    TEXT(LINKC, linkc, 7, "0000FF", kColourValue, kNotLogged, nullptr) \
    TEXT(VLINKC, vlinkc, 7, "200080", kColourValue, kNotLogged, nullptr) \
    TEXT(HOME, home, 2001, strPlaceholderHome, kAnyValue, kNotLogged, nullptr) \
    TEXT(EMAIL, email, 2001, strPlaceholderEmail, kAnyValue, kNotLogged, nullptr) \
    TEXT(GEDFILE, gedfile, 150, "smith.ged", kAnyValue, kNotLogged, nullptr) \
    OPTION(NOTES, notes, "Y", "Y", kNotLogged, nullptr) \
    OPTION(UCSURNAME, ucsurname, "N", nullptr, kNotLogged, nullptr) \
    OPTION(SOUNDEX, soundex, "Y", nullptr, kNotLogged, nullptr) \
    OPTION(SOURCES, sources, "Y", "Y", kNotLogged, nullptr) \
    OPTION(PHOTOS, photos, nullptr, "Y", kNotLogged, nullptr) \
    OPTION(SUBDIRS, subdirs, "N", nullptr, kNotLogged, nullptr) \
    OPTION(PEDIGREEALL, pedigreeall, "N", "Y", kNotLogged, nullptr) \
    TEXT(PEDIGREELIST, pedigreelist, 100, "", kAnyValue, kNotLogged, nullptr) \
    TEXT(EXTENSION, extension, 10, "htm", kExtensionValue, kNotLogged, nullptr) \
    TEXT(SHUSBAND, shusband, 100, "Husband", kAnyValue, kNotLogged, nullptr) \
    TEXT(SWIFE, swife, 100, "Wife", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNAME, sname, 100, "Name", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBORN, sborn, 100, "Born", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIED, smarried, 100, "Married", kAnyValue, kNotLogged, nullptr) \
    TEXT(SDIED, sdied, 100, "Died", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAT, sat, 100, "at", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFATHER, sfather, 100, "Father", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMOTHER, smother, 100, "Mother", kAnyValue, kNotLogged, nullptr) \
    TEXT(SOSPOUSES, sospouses, 100, "Other Spouses", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSPOUSES, sspouses, 100, "Spouses", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNOTES, snotes, 100, "NOTES", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFNOTES, sfnotes, 100, "FAMILY NOTES", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCHILDREN, schildren, 100, "CHILDREN", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSOURCES, ssources, 100, "SOURCES", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNOTESFOR, snotesfor, 100, "Notes for", kAnyValue, kNotLogged, nullptr) \
    TEXT(SHOME, shome, 100, "HOME", kAnyValue, kNotLogged, nullptr) \
    TEXT(SEMAIL, semail, 100, "EMAIL", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSURNAMES, ssurnames, 100, "SURNAMES", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNAMES, snames, 100, "NAMES", kAnyValue, kNotLogged, nullptr) \
    TEXT(SALLSURNAMES, sallsurnames, 100, "All Surnames in Family Tree", kAnyValue, kNotLogged, nullptr) \
    TEXT(SALLNAMES, sallnames, 100, "Family Tree Names", kAnyValue, kNotLogged, nullptr) \
    TEXT(STOTALS1, stotals1, 100, "Tree currently contains", kAnyValue, kNotLogged, nullptr) \
    TEXT(STOTALS2, stotals2, 100, "individuals, in", kAnyValue, kNotLogged, nullptr) \
    TEXT(STOTALS3, stotals3, 100, "family groups.", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPEDIGREEFOR, spedigreefor, 100, "Pedigree Chart For", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPEDIGREE, spedigree, 100, "PEDIGREE", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPHOTOS, sphotos, 100, "PHOTOS", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPHOTOFOR, sphotofor, 100, "Photo for", kAnyValue, kNotLogged, nullptr) \
    OPTION(DROPLINKS, droplinks, "N", "Y", kLoggedWhenOn, "Drop Broken Links") \
    TEXT(SNOSURNAME, snosurname, 100, "[no surname]", kAnyValue, kNotLogged, nullptr) \
    OPTION(PRIVACY, privacy, "N", "Y", kLoggedWhenOn, "Hide Living People") \
    TEXT(SLIVING, sliving, 100, "Living", kAnyValue, kNotLogged, nullptr) \
    OPTION(FACTS, facts, "N", "Y", kLoggedWhenOn, "Include Facts") \
    TEXT(SCHRISTENED, schristened, 100, "Christened", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBURIED, sburied, 100, "Buried", kAnyValue, kNotLogged, nullptr) \
    TEXT(SOCCUPATION, soccupation, 100, "Occupation", kAnyValue, kNotLogged, nullptr) \
    TEXT(SRESIDENCE, sresidence, 100, "Residence", kAnyValue, kNotLogged, nullptr) \
    TEXT(STITLE, stitle, 100, "Title", kAnyValue, kNotLogged, nullptr) \
    TEXT(SEDUCATION, seducation, 100, "Education", kAnyValue, kNotLogged, nullptr) \
    TEXT(SRELIGION, sreligion, 100, "Religion", kAnyValue, kNotLogged, nullptr) \
    TEXT(SEMIGRATED, semigrated, 100, "Emigrated", kAnyValue, kNotLogged, nullptr) \
    TEXT(SIMMIGRATED, simmigrated, 100, "Immigrated", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCENSUS, scensus, 100, "Census", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPROBATE, sprobate, 100, "Probate", kAnyValue, kNotLogged, nullptr) \
    TEXT(SWILL, swill, 100, "Will", kAnyValue, kNotLogged, nullptr) \
    TEXT(SEVENT, sevent, 100, "Event", kAnyValue, kNotLogged, nullptr) \
    TEXT(SDIVORCED, sdivorced, 100, "Divorced", kAnyValue, kNotLogged, nullptr) \
    TEXT(SENGAGED, sengaged, 100, "Engaged", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIAGEBANNS, smarriagebanns, 100, "Marriage Banns", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIAGECONTRACT, smarriagecontract, 100, "Marriage Contract", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIAGELICENCE, smarriagelicence, 100, "Marriage Licence", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIAGESETTLEMENT, smarriagesettlement, 100, "Marriage Settlement", kAnyValue, kNotLogged, nullptr) \
    TEXT(SREPEATED, srepeated, 100, "(see above)", kAnyValue, kNotLogged, nullptr) \
    OPTION(MODERN, modern, "N", "Y", kLoggedWhenOn, "Modern Pages") \
    TEXT(LANGUAGE, language, 36, "en", kLanguageTagValue, kLoggedWithAbove, "Page Language") \
    OPTION(SEARCH, searchpage, "N", "Y", kLoggedWhenOn, "Search Page") \
    OPTION(SOURCEPAGES, sourcepages, "N", "Y", kLoggedWhenOn, "Source Pages") \
    TEXT(SANNULLED, sannulled, 100, "Annulled", kAnyValue, kNotLogged, nullptr) \
    TEXT(SKNOWNAS, sknownas, 100, "Known as", kAnyValue, kNotLogged, nullptr) \
    TEXT(SALSOKNOWNAS, salsoknownas, 100, "Also known as", kAnyValue, kNotLogged, nullptr) \
    TEXT(SADOPTED, sadopted, 100, "Adopted", kAnyValue, kNotLogged, nullptr) \
    TEXT(SORDAINED, sordained, 100, "Ordained", kAnyValue, kNotLogged, nullptr) \
    TEXT(SGRADUATED, sgraduated, 100, "Graduated", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNATURALISED, snaturalised, 100, "Naturalised", kAnyValue, kNotLogged, nullptr) \
    TEXT(SRETIRED, sretired, 100, "Retired", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCONFIRMED, sconfirmed, 100, "Confirmed", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFIRSTCOMMUNION, sfirstcommunion, 100, "First Communion", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBARMITZVAH, sbarmitzvah, 100, "Bar Mitzvah", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBATMITZVAH, sbatmitzvah, 100, "Bat Mitzvah", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBLESSED, sblessed, 100, "Blessed", kAnyValue, kNotLogged, nullptr) \
    TEXT(SLDSBAPTISM, sldsbaptism, 100, "LDS Baptism", kAnyValue, kNotLogged, nullptr) \
    TEXT(SLDSCONFIRMATION, sldsconfirmation, 100, "LDS Confirmation", kAnyValue, kNotLogged, nullptr) \
    TEXT(SLDSENDOWMENT, sldsendowment, 100, "LDS Endowment", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEALEDTOPARENTS, ssealedtoparents, 100, "Sealed to Parents", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEALEDTOSPOUSE, ssealedtospouse, 100, "Sealed to Spouse", kAnyValue, kNotLogged, nullptr) \
    TEXT(SUNTITLEDSOURCE, suntitledsource, 100, "Untitled source", kAnyValue, kNotLogged, nullptr) \
    TEXT(SALLSOURCES, sallsources, 100, "All Sources in Family Tree", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAUTHOR, sauthor, 100, "Author", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPUBLICATION, spublication, 100, "Publication", kAnyValue, kNotLogged, nullptr) \
    TEXT(STEXT, stext, 100, "Text", kAnyValue, kNotLogged, nullptr) \
    TEXT(SREPOSITORY, srepository, 100, "Repository", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCITEDBY, scitedby, 100, "Cited by", kAnyValue, kNotLogged, nullptr) \
    TEXT(SITEURL, siteurl, 2001, "", kAnyValue, kLoggedWhenSet, "Site Address") \
    TEXT(JOBS, jobs, 8, "", kAnyValue, kNotLogged, "Writer Threads") \
    TEXT(PHOTODIR, photodir, 150, "", kAnyValue, kLoggedWhenSet, "Photo Folder") \
    TEXT(SNOPHOTO, snophoto, 100, "Picture not available", kAnyValue, kNotLogged, nullptr) \
    OPTION(DESCENDANTS, descendants, "N", "Y", kLoggedWhenOn, "Descendant Charts") \
    TEXT(CHARTDEPTH, chartdepth, 4, "5", kChartDepthValue, kLoggedWithAbove, "Chart Generations") \
    TEXT(SDESCENDANTS, sdescendants, 100, "Descendants", kAnyValue, kNotLogged, nullptr) \
    TEXT(SDESCENDANTSOF, sdescendantsof, 100, "Descendants of", kAnyValue, kNotLogged, nullptr) \
    TEXT(STREETITLE, streetitle, 100, "Family Tree", kAnyValue, kNotLogged, nullptr) \
    TEXT(SABOUT, sabout, 100, "about", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBEFORE, sbefore, 100, "before", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAFTER, safter, 100, "after", kAnyValue, kNotLogged, nullptr) \
    TEXT(SBETWEEN, sbetween, 100, "between", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAND, sand, 100, "and", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFROM, sfrom, 100, "from", kAnyValue, kNotLogged, nullptr) \
    TEXT(STO, sto, 100, "to", kAnyValue, kNotLogged, nullptr) \
    TEXT(SESTIMATED, sestimated, 100, "estimated", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCALCULATED, scalculated, 100, "calculated", kAnyValue, kNotLogged, nullptr) \
    TEXT(SJANUARY, sjanuary, 100, "January", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFEBRUARY, sfebruary, 100, "February", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARCH, smarch, 100, "March", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAPRIL, sapril, 100, "April", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMAY, smay, 100, "May", kAnyValue, kNotLogged, nullptr) \
    TEXT(SJUNE, sjune, 100, "June", kAnyValue, kNotLogged, nullptr) \
    TEXT(SJULY, sjuly, 100, "July", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAUGUST, saugust, 100, "August", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEPTEMBER, sseptember, 100, "September", kAnyValue, kNotLogged, nullptr) \
    TEXT(SOCTOBER, soctober, 100, "October", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNOVEMBER, snovember, 100, "November", kAnyValue, kNotLogged, nullptr) \
    TEXT(SDECEMBER, sdecember, 100, "December", kAnyValue, kNotLogged, nullptr) \
    OPTION(PLACES, places, "N", "Y", kLoggedWhenOn, "Place Pages") \
    TEXT(SNONAME, snoname, 100, "[no name]", kAnyValue, kNotLogged, nullptr) \
    TEXT(SJULIAN, sjulian, 100, "Julian", kAnyValue, kNotLogged, nullptr) \
    TEXT(SHEBREW, shebrew, 100, "Hebrew", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFRENCHR, sfrenchr, 100, "French Republican", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAGED, saged, 100, "aged", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSIBLINGS, ssiblings, 100, "Siblings", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEARCH, ssearch, 100, "SEARCH", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEARCHBOX, ssearchbox, 100, "Name or year", kAnyValue, kNotLogged, nullptr) \
    TEXT(SSEARCHHELP, ssearchhelp, 100, "Type the start of names (john smi), a year (1850) or ~ and a surname (~meier).", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNOSCRIPT, snoscript, 100, "The search needs JavaScript, which this browser does not run. Everyone is listed under", kAnyValue, kNotLogged, nullptr) \
    TEXT(SDESCRIPTION, sdescription, 100, "Description", kAnyValue, kNotLogged, nullptr) \
    TEXT(SPROPERTY, sproperty, 100, "Property", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNATIONALITY, snationality, 100, "Nationality", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCASTE, scaste, 100, "Caste", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCHILDRENCOUNT, schildrencount, 100, "Number of children", kAnyValue, kNotLogged, nullptr) \
    TEXT(SMARRIAGECOUNT, smarriagecount, 100, "Number of marriages", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCAUSE, scause, 100, "cause", kAnyValue, kNotLogged, nullptr) \
    TEXT(SAGENCY, sagency, 100, "agency", kAnyValue, kNotLogged, nullptr) \
    TEXT(SFAMILY, sfamily, 100, "Family", kAnyValue, kNotLogged, nullptr) \
    TEXT(SYEARS, syears, 100, "Years", kAnyValue, kNotLogged, nullptr) \
    TEXT(SEARLIEST, searliest, 100, "Where the tree begins", kAnyValue, kNotLogged, nullptr) \
    TEXT(SREPOSITORIES, srepositories, 100, "Repositories", kAnyValue, kNotLogged, nullptr) \
    TEXT(SCHANGES, schanges, 100, "Changed in the last update", kAnyValue, kNotLogged, nullptr) \
    TEXT(SNEWPAGES, snewpages, 100, "New", kAnyValue, kNotLogged, nullptr) \
    TEXT(SUPDATED, supdated, 100, "Updated", kAnyValue, kNotLogged, nullptr) \
    /* the end of the rows: a new row goes above this line */
// clang-format on
