#!/usr/bin/env python3
"""Debian's Gramps reads the GEDCOM export of a family with no error and no warning, and its CSV
export has every person with the same names, birth date and place, and every family with the
same husband, wife and children as the tables (read with Debian's dbfread).

usage: gramps_check.py KORVELGEN STAMKIJKER_CLI sample [--outside]
       gramps_check.py KORVELGEN STAMKIJKER_CLI large COUNT DISAGREE
With --outside the GEDCOM file is saved outside the family folder: its pictures must still be
found (Gramps reports a picture it cannot find).
Exit 77 when gramps is not installed (ctest counts the test as skipped)."""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

from dbfread import DBF


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def records(path):
    """Every record, the deleted ones included (they count as persons, marriages, relations)."""
    table = DBF(path, encoding="cp850", ignore_missing_memofile=True)
    return list(table) + list(table.deleted)


def number(value):
    return int(value) if value not in (None, "") else 0


def expected_date(text):
    """Gramps' CSV text of a date as the export converts it; None where this check does not
    know Gramps' text (such dates are not compared)."""
    t = text.strip()
    if not t:
        return ""
    m = re.fullmatch(r"(\d{1,2})-(\d{1,2})-(\d{4})", t)
    if m:
        return "%04d-%02d-%02d" % (int(m[3]), int(m[2]), int(m[1]))
    m = re.fullmatch(r"ca\. (\d{4})", t)
    if m:
        return "about " + m[1]
    if re.fullmatch(r"\d{4}", t):
        return t
    return None


def gramps_csv(path):
    """Sections of Gramps' CSV export by their first header cell."""
    sections, current = {}, None
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.reader(f):
            if not row or not any(row):
                current = None
                continue
            if current is None:
                current = sections.setdefault(row[0], [])
                continue
            current.append(row)
    return sections


def ident(cell):
    """[I0012] -> 12."""
    return int(re.sub(r"\D", "", cell)) if cell else 0


def main():
    if shutil.which("gramps") is None:
        print("gramps is not installed")
        return 77
    korvelgen, cli, mode = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="gramps_check_")
    try:
        family = os.path.join(work, "family")
        os.makedirs(family)
        if mode == "sample":
            subprocess.run([korvelgen, "sample", family], check=True)
        else:
            count, disagree = sys.argv[4], sys.argv[5]
            subprocess.run([korvelgen, "large", family, count, "--disagree", disagree], check=True)
        outside = "--outside" in sys.argv[4:]
        if outside:
            elsewhere = os.path.join(work, "elders")
            os.makedirs(elsewhere)
            ged = os.path.join(elsewhere, "Korvel.ged")
        else:
            ged = os.path.join(family, "Korvel.ged")
        run = subprocess.run([cli, "gedcom", family, "--out", ged], capture_output=True, text=True)
        if run.returncode != 0:
            fail("stamkijker-cli gedcom: exit %d: %s" % (run.returncode, run.stderr))
        m = re.fullmatch(r"(\d+) persons, (\d+) families\n", run.stderr)
        if not m:
            fail("stamkijker-cli gedcom printed: %r" % run.stderr)

        home = os.path.join(work, "grampshome")
        os.makedirs(home)
        out_csv = os.path.join(work, "out.csv")
        env = dict(os.environ, GRAMPSHOME=home, LANG="C.UTF-8")
        g = subprocess.run(["gramps", "-y", "-i", ged, "-e", out_csv], env=env,
                           capture_output=True, text=True)
        report = g.stdout + g.stderr
        if g.returncode != 0 or not os.path.exists(out_csv):
            fail("gramps failed (%d):\n%s" % (g.returncode, report))
        # Gramps always prints its import report; anything but "No errors detected" there is
        # an error or a warning.
        found = re.search(r"GEDCOM import report: (.*)", report)
        if not found or not found[1].startswith("No errors detected"):
            fail("gramps reported problems:\n" + report)

        persons = {}
        for r in records(os.path.join(family, "KORVELP.dbf")):
            persons.setdefault(number(r["REFNO"]), r)
        persons.pop(0, None)
        marriages = {}
        for r in records(os.path.join(family, "KORVELG.dbf")):
            marriages.setdefault(number(r["REFNO"]), r)
        marriages.pop(0, None)
        parents = {}
        for r in sorted(records(os.path.join(family, "KORVELR.dbf")), key=lambda r: number(r["REFNO"])):
            parents.setdefault(number(r["REFNO"]), number(r["OUDERS"]))
        if (int(m[1]), int(m[2])) != (len(persons), len(marriages)):
            fail("counts %s, tables %d persons, %d families" % (m.groups(), len(persons), len(marriages)))

        sections = gramps_csv(out_csv)
        places = {row[0]: row[1] for row in sections.get("Place", [])}
        people = {ident(row[0]): row for row in sections.get("Person", [])}
        if set(people) != set(persons):
            fail("Gramps has persons %s, the tables %s" % (sorted(set(people) ^ set(persons))[:10], len(persons)))
        compared_dates = 0
        for n, r in persons.items():
            row = people[n]
            got = (row[2], row[1], row[5], places.get(row[9], row[9]))
            want = (r["VOORNAAM"].strip(), r["NAAM"].strip(), (r["VV"] or "").strip(),
                    r["G_PLAATS"].strip())
            if got != want:
                fail("person %d: Gramps %r, tables %r" % (n, got, want))
            date = expected_date(r["G_DATUM"])
            if date is not None:
                compared_dates += 1
                if row[8] != date:
                    fail("person %d born %r in Gramps, %r in the table" % (n, row[8], r["G_DATUM"]))

        husband_wife = {ident(row[0]): (ident(row[1]), ident(row[2]))
                        for row in sections.get("Marriage", [])}
        children = {}
        for row in sections.get("Family", []):
            children.setdefault(ident(row[0]), []).append(ident(row[1]))
        if set(husband_wife) != set(marriages):
            fail("Gramps has %d families, the tables %d" % (len(husband_wife), len(marriages)))
        for n, r in marriages.items():
            pa, ma = number(r["PA"]), number(r["MA"])
            want = (pa if pa in persons else 0, ma if ma in persons else 0)
            if husband_wife[n] != want:
                fail("family %d: Gramps husband and wife %r, tables %r" % (n, husband_wife[n], want))
            kids = []
            for piece in (r["KINDEREN"] or "").split(","):
                piece = piece.strip()  # blanks beside a comma do not count
                if re.fullmatch(r"[+-]?\d+", piece) and int(piece) in persons and int(piece) not in kids:
                    kids.append(int(piece))
            kids += [p for p in sorted(parents) if parents[p] == n and p in persons and p not in kids]
            if children.get(n, []) != kids:
                fail("family %d: Gramps children %r, tables %r" % (n, children.get(n, []), kids))
        if outside:
            with open(ged, encoding="utf-8") as f:
                files = [l.split(" ", 2)[2].rstrip("\n") for l in f if l.startswith("2 FILE ")]
            if not files or not all(os.path.isabs(p) and os.path.exists(p) for p in files):
                fail("pictures saved outside the family folder: %r" % files[:5])
        print("gramps read %d persons (%d birth dates compared) and %d families" %
              (len(persons), compared_dates, len(marriages)))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
