#!/usr/bin/env python3
"""Every target links each project library whose headers it includes, itself.

A library publishes its headers under an include folder of its own, and a library linked
PUBLIC passes that folder on to whoever links it: a target can then include the headers of a
library it only reaches through another one, and a change to that other library's links breaks
it. This check reads the build's description of its targets (cmake/include_links.cmake), follows
each target's includes through its own files, and names every include of a project library the
target does not link itself.

Usage: include_links.py DESCRIPTION SOURCE_FOLDER BUILD_FOLDER
"""
import os
import re
import sys

HEADER = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
GENERATOR = re.compile(r"^\$<(?:BUILD_INTERFACE|LINK_ONLY):(.*)>$")


class Target:
    def __init__(self, name, kind, folder):
        self.name, self.kind, self.folder = name, kind, folder
        self.sources, self.links, self.own_dirs, self.published = [], set(), [], []


def plain(value):
    """A value without the generator expressions the build uses around paths and libraries;
    None for any other generator expression."""
    match = GENERATOR.match(value)
    if match:
        value = match.group(1)
    return None if "$<" in value else value


def read(description):
    targets = {}
    current = None
    for line in open(description, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "T":
            current = targets[fields[1]] = Target(fields[1], fields[2], fields[3])
            continue
        value = plain(fields[1])
        if value is None:
            continue
        if fields[0] == "S":
            current.sources.append(value if os.path.isabs(value)
                                   else os.path.join(current.folder, value))
        elif fields[0] == "L":
            current.links.add(value)
        elif fields[0] == "I":
            current.own_dirs.append(value)
        elif fields[0] == "P":
            current.published.append(value)
    return targets


def inside(path, folders):
    return any(os.path.commonpath([path, f]) == f for f in folders)


def main():
    description, source_root, build_root = sys.argv[1:4]
    ours = [os.path.realpath(source_root), os.path.realpath(build_root)]
    targets = read(description)
    # Each project library's published folders (outside folders, such as Qt's, are not ours).
    published = {name: [d for d in t.published if inside(os.path.realpath(d), ours)]
                 for name, t in targets.items()}

    def owner(include):
        """The library that publishes `include`, and the file; (None, None) when none does."""
        for name, folders in published.items():
            for folder in folders:
                path = os.path.normpath(os.path.join(folder, include))
                # "../x.h" from a published folder is not one of its headers.
                if inside(path, [os.path.normpath(folder)]) and os.path.isfile(path):
                    return name, os.path.realpath(path)
        return None, None

    problems = []
    for target in targets.values():
        todo = [os.path.realpath(s) for s in target.sources
                if s.endswith((".h", ".hpp", ".cpp", ".cc")) and os.path.isfile(s)]
        # A library's published headers are its own files too.
        for folder in published.get(target.name, []):
            for dirpath, _, files in os.walk(folder, followlinks=True):
                todo += [os.path.realpath(os.path.join(dirpath, f)) for f in files
                         if f.endswith((".h", ".hpp"))]
        seen = set()
        while todo:
            path = todo.pop()
            if path in seen:
                continue
            seen.add(path)
            text = open(path, encoding="utf-8", errors="replace").read()
            for quote, include in HEADER.findall(text):
                local = os.path.join(os.path.dirname(path), include)
                library, found = owner(include)
                if quote == '"' and os.path.isfile(local) and not library:
                    todo.append(os.path.realpath(local))
                    continue
                if library == target.name:
                    todo.append(found)
                    continue
                if library:
                    if library not in target.links:
                        problems.append(f"{target.name}: {os.path.relpath(path, ours[0])} "
                                        f"includes \"{include}\" of {library}, which it does "
                                        "not link")
                    continue
                # A header in a folder the target adds itself is its own file.
                for folder in target.own_dirs:
                    candidate = os.path.join(folder, include)
                    if inside(os.path.realpath(folder), ours) and os.path.isfile(candidate):
                        todo.append(os.path.realpath(candidate))
                        break
    for problem in sorted(set(problems)):
        print(problem)
    if problems:
        return 1
    print(f"include_links: {len(targets)} targets link every project library they include")
    return 0


sys.exit(main())
