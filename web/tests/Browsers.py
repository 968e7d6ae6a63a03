"""The three browser engines the page is tested in, all from Debian, each behind selenium's
WebDriver API: Chromium through chromedriver, Firefox ESR through its own Marionette protocol
(Marionette.py: Debian has no geckodriver) and WebKitGTK through WebKitWebDriver on a virtual X
server of its own.

  driver = Browsers.Start('firefox')   # 'chromium', 'firefox' or 'webkit'
  ...
  driver.quit()                        # the browser, its driver and every folder they wrote

Each run writes under a folder of its own beneath QUILLMARK_BROWSER_DIR (the build tree, set by
the test's CMake) or the system's temporary folder: the profile, and a home and XDG folders for
the processes, so nothing lands in the user's home (~/.config/chromium, ~/.mozilla, ~/.cache,
~/Downloads). quit() removes it and stops every process, also when the start fails half way, and
whatever is still running when Python exits is stopped too. Every server listens on 127.0.0.1
only, on a port the system chose.
"""
import atexit
import contextlib
import ctypes
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitService

from Marionette import TMarionetteDriver

ENGINES = ('chromium', 'firefox', 'webkit')
CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'
# The browsers' sockets live in a temporary folder whose path must stay short (108 bytes on
# Linux): the system's, which scripts/lib/test-environment names before it sends the run's TMPDIR
# under build/, whose path may be as long as the checkout's.
SOCKET_TEMP = pathlib.Path(os.environ.get('QUILLMARK_SYSTEM_TMPDIR') or tempfile.gettempdir())
FIREFOX = '/usr/bin/firefox-esr'
WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver'
MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser'
PROGRAMS = {'chromium': (CHROMIUM, CHROMEDRIVER), 'firefox': (FIREFOX,),
            'webkit': (WEBKIT_DRIVER, MINIBROWSER, '/usr/bin/Xvfb')}
START_SECONDS = 60
# What an engine's driver cannot tell, and why (the tests that need it say so and are skipped).
NO_CONSOLE_LOG = {
    'webkit': 'WebKitWebDriver has no console log: it implements no log command, and MiniBrowser '
              'under automation writes no console messages to its output',
}

# Firefox's own background traffic (updates, telemetry, remote settings and experiments, safe
# browsing lists, captive portal and connectivity checks, add-on and search updates, push,
# the region lookup, the OpenH264 download) switched off, as geckodriver and Firefox's own test
# harnesses do; the page itself is opened from file:// and may reach nothing. Marionette on a
# port the system chooses, written back to the profile's MarionetteActivePort. The focus manager's
# test mode gives a page focus events in a window that is never in the foreground.
FIREFOX_PREFS = {
    'marionette.port': 0,
    'focusmanager.testmode': True,
    'app.update.disabledForTesting': True,
    'app.normandy.enabled': False,
    'app.normandy.api_url': '',
    'app.shield.optoutstudies.enabled': False,
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.page': 0,
    'browser.startup.homepage': 'about:blank',
    'browser.startup.homepage_override.mstone': 'ignore',
    'startup.homepage_welcome_url': 'about:blank',
    'startup.homepage_welcome_url.additional': '',
    'browser.newtabpage.enabled': False,
    'browser.aboutwelcome.enabled': False,
    'browser.tabs.warnOnClose': False,
    'browser.warnOnQuit': False,
    'browser.sessionstore.resume_from_crash': False,
    'toolkit.startup.max_resumed_crashes': -1,
    'browser.region.network.url': '',
    'browser.region.update.enabled': False,
    'browser.search.update': False,
    'browser.topsites.contile.enabled': False,
    'browser.safebrowsing.malware.enabled': False,
    'browser.safebrowsing.phishing.enabled': False,
    'browser.safebrowsing.downloads.enabled': False,
    'browser.safebrowsing.blockedURIs.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'browser.safebrowsing.provider.google4.updateURL': '',
    'datareporting.healthreport.uploadEnabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'datareporting.policy.dataSubmissionPolicyBypassNotification': True,
    'toolkit.telemetry.enabled': False,
    'toolkit.telemetry.unified': False,
    'toolkit.telemetry.archive.enabled': False,
    'toolkit.telemetry.server': '',
    'services.settings.server': 'data:,#remote-settings-off',
    'messaging-system.rsexperimentloader.enabled': False,
    'nimbus.rollouts.enabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'network.dns.disablePrefetch': True,
    'network.prefetch-next': False,
    'network.http.speculative-parallel-limit': 0,
    'network.trr.mode': 5,
    'dom.push.connection.enabled': False,
    'dom.push.serverURL': '',
    'extensions.update.enabled': False,
    'extensions.getAddons.cache.enabled': False,
    'extensions.systemAddon.update.enabled': False,
    'extensions.blocklist.enabled': False,
    'media.gmp-manager.url': '',
    'media.gmp-manager.updateEnabled': False,
    'media.gmp-gmpopenh264.enabled': False,
    'identity.fxaccounts.enabled': False,
    'geo.provider.network.url': '',
    'browser.ping-centre.telemetry': False,
}


