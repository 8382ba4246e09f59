#!/bin/sh
# Turns the text a Kinloom program prints for --help into its manual page, so
# that the two never differ: a line at the left margin is a section heading,
# the NAME line becomes "name \- what it does", and every other line is kept as
# it stands (less its four blanks of indent), unfilled.
# Usage: PROGRAM --help | tools/help2man.sh NAME SECTION VERSION > NAME.SECTION
set -eu
name=${1:?usage: help2man.sh NAME SECTION VERSION}
section=${2:?usage: help2man.sh NAME SECTION VERSION}
version=${3:?usage: help2man.sh NAME SECTION VERSION}

awk -v name="$name" -v section="$section" -v version="$version" '
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.\047]/) s = "\\&" s
    return s
}
BEGIN {
    printf ".TH %s %s \"\" \"%s\" \"User Commands\"\n", toupper(esc(name)), section, version
    nf = 0; blanks = 0; heading = ""
}
/^[^ ]/ {
    if (nf) print ".fi"
    nf = 0; blanks = 0; heading = $0
    print ".SH " esc($0)
    if (heading != "NAME") { print ".nf"; nf = 1 }
    next
}
/^ *$/ { blanks++; next }
{
    line = $0
    sub(/^    /, "", line)
    for (; blanks > 0; blanks--) print ""
    if (heading == "NAME") sub(/^ +/, "", line)
    print esc(line)
}
END { if (nf) print ".fi" }
'
