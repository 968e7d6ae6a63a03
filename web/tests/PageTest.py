"""The web page in a browser engine, against quillmark-cli: every case the page shows must be what
the command line prints for the same column, value and catalogue files.

  QUILLMARK_PAGE=build/wasm/page QUILLMARK_CLI=build/default/cli/quillmark-cli \\
      QUILLMARK_BROWSER=firefox /usr/bin/python3 web/tests/PageTest.py

QUILLMARK_BROWSER is chromium (the default), firefox or webkit (Browsers.py).
"""
import os
import pathlib
import re
import subprocess
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import Browsers

PAGE = pathlib.Path(os.environ['QUILLMARK_PAGE']).resolve()
CLI = pathlib.Path(os.environ['QUILLMARK_CLI']).resolve()
DATA = pathlib.Path(__file__).resolve().parent / 'data'
ENGINE = os.environ.get('QUILLMARK_BROWSER', 'chromium')


def Cli(*args):
    run = subprocess.run([str(CLI), *args], capture_output=True, text=True)
    return run.returncode, run.stdout.splitlines(), run.stderr.splitlines()


def CliColumns(*global_options):
    code, lines, _ = Cli(*global_options, 'list')
    assert code == 0
    return [line.split('\t')[1] for line in lines]


def CliFlags(column, *global_options):
    """(mask, value) of every flag of the column, in its order."""
    code, lines, _ = Cli(*global_options, 'list', column)
    assert code == 0
    flags = []
    for line in lines:
        fields = line.split('\t')
        flags.append((int(fields[0]), int(fields[3]) if len(fields) > 3 else int(fields[0])))
    return flags


def CliDecode(column, value, *global_options):
    """(flag lines, leftover lines) as decode --leftover prints them."""
    code, lines, _ = Cli(*global_options, 'decode', '--leftover', '--', column, str(value))
    assert code == 0, (column, value)
    # A code column's value no code names is left over whole.
    unexplained = (' - (no flag for this bit)', ' - (no name for this value)')
    flags = [line for line in lines if not line.endswith(unexplained)]
    return flags, [line for line in lines if line.endswith(unexplained)]


def CliEncode(column, descriptions, *options):
    """(decimal, pattern) of the flags as encode computes them; 0 for none, which encode refuses."""
    if not descriptions:
        return '0', '0x00000000'
    values = []
    for hex_option in ((), ('--hex',)):
        code, lines, errors = Cli('encode', *hex_option, '--', column, *descriptions)
        assert code == 0, (column, descriptions, errors)
        values.append(lines[0])
    return tuple(values)


def CliSql(*args):
    """What sql prints, exactly."""
    run = subprocess.run([str(CLI), 'sql', *args], capture_output=True, text=True)
    assert run.returncode == 0, (args, run.stderr)
    return run.stdout


def ValuesFor(column, *global_options):
    """0, -1, each flag alone, two flags together with an undocumented bit, bit 31."""
    flags = CliFlags(column, *global_options)
    patterns = [0, 0xFFFFFFFF, 1 << 31] + [value & 0xFFFFFFFF for _, value in flags]
    if len(flags) >= 2:
        patterns.append((flags[0][1] | flags[-1][1]) & 0xFFFFFFFF | 1 << 30)
    return sorted(set(p - (1 << 32) if p >= 1 << 31 else p for p in patterns))


