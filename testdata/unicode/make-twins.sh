#!/bin/sh
# Writes the twins of names-utf8.ged: the same bytes behind a UTF-8 byte-order
# mark, and UTF-16 LE and BE with their marks, CR LF line ends and CHAR UNICODE,
# as UTF-16 exporters write them. The tests expect all four to give the same site.
set -e
cd "$(dirname "$0")"
{ printf '\357\273\277'; cat names-utf8.ged; } >names-utf8-bom.ged
sed -e 's/^1 CHAR UTF-8$/1 CHAR UNICODE/' -e 's/$/\r/' names-utf8.ged >twins.tmp
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE twins.tmp; } >names-utf16le.ged
{ printf '\376\377'; iconv -f UTF-8 -t UTF-16BE twins.tmp; } >names-utf16be.ged
rm -f twins.tmp
