#!/usr/bin/env python3
"""The documents list the headings each import reads exactly as the program's table does.

  import_columns.py PRINTER FILE:GROUP[,GROUP...]...

PRINTER prints the table, one "GROUP<TAB>HEADING" a line. In each FILE, a
passage between "columns: GROUP" and "end columns" (in comments: <!-- -->
in Markdown and HTML, \\" in a manual page) lists one group: its headings,
and nothing else, are set as code (`...`), in italics (<i>...</i>) or in
italics of the manual page (\\fI...\\fR). Each FILE must hold a passage for
each GROUP named, and each passage must list exactly the group's headings.
"""
import re
import subprocess
import sys

PASSAGE = re.compile(r'columns: ([\w-]+)(.*?)end columns', re.S)
FORMATTED = {
    '.md': re.compile(r'`([^`]+)`'),
    '.html': re.compile(r'<i>(.*?)</i>', re.S),
    '.1': re.compile(r'\\fI(.*?)\\f[RP]', re.S),
}


def table(printer):
    groups = {}
    out = subprocess.run([printer], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        group, heading = line.split('\t')
        groups.setdefault(group, set()).add(heading)
    return groups


def listed(path, text):
    ending = next(e for e in FORMATTED if path.endswith(e))
    for group, passage in PASSAGE.findall(text):
        words = {re.sub(r'\s+', ' ', w.replace('\\-', '-').replace('\\%', '')).strip()
                 for w in FORMATTED[ending].findall(passage)}
        yield group, words


def main(argv):
    groups = table(argv[1])
    failures = 0
    for document in argv[2:]:
        path, wanted = document.rsplit(':', 1)
        with open(path, encoding='utf-8') as f:
            passages = list(listed(path, f.read()))
        for group in wanted.split(','):
            found = [words for g, words in passages if g == group]
            if not found:
                print(f'{path}: no passage "columns: {group}"')
                failures += 1
            for words in found:
                missing, extra = groups[group] - words, words - groups[group]
                if missing or extra:
                    print(f'{path}, {group}: missing {sorted(missing)}, not read by the import {sorted(extra)}')
                    failures += 1
        for group, _ in passages:
            if group not in groups:
                print(f'{path}: "columns: {group}" is no group of the table')
                failures += 1
    print(f'{failures} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
