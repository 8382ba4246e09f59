// The pieces the two frames (classic/frame.cpp, modern/frame.cpp) are made of,
// beneath OpenPage and ClosePage: the fragment files, the page's path, the
// classic head and links line, the credit date. No record store here.
#pragma once

#include "conversion/site/site.h"

// ---------------------------------------------------------------- page files (page_files.cpp)
// The fragment files, in the order the frames copy them; CopyFragment copies one
// into the page and answers false when there is none.
enum FragmentKind { kMeta, kHeader, kFooter };
bool CopyFragment(FILE *fp, int k);
// The text of fragment k, for a frame that keeps only part of it; false when there is none.
bool FragmentText(FILE *fp, int k, std::string *text);
// The path ClosePage names in its log line, for a page created by CreatePageFile.
void RememberPagePath(FILE *fp, const std::string &path);
// Forgets the folders the run made for its pages (OpenPage makes them as needed).
void ForgetMadeFolders();

// ---------------------------------------------------------------- the classic frame
// (classic/frame.cpp)
// "<HTML>\n<HEAD>\n<TITLE>title</TITLE>\n" and WriteHeaderInfo. `title` is markup.
void BeginPage(FILE *fp, const char *title);
void WriteHeaderInfo(FILE *fp);
void WriteLinksLine(FILE *fp, PageRef self);
// The date of the credit line: today, or SOURCE_DATE_EPOCH when it is set.
const char *strCreditDate();