class TPage:
    """The page's controls as a user meets them."""

    def __init__(self, driver):
        self.driver = driver

    def Open(self, hash_text=''):
        self.driver.get(PAGE.joinpath('index.html').as_uri() + hash_text)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script('return document.body.dataset.ready === "1"'))

    def Element(self, id_):
        return self.driver.find_element(By.ID, id_)

    def ChooseColumn(self, name):
        self.driver.execute_script(
            'const s = document.getElementById("column"); s.value = arguments[0];'
            's.dispatchEvent(new Event("change"));', name)

    def Type(self, text):
        field = self.Element('value')
        field.clear()
        field.send_keys(text)

    def FlagItems(self):
        return self.Element('flags').find_elements(By.TAG_NAME, 'li')

    def AllLines(self):
        return [item.text for item in self.FlagItems()]

    def CheckedLines(self):
        return [item.text for item in self.FlagItems()
                if item.find_element(By.TAG_NAME, 'input').is_selected()]

    def Tick(self, line, keyboard=False):
        """Clicks the flag's box or radio button, or with `keyboard` gives it the focus and presses
        the space bar, as someone without a mouse does."""
        items = [item for item in self.FlagItems() if item.text == line]
        assert len(items) == 1, (line, self.AllLines())
        box = items[0].find_element(By.TAG_NAME, 'input')
        if keyboard:
            self.driver.execute_script('arguments[0].focus()', box)
            box.send_keys(Keys.SPACE)
        else:
            box.click()

    def Text(self, id_):
        """The element's text exactly, spaces and line breaks as they are."""
        return self.driver.execute_script(
            'return document.getElementById(arguments[0]).textContent', id_)

    def Value(self):
        return self.Element('value').get_attribute('value')

    def LeftoverLines(self):
        return [item.text for item in self.Element('leftover').find_elements(By.TAG_NAME, 'li')]

    def Message(self):
        return self.Element('message').text

    def ColumnNames(self):
        return self.driver.execute_script(
            'return [...document.getElementById("column").options].map(o => o.value)')

    def LoadFiles(self, *paths):
        before = self.driver.execute_script('return document.getElementById("files").textContent')
        self.Element('catalogue').send_keys('\n'.join(str(p) for p in paths))
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            'return document.getElementById("files").textContent !== arguments[0] ||'
            ' document.getElementById("message").textContent !== ""', before))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = Browsers.Start(ENGINE)
        cls.page = TPage(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.page.Open()
        self.driver.execute_script('localStorage.clear()')
        self.page.Open()

    def assertShowsCli(self, column, value, *global_options):
        flags, leftover = CliDecode(column, value, *global_options)
        self.assertEqual(self.page.CheckedLines(), flags, (column, value))
        self.assertEqual(self.page.LeftoverLines(), leftover, (column, value))
        self.assertEqual(self.page.Message(), '')

    def test_offers_every_column_the_command_line_ships(self):
        self.assertEqual(self.page.ColumnNames(), CliColumns())

    def test_lists_every_flag_of_each_column_in_order(self):
        for column in CliColumns():
            with self.subTest(column=column):
                self.page.ChooseColumn(column)
                self.page.Type('0')
                # The value each line starts with is the one list prints for the flag.
                expected = [str(value) for _, value in CliFlags(column)]
                self.assertEqual([line.split(' - ')[0] for line in self.page.AllLines()], expected)

    def test_decode_by_typing_agrees_with_the_command_line_for_every_column(self):
        for column in CliColumns():
            self.page.ChooseColumn(column)
            for value in ValuesFor(column):
                with self.subTest(column=column, value=value):
                    self.page.Type(str(value))
                    self.assertShowsCli(column, value)

    def test_decode_from_the_hash_agrees_with_the_command_line_for_every_column(self):
        for column in CliColumns():
            value = ValuesFor(column)[-1]
            with self.subTest(column=column, value=value):
                self.page.Open('#' + urllib.parse.urlencode({'column': column, 'value': value}))
                self.assertEqual(self.page.Element('column').get_attribute('value'), column)
                self.assertShowsCli(column, value)

    def test_the_hash_takes_any_spelling_and_hex_and_follows_what_the_user_does(self):
        self.page.Open('#column=SYSDATABASES.Status&value=0xC')
        self.assertShowsCli('sysdatabases.status', 12)
        self.page.ChooseColumn('sysdatabases.status2')
        self.page.Type('-32768')
        self.assertEqual(urllib.parse.parse_qs(self.driver.execute_script(
            'return location.hash.slice(1)')),
            {'column': ['sysdatabases.status2'], 'value': ['-32768']})

    def test_invalid_text_says_so_and_checks_nothing(self):
        self.driver.execute_script('window.alerts = 0; window.alert = () => ++window.alerts;')
        self.page.ChooseColumn('sysdatabases.status')
        for text in ('12x', '99999999999', '3.0', '12 ', '$123456789'):
            with self.subTest(text=text):
                self.assertEqual(Cli('decode', 'sysdatabases.status', text)[0], 1)
                self.page.Type(text)
                # The command line's message, without its program name.
                errors = Cli('decode', '--', 'sysdatabases.status', text)[2]
                self.assertEqual(self.page.Message(), errors[0].removeprefix('quillmark-cli: '))
                self.assertEqual(self.page.CheckedLines(), [])
                self.assertEqual(self.page.LeftoverLines(), [])
        self.assertEqual(self.driver.execute_script('return window.alerts'), 0)

    def assertComposes(self, column):
        """The value field, its pattern and the decode show what encode makes of the ticked flags."""
        descriptions = [line.split(' - ', 1)[1] for line in self.page.CheckedLines()]
        value, pattern = CliEncode(column, descriptions)
        self.assertEqual((self.page.Value(), self.page.Text('pattern')), (value, pattern),
                         descriptions)
        self.assertShowsCli(column, int(value))

    def test_ticking_plain_flags_composes_the_value_as_encode_does(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('0')
        for line, keyboard in (('4 - select into/bulkcopy', False), ('8 - trunc log on chkpt', True),
                               ('4 - select into/bulkcopy', True)):
            with self.subTest(line=line, keyboard=keyboard):
                self.page.Tick(line, keyboard)
                self.assertComposes('sysdatabases.status')
        self.assertEqual(self.page.Value(), '8')
        self.assertEqual(urllib.parse.parse_qs(self.driver.execute_script(
            'return location.hash.slice(1)'))['value'], ['8'])

    def test_ticking_a_fields_radio_row_replaces_the_fields_value(self):
        self.page.ChooseColumn('sysservers.srvstatus')
        self.page.Type('4')
        self.assertEqual(self.page.CheckedLines(), ['0 - timeouts enabled', '4 - read only'])
        for line in ('1 - timeouts disabled', '2 - network password encryption',
                     '0 - timeouts enabled', '4 - read only'):
            with self.subTest(line=line):
                self.page.Tick(line)
                self.assertComposes('sysservers.srvstatus')
        self.assertEqual(self.page.Value(), '2')

    def test_ticking_the_sign_extended_flag_gives_the_negative_value(self):
        self.page.ChooseColumn('sysdatabases.status2')
        self.page.Type('16')
        line = ('-32768 - Database has some portion of the log which is not on a log-only '
                'device')
        self.page.Tick(line)
        self.assertComposes('sysdatabases.status2')
        self.assertEqual((self.page.Value(), self.page.Text('pattern')), ('-32752', '0xFFFF8010'))
        self.page.Tick(line)
        self.assertComposes('sysdatabases.status2')

    def test_the_sql_lines_are_what_the_command_line_prints_for_every_column(self):
        for column in CliColumns():
            self.page.ChooseColumn(column)
            self.assertEqual(self.page.Text('select-sql'), CliSql('--decode', column), column)
            values = ValuesFor(column)
            for value in sorted({0, -1, values[len(values) // 2], values[-1]}):
                with self.subTest(column=column, value=value):
                    self.page.Type(str(value))
                    # The predicate's line, without the newline that ends it.
                    self.assertEqual(self.page.Text('sql') + '\n',
                                     CliSql('--', column, str(value)))
        self.page.Type('12x')
        self.assertEqual(self.page.Text('sql'), '')
        self.assertFalse(self.page.Element('copy-sql').is_enabled())

    def test_the_copy_buttons_put_the_sql_on_the_clipboard(self):
        self.page.ChooseColumn('sysservers.srvstatus')
        self.page.Type('4')
        # Somewhere to paste what was copied, as a user pastes it into isql.
        self.driver.execute_script(
            'const t = document.createElement("textarea"); t.id = "paste-check";'
            'document.body.append(t);')
        for button, shown in (('copy-sql', 'sql'), ('copy-select', 'select-sql')):
            with self.subTest(button=button):
                if button == 'copy-select':
                    self.driver.find_element(By.CSS_SELECTOR, 'details summary').click()
                self.page.Element(button).click()
                pasted = self.page.Element('paste-check')
                pasted.clear()
                pasted.send_keys(Keys.CONTROL, 'v')
                self.assertEqual(pasted.get_attribute('value'), self.page.Text(shown))

    def test_field_rows_are_radio_buttons_of_one_group(self):
        self.page.ChooseColumn('sysservers.srvstatus')
        self.page.Type('0')
        kinds = {item.text: item.find_element(By.TAG_NAME, 'input').get_attribute('type')
                 for item in self.page.FlagItems()}
        self.assertEqual(kinds['0 - timeouts enabled'], 'radio')
        self.assertEqual(kinds['1 - timeouts disabled'], 'radio')
        self.assertEqual(kinds['4 - read only'], 'checkbox')

    def test_a_good_catalogue_file_adds_its_column(self):
        good = DATA / 'good.toml'
        self.page.LoadFiles(good)
        self.assertEqual(self.page.ColumnNames(), CliColumns('--catalogue', str(good)))
        self.page.ChooseColumn('page_test_roles.status')
        for value in ValuesFor('page_test_roles.status', '--catalogue', str(good)):
            with self.subTest(value=value):
                self.page.Type(str(value))
                self.assertShowsCli('page_test_roles.status', value, '--catalogue', str(good))

    def test_a_faulty_file_shows_every_fault_and_nothing_of_it_is_used(self):
        # Floats are read by another path on the web than in the command line (no iostreams):
        # one that fits a double, one too large for it (a TOML fault), one too small.
        for name in ('faulty.toml', 'float-mask.toml', 'float-too-large.toml',
                     'float-too-small.toml'):
            with self.subTest(file=name):
                faulty = DATA / name
                code, _, faults = Cli('catalogue', 'check', str(faulty))
                self.assertEqual(code, 2)
                self.page.Open()
                self.page.LoadFiles(faulty)
                shown = self.page.Message().splitlines()
                expected = [line.replace(str(faulty), faulty.name) for line in faults]
                self.assertEqual(shown[:len(expected)], expected)
                self.assertRegex(shown[0], '^' + re.escape(name) + r':\d+:\d+: ')
                self.assertEqual(self.page.ColumnNames(), CliColumns())

    def test_the_overlay_adds_what_15_0_adds(self):
        self.page.Element('overlay').click()
        self.page.ChooseColumn('sysdatabases.status')
        for value in (3, 12, -1):
            with self.subTest(value=value):
                self.page.Type(str(value))
                self.assertShowsCli('sysdatabases.status', value, '--catalogue', '15.0')
        self.page.Element('overlay').click()
        self.page.Type('3')
        self.assertShowsCli('sysdatabases.status', 3)

    def test_markup_in_a_description_is_shown_as_text(self):
        self.page.LoadFiles(DATA / 'markup.toml')
        self.page.ChooseColumn('sysmarkup.status')
        self.page.Type('1')
        self.assertEqual(self.page.CheckedLines(),
                         CliDecode('sysmarkup.status', 1, '--catalogue', str(DATA / 'markup.toml'))[0])
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '#flags img, #flags b'), [])
        self.assertEqual(self.driver.title, 'Quillmark')

    def test_remembered_files_come_back_and_are_forgotten_with_one_click(self):
        self.assertNotIn('page_test_roles.status', self.page.ColumnNames())
        self.page.Element('remember').click()
        self.page.LoadFiles(DATA / 'good.toml')
        self.page.Open()
        WebDriverWait(self.driver, 10).until(
            lambda d: 'page_test_roles.status' in self.page.ColumnNames())
        self.page.Element('forget').click()
        self.assertNotIn('page_test_roles.status', self.page.ColumnNames())
        self.page.Open()
        self.assertNotIn('page_test_roles.status', self.page.ColumnNames())

    def OpenFromDiskAndLoadAFile(self):
        self.page.Open('#column=sysdatabases.status&value=12')
        self.page.LoadFiles(DATA / 'good.toml')

    def test_from_disk_with_no_request_elsewhere(self):
        self.OpenFromDiskAndLoadAFile()
        urls = self.driver.execute_script(
            'return [location.href, ...performance.getEntriesByType("resource").map(e => e.name)]')
        self.assertTrue(urls[0].startswith('file://'))
        self.assertEqual([url for url in urls if not url.startswith(PAGE.as_uri() + '/')], [])

    def test_no_console_fault_while_opening_and_loading_a_file(self):
        if ENGINE in Browsers.NO_CONSOLE_LOG:
            self.skipTest(Browsers.NO_CONSOLE_LOG[ENGINE])
        # The log holds what earlier tests left (Chromium warns when they type hundreds of
        # values, each a new hash, within seconds): only this opening counts.
        self.driver.get_log('browser')
        self.OpenFromDiskAndLoadAFile()
        faults = [entry for entry in self.driver.get_log('browser')
                  if entry['level'] in ('SEVERE', 'WARNING')]
        self.assertEqual(faults, [])

    def test_the_policy_allows_no_other_origin(self):
        policy = self.driver.execute_script(
            'return document.querySelector("meta[http-equiv=Content-Security-Policy]").content')
        directives = dict(d.strip().split(' ', 1) for d in policy.split(';'))
        self.assertEqual(directives['default-src'], "'none'")
        self.assertEqual(directives['connect-src'], "'none'")
        self.assertNotIn('http', policy)
        self.assertNotIn("'unsafe-inline'", policy)
        self.assertNotIn("'unsafe-eval'", policy)


if __name__ == '__main__':
    unittest.main(verbosity=2)
