#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (run from anywhere).

Valid files of a few members and games, and their truncated and padded
variants; every byte laid out from the file formats, not from the program.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def game(home, away, hs=0, as_=0, hsp=0.0, asp=0.0):
    win, lose = (home, away) if hs > as_ else (away, home) if as_ > hs else (0, 0)
    ws, ls = max(hs, as_), min(hs, as_)
    return struct.pack('<6Bff5B', home, away, hs, as_, ws, ls, hsp, asp, win, lose, 0, 0, 0)


def games_file():
    records = []
    for week in range(24):
        for slot in range(15):
            if week < 2 and slot < 6:
                records.append(game(2 * slot + 2, 2 * slot + 1, 21 if week == 0 else 0, 17 if week == 0 else 0,
                                    3.5 if slot % 2 else 0.0, 0.0 if slot % 2 else 7.0))
            else:
                records.append(bytes(19))
    return b''.join(records)


def member(name, pid, picks):
    record = bytearray(845)
    record[0:18] = name.encode('cp1252').ljust(18, b' ')[:18]
    for (week, slot), (team, conf) in picks.items():
        record[18 + week + 25 * slot] = team
        record[418 + week + 25 * slot] = conf
    record[818:820] = struct.pack('<h', pid)
    record[820] = 41
    return bytes(record)


def pool_file():
    return b''.join([
        member('Moe', 1, {(0, s): (2 * s + 2, 15 - s) for s in range(6)}),
        member('Larry', 2, {(0, s): (2 * s + 1, s + 1) for s in range(6)}),
        member('José Núñez', 3, {(1, 0): (2, 1)}),
    ])


SETTINGS = (b'[Options]\r\nPointSpreads=Yes\r\nPoolSort=Confidence\r\nMaxCPoints=MaxGames\r\n'
            b'[Tailgate]\r\nCurrentWeek=2\r\n[School Name]\r\n12=Ball State\r\n[SportsBox]\r\nBoxPlayers=3\r\n')


def pool_input(games, pool, settings):
    return struct.pack('<HH', min(len(games), 0xFFFF), min(len(pool), 0xFFFF)) + games + pool + settings


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as out:
        out.write(data)


def main():
    g, p = games_file(), pool_file()
    bad_team = bytearray(g)
    bad_team[19 * 3] = 200
    bad_pick = bytearray(p)
    bad_pick[18] = 250
    for name, data in [('whole', g), ('empty', b''), ('short', g[:100]), ('long', g + b'\x07' * 40),
                       ('bad-team', bytes(bad_team)), ('nan-spread', g[:6] + b'\xff\xff\xff\x7f' + g[10:])]:
        write('game_file', name, data)
    for name, data in [('three', p), ('empty', b''), ('partial', p + b'xyz'), ('cut', p[:900]),
                       ('bad-pick', bytes(bad_pick))]:
        write('pool_file', name, data)
    for name, data in [('pool', SETTINGS + b'\0Due Friday'), ('lf-only', SETTINGS.replace(b'\r\n', b'\n')),
                       ('forging', SETTINGS + b'\0x\r\n[Forged]\r\nKey=1'), ('quoted', b'[A]\r\nk = "v" \r\n[a]\r\nK=2'),
                       ('empty', b'')]:
        write('settings', name, data)
    for name, data in [('ascii', b'Moe Howard'), ('cp1252', 'Jos\xe9 \x80\x9f'.encode('latin-1')),
                       ('utf8', 'Łukasz Żółć €'.encode('utf-8')), ('broken-utf8', b'\xc3\x28\xe2\x82\xf0\x9f')]:
        write('codec', name, data)
    for target in ('folder_load', 'cli'):
        write(target, 'whole', pool_input(g, p, SETTINGS))
        write(target, 'empty', b'')
        write(target, 'short-files', pool_input(g[:500], p[:1000], SETTINGS[:40]))
        write(target, 'damaged', pool_input(bytes(bad_team), bytes(bad_pick) + b'x', b'[Tailgate]\r\nCurrentWeek=99\r\n'))
        # Spreads no spread box could hold (infinite, huge): reports must not overflow.
        odd = bytearray(g)
        odd[6:10] = struct.pack('<f', float('inf'))
        odd[19 + 10:19 + 14] = struct.pack('<f', 3e20)
        write(target, 'odd-spreads', pool_input(bytes(odd), p, SETTINGS))
    write_backup_seeds()
    write_import_and_box_seeds()
    write_site_seeds()


def fnv1a64(data):
    value = 0xcbf29ce484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001b3) % (1 << 64)
    return value


def write_backup_seeds():
    """The backup "b" of the restore target holds an empty schedule and one blank member."""
    files = [('Game.dat', bytes(6840)), ('Pool.dat', b' ' * 845)]
    lines = ['%016x %d %s\n' % (fnv1a64(data), len(data), name) for name, data in files]
    manifest = ('Tailgate backup 1\n' + ''.join(lines)).encode()
    for name, data in [('whole', b'b\n' + manifest), ('climbing', b'../b\n' + manifest), ('hidden', b'.\n' + manifest),
                       ('altered', b'b\n' + manifest.replace(b' 845 ', b' 846 ')),
                       ('stranger', b'b\n' + manifest + b'0000000000000000 0 ../Pool.dat\n'),
                       ('empty', b'b\n')]:
        write('backup', name, data)


