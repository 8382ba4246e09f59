#!/usr/bin/env python3
"""citation-count.py GEDFILE HTMLDIR: the citations of a GEDCOM file against the
footnotes of the site built from it.

From the file: the SOUR lines of individuals and families that cite a name, an
event or a fact (pointers and text), and of those the lines with several
citations. From the site (classic or modern pages): the footnote marks, the
marks whose number has no entry on their page, and the empty entries. A person
shown on several pages brings their marks to each, so the site's marks are at
least the file's citations when none is lost (fewer only where PRIVACY hides
them or RESN keeps them off)."""
import glob, os, re, sys

SKIP = {'OBJE', 'NOTE', 'FAMC', 'FAMS', 'CHAN', 'ASSO', 'HUSB', 'WIFE', 'CHIL', 'SUBM'}

def file_counts(path):
    data = open(path, 'rb').read()
    if data[:2] in (b'\xff\xfe', b'\xfe\xff'):
        text = data.decode('utf-16')
    else:
        text = data.decode('utf-8', 'replace')
    cites = per_line = lines_many = 0
    kind = None
    record = 0
    path_tags = []
    count_here = {}
    for raw in text.splitlines():
        m = re.match(r'\s*(\d+)\s+(@[^@]+@\s+)?(\S+)', raw)
        if not m:
            continue
        level, tag = int(m.group(1)), m.group(3).upper()
        if level == 0:
            kind = tag
            record += 1
            path_tags = []
            continue
        del path_tags[level - 1:]
        path_tags.append(tag)
        if kind not in ('INDI', 'FAM') or tag != 'SOUR':
            continue
        outer = path_tags[:-1]
        if any(t in SKIP or t == 'SOUR' for t in outer):
            continue
        if kind == 'FAM' and not outer:
            continue  # a family's own citation names no line of the page
        cites += 1
        key = (record, tuple(outer))
        count_here[key] = count_here.get(key, 0) + 1
    lines_many = sum(1 for v in count_here.values() if v > 1)
    return cites, lines_many

def site_counts(html):
    marks = dangling = empty = 0
    for page in glob.glob(os.path.join(html, '**', '*.htm*'), recursive=True):
        s = open(page, encoding='utf-8', errors='replace').read()
        modern = re.findall(r'<a href="#src-(\d+)">', s)
        classic = re.findall(r'<A HREF="#SRC(\d*)"><FONT SIZE=-1>(\d+)</FONT>', s)
        entries = set(re.findall(r'<li id="src-(\d+)">', s))
        entries |= set(re.findall(r'<A NAME="SRC(\d+)"></A>', s))
        listed = set(re.findall(r'(?m)^(?:<A NAME="SRC\d+"></A>)?(\d+)\) ', s))
        marks += len(modern) + len(classic)
        dangling += sum(1 for n in modern if n not in entries)
        dangling += sum(1 for a, n in classic if (a and a not in entries) or n not in listed)
        empty += len(re.findall(r'<li id="src-\d+">\s*</li>', s))
        empty += len(re.findall(r'(?m)^(?:<A NAME="SRC\d+"></A>)?\d+\) *$', s))
    return marks, dangling, empty

def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cites, many = file_counts(sys.argv[1])
    marks, dangling, empty = site_counts(sys.argv[2])
    print(f"{os.path.basename(sys.argv[1])}\tcitations={cites}\tlines-with-several={many}"
          f"\tmarks={marks}\tmarks-without-entry={dangling}\tempty-footnotes={empty}")

if __name__ == '__main__':
    main()
