"""The web page in a browser engine, against quillmark-cli: every case the page shows must be what
the command line prints for the same column, value and catalogue files.

  QUILLMARK_PAGE=build/wasm/page QUILLMARK_CLI=build/default/cli/quillmark-cli \\
      QUILLMARK_BROWSER=firefox /usr/bin/python3 web/tests/PageTest.py

QUILLMARK_BROWSER is chromium (the default), firefox or webkit (Browsers.py).
"""
import contextlib
import os
import pathlib
import re
import subprocess
import sys
import unittest
import urllib.parse

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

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
    """(flag lines, leftover lines) as decode --leftover prints them, and its notes."""
    code, lines, errors = Cli(*global_options, 'decode', '--leftover', '--', column, str(value))
    assert code == 0, (column, value)
    # A code column's value no code names is left over whole.
    unexplained = (' - (no flag for this bit)', ' - (no name for this value)')
    flags = [line for line in lines if not line.endswith(unexplained)]
    notes = [line.removeprefix('quillmark-cli: ') for line in errors]
    return flags, [line for line in lines if line.endswith(unexplained)], notes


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

    def Reload(self):
        # The old document marked, so that its readiness is not taken for the new one's.
        self.driver.execute_script('window.quillmarkOld = true')
        self.driver.refresh()
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            'return !window.quillmarkOld && document.body.dataset.ready === "1"'))

    def Element(self, id_):
        return self.driver.find_element(By.ID, id_)

    def ChooseColumn(self, name):
        self.driver.execute_script(
            'const s = document.getElementById("column"); s.value = arguments[0];'
            's.dispatchEvent(new Event("change"));', name)

    def Type(self, text):
        field = self.Element('value')
        field.clear()
        if text:
            field.send_keys(text)
        else:  # as deleting the last character does (WebKit's driver sends no empty text)
            self.driver.execute_script('arguments[0].dispatchEvent(new Event("input"))', field)

    def FlagItems(self):
        return self.Element('flags').find_elements(By.CSS_SELECTOR, 'li.flag')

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
            ' document.getElementById("file-message").textContent !== ""', before))


