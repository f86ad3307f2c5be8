#!/usr/bin/env python3
"""The kwartierstaat's Kekule numbers against Debian's Gramps: the sample family exported as
GEDCOM and imported into Gramps, whose Ahnentafel report of the same persons must give every
number of the kwartierstaat to the same person, and no number the kwartierstaat leaves out.

usage: kekule_oracle.py KORVELGEN STAMKIJKER_CLI
Exit 77 when gramps is not installed (ctest counts the test as skipped)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def ours(cli, family, person, folder):
    """Kekule number -> full name, of the kwartierstaat as text."""
    out = os.path.join(folder, "k%d.txt" % person)
    run = subprocess.run([cli, "report", "kwartierstaat", family, str(person), "--out", out],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail("report %d: %s" % (person, run.stderr))
    numbers = {}
    with open(out, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\d+)\. (.+?)(, |\.$)", line.rstrip("\n"))
            if m:
                numbers[int(m.group(1))] = m.group(2)
    return numbers


def gramps(env, person, folder):
    """Kekule number -> full name, of Gramps' Ahnentafel report ("van Smit, Cornelia" read as
    "Cornelia van Smit")."""
    out = os.path.join(folder, "g%d.txt" % person)
    options = "name=ancestor_report,pid=I%04d,off=txt,of=%s,maxgen=100" % (person, out)
    subprocess.run(["gramps", "-y", "-O", "kw", "-a", "report", "-p", options], env=env,
                   capture_output=True, check=True)
    numbers = {}
    with open(out, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(\d+)\.\s+(.+?), (.+?)\.", line)
            if m:
                numbers[int(m.group(1))] = m.group(3) + " " + m.group(2)
    return numbers


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if shutil.which("gramps") is None:
        print("gramps is not installed")
        return 77
    korvelgen, cli = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        family = os.path.join(folder, "family")
        os.makedirs(family)
        subprocess.run([korvelgen, "sample", family], check=True, capture_output=True)
        ged = os.path.join(folder, "family.ged")
        subprocess.run([cli, "gedcom", family, "--out", ged], check=True, capture_output=True)
        env = dict(os.environ, GRAMPSHOME=os.path.join(folder, "home"), LANG="C.UTF-8")
        os.makedirs(env["GRAMPSHOME"])
        subprocess.run(["gramps", "-y", "-C", "kw", "-i", ged], env=env, capture_output=True,
                       check=True)
        # The persons with the most known ancestors among a spread of the family.
        candidates = [(len(ours(cli, family, n, folder)), n) for n in range(300, 746, 15)]
        chosen = [n for count, n in sorted(candidates, reverse=True)[:4] if count > 5]
        if not chosen:
            fail("no person of the sample family has known ancestors")
        for person in chosen:
            mine, theirs = ours(cli, family, person, folder), gramps(env, person, folder)
            if mine != theirs:
                only_mine = sorted(set(mine.items()) - set(theirs.items()))
                only_theirs = sorted(set(theirs.items()) - set(mine.items()))
                fail("person %d: kwartierstaat only %s, Gramps only %s" %
                     (person, only_mine[:5], only_theirs[:5]))
            print("person %d: %d kwartieren agree" % (person, len(mine)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
