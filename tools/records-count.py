#!/usr/bin/env python3
"""records-count.py GEDFILE HTMLDIR: the events, citations and name pieces of a
GEDCOM file against those on the modern site built from it (MODERN=Y, FACTS=Y,
SOURCES=Y; PRIVACY off, or the living are counted as missing, as are the
records and events a RESN keeps off the site).

From the file: the level-1 events and attributes of individuals and families
(of them those with neither date nor place: "1 DEAT Y", a bare "1 MARR"), the
identity numbers (SSN, IDNO), the citations (SOUR lines of a name, an event, a
fact or a family itself) and the name pieces under a first NAME (NPFX, GIVN,
SPFX, SURN, NSFX). From the site: the event rows of each person and family once
(a person's section counted on one page only, a family's section on its own
page), of them the rows that say nothing but their label, the footnote marks
and those without their entry, the identity numbers found in any page, and the
name pieces that the names pages show with their person."""
import glob, html, os, re, sys

EVENT_TAGS = {
    'INDI': 'BIRT DEAT CHR BAPM CHRA BURI CREM OCCU RESI TITL EDUC RELI EMIG IMMI CENS PROB '
            'WILL EVEN ADOP ORDN GRAD NATU RETI CONF FCOM BARM BASM BLES BAPL CONL ENDL SLGC '
            'DSCR PROP NATI CAST NCHI NMR FACT'.split(),
    'FAM': 'MARR DIV ENGA MARB MARC MARL MARS EVEN ANUL SLGS CENS NCHI RESI FACT'.split(),
}
PIECES = ('NPFX', 'GIVN', 'SPFX', 'SURN', 'NSFX')
SKIP = {'OBJE', 'NOTE', 'FAMC', 'FAMS', 'CHAN', 'ASSO', 'HUSB', 'WIFE', 'CHIL', 'SUBM'}


def read_text(path):
    data = open(path, 'rb').read()
    if data[:2] in (b'\xff\xfe', b'\xfe\xff'):
        return data.decode('utf-16')
    return data.decode('utf-8', 'replace')


def file_counts(path):
    c = {'events': 0, 'bare': 0, 'ids': [], 'cites': 0, 'pieces': []}
    kind, tags, event, detailed, name_no, surname = None, [], None, False, 0, ''
    def close():
        if event:
            c['events'] += 1
            c['bare'] += 0 if detailed else 1
    for raw in read_text(path).splitlines():
        m = re.match(r'\s*(\d+)\s+(@[^@]+@\s+)?(\S+)\s?(.*)', raw)
        if not m:
            continue
        level, tag, value = int(m.group(1)), m.group(3).upper(), m.group(4).strip()
        if level <= 1:
            close()
            event, detailed = None, False
        if level == 0:
            kind, tags, name_no, surname = tag, [], 0, ''
            continue
        del tags[level - 1:]
        tags.append(tag)
        if kind not in ('INDI', 'FAM'):
            continue
        if level == 1 and tag in EVENT_TAGS[kind]:
            event = tag
            detailed = value not in ('', 'Y')
        # An EVEN's or a FACT's TYPE is its label: alone it says nothing more.
        if level == 2 and event and tag in ('DATE', 'PLAC', 'TYPE', 'CAUS', 'AGE', 'AGNC') and \
                not (tag == 'TYPE' and event in ('EVEN', 'FACT')):
            detailed = True
        if kind == 'INDI' and level == 1 and tag in ('SSN', 'IDNO') and value:
            c['ids'].append(value)
        if kind == 'INDI' and level == 1 and tag == 'NAME':
            name_no += 1
            if name_no == 1:
                s = re.search(r'/([^/]*)/', value)
                surname = s.group(1).strip() if s else ''
        if kind == 'INDI' and level == 2 and tags[0] == 'NAME' and name_no == 1 and tag in PIECES:
            if tag == 'SURN' and not surname:
                surname = value
            if value:
                c['pieces'].append((surname, value))
        if tag == 'SOUR' and not any(t in SKIP or t == 'SOUR' for t in tags[:-1]):
            c['cites'] += 1
    close()
    return c


def section_rows(part):
    return re.findall(r'<div><dt>(.*?)</dt><dd>(.*?)</dd></div>', part)


def site_counts(site):
    seen, rows, bare, marks, dangling = set(), 0, 0, 0, 0
    everything, names = [], []
    for page in glob.glob(os.path.join(site, '**', '*.htm*'), recursive=True):
        s = open(page, encoding='utf-8', errors='replace').read()
        everything.append(s)
        if re.search(r'/names\d*\.htm$', page):
            names.append(html.unescape(re.sub(r'<[^>]+>', ' ', s)))
        entries = set(re.findall(r'<li id="src-(\d+)">', s))
        found = re.findall(r'<a href="#src-(\d+)">', s)
        marks += len(found)
        dangling += sum(1 for n in found if n not in entries)
        main = s[s.find('<main>'):s.find('</main>')]
        # One part per person or family: a heading and the rows below it (an
        # individual page's rows follow its h1 in a section of their own: h2).
        # One part per person or family, each counted once: a partner's section
        # (its role in the heading), a child of no family of their own (a heading
        # that links nowhere: with one, the child's own family page counts them),
        # an individual page's events, a family's own section.
        parts = re.findall(r'<h([23])>([^\n]*?)</h[23]>\n(<dl class="events">.*?</dl>)', main,
                           re.S)
        if re.search(r'/ind/|/ind\d+\.htm$', page):
            parts += [('1', h, b) for h, b in
                      re.findall(r'<h1>([^\n]*?)</h1>\n(<dl class="events">.*?</dl>)', main, re.S)]
        for level, head, body in parts:
            if level == '3' and re.search(r'<a href="(?!#)', head):
                continue
            name = re.sub(r'<span class="role">.*?</span>|<sup.*?</sup>|<[^>]+>', '', head)
            if name.strip() == 'SOURCES':
                continue
            # A family's section is its page's; a person is their name and rows.
            family = level == '2' and 'role' not in head
            key = page if family else (name.strip(), re.sub(r'<sup.*?</sup>', '', body))
            if key in seen:
                continue
            seen.add(key)
            for label, dd in section_rows(body):
                rows += 1
                bare += 1 if dd == '' else 0
    text = '\n'.join(everything)
    return rows, bare, marks, dangling, text, '\n'.join(names)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    f = file_counts(sys.argv[1])
    rows, bare, marks, dangling, text, names = site_counts(sys.argv[2])
    ids_shown = sum(1 for v in f['ids'] if len(v) > 3 and v in text)
    pieces_shown = 0
    for surname, piece in f['pieces']:
        pat = re.escape(piece)
        if any(re.search(pat, line, re.I) and (not surname or surname.upper() in line.upper())
               for line in names.splitlines()):
            pieces_shown += 1
    print(f"{os.path.basename(sys.argv[1])}\tevents={f['events']}\tbare-events={f['bare']}"
          f"\tsite-rows={rows}\tsite-bare-rows={bare}\tcitations={f['cites']}\tmarks={marks}"
          f"\tmarks-without-entry={dangling}\tname-pieces={len(f['pieces'])}"
          f"\tpieces-on-site={pieces_shown}\tidentity-numbers={len(f['ids'])}"
          f"\tidentity-numbers-on-site={ids_shown}")


if __name__ == '__main__':
    main()
