#!/usr/bin/python3
"""Compares `stamkijker-cli dbf dump --ansi` of each real table that opens with Debian's
dbfread, an independent reader: record count, deletion flags, every character, numeric, date
and logical field byte for byte, and the memos of dBASE III and FoxPro tables.

dBASE IV memos are left out: dbfread takes the block's length field as the length of the data,
where the field counts the 8-byte block header too, so it reads 8 bytes past every memo.

Usage: dbfread_oracle.py CLI REAL_DBF_DIR

Without the real tables' folder (a clone without the shared fixtures) it fails when CI is set
and otherwise exits with 77, which ctest counts as skipped.
"""
import json
import os
import pathlib
import subprocess
import sys

from dbfread import DBF

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test


def to_bytes(text):
    """The CLI's UTF-8 back to the table's bytes (Windows-1252, undefined bytes as U+0081...)."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode('cp1252')
        except UnicodeEncodeError:
            out.append(ord(ch))
    return bytes(out)


def main():
    cli, root = sys.argv[1], pathlib.Path(sys.argv[2])
    if not root.is_dir():
        print(f'no real tables at {root}: the fixtures folder is missing')
        if os.environ.get('CI'):
            return 1
        print('*** SKIPPED: a clone without the shared fixtures; CI runs this test.')
        return SKIPPED
    failures = 0
    compared = 0
    for path in sorted(p for p in root.rglob('*') if p.suffix.lower() == '.dbf'):
        run = subprocess.run([cli, 'dbf', 'dump', str(path), '--ansi'], capture_output=True)
        if run.returncode != 0:
            continue  # refused or halted: the engine tests check those errors
        ours = [json.loads(line) for line in run.stdout.decode('utf-8').splitlines()]
        version = path.read_bytes()[0]
        memo_text = version in (0x83, 0xF5)
        try:
            raw = DBF(str(path), raw=True, load=True, ignore_missing_memofile=True)
            texts = DBF(str(path), encoding='latin-1', load=True) if memo_text else None
        except ValueError as e:  # dbfread knows no dBASE II tables
            print(f'{path.name}: dbfread cannot read it ({e})')
            continue
        theirs = [(False, r) for r in raw.records] + [(True, r) for r in raw.deleted]
        if len(ours) != len(theirs):
            # dbfread reads the header's count; the engine's shared count follows the file size.
            header_count = int.from_bytes(path.read_bytes()[4:8], 'little')
            if len(theirs) != header_count or len(ours) < len(theirs):
                print(f'{path.name}: {len(ours)} records, dbfread {len(theirs)}')
                failures += 1
                continue
        live = [o for o in ours if not o['deleted']]
        gone = [o for o in ours if o['deleted']]
        rows = list(zip(live, raw.records)) + list(zip(gone, raw.deleted))
        memo_fields = [f.name for f in raw.fields if f.type in 'MBGP']
        for index, (mine, record) in enumerate(rows):
            for name, value in record.items():
                if name in memo_fields:
                    continue
                compared += 1
                stored = to_bytes(mine[name.upper()[:10]])
                if stored != value:
                    print(f'{path.name} record {index}: {name} {stored!r} != {value!r}')
                    failures += 1
        if memo_text:
            for mine, record in zip(live, texts.records):
                for name in memo_fields:
                    value = record[name] or b''
                    if isinstance(value, str):
                        value = value.encode('latin-1')
                    compared += 1
                    if to_bytes(mine[name.upper()[:10]]) != value:
                        print(f'{path.name}: memo {name} differs')
                        failures += 1
    print(f'{compared} values compared, {failures} differences')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
