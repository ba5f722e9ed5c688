#!/usr/bin/env python3
"""Splits a sound table (noises.tsv, voices.tsv) into one row file a sound.

    split_table.py <table.tsv> <row folder> <extension>

Run when the build is configured. Each row "<name><extension><TAB>..." goes
to "<row folder>/<name><extension>.row", rewritten only when it changed, so that the
build remakes only the sounds whose rows changed. Blank lines and lines
starting with "#" are skipped. Prints the names, one a line; a bad row
stops the configure step with its line number.
"""

import os
import sys


def fail(table, number, message):
    sys.stderr.write("%s:%d: %s\n" % (table, number, message))
    sys.exit(1)


def main():
    table, folder, extension = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(folder, exist_ok=True)
    seen, names = {}, []
    with open(table, encoding="utf-8") as rows:
        for number, line in enumerate(rows, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split("\t")
            name = fields[0]
            if len(fields) < 2 or not fields[1].strip():
                fail(table, number, "expected '<name>%s<TAB>...', got %r" % (extension, line))
            if not name.endswith(extension) or name != name.strip() or len(name) <= len(extension):
                fail(table, number, "the name %r must end in %s, with no space around it" % (name, extension))
            if "/" in name or ";" in name or name.startswith("."):
                fail(table, number, "the name %r may not hold '/' or ';' or start with '.'" % name)
            if name in seen:
                fail(table, number, "%s is already on line %d" % (name, seen[name]))
            seen[name] = number
            names.append(name)
            path = os.path.join(folder, name + ".row")
            content = line + "\n"
            try:
                with open(path, encoding="utf-8") as old:
                    if old.read() == content:
                        continue
            except FileNotFoundError:
                pass
            with open(path, "w", encoding="utf-8") as new:
                new.write(content)
    for stale in os.listdir(folder):
        if stale.endswith(".row") and stale[:-4] not in seen:
            os.remove(os.path.join(folder, stale))
    print("\n".join(names))


if __name__ == "__main__":
    main()
