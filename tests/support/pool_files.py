"""Pool folders for the tests that drive the programs from outside."""

import json
import os
import subprocess

RECORD = 845  # name, picks, confidence, ID, tiebreaks
NAME_LENGTH = 18


def member_record(name, member_id):
    """A member with no picks, as the roster window adds one."""
    data = bytearray(RECORD)
    data[0:NAME_LENGTH] = name.encode('cp1252').ljust(NAME_LENGTH, b' ')[:NAME_LENGTH]
    data[818:820] = member_id.to_bytes(2, 'little')
    return bytes(data)


def make_pool(cli, fixture, pool):
    """The 1999 season's first eleven weeks with spreads in POOL, week 10 current, and 20 members
    whose picks of weeks 1-10 came in through the picks import; returns a runner of the companion."""
    run = lambda *args: subprocess.run([cli, '--data-dir', pool, *args], capture_output=True, text=True)
    with open(os.path.join(pool, 'Tailgate.ini'), 'wb') as ini:
        ini.write(b'[Tailgate]\r\nCurrentWeek=10\r\n[Options]\r\nPointSpreads=Yes\r\n')
    names = [f'Member {n}' for n in range(1, 21)]
    names[4] = '<b>"Jo" & \'Al\''
    with open(os.path.join(pool, 'Pool.dat'), 'wb') as data:
        data.write(b''.join(member_record(name, n + 1) for n, name in enumerate(names)))
    imported = run('import', 'games', fixture, '--weeks', '1-11', '--rename')
    if imported.returncode != 0:
        raise SystemExit('import games failed: ' + imported.stderr)
    rows = ['member,week,tiebreak,' + ','.join(f'g{n}' for n in range(1, 16))]
    for week in range(1, 11):
        # The week's game slots, as the fillable page lists them.
        page = run('export', 'pickform', '--week', str(week)).stdout
        slots = {game['n'] for game in json.loads(
            page.split('<script type="application/json" id="pool">')[1].split('</script>')[0])['games']}
        for n in range(1, 21):
            sides = [('home' if (n * 7 + week + g) % 3 else 'away') if g in slots else '' for g in range(1, 16)]
            rows.append(f'{n},{week},{30 + (n + week) % 20},' + ','.join(sides))
    picks = os.path.join(pool, 'picks.csv')
    with open(picks, 'w') as out:
        out.write('\n'.join(rows) + '\n')
    result = run('import', 'picks', picks)
    if result.returncode != 0:
        raise SystemExit('import picks failed: ' + result.stderr)
    return run
