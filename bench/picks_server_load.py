#!/usr/bin/env python3
"""Load on the picks server, run by hand (not a test): submissions per second
and latency at 200 members submitting at once, on 127.0.0.1 only.

Makes the test pool (the 1999 season's first eleven weeks, week 11 open)
with 200 members, starts `tailgate-cli serve --listen 127.0.0.1:0`, and has
200 client threads each submit ROUNDS times over a connection of its own.
Prints the submissions per second and the median, p99 and worst latency.

  picks_server_load.py TAILGATE_CLI FIXTURE_CSV [ROUNDS]
"""

import http.client
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'support'))
from pool_files import member_record  # noqa: E402

MEMBERS = 200


def main(cli, fixture, rounds=5):
    work = tempfile.mkdtemp(prefix='picks-load-')
    server = None
    try:
        pool = os.path.join(work, 'pool')
        os.mkdir(pool)
        with open(os.path.join(pool, 'Tailgate.ini'), 'wb') as ini:
            ini.write(b'[Tailgate]\r\nCurrentWeek=11\r\n')
        with open(os.path.join(pool, 'Pool.dat'), 'wb') as data:
            data.write(b''.join(member_record(f'Member {n}', n) for n in range(1, MEMBERS + 1)))
        run = lambda *args: subprocess.run([cli, '--data-dir', pool, *args], capture_output=True, text=True)
        if run('import', 'games', fixture, '--weeks', '1-11', '--rename').returncode != 0:
            raise SystemExit('import games failed')
        server = subprocess.Popen([cli, '--data-dir', pool, 'serve', '--listen', '127.0.0.1:0'],
                                  stdout=subprocess.PIPE, text=True)
        base = re.fullmatch(r'Serving (\S+)\n', server.stdout.readline()).group(1)
        links = [line.split('\t')[2] for line in run('links', '--base', base).stdout.splitlines()]
        parts = urllib.parse.urlsplit(base)
        first = urllib.parse.urlsplit(links[0])
        connection = http.client.HTTPConnection(parts.hostname, parts.port)
        connection.request('GET', first.path)
        page = connection.getresponse().read().decode()
        fields = [('week', '11')] + [(name, value) for name, value in re.findall(r'name="(g\d+)" value="(\d+)"', page)
                                     ][::2] + [('tiebreak', '30')]
        body = urllib.parse.urlencode(fields)
        latencies = []
        lock = threading.Lock()
        failures = []

        def member(n):
            path = urllib.parse.urlsplit(links[n]).path
            own = http.client.HTTPConnection(parts.hostname, parts.port, timeout=30)
            for _ in range(rounds):
                started = time.perf_counter()
                try:
                    own.request('POST', path, body, {'Content-Type': 'application/x-www-form-urlencoded'})
                    answer = own.getresponse()
                    answer.read()
                    status = answer.status
                except OSError as error:
                    status = type(error).__name__
                    own.close()
                took = time.perf_counter() - started
                with lock:
                    latencies.append(took)
                    if status != 200:
                        failures.append(status)
            own.close()

        threads = [threading.Thread(target=member, args=(n,)) for n in range(MEMBERS)]
        started = time.perf_counter()
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        elapsed = time.perf_counter() - started
        latencies.sort()
        p99 = latencies[int(len(latencies) * 0.99) - 1]
        print(f'{len(latencies)} submissions by {MEMBERS} members at once in {elapsed:.2f} s: '
              f'{len(latencies) / elapsed:.0f} per second; latency median {statistics.median(latencies) * 1000:.1f} ms, '
              f'p99 {p99 * 1000:.1f} ms, worst {latencies[-1] * 1000:.1f} ms; {len(failures)} not 200 {sorted(set(map(str, failures)))}')
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=10)
        server = None
    finally:
        if server is not None:
            server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2], *(int(a) for a in sys.argv[3:]))
