#!/usr/bin/env python3
"""Checks the include graph of src/: folders are libraries, and it runs one way.

A file's folder is its directory below src/ (model/scoring, gui/platform, cli).
The check fails when
  - a file under model/ includes anything under gui/, or a Qt header
    (the model library is the part of the program without Qt);
  - folders include each other, directly or round a longer loop.

  check_includes.py [--report] [SRC_DIR]

--report prints the cross-folder include counts even when all is well.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc')


def folder_of(path):
    return os.path.dirname(path) or '.'


def read_includes(src):
    """Yields (file, line number, included path, quoted) for every include."""
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src)
            with open(full, encoding='utf-8') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, number, m.group(2), m.group(1) == '"'


def resolve(src, including, target):
    """The path below src/ that a quoted include names, or None for a system header."""
    for candidate in (os.path.join(folder_of(including), target), target):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(src, candidate)):
            return candidate
    return None


def strongly_connected(graph):
    """Tarjan's algorithm: the groups of folders that reach each other."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return [g for g in groups if len(g) > 1]


def main(argv):
    report = '--report' in argv
    args = [a for a in argv if a != '--report']
    src = args[0] if args else os.path.join(os.path.dirname(__file__), '..', 'src')
    problems = []
    edges = {}
    for including, number, target, quoted in read_includes(src):
        where = f'src/{including}:{number}'
        in_model = including.startswith('model' + os.sep)
        if not quoted:
            if in_model and re.match(r'Q[A-Za-z]*($|/)', target):
                problems.append(f'{where}: the model includes the Qt header <{target}>')
            continue
        resolved = resolve(src, including, target)
        if resolved is None:
            continue
        if in_model and resolved.startswith('gui' + os.sep):
            problems.append(f'{where}: the model includes the window header "{target}"')
        a, b = folder_of(including), folder_of(resolved)
        if a != b:
            edges.setdefault(a, {}).setdefault(b, 0)
            edges[a][b] += 1
    graph = {a: set(targets) for a, targets in edges.items()}
    for group in strongly_connected(graph):
        pairs = [f'{a} -> {b} ({edges[a][b]})' for a in group for b in sorted(edges.get(a, {})) if b in group]
        problems.append('folders include each other: ' + ', '.join(pairs))
    if report:
        total = sum(n for targets in edges.values() for n in targets.values())
        print(f'{total} cross-folder includes between {len(edges)} including folders')
        for a in sorted(edges):
            print(f'  {a}: ' + ', '.join(f'{b} {n}' for b, n in sorted(edges[a].items())))
        sys.stdout.flush()
    for p in problems:
        print(p, file=sys.stderr)
    if not problems and report:
        print('no model-to-window include, no loop between folders')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
