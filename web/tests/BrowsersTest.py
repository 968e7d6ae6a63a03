"""The page tests' browsers themselves (Browsers.py): each engine starts with everything it writes
in its own folder, and stops whole, leaving no process and no folder, also when its start fails.

  QUILLMARK_BROWSER_DIR=build/browsers /usr/bin/python3 -B web/tests/BrowsersTest.py

The tests run with HOME and the XDG folders set to a new empty folder, which must stay empty:
the browsers are handed homes of their own.
"""
import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import unittest

import Browsers

BROWSER_DIR = pathlib.Path(os.environ['QUILLMARK_BROWSER_DIR'])


def ProcessesWithHome(home):
    """The processes whose environment names `home` as HOME."""
    mark = b'\0HOME=' + bytes(home) + b'\0'
    found = []
    for entry in pathlib.Path('/proc').iterdir():
        try:
            if entry.name.isdigit() and mark in b'\0' + (entry / 'environ').read_bytes():
                found.append(int(entry.name))
        except OSError:
            pass
    return found


def Everything(folder):
    return sorted(str(path.relative_to(folder)) for path in folder.rglob('*'))


class BrowsersTest(unittest.TestCase):
    def setUp(self):
        BROWSER_DIR.mkdir(parents=True, exist_ok=True)
        self.home = pathlib.Path(tempfile.mkdtemp(prefix='user-home-', dir=BROWSER_DIR))
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        saved = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(saved)))
        os.environ['HOME'] = str(self.home)
        for name in ('XDG_CONFIG_HOME', 'XDG_CACHE_HOME', 'XDG_DATA_HOME', 'XDG_STATE_HOME'):
            os.environ.pop(name, None)

    def test_each_engine_runs_in_its_own_folders_and_leaves_nothing(self):
        for engine in Browsers.ENGINES:
            with self.subTest(engine=engine):
                driver = Browsers.Start(engine)
                scratch = driver.scratch
                try:
                    driver.get('about:blank')
                    self.assertEqual(driver.execute_script('return 6 * 7'), 42)
                    self.assertTrue(scratch.folder.is_dir())
                    # The driver and the browser at least, all under the run's own home.
                    self.assertGreaterEqual(len(ProcessesWithHome(scratch.home)), 2)
                    self.assertNotEqual(Everything(scratch.folder), [])
                finally:
                    driver.quit()
                self.assertEqual(ProcessesWithHome(scratch.home), [])
                self.assertFalse(scratch.folder.exists())
                self.assertFalse(scratch.temp.exists())
        self.assertEqual(Everything(self.home), [])

    def test_the_folders_of_a_killed_run_go_with_the_next_start(self):
        # What a run leaves when its Python is killed: its folders, naming a process now gone.
        ended = subprocess.Popen(['true'])
        ended.wait()
        folder = pathlib.Path(tempfile.mkdtemp(prefix='firefox-', dir=BROWSER_DIR))
        temp = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-firefox-tmp-',
                                             dir=Browsers.SOCKET_TEMP))
        (folder / 'home').mkdir()
        (folder / 'owner').write_text(f'{ended.pid}\n{temp}\n')
        # And a process of it still running.
        orphan = subprocess.Popen(['sleep', '300'], env=dict(os.environ, HOME=str(folder / 'home')))
        self.addCleanup(orphan.kill)
        # A folder whose run still goes on stays.
        running = pathlib.Path(tempfile.mkdtemp(prefix='webkit-', dir=BROWSER_DIR))
        self.addCleanup(shutil.rmtree, running, ignore_errors=True)
        (running / 'owner').write_text(f'{os.getpid()}\n{temp}\n')
        Browsers.Start('chromium').quit()
        self.assertEqual(orphan.wait(10), -signal.SIGKILL)
        self.assertFalse(folder.exists())
        self.assertFalse(temp.exists())
        self.assertTrue(running.exists())

    def test_a_start_that_fails_leaves_nothing_either(self):
        # Firefox that never opens Marionette: a program that ends at once.
        folders = set(BROWSER_DIR.glob('firefox-*'))
        real = Browsers.FIREFOX
        Browsers.FIREFOX = '/bin/false'
        try:
            with self.assertRaisesRegex(RuntimeError, 'Firefox did not start Marionette'):
                Browsers.Start('firefox')
        finally:
            Browsers.FIREFOX = real
        self.assertEqual(set(BROWSER_DIR.glob('firefox-*')), folders)
        self.assertEqual(Everything(self.home), [])


if __name__ == '__main__':
    unittest.main(verbosity=2)
