#!/usr/bin/env python3
"""The published week in a real browser.

Makes a pool (the 1999 season's first eleven weeks with spreads, 20 members
whose picks come in through the picks import), publishes week 10 with the
companion, and opens every page in headless Chromium through ChromeDriver:
no console error, nothing requested from outside the folder, the body never
wider than the window (wide tables scroll inside their own box), the
matrix's header sticky. Screenshots of index.html and matrix.html at a
phone's and a desktop's width are checked for their pixel size and left in
OUT_DIR.

  publish.py TAILGATE_CLI FIXTURE_CSV OUT_DIR

Exit status 77 (skipped) when Chromium or ChromeDriver is not installed.
"""

import os
import shutil
import struct
import sys
import tempfile

from webdriver import Driver, available

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from pool_files import make_pool  # noqa: E402

WIDTHS = {'phone': (390, 844), 'desktop': (1280, 900)}


def png_size(path):
    with open(path, 'rb') as png:
        header = png.read(24)
    return struct.unpack('>II', header[16:24])


def check_page(driver, folder, path):
    """Opens one page; returns its problems."""
    driver.open('file://' + path)
    problems = []
    outside = driver.script(
        "return performance.getEntriesByType('resource').map(e => e.name)"
        ".filter(n => !n.startsWith(arguments[0]));", 'file://' + folder + '/')
    if outside:
        problems.append(f'requests outside the folder: {outside}')
    if not driver.script("return document.documentElement.lang === 'en' && !!document.querySelector('h1, form');"):
        problems.append('no lang or no heading')
    if driver.script("return [...document.querySelectorAll('table')].some(t => !t.querySelector('caption, th'));"):
        problems.append('a table without caption or headers')
    problems += [f'console: {entry}' for entry in driver.console() if entry.get('level') == 'SEVERE']
    return problems


def check_matrix_header_stays(driver, folder):
    """Scrolled to the last member on a short screen (a phone held
    sideways), the matrix's game headings are still in view above it."""
    driver.resize(844, 390)
    driver.open(f'file://{folder}/matrix.html')
    place = driver.script(
        "const table = document.querySelector('table.matrix');"
        "for (let box = table.parentElement; box; box = box.parentElement) box.scrollTop = box.scrollHeight;"
        "window.scrollTo(0, document.documentElement.scrollHeight);"
        "const head = table.querySelector('thead tr:last-child th').getBoundingClientRect();"
        "const last = table.querySelector('tbody tr:last-child th').getBoundingClientRect();"
        "return [head.top, head.bottom, last.top, last.bottom, window.innerHeight];")
    head_top, head_bottom, last_top, last_bottom, height = place
    if head_top < 0 or last_top < head_bottom - 1 or last_bottom > height + 1:
        return [f'matrix scrolled to its end: headings {head_top:.0f}..{head_bottom:.0f}, '
                f'last member {last_top:.0f}..{last_bottom:.0f}, window {height}']
    return []


def main(cli, fixture, out_dir):
    if not available():
        print('chromium or chromedriver is not installed: skipped')
        return 77
    pool = tempfile.mkdtemp(prefix='publish-')
    try:
        run = make_pool(cli, fixture, pool)
        web = os.path.join(pool, 'web')
        published = run('publish', '--week', '10', '--out', web)
        if published.returncode != 0:
            raise SystemExit('publish failed: ' + published.stderr)
        pages = sorted(os.path.join(root, name) for root, _, files in os.walk(web)
                       for name in files if name.endswith('.html'))
        driver = Driver()
        problems = []
        try:
            for page in pages:
                problems += [f'{os.path.relpath(page, web)}: {p}' for p in check_page(driver, web, page)]
            for label, (width, height) in WIDTHS.items():
                driver.resize(width, height)
                for name in ('index', 'matrix'):
                    driver.open(f'file://{web}/{name}.html')
                    inner = driver.script('return window.innerWidth;')
                    if driver.script('return document.documentElement.scrollWidth;') > inner:
                        problems.append(f'{name}.html at {label} width is wider than the window')
                    if name == 'matrix':
                        sticky = driver.script(
                            "const th = document.querySelector('table.matrix thead th');"
                            "const row = document.querySelector('table.matrix tbody th');"
                            "return [getComputedStyle(th).position, getComputedStyle(row).position,"
                            " document.querySelectorAll('table.matrix tbody tr').length,"
                            " document.querySelectorAll('td.w, td.l, td.p, td.n').length];")
                        if sticky[:2] != ['sticky', 'sticky'] or sticky[2] != 20 or sticky[3] < 20 * 13:
                            problems.append(f'matrix at {label} width: {sticky}')
                    else:
                        caption = driver.script("return document.querySelector('caption').textContent;")
                        if caption != 'Player Standings: Week 10':
                            problems.append(f'index caption {caption!r}')
                    shot = os.path.join(out_dir, f'published-{name}-{label}.png')
                    driver.screenshot(shot)
                    shot_width, shot_height = png_size(shot)
                    if abs(shot_width - inner) > 2 or shot_height < 300:
                        problems.append(f'{shot}: {shot_width}x{shot_height}, window {inner} wide')
            problems += check_matrix_header_stays(driver, web)
        finally:
            driver.close()
        if problems:
            raise SystemExit('\n'.join(problems))
        print(f'{len(pages)} pages open offline without errors; screenshots in {out_dir}')
        return 0
    finally:
        shutil.rmtree(pool, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:4]))