def _Stop(process, seconds=10):
    """Ends the process and everything it started in its session: politely, then for sure."""
    if process.poll() is None:
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            pass
    # Its children may outlive it (a content process, a GPU process).
    with contextlib.suppress(ProcessLookupError, PermissionError):
        os.killpg(process.pid, signal.SIGKILL)
    with contextlib.suppress(subprocess.TimeoutExpired):
        process.wait(seconds)


class TScratch:
    """The folders of one browser run, and what it started; Close() ends and removes them all."""

    def __init__(self, engine):
        root = os.environ.get('QUILLMARK_BROWSER_DIR')
        if root:
            pathlib.Path(root).mkdir(parents=True, exist_ok=True)
            _RemoveOrphans(pathlib.Path(root))
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix=engine + '-', dir=root))
        # Sockets live in the temporary folder, whose path must stay short, so that one is in
        # the system's (SOCKET_TEMP); it is removed with the rest.
        self.temp = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-' + engine + '-tmp-',
                                                  dir=SOCKET_TEMP))
        (self.folder / 'owner').write_text(f'{os.getpid()}\n{self.temp}\n')
        self.home = self.folder / 'home'
        self.profile = self.folder / 'profile'
        self.runtime = self.temp / 'runtime'
        for folder in (self.home, self.profile, self.runtime):
            folder.mkdir(mode=0o700)
        self.closers = []
        self.environment = dict(
            os.environ, HOME=str(self.home), XDG_CONFIG_HOME=str(self.home / '.config'),
            XDG_CACHE_HOME=str(self.home / '.cache'), XDG_DATA_HOME=str(self.home / '.local/share'),
            XDG_STATE_HOME=str(self.home / '.local/state'), XDG_RUNTIME_DIR=str(self.runtime),
            TMPDIR=str(self.temp), MOZ_CRASHREPORTER_DISABLE='1', NO_AT_BRIDGE='1')
        _open.add(self)

    def Log(self, name):
        return self.folder / name

    def Start(self, command, log_name, **options):
        """A process in a session of its own (so that it and its children stop together)."""
        with open(self.Log(log_name), 'wb') as log:
            process = subprocess.Popen(command, env=self.environment, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True, preexec_fn=_EndWithParent,
                                       **options)
        self.closers.append(lambda: _Stop(process))
        return process

    def StopStragglers(self):
        """Ends what a driver started and left behind (a renderer, a web process)."""
        _StopProcessesWithHome(self.home)

    def Tail(self, log_name, lines=20):
        with contextlib.suppress(OSError):
            return '\n'.join(self.Log(log_name).read_text(errors='replace').splitlines()[-lines:])
        return ''

    def Close(self):
        while self.closers:
            with contextlib.suppress(Exception):
                self.closers.pop()()
        self.StopStragglers()
        shutil.rmtree(self.folder, ignore_errors=True)
        shutil.rmtree(self.temp, ignore_errors=True)
        _open.discard(self)


_open = set()


def _StopProcessesWithHome(home):
    """Ends every process whose home is `home`: only the processes of that run have it."""
    mark = b'\0HOME=' + bytes(home) + b'\0'
    for entry in pathlib.Path('/proc').iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        with contextlib.suppress(OSError):
            if mark in b'\0' + (entry / 'environ').read_bytes():
                os.kill(int(entry.name), signal.SIGKILL)


def _EndWithParent():
    """In a child before it runs its program: it gets SIGTERM when this Python ends, however
    it ends (Linux's PR_SET_PDEATHSIG), so no browser outlives a killed test."""
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)


def _RemoveOrphans(root):
    """Removes the folders of runs whose Python was killed before it could (a test's timeout
    ends it with SIGKILL): those whose owner is no longer running."""
    for owner in root.glob('*/owner'):
        with contextlib.suppress(OSError, ValueError):
            pid, temp = owner.read_text().split('\n')[:2]
            try:
                os.kill(int(pid), 0)
                continue
            except ProcessLookupError:
                pass
            _StopProcessesWithHome(owner.parent / 'home')
            temp = pathlib.Path(temp)
            if temp.parent == SOCKET_TEMP and \
                    temp.name.startswith('quillmark-'):
                shutil.rmtree(temp, ignore_errors=True)
            shutil.rmtree(owner.parent, ignore_errors=True)


@atexit.register
def _CloseAll():
    for scratch in list(_open):
        scratch.Close()


# An interrupted or timed-out run (ctest sends SIGTERM... or the user's Ctrl+C) still cleans up:
# SIGTERM becomes the exit that runs the atexit hook above.
if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))


