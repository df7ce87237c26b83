#!/usr/bin/env python3
"""The fillable picksheet in a real browser.

Makes a pool (the 1999 season's first week, two members, confidence points
and spreads), writes the week's page with the companion, opens it in
headless Chromium through ChromeDriver (the W3C WebDriver protocol, plain
HTTP, nothing to download), fills the week for both members with keyboard
events only, takes the CSV row each gets, imports the rows with the
companion, and compares Pool.dat byte for byte with a copy of the pool in
which the same picks were typed into the picks editor (TYPE_PICKS, by
keyboard). A screenshot of the filled page is left in OUT_DIR.

  pickform.py TAILGATE_CLI TYPE_PICKS FIXTURE_CSV OUT_DIR

Exit status 77 (skipped) when Chromium or ChromeDriver is not installed.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from webdriver import Driver, available

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from pool_files import member_record  # noqa: E402


def main(cli, type_picks, fixture, out_dir):
    if not available():
        print('chromium or chromedriver is not installed: skipped')
        return 77
    pool = tempfile.mkdtemp(prefix='pickform-')
    try:
        with open(os.path.join(pool, 'Tailgate.ini'), 'wb') as ini:
            ini.write(b'[Tailgate]\r\nCurrentWeek=1\r\n[Options]\r\nPointSpreads=Yes\r\nPoolSort=Confidence\r\n'
                      b'MaxCPoints=GamesPlayed\r\n')
        members = ['Ann Archer', '"&\'<b>x']
        with open(os.path.join(pool, 'Pool.dat'), 'wb') as data:
            data.write(b''.join(member_record(name, i + 1) for i, name in enumerate(members)))
        run = lambda *args: subprocess.run([cli, '--data-dir', pool, *args], capture_output=True, text=True)
        imported = run('import', 'games', fixture, '--weeks', '1-1', '--rename')
        if imported.returncode != 0:
            raise SystemExit('import games failed: ' + imported.stderr)
        typed_pool = pool + '-typed'
        shutil.copytree(pool, typed_pool)
        # An export never writes into the pool folder: the page goes beside it.
        os.mkdir(pool + '-page')
        page = os.path.join(pool + '-page', 'week1.html')
        made = run('export', 'pickform', '--week', '1', '--out', page)
        if made.returncode != 0:
            raise SystemExit('export pickform failed: ' + made.stderr)

        driver = Driver()
        rows = []
        try:
            for index, member in enumerate(members):
                driver.open('file://' + page)
                count = driver.script("return document.querySelectorAll('tbody tr').length;")
                # The name from the list, by typing it; each game's side by
                # Space on its radio button; confidence points and the
                # tiebreak typed; the button pressed with Enter.
                driver.keys('#member', member)
                for n in range(count):
                    slot = driver.script("return document.querySelectorAll('tbody tr')[arguments[0]]"
                                         ".querySelector('input[type=radio]').name.slice(1);", n)
                    side = 'data-side="away"' if (n + index) % 2 else 'data-side="home"'
                    driver.keys(f'input[name="g{slot}"][{side}]', ' ')
                    driver.keys(f'#c{slot}', str(count - n))
                driver.keys('#tiebreak', str(40 + index))
                driver.keys('#make', '\ue007')
                row = driver.script("return document.getElementById('out').value;")
                problems = driver.script("return document.getElementById('problems').textContent;")
                if not row or problems:
                    raise SystemExit(f'no row for {member}: {problems!r}')
                # The list gives the member's ID; the row the name beside it.
                shown = driver.script("var list = document.getElementById('member');"
                                      "return list.selectedOptions[0].textContent;")
                if shown != member or f'",{index + 1},1,"' not in row:
                    raise SystemExit(f'the member list shows {shown!r}, not {member!r}')
                rows.append(row)
                driver.screenshot(os.path.join(out_dir, f'pickform-{index + 1}.png'))
            # A duplicate confidence value is caught as the member types.
            driver.open('file://' + page)
            driver.keys('#c1', '2')
            driver.keys('#c2', '2')
            if 'already used' not in driver.script("return document.getElementById('problems').textContent;"):
                raise SystemExit('a duplicate confidence value was not caught')
            errors = [entry for entry in driver.console() if entry.get('level') == 'SEVERE']
            if errors:
                raise SystemExit(f'console errors: {errors}')
        finally:
            driver.close()

        files = []
        for index, row in enumerate(rows):
            path = os.path.join(pool, f'picks-week1-{index + 1}.csv')
            with open(path, 'w', encoding='utf-8', newline='') as out:
                out.write(row)
            files.append(path)
        result = run('import', 'picks', *files)
        if result.returncode != 0:
            raise SystemExit('import picks failed: ' + result.stderr + result.stdout)

        # The same choices typed into the picks editor, in a copy of the pool
        # as it was before the import.
        slots = json.loads(run('export', 'pickform', '--week', '1').stdout.split(
            '<script type="application/json" id="pool">')[1].split('</script>')[0])['games']
        typing = []
        for index, name in enumerate(members):
            picks = ','.join(f"{game['n']}={'a' if (n + index) % 2 else 'h'}/{len(slots) - n}"
                             for n, game in enumerate(slots))
            typing += [name, str(40 + index), picks]
        typed = subprocess.run([type_picks, typed_pool, *typing], capture_output=True, text=True)
        if typed.returncode != 0:
            raise SystemExit('typing in the picks editor failed: ' + typed.stderr)
        expected = open(os.path.join(typed_pool, 'Pool.dat'), 'rb').read()
        actual = open(os.path.join(pool, 'Pool.dat'), 'rb').read()
        if actual != expected:
            raise SystemExit('Pool.dat differs from the picks typed in the picks editor')
        print(f'{len(rows)} members filled the page by keyboard; Pool.dat matches the picks editor\'s byte for byte')
        return 0
    finally:
        shutil.rmtree(pool, ignore_errors=True)
        shutil.rmtree(pool + '-typed', ignore_errors=True)
        shutil.rmtree(pool + '-page', ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:5]))
