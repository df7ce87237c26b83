#!/usr/bin/env python3
"""The picks server from outside, on 127.0.0.1 only.

Makes a pool (the 1999 season's first eleven weeks, 20 members, week 11
open), starts `tailgate-cli serve --listen 127.0.0.1:0`, hands out the
members' links, and then, as members' browsers and as a careless or hostile
client would:

- a member's page opens and a submission gets a receipt;
- a wrong token, a 1 MB body, a file upload, a field the page does not send
  (another member's ID), a week not open: refused, nothing written;
- 200 submissions at once (20 threads): 200 receipts, 200 files;
- `import picks --inbox` takes in each member's latest week;
- a second server on the pool is refused; SIGTERM stops the first, status 0;
- killed (SIGKILL) while members submit: every receipt given has its whole file;
- with a certificate and key (made by openssl) it answers HTTPS, not HTTP.

  picks_server.py TAILGATE_CLI FIXTURE_CSV
"""

import concurrent.futures
import http.client
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from pool_files import make_pool  # noqa: E402

RECEIPT = re.compile(r'Receipt <span class="code">([0-9a-f]{8})</span>')


def request(url, data=None, content_type='application/x-www-form-urlencoded'):
    """(status, body) of one request; the body as text."""
    headers = {'Content-Type': content_type} if data is not None else {}
    try:
        with urllib.request.urlopen(urllib.request.Request(url, data=data, headers=headers), timeout=20) as answer:
            return answer.status, answer.read().decode('utf-8')
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode('utf-8', 'replace')


def refused_early(url, body):
    """The status of a POST whose body the server may refuse before reading
    it all, closing the connection while the client still sends."""
    parts = urllib.parse.urlsplit(url)
    with socket.create_connection((parts.hostname, parts.port), timeout=20) as connection:
        connection.sendall(f'POST {parts.path} HTTP/1.1\r\nHost: {parts.netloc}\r\n'
                           'Content-Type: application/x-www-form-urlencoded\r\n'
                           f'Content-Length: {len(body)}\r\n\r\n'.encode('ascii'))
        try:
            connection.sendall(body)
        except (BrokenPipeError, ConnectionResetError):
            pass
        status_line = connection.makefile('rb').readline().decode('ascii', 'replace')
    return int(status_line.split()[1]), ''


def form(fields):
    return urllib.parse.urlencode(fields).encode('ascii')


def week_form(page, choice):
    """The page's week and, for each game, the first or second team offered."""
    fields = [('week', re.search(r'name="week" value="(\d+)"', page).group(1))]
    games = {}
    for name, value in re.findall(r'name="(g\d+)" value="(\d+)"', page):
        games.setdefault(name, []).append(value)
    for name, teams in games.items():
        fields.append((name, teams[choice % 2]))
    fields.append(('tiebreak', str(20 + choice)))
    return fields


def start_server(cli, pool, *extra):
    """The server on a free port of 127.0.0.1 and the address it serves."""
    server = subprocess.Popen([cli, '--data-dir', pool, 'serve', '--listen', '127.0.0.1:0', *extra],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    first = server.stdout.readline()
    match = re.fullmatch(r'Serving (https?://127\.0\.0\.1:\d+/)\n', first)
    if not match:
        server.kill()
        raise SystemExit(f'the server said {first!r}: {server.stderr.read()}')
    return server, match.group(1)


def submissions_survive_a_kill(cli, pool, run, expect):
    """Members submit while the server is killed (SIGKILL): every receipt
    given stands for a whole file the import reads."""
    server, base = start_server(cli, pool)
    links = [line.split('\t')[2] for line in run('links', '--base', base).stdout.splitlines()]
    pages = [request(link)[1] for link in links]
    before = set(inbox_files(pool))
    receipts = []
    lock = threading.Lock()

    def member(n):
        for round_ in range(200):  # bounded; the kill ends it sooner
            try:
                status, body = request(links[n], form(week_form(pages[n], round_)))
            except OSError:
                return
            found = RECEIPT.search(body)
            if status == 200 and found:
                with lock:
                    receipts.append(found.group(1))

    threads = [threading.Thread(target=member, args=(n,)) for n in range(20)]
    for thread in threads:
        thread.start()
    time.sleep(0.4)
    server.kill()
    server.wait()
    for thread in threads:
        thread.join()
    files = set(inbox_files(pool)) - before
    print(f'killed after {len(receipts)} receipts; {len(files)} new files in the inbox')
    expect(receipts and all(any(code in name for name in files) for code in receipts),
           f'after a kill: {len(receipts)} receipts, {len(files)} files, some receipt without its file')
    checked = run('import', 'picks', '--inbox', '--dry-run')
    expect(checked.returncode == 0 and 'line' not in checked.stderr,
           f'after a kill the inbox does not read whole: {checked.returncode} {checked.stderr[:300]}')


def serves_https(cli, pool, run, expect, work):
    """With a certificate and its key the server speaks HTTPS, and only that."""
    key, certificate = os.path.join(work, 'key.pem'), os.path.join(work, 'cert.pem')
    made = subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out',
                           certificate, '-days', '2', '-subj', '/CN=127.0.0.1', '-addext',
                           'subjectAltName=IP:127.0.0.1'], capture_output=True)
    if made.returncode != 0:
        raise SystemExit('openssl could not make a certificate: ' + made.stderr.decode())
    server, base = start_server(cli, pool, '--cert', certificate, '--key', key)
    try:
        expect(base.startswith('https://'), f'HTTPS serves {base}')
        link = run('links', '--base', base).stdout.splitlines()[0].split('\t')[2]
        context = ssl.create_default_context(cafile=certificate)
        with urllib.request.urlopen(link, context=context, timeout=20) as answer:
            expect(answer.status == 200 and b'<h1>Week 11 picks</h1>' in answer.read(), 'the page over HTTPS')
        try:
            request(link.replace('https://', 'http://'))
            expect(False, 'plain HTTP answered on the HTTPS port')
        except (OSError, http.client.HTTPException):
            pass
    finally:
        server.send_signal(signal.SIGTERM)
        expect(server.wait(timeout=10) == 0, 'SIGTERM of the HTTPS server')


