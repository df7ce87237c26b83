"""Just enough of the W3C WebDriver protocol (plain HTTP to ChromeDriver) to
drive Debian's headless Chromium from a test: nothing is downloaded."""

import base64
import json
import shutil
import socket
import subprocess
import time
import urllib.request

CHROMIUM = shutil.which('chromium')
CHROMEDRIVER = shutil.which('chromedriver')


def available():
    return bool(CHROMIUM and CHROMEDRIVER)


class Driver:
    """Just enough of WebDriver: a session, elements, keys, script, screenshot."""

    def __init__(self):
        with socket.socket() as probe:
            probe.bind(('127.0.0.1', 0))
            self.port = probe.getsockname()[1]
        self.process = subprocess.Popen([CHROMEDRIVER, f'--port={self.port}'], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        for _ in range(100):
            try:
                self.call('GET', '/status')
                break
            except OSError:
                time.sleep(0.1)
        options = {'binary': CHROMIUM,
                   'args': ['--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=900,1400',
                            '--disable-dev-shm-usage'],
                   'prefs': {'download.prompt_for_download': False}}
        session = self.call('POST', '/session', {'capabilities': {'alwaysMatch': {
            'browserName': 'chrome', 'goog:chromeOptions': options, 'goog:loggingPrefs': {'browser': 'ALL'}}}})
        self.session = '/session/' + session['sessionId']

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f'http://127.0.0.1:{self.port}{path}', data=data, method=method,
                                         headers={'Content-Type': 'application/json'})
        with urllib.request.urlopen(request, timeout=60) as response:
            return json.loads(response.read())['value']

    def open(self, url):
        self.call('POST', self.session + '/url', {'url': url})

    def element(self, css):
        found = self.call('POST', self.session + '/element', {'using': 'css selector', 'value': css})
        return next(iter(found.values()))

    def keys(self, css, text):
        self.call('POST', f'{self.session}/element/{self.element(css)}/value', {'text': text})

    def script(self, source, *args):
        return self.call('POST', self.session + '/execute/sync', {'script': source, 'args': list(args)})

    def screenshot(self, path):
        with open(path, 'wb') as out:
            out.write(base64.b64decode(self.call('GET', self.session + '/screenshot')))

    def resize(self, width, height):
        self.call('POST', self.session + '/window/rect', {'width': width, 'height': height})

    def console(self):
        try:
            return self.call('POST', self.session + '/se/log', {'type': 'browser'})
        except OSError:
            return []

    def close(self):
        try:
            self.call('DELETE', self.session)
        finally:
            self.process.terminate()
