// The usage text of kinloom-batch (--help). README.md carries the same text; a
// test compares them. The exit statuses come from the one table of result messages.
#include <string>

#include "batch/batch.h"
#include "conversion/kinloom.h"
#include "conversion/store/store.h"

// Builds the --help text from three fixed blocks, with lists made from tables placed between them.
// PrintUsage writes the blocks in turn; two helpers fill in the starter options from aSettings and
// the work file names from aWorkFileNames, and a loop adds the exit statuses from aResults. Each
// block stops in the middle of a paragraph or under a heading that the next piece continues, so
// the order of the calls and the indentation on both sides of a seam belong together. Nothing is
// kept between calls, and the tables are only read.
static const char strUsageHead[] = R"(NAME
    kinloom-batch - turn a GEDCOM file into a web site, without the dialog

SYNOPSIS
    kinloom-batch [-C DIR] [--set KEY=VALUE]... [--quiet] [--explain-privacy]
                  [GEDFILE]
    kinloom-batch [-C DIR] --init [DIR] [--set KEY=VALUE]...
    kinloom-batch --help
    kinloom-batch --version

DESCRIPTION
    Runs the same conversion as the dialog's Create Page button, in the
    working directory:
    1. With -C, changes into DIR first; every other file is relative to it.
    2. Takes the folder's run lock; while another run holds it, ends with
       9 and leaves that run's log alone. Deletes the run log "kinloom.log",
       then takes the settings: their defaults, then what "kinloom.cfg"
       holds (a colour that is not six hexadecimal digits takes its
       default, with a log line).
    3. Applies each --set, in order, as one more line of "kinloom.cfg".
       GEDFILE, when given, becomes the GEDCOM file setting (GEDFILE).
    4. Converts, prints the result message (on standard output when the
       site was built, on standard error otherwise, then with the line of
       the error that ended the run, and why the log could not be written
       when it could not; after 3 or 4 also how to give the address) and
       exits with the result code. A conversion never writes "kinloom.cfg".
       Under "Finished", unless --quiet, one more line counts the site's
       files written, left unchanged and deleted.
    While it runs, and when standard error is a terminal, one updating line
    on standard error names the stage and how many records or pages it has
    done. Ended by SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM or SIGVTALRM, it deletes its work files first. SIGXFSZ is
    ignored: a write past the file-size limit ends the run with 6 or 8.
    No file is written through a symbolic link, FIFO or folder of its
    name: such a page ends the run with 6, such a work file, lock or log
    with 8.

OPTIONS
    -C DIR
        Change into DIR before anything else.
    --set KEY=VALUE
        Set one setting as the line KEY=VALUE of "kinloom.cfg" would: KEY
        is one of its keys in capitals (EMAIL, HOME, GEDFILE, NOTES,
        PHOTOS, SUBDIRS, PEDIGREEALL, PEDIGREELIST, ...); an option takes
        the first character of VALUE ('Y' is on). May be repeated; a later
        --set of the same key wins. With --init, written into the new
        "kinloom.cfg" instead.
    --init [DIR]
        Prepare a working folder instead of converting: DIR (the working
        directory when not given; made when it does not exist) gets the
        installed "help.htm", "meta.htm" and "sand1.jpg", and a starter
        "kinloom.cfg", each only when it has no file of that name. The
        starter settings are the defaults with the living kept private and
        the site's parts on:
)";
// The starter options come from the settings table; then the text goes on.
static const char strUsageAfterStarter[] =
    R"(        and the --set lines given with --init. One set-up command:
        kinloom-batch --init ~/tree --set EMAIL=me@example.org --set
        HOME=https://example.org/. Prints one line per file.
    --quiet
        No progress line, only the result message.
    --explain-privacy
        With PRIVACY=Y, print on standard output one line for each person
        kept private: "Kept private: individual N, NAME: " and the reason
        (RESN, the latest year of birth their own or their family's dates
        allow, or no date at all). The log counts them in any case.
    --help
        Print this text.
    --version
        Print the version, "Kinloom Version 2.20".

FILES
    All in the working directory, but for the installed files.
    kinloom.cfg
        The settings; read by a conversion, written only by --init (and
        only where there is none).
    kinloom.log
        The run log: deleted at start, then one line per step of the run.
    the GEDCOM file (GEDFILE)
        The family tree to convert.
    meta.htm, header.htm, footer.htm
        Optional fragments copied into the head, top and foot of every page.
    html/
        The site: html/surnames.htm is its entry page (html/index.html
        with MODERN=Y), html/gendex.txt its GENDEX index. With SUBDIRS=Y
        the pages are in html/fam, html/ind, html/nti, html/ntf, html/ped
        and html/pho; with MODERN=Y each kind's pages are in folders of
        1,000 below them (html/fam/000/...). A run that finishes
        deletes the files of earlier runs that it did not write again.
        Kinloom replaces and deletes only its own files: a file of yours
        there, at a name Kinloom writes too, stays (the run ends with 6
        and kinloom.log names it). A page whose content has not changed is
        not written again: it keeps its time and its credit date.
    html-record.txt
        The record of the published site, written when a run finishes:
        one line per file under html/ (path, XXH3-128 hash, size, time,
        and whose it is: kinloom or user).
    html-changes.txt
        The files of html/ that the last finished run wrote anew (A path)
        or changed (M path), and those it deleted (D path); empty when
        nothing changed. Only plain paths inside html/; a user's file there
        is never listed.
)";