class PageTest(unittest.TestCase):
    # WebKitWebDriver on a loaded machine now and then loses the page it drives for a while (a
    # command answers "Could not parse element info" or nothing, then every command fails until
    # the next page is opened, or the browser loses its session). So in WebKit a test that fails
    # is run once more, on a page opened anew (in a browser started anew if the session is gone),
    # and its second run is the one reported; a fault of the page fails both runs.
    RUNS = 2 if ENGINE == 'webkit' else 1

    def run(self, result=None):
        if self.RUNS == 1 or result is None:
            return super().run(result)
        trial = unittest.TestResult()
        super().run(trial)
        if not trial.wasSuccessful():
            last = (trial.failures + trial.errors)[0][1].strip().splitlines()[-1]
            sys.stderr.write(f'\n{self.id()}: failed in {ENGINE} ({last}); run once more\n')
            self.RestartIfGone()
            return super().run(result)
        result.startTest(self)
        for _, reason in trial.skipped:
            result.addSkip(self, reason)
        if not trial.skipped:
            result.addSuccess(self)
        result.stopTest(self)
        return result

    @classmethod
    def setUpClass(cls):
        cls.driver = Browsers.Start(ENGINE)
        cls.page = TPage(cls.driver)

    @classmethod
    def RestartIfGone(cls):
        """A browser that lost its session (its process ended) is started anew, for the tests
        that follow as for the one run again."""
        try:
            cls.driver.execute_script('return 1')
        except WebDriverException:
            sys.stderr.write(f'{ENGINE} lost its session: started anew\n')
            with contextlib.suppress(Exception):
                cls.driver.quit()
            cls.setUpClass()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.page.Open()
        self.driver.execute_script('localStorage.clear()')
        self.page.Open()

    def assertShowsCli(self, column, value, *global_options):
        flags, leftover, notes = CliDecode(column, value, *global_options)
        self.assertEqual(self.page.CheckedLines(), flags, (column, value))
        self.assertEqual(self.page.LeftoverLines(), leftover, (column, value))
        # The command line's note for a value outside the column's type, or nothing.
        self.assertEqual(self.page.Message(), '\n'.join(notes), (column, value))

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
        for text in ('12x', '99999999999', '3.0', '1 2', '$123456789'):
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

    def test_a_code_columns_values_are_one_radio_group_and_a_tick_makes_the_value(self):
        self.page.ChooseColumn('sysprotects.action')
        self.page.Type('5')  # a value no code names, left over whole
        self.assertShowsCli('sysprotects.action', 5)
        radios = self.driver.find_elements(By.CSS_SELECTOR, '#flags input')
        self.assertEqual(len(radios), len(CliFlags('sysprotects.action')))
        self.assertEqual({radio.get_attribute('type') for radio in radios}, {'radio'})
        self.assertEqual(self.driver.execute_script(
            'return [...document.querySelectorAll("#flags legend")].map(l => l.textContent)'),
            ['One of these values'])
        for line in ('193 - select', '195 - insert'):
            with self.subTest(line=line):
                self.page.Tick(line)
                self.assertComposes('sysprotects.action')
        self.assertEqual(self.page.Value(), '195')
        self.assertEqual(self.page.Text('sql') + '\n', CliSql('--', 'sysprotects.action', '195'))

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
        self.driver.execute_script(
            'const r = document.getElementById("rows"); r.value = "4\\n12x\\n8\\n";'
            'r.dispatchEvent(new Event("input"))')
        for button, shown in (('copy-sql', 'sql'), ('copy-select', 'select-sql'),
                              ('copy-rows', 'rows-result')):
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
                shown = self.page.Element('file-message').text.splitlines()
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

    # A column that is not there, and what the user asked for kept.

    def CliUnknownColumn(self, name):
        """The command line's message for the name, without its program name and its pointer to
        list, which the page has not."""
        code, _, errors = Cli('decode', '--', name, '1')
        self.assertEqual(code, 2)
        return re.sub(r" \(see 'quillmark-cli list' for the \d+ columns\)$", '',
                      errors[0].removeprefix('quillmark-cli: ').removeprefix('decode: '))

    def assertShowsNoColumn(self, name):
        self.assertEqual(self.page.FlagItems(), [])
        self.assertEqual(self.page.LeftoverLines(), [])
        self.assertEqual((self.page.Text('sql'), self.page.Text('select-sql')), ('', ''))
        self.assertEqual(self.page.Element('column').get_attribute('value'), '')
        self.assertEqual(urllib.parse.parse_qs(self.driver.execute_script(
            'return location.hash.slice(1)'))['column'], [name])

    def test_a_column_that_is_not_there_shows_nothing_of_another(self):
        for name in ('nosuch', 'sysdatabses.status', 'status2', 'x' * 100000):
            with self.subTest(name=name[:20]):
                self.page.Open('#' + urllib.parse.urlencode({'column': name, 'value': '2'}))
                self.assertShowsNoColumn(name)
                self.assertEqual(self.page.Message(), self.CliUnknownColumn(name))
                self.assertLess(len(self.page.Message()), 300)
                # Typing and ticking change nothing of another column.
                self.page.Type('3')
                self.assertShowsNoColumn(name)

    def test_a_reload_and_a_link_open_the_remembered_files_column(self):
        good = DATA / 'good.toml'
        self.page.Element('remember').click()
        self.page.LoadFiles(good)
        self.page.ChooseColumn('page_test_roles.status')
        self.page.Type('2')
        link = self.driver.current_url
        for opening in ('reload', 'link'):
            with self.subTest(opening=opening):
                if opening == 'reload':
                    self.page.Reload()
                else:
                    self.page.Open()
                    self.driver.get(link)
                    self.page.Reload()
                self.assertEqual(self.page.Element('column').get_attribute('value'),
                                 'page_test_roles.status')
                self.assertShowsCli('page_test_roles.status', 2, '--catalogue', str(good))
                self.assertEqual(self.driver.current_url, link)
        # Forgotten, the file's column is not there: the page says so and switches to no other.
        self.page.Element('forget').click()
        self.assertShowsNoColumn('page_test_roles.status')
        self.assertEqual(self.page.Message(), self.CliUnknownColumn('page_test_roles.status'))

    def test_unticking_remember_keeps_the_files_in_use(self):
        self.page.Element('remember').click()
        self.page.LoadFiles(DATA / 'good.toml')
        self.page.ChooseColumn('page_test_roles.status')
        self.page.Element('remember').click()
        self.assertEqual(self.page.Element('column').get_attribute('value'),
                         'page_test_roles.status')
        self.page.Open()
        self.assertNotIn('page_test_roles.status', self.page.ColumnNames())

    # Ticking and the keyboard.

    def test_ticking_changes_only_the_flags_bits_and_says_so(self):
        for column, typed, line, expected in (
                ('sysobjects.sysstat2', '1048577', '2 - Table has a foreign key constraint',
                 '1048579'),
                ('sysservers.srvstatus', str(1 << 20 | 4 | 1), '0 - timeouts enabled',
                 str(1 << 20 | 4))):
            with self.subTest(column=column):
                self.page.ChooseColumn(column)
                self.page.Type(typed)
                self.page.Tick(line)
                self.assertEqual(self.page.Value(), expected)
                self.assertShowsCli(column, int(expected))
                self.assertIn('1048576 - (no flag for this bit)', self.page.LeftoverLines())
                note = self.page.Element('leftover-note')
                self.assertTrue(note.is_displayed())
                self.assertIn('only its own bits', note.text)
        self.page.Type('2')
        self.assertFalse(self.page.Element('leftover-note').is_displayed())

    def ActiveIndex(self):
        return self.driver.execute_script(
            'const a = document.activeElement; return a.closest("#flags") ? a.dataset.index : '
            'a.tagName')

    def test_space_keeps_the_focus_and_tab_goes_on_to_the_next_flag(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('0')
        boxes = self.page.Element('flags').find_elements(By.TAG_NAME, 'input')
        self.driver.execute_script('arguments[0].focus()', boxes[2])
        self.driver.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertEqual(self.ActiveIndex(), '2')
        self.assertTrue(boxes[2].is_selected())
        self.assertShowsCli('sysdatabases.status', int(self.page.Value()))
        self.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.ActiveIndex(), '3')

    def test_arrow_keys_move_and_tick_within_a_fields_group(self):
        self.page.ChooseColumn('sysservers.srvstatus')
        self.page.Type('4')
        self.driver.execute_script('window.scrollTo(0, 0)')
        first = [item for item in self.page.FlagItems() if item.text == '0 - timeouts enabled']
        self.driver.execute_script('arguments[0].focus()',
                                   first[0].find_element(By.TAG_NAME, 'input'))
        # Down and up, not down twice: whether the last row's down goes round to the first is
        # each engine's own (WebKit's does not).
        for key, expected_line in ((Keys.ARROW_DOWN, '1 - timeouts disabled'),
                                   (Keys.ARROW_UP, '0 - timeouts enabled')):
            with self.subTest(line=expected_line):
                self.driver.switch_to.active_element.send_keys(key)
                focused = self.driver.switch_to.active_element
                self.assertEqual(self.driver.execute_script(
                    'return arguments[0].closest("li").textContent', focused), expected_line)
                self.assertTrue(focused.is_selected())
                self.assertIn(expected_line, self.page.CheckedLines())
                self.assertShowsCli('sysservers.srvstatus', int(self.page.Value()))
        self.assertEqual(self.driver.execute_script('return window.scrollY'), 0)

    def test_the_list_is_updated_in_place_when_only_the_value_changes(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('4')
        self.driver.execute_script(
            'window.firstRow = document.querySelector("#flags li.flag")')
        self.page.Type('12')
        self.page.Tick('8 - trunc log on chkpt')
        self.assertTrue(self.driver.execute_script(
            'return document.querySelector("#flags li.flag") === window.firstRow'))
        self.page.ChooseColumn('sysdatabases.status2')
        self.assertFalse(self.driver.execute_script(
            'return document.querySelector("#flags li.flag") === window.firstRow'))

    # Files.

    def test_file_faults_show_beside_the_input_on_a_phone_and_the_file_can_be_chosen_again(self):
        self.driver.set_window_size(390, 844)
        try:
            faulty = DATA / 'faulty.toml'
            self.page.Open()
            for attempt in (1, 2):
                with self.subTest(attempt=attempt):
                    self.driver.execute_script(
                        'document.getElementById("file-message").textContent = "";'
                        'window.scrollTo(0, 0)')
                    self.page.LoadFiles(faulty)
                    message = self.page.Element('file-message')
                    self.assertRegex(message.text, '^faulty.toml:')
                    self.assertTrue(self.driver.execute_script(
                        'const r = arguments[0].getBoundingClientRect();'
                        'return r.top >= 0 && r.top < window.innerHeight', message))
                    # The refused file is not shown as chosen.
                    self.assertEqual(self.page.Element('catalogue').get_attribute('value'), '')
        finally:
            self.driver.set_window_size(1280, 900)

    def test_a_full_store_is_said_and_the_files_stay_in_use(self):
        self.page.Element('remember').click()
        self.driver.execute_script(
            'Storage.prototype.setItem = function () {'
            ' throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); }')
        self.page.LoadFiles(DATA / 'good.toml')
        self.assertIn('page_test_roles.status', self.page.ColumnNames())
        self.assertIn('good.toml will not come back', self.page.Element('file-message').text)

    def test_garbage_in_the_pages_keys_is_said_and_forgotten(self):
        for garbage in ('{"not": "a list"', '[{"name": 1}]', '[null]', '"text"',
                        '[{"name": "a.toml", "bytes": "\u0100"}]'):
            with self.subTest(garbage=garbage):
                # (Opening the same link again reloads the page in WebKit: before the garbage.)
                self.page.Open('#column=sysdatabases.status&value=4')
                self.driver.execute_script(
                    'localStorage.setItem("quillmark.remember", "1");'
                    'localStorage.setItem("quillmark.files", arguments[0])', garbage)
                self.page.Reload()
                self.assertIn('could not be read', self.page.Element('file-message').text)
                self.assertFalse(self.page.Element('remember').is_selected())
                self.assertShowsCli('sysdatabases.status', 4)
                self.assertIsNone(self.driver.execute_script(
                    'return localStorage.getItem("quillmark.files")'))

    # Notes and feedback.

    def test_the_note_for_a_value_outside_the_type_shows(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('32768')
        _, _, notes = CliDecode('sysdatabases.status', 32768)
        self.assertEqual(len(notes), 1)
        self.assertEqual(self.page.Message(), notes[0])

    def test_aria_invalid_follows_the_value_and_the_pattern_is_not_announced(self):
        self.page.ChooseColumn('sysdatabases.status')
        for text, invalid in (('12x', 'true'), ('12', 'false'), ('', 'false'), ('$', 'true')):
            with self.subTest(text=text):
                self.page.Type(text)
                self.assertEqual(self.page.Element('value').get_attribute('aria-invalid'), invalid)
        pattern = self.page.Element('pattern')
        self.assertNotEqual(pattern.tag_name.lower(), 'output')
        self.assertIsNone(pattern.get_attribute('aria-live'))
        self.assertIsNone(pattern.get_attribute('role'))
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '#pattern [aria-live]'), [])

    def test_the_copy_buttons_have_their_own_names_and_say_copied(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('4')
        self.assertEqual(self.page.Element('copy-sql').text, 'Copy the predicate')
        self.driver.find_element(By.CSS_SELECTOR, 'details summary').click()
        self.assertEqual(self.page.Element('copy-select').text, 'Copy the SELECT')
        self.assertFalse(self.page.Element('copy-rows').is_enabled())
        self.driver.execute_script(
            'const r = document.getElementById("rows"); r.value = "4\\n8\\n";'
            'r.dispatchEvent(new Event("input"))')
        self.assertEqual(self.page.Element('copy-rows').text, 'Copy the decoded rows')
        for button in ('copy-sql', 'copy-select', 'copy-rows'):
            with self.subTest(button=button):
                self.page.Element(button).click()
                WebDriverWait(self.driver, 5).until(
                    lambda d: self.page.Text(button + '-status') != '')
                self.assertEqual(self.page.Text(button + '-status'), 'Copied')

    def test_each_fields_radio_rows_are_a_group_with_a_legend(self):
        self.page.ChooseColumn('sysservers.srvstatus')
        radios = self.driver.find_elements(By.CSS_SELECTOR, '#flags input[type=radio]')
        self.assertGreater(len(radios), 0)
        for radio in radios:
            legend = self.driver.execute_script(
                'const f = arguments[0].closest("fieldset");'
                'return f && f.querySelector("legend") ? f.querySelector("legend").textContent : null',
                radio)
            self.assertEqual(legend, 'One of these, in bits 0x00000001')
        self.assertEqual(self.driver.find_elements(
            By.CSS_SELECTOR, '#flags fieldset input[type=checkbox]'), [])

    # Appearance.

    def test_control_borders_have_3_to_1_contrast_in_both_schemes(self):
        # The page's stylesheet, as the browser reads it (a page from disk may not read its
        # own rules back): the colours of :root, and those of the dark scheme's :root.
        css = (PAGE / 'quillmark.css').read_text(encoding='utf-8')
        dark_start = css.index('@media (prefers-color-scheme: dark)')
        colours = {}
        for scheme, part in (('light', css[:dark_start]), ('dark', css[dark_start:])):
            root = re.search(r':root\s*\{([^}]*)\}', part).group(1)
            colours[scheme] = dict(re.findall(r'(--line|--background):\s*(#[0-9a-fA-F]{6})', root))

        def Luminance(hex_colour):
            channels = [int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
            linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
            return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

        for scheme in ('light', 'dark'):
            with self.subTest(scheme=scheme):
                line, background = (Luminance(colours[scheme][name])
                                    for name in ('--line', '--background'))
                ratio = (max(line, background) + 0.05) / (min(line, background) + 0.05)
                self.assertGreaterEqual(ratio, 3.0, colours[scheme])
        # The controls draw their borders in that colour.
        line = colours['light']['--line']
        expected = 'rgb({}, {}, {})'.format(*(int(line[i:i + 2], 16) for i in (1, 3, 5)))
        for selector in ('#column', '#value', '#copy-sql', '#rows', '#field'):
            with self.subTest(selector=selector):
                self.assertEqual(self.driver.execute_script(
                    'return getComputedStyle(document.querySelector(arguments[0]))'
                    '.borderTopColor', selector), expected)

    def test_every_flag_row_is_a_24_pixel_target(self):
        for column in ('sysdatabases.status', 'sysservers.srvstatus'):
            self.page.ChooseColumn(column)
            heights = self.driver.execute_script(
                'return [...document.querySelectorAll("#flags label")]'
                '.map(l => l.getBoundingClientRect().height)')
            self.assertGreater(len(heights), 0)
            self.assertGreaterEqual(min(heights), 24, column)

    def test_no_horizontal_scrolling_at_320_pixels(self):
        self.driver.set_window_size(320, 800)
        try:
            self.page.Open('#column=sysservers.srvstatus&value=-1')
            self.driver.find_element(By.CSS_SELECTOR, 'details summary').click()
            self.driver.execute_script(
                'const r = document.getElementById("rows"); r.value = "1 ' + 'x' * 300 + '";'
                'r.dispatchEvent(new Event("input"))')
            self.assertLessEqual(self.driver.execute_script(
                'return document.documentElement.scrollWidth - document.documentElement.clientWidth'),
                0)
        finally:
            self.driver.set_window_size(1280, 900)

    def test_the_disabled_button_looks_disabled_and_the_pattern_moves_nothing(self):
        self.page.ChooseColumn('sysdatabases.status')
        look = ('const s = getComputedStyle(document.getElementById("copy-sql"));'
                'return [s.opacity, s.borderTopStyle, s.color].join(" ")')
        self.page.Type('4')
        enabled = self.driver.execute_script(look)
        width = self.page.Element('value').rect['width']
        self.page.Type('4x')
        self.assertFalse(self.page.Element('copy-sql').is_enabled())
        self.assertNotEqual(self.driver.execute_script(look), enabled)
        self.assertEqual(self.page.Element('value').rect['width'], width)
        self.page.Type('')
        self.assertEqual(self.page.Element('value').rect['width'], width)

    # The overlay in the link.

    def test_the_overlay_is_read_from_and_written_to_the_link(self):
        self.page.Open('#column=sysdatabases.status&value=3&overlay=15.0')
        self.assertTrue(self.page.Element('overlay').is_selected())
        self.assertShowsCli('sysdatabases.status', 3, '--catalogue', '15.0')
        self.page.Element('overlay').click()
        self.assertShowsCli('sysdatabases.status', 3)
        self.assertNotIn('overlay', self.driver.execute_script('return location.hash'))
        self.page.Element('overlay').click()
        self.assertEqual(urllib.parse.parse_qs(self.driver.execute_script(
            'return location.hash.slice(1)'))['overlay'], ['15.0'])

    # Pasted query output.

    def PasteRows(self, text, field=''):
        """Puts the text in #rows as a paste does (typing a megabyte would take minutes) and the
        field number in #field; the time the page took to answer, in ms."""
        self.page.Element('field').clear()
        if field:
            self.page.Element('field').send_keys(field)
        return self.driver.execute_script(
            'const r = document.getElementById("rows"); r.value = arguments[0];'
            'const start = performance.now(); r.dispatchEvent(new Event("input"));'
            'document.getElementById("rows-result").getBoundingClientRect();'
            'return performance.now() - start', text)

    def assertRowsAsCli(self, column, text, field=''):
        run = subprocess.run([str(CLI), 'decode', *(['--field', field] if field else []), column,
                              '-'], input=text.encode(), capture_output=True)
        self.assertEqual(self.page.Text('rows-result'), run.stdout.decode())
        self.assertEqual(self.page.Element('copy-rows').is_enabled(), bool(run.stdout))
        shown = self.driver.execute_script(
            'return [...document.querySelectorAll("#rows-errors li")].map(i => i.textContent)')
        self.assertEqual(shown, [line.removeprefix('quillmark-cli: ')
                                 for line in run.stderr.decode().splitlines()])

    def test_pasted_query_output_is_decoded_as_decode_does(self):
        isql = (' name                           status\n'
                ' ------------------------------ ------\n'
                ' master                              8\n'
                ' tempdb                             12\n'
                ' pubs2                             12x\n'
                '\n'
                '(3 rows affected)\n')
        self.page.ChooseColumn('sysdatabases.status')
        for text, field in ((isql, '2'), ('4\n12\n\n0x10\n99999999999\n65540\n', ''),
                            ('4\r\n8\r\n', ''), (isql, ''), ('a\tb 4\n', '3')):
            with self.subTest(text=text[:20], field=field):
                self.PasteRows(text, field)
                self.assertRowsAsCli('sysdatabases.status', text, field)
        # Each report names its line.
        self.PasteRows(isql, '2')
        self.assertEqual([item.text.split(':')[0] for item in
                          self.page.Element('rows-errors').find_elements(By.TAG_NAME, 'li')],
                         ['line 5'])
        # Another column decodes the same rows again, a code column too.
        for column in ('sysdatabases.status2', 'sysprotects.action'):
            with self.subTest(column=column):
                self.page.ChooseColumn(column)
                self.assertRowsAsCli(column, isql, '2')

    def test_a_megabyte_of_pasted_rows_is_decoded_whole(self):
        # How fast is bench/web_rows.py's to measure.
        self.page.ChooseColumn('sysobjects.sysstat2')
        lines = ['%10d' % ((i * 2654435761) % (1 << 31)) for i in range(100000)]
        text = '\n'.join(lines) + '\n'
        self.assertGreater(len(text), 1 << 20)
        self.driver.set_script_timeout(300)  # WebKit lays out the paste itself slowly
        try:
            self.PasteRows(text)
        finally:
            self.driver.set_script_timeout(30)
        self.assertRowsAsCli('sysobjects.sysstat2', text)

    # Real pastes.

    def PasteLongRows(self, text):
        """PasteRows for megabytes, which WebKit lays out slowly in the text area itself."""
        self.driver.set_script_timeout(300)
        try:
            self.PasteRows(text)
        finally:
            self.driver.set_script_timeout(30)

    def test_a_paste_whose_output_would_pass_the_pages_limit_says_where_and_never_aborts(self):
        # 700,000 lines of -1 for sysstat2: every flag each, 800 MB of output, which aborted the
        # module. The page stops at the line whose output passes 64 MiB, and says so.
        self.page.ChooseColumn('sysobjects.sysstat2')
        text = '-1\n' * 700000
        self.assertGreater(len(text), 2 * 10**6)
        per_line = len(subprocess.run([str(CLI), 'decode', 'sysobjects.sysstat2', '-'],
                                      input=b'-1\n', capture_output=True).stdout)
        self.PasteLongRows(text)
        stopped = (64 << 20) // per_line + 1
        self.assertEqual(self.page.Text('rows-result'), '')
        self.assertFalse(self.page.Element('copy-rows').is_enabled())
        reports = self.driver.execute_script(
            'return [...document.querySelectorAll("#rows-errors li")].map(i => i.textContent)')
        self.assertEqual(len(reports), 1, reports)
        self.assertTrue(reports[0].startswith(f'line {stopped}: the decoded rows pass 64 MiB'),
                        reports)
        # The module goes on: the next paste and the value are decoded.
        self.PasteRows('4\n')
        self.assertRowsAsCli('sysobjects.sysstat2', '4\n')
        self.page.Type('4')
        self.assertShowsCli('sysobjects.sysstat2', 4)

    def test_refused_lines_are_laid_out_a_step_at_a_time_with_a_hint_for_the_field(self):
        # 10^5 isql rows with the field box empty: every line refused.
        self.page.ChooseColumn('sysdatabases.status')
        text = ''.join(f' db{i:<10}  {i % 64}\n' for i in range(100000))
        self.PasteLongRows(text)
        reports = len(subprocess.run([str(CLI), 'decode', 'sysdatabases.status', '-'],
                                     input=text.encode(), capture_output=True).stderr.splitlines())
        self.assertGreaterEqual(reports, 100000)
        count = 'return document.querySelectorAll("#rows-errors li").length'
        self.assertEqual(self.driver.execute_script(count), 200)
        self.assertTrue(self.page.Element('rows-more').is_displayed())
        self.assertIn(f'{reports - 200} more', self.page.Element('rows-more').text)
        self.page.Element('rows-show-more').click()
        self.assertEqual(self.driver.execute_script(count), 400)
        hint = self.page.Element('rows-hint')
        self.assertTrue(hint.is_displayed())
        self.assertIn('give the field number of the status column', hint.text)
        # With the field given, every row is decoded, and there is no hint and nothing more.
        self.PasteRows(text, '2')
        self.assertRowsAsCli('sysdatabases.status', text, '2')
        self.assertFalse(self.page.Element('rows-hint').is_displayed())
        self.assertFalse(self.page.Element('rows-more').is_displayed())

    def test_a_key_in_a_long_paste_decodes_once_the_keys_pause(self):
        self.page.ChooseColumn('sysdatabases.status')
        text = '12\n' * 40000
        self.PasteRows(text)
        before = self.page.Text('rows-result')
        # A key as the browser reports it: an input event of inserted text. What it did to the
        # result is seen at once, before the pause has passed.
        elapsed, unchanged = self.driver.execute_script(
            'const r = document.getElementById("rows"); r.value = arguments[0] + "4";'
            'const result = document.getElementById("rows-result");'
            'const before = result.textContent; const start = performance.now();'
            'r.dispatchEvent(new InputEvent("input", {inputType: "insertText", data: "4"}));'
            'return [performance.now() - start, result.textContent === before]', text)
        self.assertTrue(unchanged)
        self.assertLess(elapsed, 100)
        WebDriverWait(self.driver, 10).until(lambda d: self.page.Text('rows-result') != before)
        self.assertRowsAsCli('sysdatabases.status', text + '4')

    def test_the_paste_box_keeps_each_row_on_one_line_and_states_the_rules(self):
        self.driver.set_window_size(390, 844)
        try:
            self.page.Open('#column=sysdatabases.status')
            row = ' sybsystemprocs                      8 Jan  1 2027 12:00AM'
            self.driver.execute_script(
                'const r = document.getElementById("rows"); r.value = arguments[0];'
                'r.dispatchEvent(new Event("input"))', row + '\n' + row + '\n')
            rows = self.page.Element('rows')
            self.assertEqual(rows.get_attribute('wrap'), 'off')
            # Two lines of text, two lines high: no soft wrap, the rest scrolls.
            self.assertTrue(self.driver.execute_script(
                'const r = arguments[0]; return r.scrollWidth > r.clientWidth', rows))
            rules = self.page.Element(rows.get_attribute('aria-describedby'))
            self.assertIn('-w999', rules.text)
            self.assertIn('N-th field', rules.text)
        finally:
            self.driver.set_window_size(1280, 900)

    def test_pasted_rows_show_bits_without_a_flag_as_decode_leftover_does(self):
        self.page.ChooseColumn('sysdatabases.status')
        text = '12\n1048588\n-1\n12x\n'
        self.page.Element('rows-leftover').click()
        self.PasteRows(text)
        run = subprocess.run([str(CLI), 'decode', '--leftover', 'sysdatabases.status', '-'],
                             input=text.encode(), capture_output=True)
        self.assertIn('(no flag for this bit)', run.stdout.decode())
        self.assertEqual(self.page.Text('rows-result'), run.stdout.decode())
        self.page.Element('rows-leftover').click()
        self.assertRowsAsCli('sysdatabases.status', text)

    def test_the_field_box_takes_what_the_command_lines_field_takes(self):
        self.page.ChooseColumn('sysdatabases.status')
        text = ' name status\n ---- ------\n master 4\n'
        self.PasteRows(text, '02')
        self.assertRowsAsCli('sysdatabases.status', text, '02')

    # Whole result sets.

    RESULT_SETS = pathlib.Path(__file__).resolve().parents[2] / 'tests' / 'data' / 'resultsets'

    def ChooseRowsOptions(self, shape='', table=False, field=''):
        Select(self.page.Element('rows-format')).select_by_value(shape)
        if self.page.Element('rows-table').is_selected() != table:
            self.page.Element('rows-table').click()
        self.page.Element('field').clear()
        if field:
            self.page.Element('field').send_keys(field)

    def PasteFixture(self, name, column, shape='', table=False, field=''):
        """The result-set fixture pasted with the column and the options chosen; its text."""
        text = (self.RESULT_SETS / name).read_bytes().decode()
        self.page.ChooseColumn(column)
        self.ChooseRowsOptions(shape, table, field)
        self.PasteRows(text, field)
        return text

    def CliRows(self, column, text, shape='', table=False, field='', leftover=False):
        options = [*(['--format', shape] if shape else []), *(['--field', field] if field else []),
                   *(['--leftover'] if leftover else [])]
        target = ['--table', column.split('.')[0]] if table else [column]
        return subprocess.run([str(CLI), 'decode', *options, *target, '-'], input=text.encode(),
                              capture_output=True)

    def Shown(self, selector):
        return self.driver.execute_script(
            'return [...document.querySelectorAll(arguments[0])].map(i => i.textContent)',
            selector)

    def Grid(self):
        """The table as its rows of cells, every block made first, scrolled into view."""
        return self.driver.execute_async_script(
            'const grid = document.getElementById("rows-grid");'
            'const done = arguments[arguments.length - 1];'
            'grid.scrollIntoView();'
            'const Step = (top) => {'
            '  if (!grid.querySelector("td.unmade") || top > grid.scrollHeight + 3000) {'
            '    done([...grid.querySelectorAll("tr")].map('
            '        r => [...r.cells].map(c => c.textContent)));'
            '    return; }'
            '  grid.scrollTop = top;'
            '  setTimeout(() => Step(top + 300), 30); };'
            'Step(0)')

    def ClipboardText(self):
        """What a paste into a text area of the page's own gives."""
        self.driver.execute_script(
            'if (!document.getElementById("paste-check")) document.body.append('
            '    Object.assign(document.createElement("textarea"), {id: "paste-check"}))')
        pasted = self.page.Element('paste-check')
        pasted.clear()
        pasted.send_keys(Keys.CONTROL, 'v')
        return pasted.get_attribute('value')

    def test_the_result_set_fixtures_are_decoded_as_the_command_line_decodes_them(self):
        # The command line's own fixtures (isql's wrapped rows, -s '|' with -h 5, two result
        # sets, a grid copy with CRLF and a Windows path, CSV with every RFC 4180 case, an audit
        # trail), with the shape found and named, by --table, --field NAME and --field N.
        cases = (('wrapped.txt', 'sysdatabases.status', '', True, ''),
                 ('wrapped.txt', 'sysdatabases.status', 'isql', False, 'status2'),
                 ('pipes_every_5.txt', 'sysdatabases.status', '', True, ''),
                 ('pipes_every_5.txt', 'sysdatabases.status2', 'isql', False, ''),
                 ('two_sets.txt', 'sysdevices.status', '', True, ''),
                 ('two_sets.txt', 'sysdatabases.status', '', False, '3'),
                 ('grid.tsv', 'sysdatabases.status', '', True, ''),
                 ('grid.tsv', 'sysdatabases.status', 'tsv', False, 'STATUS'),
                 ('rfc4180.csv', 'sysdatabases.status', '', True, ''),
                 ('rfc4180.csv', 'sysdatabases.status2', 'csv', False, ''),
                 ('audit.txt', 'sysaudits_01.eventmod', '', True, ''),
                 ('wrapped.txt', 'sysdatabases.status', 'words', False, '5'))
        for name, column, shape, table, field in cases:
            with self.subTest(name=name, shape=shape, table=table, field=field):
                text = self.PasteFixture(name, column, shape, table, field)
                run = self.CliRows(column, text, shape, table, field)
                self.assertEqual(run.returncode in (0, 1), True, run.stderr)
                self.assertEqual(self.page.Text('rows-result'), run.stdout.decode())
                self.assertEqual(self.Shown('#rows-errors li'),
                                 [line.removeprefix('quillmark-cli: ')
                                  for line in run.stderr.decode().splitlines()])
        self.ChooseRowsOptions()

    def test_a_result_sets_table_has_the_flags_after_each_decoded_column_and_copies_as_tsv(self):
        text = self.PasteFixture('grid.tsv', 'sysdatabases.status', table=True)
        run = self.CliRows('sysdatabases.status', text, table=True)
        # The command line's TSV is the table, cell for cell.
        expected = [line.split('\t') for line in run.stdout.decode().splitlines()]
        self.assertEqual(self.Grid(), expected)
        self.assertEqual(self.Shown('#rows-grid th'), expected[0])
        self.assertIn('status2 flags', expected[0])
        # Copied as TSV: what the command line writes, with LF line ends.
        self.page.Element('copy-grid').click()
        # The clipboard answers when it will: the status is said once it has.
        WebDriverWait(self.driver, 5).until(lambda d: self.page.Text('copy-grid-status') != '')
        self.assertEqual(self.page.Text('copy-grid-status'), 'Copied')
        self.assertEqual(self.ClipboardText(), run.stdout.decode().replace('\r\n', '\n'))
        self.ChooseRowsOptions()

    def test_a_long_tables_rows_are_made_where_they_are_scrolled_to_and_all_of_them_copy(self):
        # 700 rows of a grid copy: the table makes only the rows near its view, so a row far down
        # must be made where it stands once scrolled to, and the copy must hold every row.
        rows = ''.join(f'db{i}\t{(i * 37) % 8192}\t{"NULL" if i % 50 == 7 else (i * 11) % 128}\n'
                       for i in range(700))
        text = 'name\tstatus\tstatus2\n' + rows
        self.page.ChooseColumn('sysdatabases.status')
        self.ChooseRowsOptions(table=True)
        self.PasteRows(text)
        run = self.CliRows('sysdatabases.status', text, table=True)
        expected = [line.split('\t') for line in run.stdout.decode().splitlines()]
        self.assertEqual(len(expected), 701)
        made = ('return [...document.querySelectorAll("#rows-grid tbody tr")]'
                '.filter((r) => !r.querySelector("td.unmade")).map((r) => r.cells[0].textContent)')
        self.assertLess(len(self.driver.execute_script(made)), 200)
        # Scrolled straight to row 600: it is made there, at its height below the first row,
        # and the rows passed over are not made.
        place = self.driver.execute_async_script(
            'const grid = document.getElementById("rows-grid");'
            'const done = arguments[arguments.length - 1];'
            'grid.scrollIntoView();'
            'const first = grid.querySelector("tbody tr");'
            'const height = first.getBoundingClientRect().height;'
            'const top = first.getBoundingClientRect().top;'
            'grid.scrollTop += 600 * height;'
            'const Wait = (frames) => {'
            '  const row = [...grid.querySelectorAll("tbody tr")].find('
            '      (r) => r.cells[0].textContent === "db600");'
            '  if (row || frames === 0) {'
            '    done(row ? [[...row.cells].map((c) => c.textContent),'
            '                (row.getBoundingClientRect().top + grid.scrollTop - 600 * height'
            '                 - top) / height] : null);'
            '    return; }'
            '  requestAnimationFrame(() => setTimeout(() => Wait(frames - 1), 10)); };'
            'Wait(100)')
        self.assertIsNotNone(place)
        cells, offset = place
        self.assertEqual(cells, expected[601])
        # (Each row's height is rounded to a pixel where it is made: within half a row.)
        self.assertAlmostEqual(offset, 0, delta=0.5)
        shown = self.driver.execute_script(made)
        self.assertIn('db600', shown)
        self.assertNotIn('db300', shown)
        # Every row, made by scrolling through, and copied as TSV: the command line's.
        self.assertEqual(self.Grid(), expected)
        self.page.Element('copy-grid').click()
        WebDriverWait(self.driver, 5).until(lambda d: self.page.Text('copy-grid-status') != '')
        self.assertEqual(self.page.Text('copy-grid-status'), 'Copied')
        self.assertEqual(self.ClipboardText(), run.stdout.decode())
        self.ChooseRowsOptions()

    def test_the_headings_columns_are_offered_as_checkboxes_all_ticked_and_chosen_by_keyboard(self):
        text = self.PasteFixture('pipes_every_5.txt', 'sysdatabases.status', table=True)
        group = self.page.Element('rows-columns')
        self.assertEqual(group.find_element(By.TAG_NAME, 'legend').text, 'Columns to decode')
        boxes = group.find_elements(By.CSS_SELECTOR, 'input[type=checkbox]')
        self.assertEqual([box.find_element(By.XPATH, '..').text for box in boxes],
                         ['status', 'status2'])
        self.assertTrue(all(box.is_selected() for box in boxes))
        self.assertEqual(self.page.Text('rows-result'),
                         self.CliRows('sysdatabases.status', text, table=True).stdout.decode())
        # Unticked by the space bar: the one left is decoded as --field NAME decodes it.
        boxes[0].send_keys(Keys.SPACE)
        self.assertFalse(self.page.Element('rows-column-list').find_elements(
            By.TAG_NAME, 'input')[0].is_selected())
        self.assertEqual(self.page.Text('rows-result'),
                         self.CliRows('sysdatabases.status2', text, field='status2')
                         .stdout.decode())
        self.assertEqual(self.Grid()[0], ['name', 'status', 'status2', 'status2 flags'])
        # None ticked decodes nothing, and says so.
        self.page.Element('rows-column-list').find_elements(By.TAG_NAME, 'input')[1].click()
        self.assertEqual(self.page.Text('rows-result'), '')
        self.assertIn('No column is ticked', self.Shown('#rows-errors li')[0])
        self.ChooseRowsOptions()
        self.assertFalse(self.page.Element('rows-columns').is_displayed())

    def test_what_the_command_line_refuses_before_reading_is_said_in_its_words(self):
        self.page.ChooseColumn('sysdatabases.status')
        text = (self.RESULT_SETS / 'wrapped.txt').read_bytes().decode()
        for shape, table, field in (('words', False, 'status'), ('words', True, ''),
                                    ('', False, '0')):
            with self.subTest(shape=shape, table=table, field=field):
                self.ChooseRowsOptions(shape, table, field)
                self.PasteRows(text, field)
                run = self.CliRows('sysdatabases.status', text, shape, table, field)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(self.page.Text('rows-result'), '')
                self.assertEqual(self.Shown('#rows-errors li'),
                                 [run.stderr.decode().splitlines()[0].removeprefix(
                                     'quillmark-cli: decode: ')])
        self.ChooseRowsOptions()

    def Drop(self, target, text=None, file_text=None):
        """A drop of text or of a file named good.toml on the element; whether the page let the
        browser do its own with it (the event not cancelled)."""
        return self.driver.execute_script(
            'const data = new DataTransfer();'
            'if (arguments[1] !== null) data.setData("text/plain", arguments[1]);'
            'if (arguments[2] !== null) data.items.add(new File([arguments[2]], "good.toml"));'
            'const over = arguments[0].dispatchEvent(new DragEvent("dragover",'
            ' {bubbles: true, cancelable: true, dataTransfer: data}));'
            'const drop = arguments[0].dispatchEvent(new DragEvent("drop",'
            ' {bubbles: true, cancelable: true, dataTransfer: data}));'
            'return [over, drop]', target, text, file_text)

    def test_dropped_text_goes_into_the_box_it_lands_on_and_only_a_file_is_a_catalogue(self):
        for target in ('rows', 'value'):
            with self.subTest(target=target):
                self.assertEqual(self.Drop(self.page.Element(target), text='12\n'), [True, True])
        self.assertEqual(self.page.ColumnNames(), CliColumns())
        good = (DATA / 'good.toml').read_text(encoding='utf-8')
        self.assertEqual(self.Drop(self.page.Element('rows'), file_text=good), [False, False])
        WebDriverWait(self.driver, 10).until(
            lambda d: 'page_test_roles.status' in self.page.ColumnNames())

    # Files of one name.

    def test_a_file_of_a_name_in_use_says_it_replaced_it_and_a_faulty_one_that_it_did_not(self):
        good, other, faulty = (DATA / 'good.toml', DATA / 'other' / 'good.toml',
                               DATA / 'faulty-version' / 'good.toml')
        self.page.LoadFiles(good)
        self.page.LoadFiles(other)
        self.assertIn('good.toml replaced the good.toml loaded before',
                      self.page.Element('file-message').text)
        self.assertEqual(self.page.ColumnNames(), CliColumns('--catalogue', str(other)))
        items = self.page.Element('files').find_elements(By.TAG_NAME, 'li')
        self.assertEqual([item.text for item in items],
                         ['good.toml: 1 column (page_test_other.status)'])
        # A faulty new version: its faults, and the one in use stays, as the list shows.
        self.page.LoadFiles(faulty)
        message = self.page.Element('file-message').text.splitlines()
        fault = Cli('catalogue', 'check', str(faulty))[2][0].replace(str(faulty), 'good.toml')
        self.assertEqual(message[0], fault)
        self.assertIn('the good.toml loaded before stays in use', message[-1])
        self.assertEqual(self.page.ColumnNames(), CliColumns('--catalogue', str(other)))
        self.assertIn('the version loaded before',
                      self.page.Element('files').find_element(By.TAG_NAME, 'li').text)

    # Codes.

    def test_a_code_columns_unnamed_value_is_headed_as_a_value_without_the_note_on_ticks(self):
        for column, value, heading, note in (
                ('sysprotects.action', 5, 'Value without a name', False),
                ('sysdatabases.status', 1048576, 'Bits without a flag', True)):
            with self.subTest(column=column):
                self.page.ChooseColumn(column)
                self.page.Type(str(value))
                self.assertShowsCli(column, value)
                self.assertEqual(self.page.Text('leftover-title'), heading)
                self.assertEqual(self.page.Element('leftover-note').is_displayed(), note)

    # Typing.

    def test_a_prefix_of_a_value_shows_no_message_until_it_cannot_become_one(self):
        self.page.ChooseColumn('sysdatabases.status2')
        for text in ('-', '$', '0x', '-0x'):
            with self.subTest(text=text):
                self.page.Type(text)
                self.assertEqual(self.page.Message(), '')
                self.assertEqual(self.page.Element('value').get_attribute('aria-invalid'), 'true')
        self.page.Type('$x')
        self.assertEqual(self.page.Message(), Cli('decode', '--', 'sysdatabases.status2', '$x')[2][0]
                         .removeprefix('quillmark-cli: '))

    def test_a_tick_keeps_the_values_notation_and_says_what_it_replaced(self):
        self.page.ChooseColumn('sysdatabases.status2')
        line = self.page.AllLines()[0]
        flag = CliFlags('sysdatabases.status2')[0][1]
        for typed, expected in (('$FFFF8000', '$%08X' % ((flag | -32768) & 0xFFFFFFFF)),
                                ('0x0', '0x%08X' % flag), ('-32768', str(-32768 | flag))):
            with self.subTest(typed=typed):
                self.page.Type(typed)
                self.page.Tick(line)
                self.assertEqual(self.page.Value(), expected)
                self.assertEqual(self.page.Message(), '')
                self.assertComposesTyped('sysdatabases.status2')
        self.page.Type('12x')
        self.page.Tick(line)
        self.assertEqual(self.page.Value(), str(flag))
        self.assertEqual(self.page.Message(),
                         f"The tick replaced '12x', which is no value, with {flag}.")
        self.page.Type('12')
        self.assertEqual(self.page.Message(), '')

    def assertComposesTyped(self, column):
        """The decode of the value shown is encode's of the ticked flags, whatever its notation."""
        descriptions = [line.split(' - ', 1)[1] for line in self.page.CheckedLines()]
        value, pattern = CliEncode(column, descriptions)
        self.assertEqual(self.page.Text('pattern'), pattern)
        self.assertShowsCli(column, int(value))

    def test_the_value_box_shows_its_syntax_and_the_answer_is_announced(self):
        self.assertEqual(self.page.Element('value').get_attribute('placeholder'),
                         '12, 0x0C, $FFFF8000')
        self.page.ChooseColumn('sysdatabases.status')
        answer = self.page.Element('answer')
        self.assertEqual((answer.get_attribute('role'), answer.get_attribute('aria-live')),
                         ('status', 'polite'))
        for value, expected in (
                (12, '2 flags: select into/bulkcopy, trunc log on chkpt'),
                (4, '1 flag: select into/bulkcopy'), (0, 'No flags'),
                (1048580, '1 flag: select into/bulkcopy; 1 bit without a flag')):
            with self.subTest(value=value):
                self.page.Type(str(value))
                held = [line.split(' - ', 1)[1] for line in CliDecode('sysdatabases.status',
                                                                      value)[0]]
                self.assertEqual(self.page.Text('answer').split(': ', 1)[-1].split(';')[0],
                                 ', '.join(held) if held else 'No flags')
                self.assertEqual(self.page.Text('answer'), expected)

    def test_at_320_pixels_the_chosen_columns_whole_name_is_shown(self):
        self.driver.set_window_size(320, 800)
        try:
            self.page.Open('#column=sysdatabases.status2&value=0')
            whole = self.page.Element('column-whole')
            self.assertTrue(whole.is_displayed())
            self.assertEqual(whole.text, self.driver.execute_script(
                'return document.getElementById("column").selectedOptions[0].textContent'))
            self.assertIn('status2', whole.text)
        finally:
            self.driver.set_window_size(1280, 900)

    def test_typing_in_the_filter_narrows_the_column_list_and_enter_chooses(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Element('column-filter').send_keys('srvstat')
        expected = [name for name in CliColumns() if 'srvstat' in name]
        self.assertEqual(self.page.ColumnNames(), ['sysdatabases.status', *expected])
        self.page.Element('column-filter').send_keys(Keys.ENTER)
        self.assertEqual(self.page.Element('column').get_attribute('value'), expected[0])
        self.page.Element('column-filter').clear()
        self.page.Element('column-filter').send_keys(Keys.SPACE, Keys.BACKSPACE)
        self.assertEqual(self.page.ColumnNames(), CliColumns())

    def test_copy_link_copies_the_link_to_what_is_shown(self):
        self.page.Open('#column=sysservers.srvstatus&value=4')
        self.driver.execute_script(  # where to paste what was copied
            'document.body.append(Object.assign(document.createElement("textarea"),'
            ' {id: "paste-check"}))')
        self.page.Element('copy-link').click()
        WebDriverWait(self.driver, 5).until(lambda d: self.page.Text('copy-link-status') != '')
        pasted = self.page.Element('paste-check')
        pasted.send_keys(Keys.CONTROL, 'v')
        self.assertEqual(pasted.get_attribute('value'),
                         self.driver.execute_script('return location.href'))
        self.assertIn('column=sysservers.srvstatus', pasted.get_attribute('value'))

    def test_over_http_no_console_fault_and_the_icon_is_the_pages_own(self):
        if ENGINE in Browsers.NO_CONSOLE_LOG:
            self.skipTest(Browsers.NO_CONSOLE_LOG[ENGINE])
        server = subprocess.Popen(
            [sys.executable, '-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', str(PAGE),
             '0'], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            port = re.search(r'port (\d+)', server.stdout.readline()).group(1)
            self.driver.get_log('browser')
            self.driver.get(f'http://127.0.0.1:{port}/index.html#column=sysdatabases.status')
            WebDriverWait(self.driver, 10).until(
                lambda d: d.execute_script('return document.body.dataset.ready === "1"'))
            self.driver.execute_script('return new Promise(r => setTimeout(r, 500))')
            faults = [entry for entry in self.driver.get_log('browser')
                      if entry['level'] in ('SEVERE', 'WARNING')]
            self.assertEqual(faults, [])
            icon = self.driver.execute_script(
                'return document.querySelector("link[rel=icon]").href')
            self.assertEqual(icon, f'http://127.0.0.1:{port}/quillmark-icon.svg')
        finally:
            server.terminate()
            server.wait()
            server.stdout.close()
            self.page.Open()

    def test_a_value_that_is_only_a_byte_order_mark_is_an_empty_value(self):
        self.page.ChooseColumn('sysdatabases.status')
        self.page.Type('4')
        self.driver.execute_script(
            'const v = document.getElementById("value"); v.value = "\\uFEFF";'
            'v.dispatchEvent(new Event("input"))')
        self.assertEqual((self.page.Message(), self.page.CheckedLines(), self.page.Text('sql')),
                         ('', [], ''))
        self.assertEqual(self.page.Element('value').get_attribute('aria-invalid'), 'false')
        self.PasteRows('\ufeff')
        self.assertEqual(self.page.Text('rows-result'), '')
        self.assertEqual(self.page.Element('rows-errors').find_elements(By.TAG_NAME, 'li'), [])

    def test_printed_the_page_is_the_answer_alone(self):
        if ENGINE != 'chromium':
            self.skipTest('only Chromium lets WebDriver show the page as printed (CDP)')
        self.page.Open('#column=sysdatabases.status&value=12')
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        try:
            shown = self.driver.execute_script(
                'const seen = (s) => [...document.querySelectorAll(s)].filter('
                ' (e) => e.getClientRects().length > 0).map((e) => e.textContent);'
                'return [seen("#flags li.flag"), seen("#drop-zone, #rows, button, details"),'
                ' seen("#sql")]')
            self.assertEqual(shown, [CliDecode('sysdatabases.status', 12)[0], [],
                                     [CliSql('--', 'sysdatabases.status', '12').rstrip('\n')]])
        finally:
            self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})

    def test_values_as_copied_and_a_fields_unnamed_value_are_read_as_the_command_line_reads(self):
        self.page.ChooseColumn('sysdatabases.status')
        for text in ('12 ', '\t12', ' 12\t '):
            with self.subTest(text=text):
                self.driver.execute_script(
                    'const v = document.getElementById("value"); v.value = arguments[0];'
                    'v.dispatchEvent(new Event("input"))', text)
                self.assertEqual(Cli('decode', '--', 'sysdatabases.status', text)[0], 0)
                self.assertShowsCli('sysdatabases.status', 12)
                self.assertEqual(self.page.Text('sql') + '\n',
                                 CliSql('--', 'sysdatabases.status', text))
        self.PasteRows('12 \n\t4\n')
        self.assertRowsAsCli('sysdatabases.status', '12 \n\t4\n')
        # A field's value that no row names is that value, once, not its bits.
        self.page.ChooseColumn('syslocks.type')
        self.page.Type('268')
        self.assertShowsCli('syslocks.type', 268)
        self.assertEqual(self.page.LeftoverLines(), ['12 - (no name for this value)'])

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