def inbox_files(pool):
    inbox = os.path.join(pool, 'Inbox')
    return sorted(f for f in os.listdir(inbox) if f.endswith('.csv')) if os.path.isdir(inbox) else []


def main(cli, fixture):
    work = tempfile.mkdtemp(prefix='picks-server-')
    server = None
    problems = []

    def expect(condition, problem):
        if not condition:
            problems.append(problem)

    try:
        pool = os.path.join(work, 'pool')
        os.mkdir(pool)
        run = make_pool(cli, fixture, pool)
        with open(os.path.join(pool, 'Tailgate.ini'), 'rb') as ini:
            settings = ini.read().replace(b'CurrentWeek=10', b'CurrentWeek=11')
        with open(os.path.join(pool, 'Tailgate.ini'), 'wb') as ini:
            ini.write(settings)
        server, base = start_server(cli, pool)
        listed = run('links', '--base', base)
        links = [line.split('\t')[2] for line in listed.stdout.splitlines()]
        expect(len(links) == 20 and all(link.startswith(base + 'm/') for link in links), f'links: {listed.stdout}')

        status, page = request(links[0])
        expect(status == 200 and '<h1>Week 11 picks</h1>' in page, f'the page: {status}')
        status, receipt = request(links[0], form(week_form(page, 0)))
        expect(status == 200 and RECEIPT.search(receipt), f'a submission: {status} {receipt[:300]}')
        expect(len(inbox_files(pool)) == 1, 'one submission, one file')

        wrong = links[0][:-32] + '0' * 32
        refused = [
            ('a wrong token', request(wrong, form(week_form(page, 0))), 404),
            ('a 1 MB body', refused_early(links[0], b'g1=' + b'1' * (1 << 20)), 413),
            ('a file', request(links[0], b'--x\r\nContent-Disposition: form-data; name="g1"; filename="a"\r\n\r\n1'
                               b'\r\n--x--\r\n', 'multipart/form-data; boundary=x'), 400),
            ('another member', request(links[0], form(week_form(page, 0) + [('id', '2')])), 400),
            ('a week not open', request(links[0], form([('week', '10')] + week_form(page, 0)[1:])), 400),
            ('not a form', request(links[0], b'{"g1": 1}', 'application/json'), 400),
        ]
        for what, (status, _), wanted in refused:
            expect(status == wanted, f'{what}: {status}, not {wanted}')
        expect(len(inbox_files(pool)) == 1, 'a refused request wrote a file')

        # 200 submissions at once: each of the 20 members sends ten times.
        pages = [request(link)[1] for link in links]

        def submit(n):
            status, body = request(links[n % 20], form(week_form(pages[n % 20], n // 20)))
            found = RECEIPT.search(body)
            return status, found.group(1) if found else None

        with concurrent.futures.ThreadPoolExecutor(max_workers=20) as pool_of_clients:
            answers = list(pool_of_clients.map(submit, range(200)))
        receipts = {code for status, code in answers if status == 200 and code}
        expect(len(receipts) == 200, f'{len(receipts)} receipts of 200: {[s for s, _ in answers if s != 200][:5]}')
        files = inbox_files(pool)
        expect(len(files) == 201, f'{len(files)} files in the inbox, not 201')
        expect(all(any(code in name for name in files) for code in receipts), 'a receipt without its file')

        second = subprocess.run([cli, '--data-dir', pool, 'serve', '--listen', '127.0.0.1:0'], capture_output=True,
                                text=True, timeout=20)
        expect(second.returncode == 1 and 'Another picks server' in second.stderr,
               f'a second server: {second.returncode} {second.stderr}')

        taken = run('import', 'picks', '--inbox')
        expect(taken.returncode == 0 and taken.stdout.count('Week 11: ') == 20,
               f'import --inbox: {taken.returncode} {taken.stdout} {taken.stderr}')
        expect(inbox_files(pool) == [], 'the inbox was not emptied')
        expect(len(os.listdir(os.path.join(pool, 'Inbox', 'imported'))) == 201, 'the taken-in files are not kept')

        server.send_signal(signal.SIGTERM)
        expect(server.wait(timeout=10) == 0, f'SIGTERM: status {server.returncode}')
        server = None

        submissions_survive_a_kill(cli, pool, run, expect)
        if shutil.which('openssl'):
            serves_https(cli, pool, run, expect, work)
        else:
            print('openssl is not installed: HTTPS not tried')
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for problem in problems:
        print('FAIL:', problem)
    print(f'{len(problems)} problems')
    return 1 if problems else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
