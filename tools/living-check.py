#!/usr/bin/env python3
"""Checks a modern site built with PRIVACY=Y for people shown as living whom the
pages themselves show to be dead.

    tools/living-check.py [--year YEAR] [--partner-gap YEARS] [--label Living] [--list N]
                          HTML_DIR...

For each site (its html folder) it counts the people the names pages list as
living ("SURNAME, Living"), then reads every family page: a partner shown as
living is flagged when the page shows a date more than 110 years before YEAR of
their own, of their partner (more than 110 + YEARS, 0 unless given: the privacy
rule lets spouses be born 30 years apart) or of a child of theirs; a child shown
as living when it shows such a date of their own. A date open at its end ("after 1900",
"from 1900", "between 1900") is no date of a year gone by and is left out; a
date's year is the last four-digit year in it. YEAR is the year of the credit
line on the pages (the run's moment, SOURCE_DATE_EPOCH) unless given.

Prints one line per site: the living counted, the family pages read and the
appearances flagged by whose date it is (own, partner, child), then up to N of
them. Exits 1 when any appearance is flagged, 2 on a site it cannot read.
"""
import argparse
import html
import os
import re
import sys

MAX_AGE = 110

SECTION = re.compile(r"<section>(.*?)</section>", re.S)
ROLE = re.compile(r'<h2><span class="role">[^<]*</span>(.*?)</h2>', re.S)
CHILD = re.compile(r"<h3>(.*?)</h3>(.*?)(?=<h3>|$)", re.S)
DATE = re.compile(r'<span class="date">(.*?)</span>', re.S)
YEAR = re.compile(r"(?<!\d)(\d{4})(?!\d)")
CREDIT = re.compile(r"created on \d+ \w+ (\d{4})")
TAG = re.compile(r"<[^>]*>")


def text(markup):
    return html.unescape(TAG.sub("", markup)).strip()


def years(markup):
    """The years of the dates in `markup` that lie wholly in that year or before it."""
    out = []
    for d in DATE.findall(markup):
        t = text(d).lower()
        if t.startswith("after") or (t.startswith("from") and " to " not in t) or (
                t.startswith("between") and " and " not in t):
            continue
        found = YEAR.findall(t)
        if found:
            out.append(int(found[-1]))
    return out


def shown_name(h):
    # The name, without the Soundex code that may follow it.
    return text(re.sub(r'<span class="soundex">.*?</span>', "", h, flags=re.S))


def is_living(name, label):
    return name == label or name.startswith(label + " ")


def family_pages(site):
    for top, dirs, files in os.walk(os.path.join(site, "fam")):
        dirs.sort()
        for f in sorted(files):
            if f.startswith("fam") and f.endswith(".htm"):
                yield os.path.join(top, f)


def credit_year(site):
    for top, dirs, files in os.walk(site):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(".htm"):
                with open(os.path.join(top, f), encoding="utf-8", errors="replace") as fp:
                    m = CREDIT.search(fp.read())
                if m:
                    return int(m.group(1))
    return None


def check_site(site, year, gap, label, listed):
    names = 0
    for f in sorted(os.listdir(site)):
        if re.fullmatch(r"names\d+\.htm", f):
            with open(os.path.join(site, f), encoding="utf-8", errors="replace") as fp:
                names += len(re.findall(r">[^<>]*, " + re.escape(label) + r"</a>", fp.read()))
    if year is None:
        year = credit_year(site)
    if year is None:
        if not any(f.endswith(".htm") for _, _, fs in os.walk(site) for f in fs):
            print(f"{site}: no pages")
            return 0
        print(f"{site}: no page with a credit date; give --year", file=sys.stderr)
        return None
    flagged = {"own": 0, "partner": 0, "child": 0}
    shown = []
    pages = 0
    for path in family_pages(site):
        with open(path, encoding="utf-8", errors="replace") as fp:
            page = fp.read()
        pages += 1
        limit = year - MAX_AGE  # a date before this year is more than 110 years ago
        partners, children = [], ""
        for s in SECTION.findall(page):
            m = ROLE.search(s)
            if m:
                partners.append((shown_name(m.group(1)), s))
            elif "<h3>" in s:
                children = s
        child_years = years(children)

        def flag(who, whose, ys):
            old = [y for y in ys if y < limit - (gap if whose == "partner" else 0)]
            if old:
                flagged[whose] += 1
                shown.append(f"  {os.path.relpath(path, site)}: {who} shown as living, "
                              f"{whose} date {min(old)}")
                return True
            return False

        for k, (name, s) in enumerate(partners):
            if not is_living(name, label):
                continue
            others = [y for j, (_, o) in enumerate(partners) if j != k for y in years(o)]
            flag(name, "own", years(s)) or flag(name, "partner", others) or flag(
                name, "child", child_years)
        for h, block in CHILD.findall(children):
            name = text(h)
            if is_living(name, label):
                flag(name, "own", years(block))
    total = sum(flagged.values())
    print(f"{site}: year {year}, {names} shown as living in the names pages, {pages} family pages, "
          f"{total} appearances as living with a date before {year - MAX_AGE} "
          f"(a partner's before {year - MAX_AGE - gap}) "
          f"(own {flagged['own']}, partner {flagged['partner']}, child {flagged['child']})")
    for line in shown[:listed]:
        print(line)
    return total


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("sites", nargs="+", metavar="HTML_DIR")
    ap.add_argument("--year", type=int, help="this year (default: the pages' credit date)")
    ap.add_argument("--partner-gap", type=int, default=0,
                    help="years more a partner's date must lie back (default 0)")
    ap.add_argument("--label", default="Living", help="the SLIVING label (default Living)")
    ap.add_argument("--list", type=int, default=5, help="appearances listed per site")
    args = ap.parse_args()
    status = 0
    for site in args.sites:
        total = check_site(site, args.year, args.partner_gap, args.label, args.list)
        if total is None:
            status = 2
        elif total and status == 0:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
