#!/usr/bin/env python3
"""The desktop program as a screen reader meets it, over the real AT-SPI bus.

In a D-Bus session and an X display of its own (Xvfb, with a window manager
so that windows take the keyboard), the program starts with Qt's
accessibility bridge on, on a pool of the 1999 season at week 10. Windows
are opened by their access keys, typed as a person types them (XTest), and
read through pyatspi as a screen reader reads them:

- the main window by its title and its menus by their names;
- Standings: a table named "Standings" whose columns are headed by their
  titles, whose cells hold what the rows show, and the week spin buttons as
  spin buttons with the shown week as their value;
- Enter Game Scores: every score box named by its team and game;
- in every window opened, no control that takes the focus without a name;
  Escape closes each.

  screen_reader.py TAILGATE TAILGATE_CLI FIXTURE_CSV

Exit status 77 (skipped) when Xvfb, D-Bus, openbox, xdotool or pyatspi is
not installed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from pool_files import make_pool  # noqa: E402

SESSION = 'TAILGATE_SCREEN_READER_SESSION'
TOOLS = ['xvfb-run', 'dbus-run-session', 'openbox', 'xdotool']


def skipped(reason):
    print(f'{reason}: skipped')
    return 77


def in_own_session(args):
    """Runs this script again inside its own D-Bus session and X display."""
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        return skipped(' and '.join(missing) + ' not installed')
    env = dict(os.environ, **{SESSION: '1'})
    env.pop('QT_QPA_PLATFORM', None)
    command = ['dbus-run-session', '--', 'xvfb-run', '-a', '-s', '-screen 0 1280x1024x24',
               sys.executable, os.path.abspath(__file__), *args]
    return subprocess.run(command, env=env, timeout=240).returncode


def wait_for(what, find, seconds=20):
    """Polls FIND until it gives something; fails after SECONDS."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.25)
    raise AssertionError(f'{what}: not there after {seconds} s')


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def press(*keys):
    for key in keys:
        subprocess.run(['xdotool', 'key', '--delay', '100', key], check=True)
        time.sleep(0.3)


class ScreenReader:
    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app
        self.problems = []

    def expect(self, condition, problem):
        if not condition:
            self.problems.append(problem)

    def window(self, title):
        return wait_for(f'the window "{title}"', lambda: next(
            (w for w in children(self.app) if w is not None and w.name == title
             and w.getState().contains(self.pyatspi.STATE_SHOWING)), None))

    def closed(self, title):
        wait_for(f'"{title}" closed by Escape', lambda: all(
            w is None or w.name != title or not w.getState().contains(self.pyatspi.STATE_SHOWING)
            for w in children(self.app)))

    def named(self, window, role, name):
        return next((n for n in descendants(window) if n.getRoleName() == role and n.name == name), None)

    def all_focusable_named(self, window):
        for node in descendants(window):
            state = node.getState()
            if state.contains(self.pyatspi.STATE_FOCUSABLE) and state.contains(self.pyatspi.STATE_SHOWING) \
                    and node.getRoleName() not in ('table cell', 'list item', 'menu item', 'column header',
                                                    'scroll bar') \
                    and not node.name:
                self.problems.append(f'{window.name}: a {node.getRoleName()} without a name')

    def spin_value(self, window, name):
        spin = self.named(window, 'spin button', name)
        self.expect(spin is not None, f'{window.name}: no spin button "{name}"')
        return spin.queryValue().currentValue if spin is not None else None


def check_main_window(reader):
    main = reader.window('Tailgate Office Pool Manager')
    menus = [n.name for n in descendants(main) if n.getRoleName() == 'menu item' and n.parent.getRoleName() == 'menu bar']
    reader.expect(menus == ['Edits', 'Game Displays', 'Pool Displays', 'Options', 'Tools', 'Reports', 'Help'],
                  f'the menus read {menus}')


def check_standings(reader):
    press('alt+p', 's')
    window = reader.window('Zudavoviror Standings')
    reader.all_focusable_named(window)
    table = reader.named(window, 'table', 'Standings')
    reader.expect(table is not None, 'Standings: no table named "Standings"')
    if table is not None:
        cells = table.queryTable()
        titles = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
        reader.expect(titles[:6] == ['Zudavovirors', 'W', 'L', 'T', 'week pct', 'T/B'],
                      f'Standings: the columns are headed {titles}')
        reader.expect(cells.nRows == 20, f'Standings: {cells.nRows} rows, not 20')
        first = [cells.getAccessibleAt(0, c).name for c in range(cells.nColumns)]
        reader.expect(first[0].startswith('Member') or first[0].startswith('<b>'),
                      f'Standings: the first row reads {first}')
        wins, losses, ties = (int(cell) for cell in first[1:4])
        reader.expect(wins + losses + ties > 0, f'Standings: the first row reads {first}')
    reader.expect(reader.spin_value(window, 'And week') == 10, 'Standings: "And week" is not 10')
    reader.expect(reader.spin_value(window, 'Between week') == 1, 'Standings: "Between week" is not 1')
    press('Escape')
    reader.closed('Zudavoviror Standings')


def check_scores(reader):
    press('alt+e', 'g')
    window = reader.window('Enter Game Scores')
    reader.all_focusable_named(window)
    boxes = [n.name for n in descendants(window) if n.getRoleName() == 'text'
             and n.getState().contains(reader.pyatspi.STATE_SHOWING)]
    scores = [name for name in boxes if re.fullmatch(r'Score of \S.*, game \d+', name)]
    reader.expect(len(scores) >= 20 and len(scores) % 2 == 0, f'Enter Game Scores: the score boxes read {boxes}')
    reader.expect(len(set(scores)) == len(scores), 'Enter Game Scores: two score boxes share a name')
    reader.expect(reader.spin_value(window, 'Week') == 10, 'Enter Game Scores: the week is not 10')
    press('Escape')
    reader.closed('Enter Game Scores')


def run_checks(program, cli, fixture):
    try:
        import pyatspi
    except ImportError:
        return skipped('pyatspi not installed')
    work = tempfile.mkdtemp(prefix='screen-reader-')
    wm = subprocess.Popen(['openbox'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        pool = os.path.join(work, 'pool')
        os.mkdir(pool)
        make_pool(cli, fixture, pool)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb',
                   XDG_CONFIG_HOME=os.path.join(work, 'config'), XDG_DATA_HOME=os.path.join(work, 'data'))
        app = subprocess.Popen([program, '--data-dir', pool, '--no-splash-delay'], env=env)
        desktop = pyatspi.Registry.getDesktop(0)
        node = wait_for('the program on the accessibility bus', lambda: next(
            (a for a in children(desktop) if a is not None and a.name == 'Tailgate'), None))
        reader = ScreenReader(pyatspi, node)
        check_main_window(reader)
        check_standings(reader)
        check_scores(reader)
        for problem in reader.problems:
            print('FAIL:', problem)
        print(f'{len(reader.problems)} problems')
        return 1 if reader.problems else 0
    finally:
        if app is not None:
            app.kill()
            app.wait(timeout=10)
        wm.kill()
        shutil.rmtree(work, ignore_errors=True)


def main(args):
    if len(args) != 3:
        print(__doc__)
        return 2
    if os.environ.get(SESSION) != '1':
        return in_own_session(args)
    return run_checks(*args)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