GAMES_CSV = (b'season,week,away_team,away_score,home_team,home_score,spread_line\r\n'
             b'1999,1,PIT,43,CLE,0,-6.5\r\n1999,1,OAK,24,GB,28,5\r\n1999,2,"KC",26,CHI,20,"3"\r\n'
             b'1999,2,MIA,,DEN,,\r\n1999,24,SF,10,SEA,10,0\r\n')


def box_settings():
    lines = [b'[Digits]']
    for week in range(1, 25):
        lines.append(b'Top%d=%s' % (week, b'9876543210' if week % 2 else b'0123456789'))
        lines.append(b'Left%d=0123456789' % week)
    lines.append(b'[Game Number]')
    lines += [b'Week%d= %d' % (week, 1 + week % 15) for week in range(1, 25)]
    return b'\r\n'.join(lines) + b'\r\n'


def box_record(name, pid):
    return name.encode('cp1252').ljust(18, b' ')[:18] + struct.pack('<h', pid)


def write_import_and_box_seeds():
    remembered = b'[Import Teams]\r\nCLE=137\r\nxyz=12\r\n'
    for name, data in [('season', GAMES_CSV + b'\0' + remembered), ('no-settings', GAMES_CSV),
                       ('bom-lf', b'\xef\xbb\xbf' + GAMES_CSV.replace(b'\r\n', b'\n')),
                       ('quoted-lines', b'week,away_team,home_team,note\n1,"K\nC",CHI,"a, ""b"""\n\n2,XYZ,Xyz,\n'),
                       ('forged-code', b'week,away_team,home_team\n1,[Digits],CHI\n1,A=B,NE\n1,nyj,NYJ\n'
                                       b'\0[Digits]\r\nTop1=0123456789\r\n'),
                       ('same-club', b'week,away_team,home_team\n1,LV,OAK\n1,kc,KC\n'),
                       ('twice', b'week,Week,away_team,home_team\n1,2,KC,CHI\n'),
                       ('full-week', b'week,away_team,home_team\n' + b'3,KC,CHI\n' * 17),
                       ('college-slate', 'id,Week,start_date,Home Team,home_points,Away_Team,away_points,Line\n'
                                         '1,1,2024-08-31T16:00Z,Ohio State,52,Akron,6,-30.5\n'
                                         "2,1,,Hawai'i,,San José State,,\n3,1,,Miami (OH),7,UConn,9,3\n".encode()
                                         + b'\0[Import Games]\r\n1:Akron@Ohio State=Game of the Week\r\n'),
                       ('semicolons', b'wk;away;home;spread_line\n3;KC;CHI;3,5\n3;LV;LA;-1,5\n'),
                       ('windows-1252', b'week,away,home\n1,Akron,San Jos\xe9 State\n'),
                       ('open-quote', b'week,away_team\n"1,KC'), ('empty', b'')]:
        write('game_import', name, data)
    for name, data in [('form', b'Timestamp,Your name,week,g1,c1,g4,c4,tiebreak\n2026-12-10,Bob,1,away,2,home,1,40\n'),
                       ('headings', b'member,week,Air Force @ Miami Fl,Air Force @ Miami Fl conf\n2,1,Af,1\n'),
                       ('mail', b'Hi,\r\n> member,week,g1\r\n> Ann,2,Ak=\r\nron\r\nmember,week,g4\r\n4,1,home\r\n'),
                       ('twice', b'member,week,g1\nCy,1,away\n3,1,away\n3,1,home\n'),
                       ('bad', b'member,week,c1,c4\nBob,1,9,9\nZed,30,1,1\n'), ('empty', b''),
                       ('id-column', b'member,id,week,g1\nCy,4,1,away\nAnn,2,1,home\n,3,1,\n'),
                       ('short-rows', b'member,week,g1,tiebreak\nBob\nCy,1\n1,1,away,150\nThanks,\n'),
                       ('mail-1252', b'member,week,g1\r\nRen=E9,1,Af\r\n2,1,=C3=A9\r\n')]:
        write('picks_import', name, data)
    grid = b''.join(box_record('Moe' if box % 3 else 'Larry', 1 + box % 3) for box in range(24 * 100))
    players = box_record('Moe', 1) + box_record('Larry', 2) + box_record('José', 3)
    for name, data in [('whole', pool_input(grid, players, box_settings())), ('empty', b''),
                       ('short', pool_input(grid[:999], players + b'xy', box_settings()[:200])),
                       ('odd-digits', pool_input(b'', players, b'[Digits]\r\nTop1=55\r\nLeft1="012345678901234567"\r\n'
                                                              b'[Game Number]\r\nWeek1=99\r\n'))]:
        write('sports_box', name, data)



def write_site_seeds():
    """Requests to a member's page (fuzz_picks_site: member 1's token is 32 "1"s)."""
    own = '/m/' + '1' * 32
    for name, text in [('page', f'GET\n{own}\n'),
                       ('submit', f'POST\n{own}\nweek=2\ng1=1\nc1=3\ng15=54\nc15=5\ntiebreak=40\n'),
                       ('refused', f'POST\n{own}\nweek=2\ng1=40\ng1=1\nc2=9\nid=2\n<b>=<script>\n'),
                       ('wrong-token', 'GET\n/m/' + '0' * 32 + '\n'), ('path', 'POST\n/m/../Pool.dat\n'),
                       ('method', f'DELETE\n{own}\n'), ('style', 'GET\n/site.css\n')]:
        write('picks_site', name, text.encode('ascii'))

if __name__ == '__main__':
    main()
