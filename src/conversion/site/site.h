// The site's shared pieces, used by every page builder: page names and links,
// the display forms of names, the footnote table, the one HTML escaper for
// GEDCOM text, and the one page frame (head, body tag, links line, credit line).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "conversion/kinloom.h"

// ---------------------------------------------------------------- names and links (naming.cpp)
// "fam" + number (five digits at least) + "." + extension, e.g. fam00012.htm.
const char *strGenFilename(const char *prefix, int32_t n);
// subdir + "/" + filename when `subdirs` is 'Y', else filename.
const char *strSubdir(const char *subdir, const char *filename);
// The path to create: "html/" [subdir "/"] s.
const char *pathname(const char *subdir, const char *s);

// The link to an individual's landing page: the first spouse family's page,
// else the first child family's page, else the individual page. `famdir` and
// `inddir` are the directory prefixes as seen from the linking page ("../fam" and
// "../ind" from a numbered page, "fam" and "ind" from an index page).
// *pfIndividualPage (when given) tells whether the target is the individual page.
const char *strLandingLink(int32_t i, const char *famdir, const char *inddir,
                           bool *pfIndividualPage = nullptr);

// ---------------------------------------------------------------- names (names.cpp)
const char *uppercase(const char *s);
const char *format_name(const char *s);
const char *strSurname(const char *s);
const char *strFamilyPageTitle(int32_t lHusband, int32_t lWife);

// ---------------------------------------------------------------- footnotes (footnotes.cpp)
// The sources cited on the page being written; slot k is footnote k + 1.
// It grows past 100 entries so that every cited source gets its number.
extern std::vector<int32_t> sour;
void ClearFootnotes();
int16_t getsource(int32_t num);

// ---------------------------------------------------------------- escaping (escape.cpp)
// The one escaper for text that comes from the GEDCOM file: < > " become
// entities, & becomes &amp; unless it already begins a character reference.
std::string HtmlText(const char *s);
// Characters a browser shows for already-escaped text (an entity counts as one).
size_t ShownLength(const char *html);

// ---------------------------------------------------------------- the page frame (frame.cpp)
// Creates the page file; nullptr when it cannot be created (the builder logs).
FILE *CreatePageFile(const char *path);
// "<HTML>\n<HEAD>\n<TITLE>title</TITLE>\n" and WriteHeaderInfo. `title` is markup.
void BeginPage(FILE *fp, const char *title);
void WriteHeaderInfo(FILE *fp);
// WriteLinksLine, "</BODY>\n</HTML>\n", then closes the file. Returns 0, or 6
// after logging "Unable to write %s." when any write or the close failed.
int16_t EndPage(FILE *fp, const char *path, char s, const char *linkpath);
// Closes a text file the builders wrote without the frame ("gendex.txt");
// same result and log line as EndPage.
int16_t CloseOutputFile(FILE *fp, const char *path);
// `date` and `place` are GEDCOM text (escaped here, padded by their shown width);
// `desc`, `at` and the footnote mark `src` are written as they are.
void WriteDateAndPlace(FILE *fp, const char *desc, const char *date, const char *at,
                       const char *place, const char *src);
void WriteLinksLine(FILE *fp, char s, const char *path);
// The date of the credit line: today, or SOURCE_DATE_EPOCH when it is set.
const char *strCreditDate();
