#!/usr/bin/env python3
"""The GEDCOM 7.0 export and the GEDZIP of a generated family, read by independent programs.

usage: gedzip_check.py KORVELGEN STAMKIJKER_CLI NODE_MODULES VALIDATE_MJS sample|large COUNT
       gedzip_check.py AWKWARD_FAMILY STAMKIJKER_CLI NODE_MODULES VALIDATE_MJS awkward

The validator (the npm package @fetsorn/js-gedcom, installed by scripts/install-node-tools)
finds 0 errors in the 7.0 file and in the GEDZIP's gedcom.ged; python's zipfile finds every
entry with its CRC, every FILE line's picture in the zip with the bytes of the family's file,
and nothing else. Exits 77 (skipped) without node or the validator.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import zipfile


def validate(node, modules, script, ged):
    r = subprocess.run([node, script, modules, ged], capture_output=True, text=True)
    if r.returncode == 77:
        print(r.stdout)
        sys.exit(77)
    errors = [l for l in r.stdout.splitlines() if l.startswith("error:")]
    print(f"{os.path.basename(ged)}: {r.stdout.splitlines()[-1] if r.stdout else r.stderr}")
    if r.returncode != 0 or errors:
        print("\n".join(errors[:40]))
        sys.exit(1)


def main():
    korvelgen, cli, modules, script, mode = sys.argv[1:6]
    node = shutil.which("node")
    if node is None or not os.path.isdir(os.path.join(modules, "@fetsorn", "js-gedcom")):
        print("node or the GEDCOM 7 validator is missing (scripts/install-node-tools)")
        return 77
    work = tempfile.mkdtemp(prefix="gedzip_check_")
    family = os.path.join(work, "familie")
    os.mkdir(family)
    if mode == "sample":
        subprocess.run([korvelgen, "sample", family], check=True, stdout=subprocess.DEVNULL)
    elif mode == "awkward":
        subprocess.run([korvelgen, family], check=True)
    else:
        subprocess.run([korvelgen, "large", family, sys.argv[6]], check=True,
                       stdout=subprocess.DEVNULL)
    out = os.path.join(work, "elders")
    os.mkdir(out)
    ged7 = os.path.join(out, "Korvel.ged")
    gdz = os.path.join(out, "Korvel.gdz")
    subprocess.run([cli, "gedcom", family, "--out", ged7, "--gedcom", "7.0"], check=True)
    subprocess.run([cli, "gedcom", family, "--out", gdz], check=True)
    validate(node, modules, script, ged7)
    if mode == "awkward":
        with open(ged7, encoding="utf-8") as f:
            text = f.read()
        # The family's awkward cases reached the file: the check is not of an easy one.
        for piece in ("3 PHRASE zomer 1900", "2 CONT " + "x" * 400, "caf\u00e9 \u00fc"):
            if piece not in text:
                print(f"missing from the 7.0 file: {piece[:40]!r}")
                return 1

    with zipfile.ZipFile(gdz) as z:
        bad = z.testzip()
        if bad is not None:
            print(f"CRC wrong: {bad}")
            return 1
        names = z.namelist()
        if "gedcom.ged" not in names or len(names) != len(set(names)):
            print(f"entries: {names[:10]}")
            return 1
        for info in z.infolist():
            if info.flag_bits & 0x800 == 0 or info.filename.startswith("/") or \
                    ".." in info.filename.split("/") or "\\" in info.filename:
                print(f"unsafe or not UTF-8 flagged: {info.filename!r}")
                return 1
        ged = z.read("gedcom.ged").decode("utf-8")
        inner = os.path.join(out, "gedcom.ged")
        with open(inner, "w", encoding="utf-8") as f:
            f.write(ged)
        validate(node, modules, script, inner)
        files = {urllib.parse.unquote(m) for m in re.findall(r"^1 FILE (.*)$", ged, re.M)}
        pictures = set(names) - {"gedcom.ged"}
        if files != pictures:
            print(f"FILE lines without entry: {sorted(files - pictures)[:5]}, "
                  f"entries without FILE: {sorted(pictures - files)[:5]}")
            return 1
        for name in pictures:
            source = os.path.join(family, name)
            if os.path.isfile(source):
                with open(source, "rb") as f:
                    if f.read() != z.read(name):
                        print(f"bytes differ: {name}")
                        return 1
        print(f"{len(pictures)} pictures, every CRC right")
    unzip = shutil.which("unzip")
    if unzip is not None:
        subprocess.run([unzip, "-tq", gdz], check=True)
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