// Begins as the description under the file names PrintWorkFiles has just printed, hence the eight
// blanks before its first words. It ends with the EXIT STATUS heading, so the status list has to
// follow it directly.
static const char strUsageAfterWorkFiles[] =
    R"(        Work files; they exist only while a run lasts, as do the sorted
        lists beside html-record.txt. html-record.commits, the list of
        the files a run wrote, stays when the run fails or is stopped, so
        that the next run knows those files for Kinloom's.
    kinloom.lck
        The run lock: one conversion at a time per folder. It is kept
        between runs; a lock held by a process that was killed is free.
    kinloom.pic
        The pictures an older version copied into html/: read once, then
        held in html-record.txt, and deleted when a run finishes.
    ../share/kinloom/ beside the program's folder
        The installed files: help.htm, meta.htm, sand1.jpg (for --init)
        and example/, a working folder to start from.
    /usr/share/javascript/leaflet/
        Leaflet, from Debian's libjs-leaflet: with PLACES=Y and MODERN=Y
        copied into html/leaflet/ for the maps of places with coordinates
        (without it the place pages show the coordinates alone).
    A background picture (BGPIC, with BACKGROUND=G) that lies in the
    working directory is copied into html/ (and into each page folder)
    where it is missing.

EXIT STATUS
)";

// Leading blanks dropped and line breaks made blanks: one line per message here.
static void PrintMessageLine(FILE *fp, const char *msg) {
    while (*msg == ' ') ++msg;
    // Each line feed becomes one blank, so a message of two lines comes out as one line of the
    // same length.
    for (; *msg; ++msg) fputc(*msg == '\n' ? ' ' : *msg, fp);
    // Ends the line the caller began with the status number; the caller adds no line end itself.
    fputc('\n', fp);
}

// "KEY=Y, KEY=Y, ...," for the options the starter kinloom.cfg turns on, in
// lines of the --init paragraph.
static void PrintStarterOptions(FILE *fp) {
    // Seven blanks, because each item brings its own leading blank: the first key then starts
    // after eight, level with the rest of the --init paragraph.
    std::string line = "       ";
    for (size_t i = 0; i < nSettings; ++i) {
        const SettingRow &row = aSettings[i];
        // Settings that are no option, and options without a starter value, are left out of the
        // list.
        if (!row.option || !row.starter) continue;
        // The last item keeps its comma too, since strUsageAfterStarter carries the sentence on
        // with "and the --set lines".
        std::string item = std::string(" ") + row.key + "=" + row.starter + ",";
        // The length is tested before the item is added, so a line may reach 76 characters but not
        // pass them: at 67 a 9-character item still fits, at 70 it would make 79 and opens the
        // next line. Items are never split.
        if (line.size() + item.size() > 76) {
            fprintf(fp, "%s\n", line.c_str());
            line = "       ";
        }
        line += item;
    }
    // The loop prints a line only when the next item does not fit, so the last one is still
    // waiting here.
    fprintf(fp, "%s\n", line.c_str());
}

// The work files' names from the store's table, filled into lines of the FILES list.
static void PrintWorkFiles(FILE *fp) {
    // Three blanks and the item's own make four, the indentation of the other entries under FILES.
    std::string line = "   ";
    for (int i = 0; i < kWorkFileCount; ++i) {
        // Here the last name gets no comma, unlike the starter options: the list ends with it, and
        // the description starts on a new line.
        std::string item =
            std::string(" ") + aWorkFileNames[i] + (i + 1 < kWorkFileCount ? "," : "");
        // The comma counts towards the 72 characters: with 65 in the line, an 8-character item
        // makes 73 and moves down.
        if (line.size() + item.size() > 72) {
            fprintf(fp, "%s\n", line.c_str());
            line = "   ";
        }
        line += item;
    }
    // Prints the names left over since the last full line.
    fprintf(fp, "%s\n", line.c_str());
}

void PrintUsage(FILE *fp) {
    fputs(strUsageHead, fp);
    PrintStarterOptions(fp);
    fputs(strUsageAfterStarter, fp);
    PrintWorkFiles(fp);
    fputs(strUsageAfterWorkFiles, fp);
    // Statuses appear in the order of the table's rows; a row added to aResults shows up here
    // without a change to this code.
    for (size_t k = 0; k < nResults; ++k) {
        const ResultRow &row = aResults[k];
        // Four blanks and a number padded to four places put the message in the ninth column,
        // level with the explanation below: 10 is followed by two blanks, 9 by three.
        fprintf(fp, "    %-4d", row.rc);
        // The message's leading blanks have to go, or it would lose that column.
        PrintMessageLine(fp, ResultMessage(row.rc));
        // Only the start of the explanation is indented here; a line break inside it would have to
        // bring its own eight blanks.
        fprintf(fp, "        %s\n", row.explanation);
    }
    // The last three statuses are not rows of aResults: main.cpp returns them itself, before a
    // conversion starts, so their text is kept here by hand.
    fprintf(fp, "    %-4dUsage error, with a one-line message on standard error:\n", kUsageError);
    // Goes with the calls of UsageError in main.cpp. A --set value that SettingRefusal turns down
    // is not among them, as it ends with RC_SETTING_REFUSED.
    fputs("        an unknown option, a --set without \"=\" or with an unknown key, a\n"
          "        second or too long GEDFILE (also as --set GEDFILE=), a --set of a\n"
          "        colour that is not six hexadecimal digits, or a -C folder that\n"
          "        cannot be entered.\n",
          fp);
    // InitFolder looks for the installed files first, so with this status no folder has been made.
    fprintf(fp, "    %-4d--init: the installed files are not found.\n", kNoDataFiles);
    // Also covers a folder that cannot be entered and a kinloom.cfg that cannot be written. Other
    // starter files may be in place all the same, since a failed copy does not stop InitFolder
    // from going on to kinloom.cfg.
    fprintf(fp, "    %-4d--init: the folder or one of its files cannot be made.\n", kCannotCopy);
}
