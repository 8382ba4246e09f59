// The usage text of the desktop program (kinloom --help); its manual page is
// made from the same text. Printed without a display.
#include <cstdio>

#include "ui/ui.h"

// Keeps the whole help text as one raw string and writes it to whatever stream the caller passes,
// without touching a window or display. Line breaks, indents and quotes are printed exactly as
// they stand here, so the layout of the literal is the layout the user sees. The text starts right
// after the opening bracket to avoid an empty first line. A closing bracket directly followed by a
// double quote would end the literal early, so the text must not contain that pair.
static const char strUsage[] = R"(NAME
    kinloom - turn a GEDCOM file into a web site, with a dialog

SYNOPSIS
    kinloom [-C DIR]
    kinloom --help
    kinloom --version

DESCRIPTION
    Opens the Kinloom dialog in the working directory: the page colours or
    the background picture, the home-page and e-mail addresses, the GEDCOM
    file, what to build, and Create Page, which converts the GEDCOM file
    into the web site "html" of the working directory. kinloom-batch(1)
    runs the same conversion without the dialog.
    Started in an empty folder, the dialog first copies the installed
    "help.htm", "meta.htm" and "sand1.jpg" into it. While a conversion
    runs, the dialog's caption shows the stage and how far it is, for
    example "Kinloom - Reading 45%"; the dialog takes no input until the
    box with the outcome appears.
    The settings are saved to "kinloom.cfg" when the dialog closes.

OPTIONS
    -C DIR
        Change into DIR first, making it when it does not exist; a DIR
        that starts with "~/" is taken in the home folder ($HOME). The
        desktop entry starts kinloom -C "~/Kinloom".
    --help
        Print this text.
    --version
        Print the version, "Kinloom Version 2.20".

ENVIRONMENT
    DISPLAY
        The X display to show the dialog on. Without one kinloom says so
        on standard error and ends with status 1, leaving "kinloom.cfg"
        alone.

FILES
    All in the working directory, but for the installed files.
    kinloom.cfg
        The settings: read at start, written when the dialog closes.
    kinloom.log
        The run log: deleted at start, then one line per step of each run.
    help.htm
        The page Help > Help opens.
    meta.htm, header.htm, footer.htm
        Optional fragments copied into the head, top and foot of every page.
    html/
        The site; html/surnames.htm is its entry page (html/index.html
        with MODERN=Y).
    ../share/kinloom/ beside the program's folder
        The installed files: help.htm, meta.htm, sand1.jpg and example/,
        a working folder to start from.

EXIT STATUS
    0   The dialog was closed.
    1   No dialog could be shown (no display).
    64  Usage error: an unknown option, or a -C folder that cannot be
        entered or made.
)";

// The caller supplies an open stream and keeps it: it is neither flushed nor closed here.
void PrintKinloomUsage(FILE *fp) {
    // The text contains a percent sign ("Reading 45%"), so it must not be passed as a printf
    // format. fputs adds no line end; the last one comes from the text itself.
    fputs(strUsage, fp);
}