class TChromium(webdriver.Chrome):
    def __init__(self, scratch):
        self.scratch = scratch
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # No crash reporter: its handler processes outlive a killed run, and its database is
        # the one thing Chromium keeps in ~/.config/chromium whatever the --user-data-dir.
        for argument in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update',
                         '--disable-sync', '--disable-crash-reporter', '--disable-breakpad',
                         '--user-data-dir=' + str(scratch.profile)):
            options.add_argument(argument)
        if os.geteuid() == 0:  # Chromium's sandbox refuses root; the project's users are not root
            options.add_argument('--no-sandbox')
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        service = ChromeService(CHROMEDRIVER, env=scratch.environment,
                                log_path=str(scratch.Log('chromedriver.log')),
                                popen_kw={'preexec_fn': _EndWithParent})
        super().__init__(service=service, options=options)

    def quit(self):
        try:
            super().quit()
        finally:
            self.scratch.Close()


class TFirefox(TMarionetteDriver):
    def __init__(self, scratch):
        self.scratch = scratch
        (scratch.profile / 'user.js').write_text(''.join(
            f'user_pref({json.dumps(name)}, {json.dumps(value)});\n'
            for name, value in FIREFOX_PREFS.items()))
        port_file = scratch.profile / 'MarionetteActivePort'
        # System access and WebDriver BiDi (on a port the system chooses) let the tests read the
        # browser's console (Marionette.py).
        self.process = scratch.Start(
            [FIREFOX, '--headless', '--marionette', '--remote-allow-system-access',
             '--remote-debugging-port=0', '--no-remote', '--profile', str(scratch.profile),
             'about:blank'], 'firefox.log')
        deadline = time.monotonic() + START_SECONDS
        while not port_file.exists() or not port_file.read_text().strip():
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError('Firefox did not start Marionette:\n' +
                                   scratch.Tail('firefox.log'))
            time.sleep(0.05)
        super().__init__(int(port_file.read_text()), START_SECONDS)
        # The browser's own window is at least 500 pixels wide (its toolbars' style); without
        # that floor set_window_size makes a phone's width, as in the other two engines.
        self.command_executor.InChrome(
            'document.documentElement.style.setProperty("min-width", "0px", "important")')

    def quit(self):
        try:
            super().quit()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.process.wait(20)
        finally:
            self.scratch.Close()


class TWebKit(RemoteWebDriver):
    def __init__(self, scratch):
        self.scratch = scratch
        scratch.environment['DISPLAY'] = _StartXvfb(scratch)
        # MiniBrowser's toolbar (its address field and buttons) keeps its window at least 447
        # pixels wide; in this run's own GTK style sheet they shrink, so that the window can be
        # as narrow as a phone's (320 pixels and down to 290), as in the other two engines.
        gtk = scratch.home / '.config' / 'gtk-3.0'
        gtk.mkdir(parents=True)
        (gtk / 'gtk.css').write_text('entry, button { min-width: 0; padding: 0; margin: 0; '
                                     'border-width: 0; font-size: 1px; }\n')
        service = WebKitService(WEBKIT_DRIVER, env=scratch.environment,
                                log_path=str(scratch.Log('webkitwebdriver.log')),
                                popen_kw={'preexec_fn': _EndWithParent})
        service.start()
        scratch.closers.append(service.stop)
        options = WebKitOptions()
        options.binary_location = MINIBROWSER
        options.add_argument('--automation')
        super().__init__(command_executor=service.service_url, options=options)
        self._is_remote = False  # a local browser: file inputs take paths, nothing is uploaded

    def quit(self):
        try:
            super().quit()
        finally:
            self.scratch.Close()


def _StartXvfb(scratch):
    """A virtual X server on a free display (Xvfb picks it and writes its number to a pipe)."""
    reading, writing = os.pipe()
    try:
        process = scratch.Start(['/usr/bin/Xvfb', '-displayfd', str(writing), '-nolisten', 'tcp',
                                 '-screen', '0', '1280x1024x24'], 'xvfb.log', pass_fds=(writing,))
    finally:
        os.close(writing)
    with os.fdopen(reading, 'rb') as pipe:
        display = pipe.readline().strip().decode()
    if not display:
        raise RuntimeError('Xvfb did not start:\n' + scratch.Tail('xvfb.log'))
    return ':' + display


def Start(engine):
    """A WebDriver session in the engine, with quit() that ends and removes all of it."""
    kinds = {'chromium': TChromium, 'firefox': TFirefox, 'webkit': TWebKit}
    if engine not in kinds:
        raise ValueError(f'no browser engine {engine!r}; there are {", ".join(ENGINES)}')
    # Named here rather than left to selenium, which would look for a driver to download.
    missing = [path for path in PROGRAMS[engine] if not os.access(path, os.X_OK)]
    if missing:
        raise FileNotFoundError(f'{engine} needs {", ".join(missing)}: scripts/install-deps web')
    scratch = TScratch(engine)
    try:
        return kinds[engine](scratch)
    except BaseException:
        scratch.Close()
        raise
