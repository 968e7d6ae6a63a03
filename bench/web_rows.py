"""Pasted query output on the web page against the command line: 10^5 lines, decoded

  --shape random  random 32-bit values for sysobjects.sysstat2 (as bench/cli_stream_bench.sh
                  makes them), each holding half its 23 flags: some 400 bytes of output a line,
                  the most work there is for a line;
  --shape isql    `select name, status from master..sysdatabases` as isql prints it, decoded
                  with --field 2 for sysdatabases.status, each value a few common flags;
  --shape table   `select name, status, status2 from master..sysdatabases` as isql prints it,
                  decoded with --table sysdatabases (the page's table ticked): two columns;

  native  by `quillmark-cli decode sysobjects.sysstat2 -`, wall time of the whole run; and the
          same less a run on empty input (the program's start and end, not the decoding);
  core    by the page's core module under Node (V8, as in Chromium): the text handed to the
          module, decoded by the operations library's result-set decoder, the output (and the
          page's table of the rows) back as strings;
  page    in headless Chromium, from the paste's input event to the result laid out (the text
          area's own layout of the pasted text before it, the browser's work, shown apart as
          "text area"); and its parts, by the page's own marks: "before", to the page's decode
          (the browser's own work first: when it collects what the pastes before left, some 6
          ms, a page with nothing but the text area as well), "decoded", to the
          core's answer (the text handed to the core and decoded, the output's blocks as
          strings), "shown", the page's elements of it made, and "laid out", the browser's
          layout of them.

  key     in a 5 MiB paste of isql rows (whatever the shape): the page's handling of a key's
          input event (the decode waits for the keys to pause), and the time from the key to
          the next frame the browser draws, its own edit of the text area included.

Medians of runs interleaved turn by turn (native, core, page), then the 1 MiB pastes, then the keys;
the goals: the page (from the paste to its result laid out) and the core at most 3x native, the
page's answer to a 1 MiB paste within a second, and to a key in a 5 MiB paste within 100 ms.

  /usr/bin/python3 bench/web_rows.py [--runs N] [--lines N] [--shape random|isql|table] \
      build/wasm/page build/default/cli/quillmark-cli
"""
import argparse
import pathlib
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'web' / 'tests'))
import Browsers  # noqa: E402


def RandomValues(generator, lines):
    return ''.join('%d\n' % (generator.getrandbits(32) - (1 << 31)) for _ in range(lines))


def IsqlRows(generator, lines):
    common = (4, 8, 16, 512, 1024, 4096)  # select into, trunc log, no chkpt, read only, dbo, single
    rows = [' name                           status', ' ------------------------------ ------']
    for i in range(lines - 3):
        status = sum(bit for bit in common if generator.random() < 0.2)
        rows.append(' %-30s %6d' % ('db%d' % i, status))
    rows.append('')
    return '\n'.join(rows) + '\n(%d rows affected)\n' % (lines - 3)


def IsqlTwoColumns(generator, lines):
    common = (4, 8, 16, 512, 1024, 4096)
    common2 = (16, 32, 64, -32768)  # offline, offline until recovery, recovering, mixed log
    rows = [' name                           status status2',
            ' ------------------------------ ------ -------']
    for i in range(lines - 3):
        status = sum(bit for bit in common if generator.random() < 0.2)
        status2 = sum(bit for bit in common2 if generator.random() < 0.2)
        rows.append(' %-30s %6d %7d' % ('db%d' % i, status, status2))
    rows.append('')
    return '\n'.join(rows) + '\n(%d rows affected)\n' % (lines - 3)


# column, --field, the rows, --table (the column's table)
SHAPES = {'random': ('sysobjects.sysstat2', 0, RandomValues, False),
          'isql': ('sysdatabases.status', 2, IsqlRows, False),
          'table': ('sysdatabases.status', 0, IsqlTwoColumns, True)}

NODE_TIMER = r'''
// One timed decode of the text for each line read from standard input, its time written back.
const path = require('path');
const fs = require('fs');
const readline = require('readline');
const factory = require(path.resolve(process.argv[2], 'quillmark-core.js'));
const text = fs.readFileSync(process.argv[3], 'latin1');
Promise.resolve(factory({wasmBinary: factory.bytes()})).then((core) => {
    const catalogue = new core.Catalogue();
    // What the page calls: the field as typed, --table as ticked.
    const field = process.argv[5] === '0' ? '' : process.argv[5];
    const table = Number(process.argv[6]);
    const Decode = () => catalogue.resultRows(process.argv[4], text, '', field, table, 0, [], 256);
    Decode(); // once before timing: the functions compiled
    readline.createInterface({input: process.stdin}).on('line', () => {
        const start = performance.now();
        const result = Decode();
        const time = performance.now() - start;
        if (result.outputBlocks.length === 0)
            throw new Error('no output');
        process.stdout.write(time + '\n');
    });
    process.stdout.write('ready\n');
});
'''


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=11)
    parser.add_argument('--lines', type=int, default=100000)
    parser.add_argument('--shape', choices=sorted(SHAPES), default='random')
    parser.add_argument('page', type=pathlib.Path)
    parser.add_argument('cli')
    args = parser.parse_args()
    page = args.page.resolve()

    generator = random.Random(20261222)
    column, field, make, table = SHAPES[args.shape]
    text = make(generator, args.lines)
    field_options = ['--field', str(field)] if field else []
    target = ['--table', column.split('.')[0]] if table else [column]
    work = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-rows-'))
    try:
        lines = work / 'lines'
        lines.write_text(text, encoding='ascii')
        timer = work / 'timer.js'
        timer.write_text(NODE_TIMER, encoding='utf-8')

        node = subprocess.Popen(['node', str(timer), str(page), str(lines), column, str(field),
                                 '1' if table else '0'],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        driver = Browsers.Start('chromium')
        try:
            if node.stdout.readline().strip() != 'ready':
                raise RuntimeError('the core did not start under node')
            driver.get((page / 'index.html').as_uri() + '#column=' + column)
            if field:
                driver.find_element('id', 'field').send_keys(str(field))
            if table:
                driver.find_element('id', 'rows-table').click()
            # The text area laid out with the pasted text first: that is the browser's own work
            # (a second for 10^5 lines in Chromium, whatever the page), timed apart. The box is
            # emptied before, untimed, as a paste over the whole text replaces it: the same text
            # set again would be no change of the text area's.
            paste = ('const r = document.getElementById("rows"); r.value = "";'
                     'document.body.offsetHeight; let start = performance.now();'
                     'r.value = arguments[0]; document.body.offsetHeight;'
                     'const pasted = performance.now() - start; start = performance.now();'
                     'r.dispatchEvent(new Event("input")); document.body.offsetHeight;'
                     'const end = performance.now();'
                     'const [begun, decoded, shown] = ["start", "decoded", "shown"].map((name) =>'
                     '    performance.getEntriesByName("quillmark-rows-" + name)[0].startTime);'
                     'return [end - start, pasted,'
                     '        [begun - start, decoded - begun, shown - decoded, end - shown]]')
            megabyte = text[:1 << 20]
            megabyte = megabyte[:megabyte.rindex('\n') + 1]
            long_paste = IsqlRows(random.Random(20270103), 140000)
            assert len(long_paste) > 5 << 20, len(long_paste)
            # The paste decoded at once, then a key typed at its end (execCommand: an edit of
            # the text area, whose input event is the browser's own, as for a key): the page's
            # handling of its input event, and the time to the next frame, the browser's edit of
            # the text included. Then the box emptied, once the decode that waited has run.
            key = ('const r = document.getElementById("rows");'
                   'const done = arguments[arguments.length - 1];'
                   'r.value = arguments[0]; r.dispatchEvent(new Event("input"));'
                   'let before = 0, after = 0;'
                   'const first = () => { before = performance.now(); };'
                   'const last = () => { after = performance.now(); };'
                   'window.addEventListener("input", first, {capture: true, once: true});'
                   'r.addEventListener("input", last, {once: true});'
                   'r.focus(); r.setSelectionRange(r.value.length, r.value.length);'
                   'const start = performance.now(); document.execCommand("insertText", false, "4");'
                   'requestAnimationFrame(() => setTimeout(() => {'
                   ' const frame = performance.now() - start; r.blur();'
                   ' setTimeout(() => { r.value = ""; r.dispatchEvent(new Event("input"));'
                   '  done([after - before, frame]); }, 400); }));')
            times = {'native': [], 'native, empty': [], 'core': [], 'page': [],
                     ' before': [], ' decoded': [], ' shown': [], ' laid out': [],
                     'page, 1 MiB': [], 'text area': [], 'key, 5 MiB': [],
                     'key to frame': []}
            for _ in range(args.runs):
                start = time.perf_counter()
                subprocess.run([args.cli, 'decode', *field_options, *target, '-'],
                               stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, check=True)
                times['native, empty'].append(1000 * (time.perf_counter() - start))
                with open(lines, 'rb') as source:
                    start = time.perf_counter()
                    subprocess.run([args.cli, 'decode', *field_options, *target, '-'], stdin=source,
                                   stdout=subprocess.DEVNULL, check=True)
                    times['native'].append(1000 * (time.perf_counter() - start))
                node.stdin.write('run\n')
                node.stdin.flush()
                times['core'].append(float(node.stdout.readline()))
                answer, area, parts = driver.execute_script(paste, text)
                times['page'].append(answer)
                times['text area'].append(area)
                for part, value in zip((' before', ' decoded', ' shown', ' laid out'), parts):
                    times[part].append(value)
            # The 1 MiB pastes in turns of their own: between two pastes of 10^5 lines, one made
            # the browser collect what it left at the start of every other of them (5-6 ms
            # before the page's handler ran, and 2-3 ms more in its decode), on a page holding
            # nothing but the text area as well.
            for _ in range(args.runs):
                answer, area, parts = driver.execute_script(paste, megabyte)
                times['page, 1 MiB'].append(answer)
            # Each key on a page opened anew: a text area edited as a user edits it keeps an undo
            # history of megabytes, which slowed every paste after it tenfold.
            driver.set_script_timeout(120)
            for _ in range(args.runs):
                driver.get('about:blank')
                driver.get((page / 'index.html').as_uri() + '#column=sysdatabases.status')
                driver.find_element('id', 'field').send_keys('2')
                handled, frame = driver.execute_async_script(key, long_paste)
                times['key, 5 MiB'].append(handled)
                times['key to frame'].append(frame)
        finally:
            driver.quit()
            node.stdin.close()
            node.wait()
    finally:
        for path in work.iterdir():
            path.unlink()
        work.rmdir()

    print(f'{args.shape}: {args.lines} lines for {column}, {len(text)} bytes; '
          f'1 MiB is {megabyte.count(chr(10))} lines')
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, value in medians.items():
        print(f'{name:12s} median {value:8.2f} ms')
    decoding = medians['native'] - medians['native, empty']
    print(f'core/native {medians["core"] / medians["native"]:.2f} (goal: at most 3); '
          f'without the start and end of the program {medians["core"] / decoding:.2f}')
    print(f'page/native {medians["page"] / medians["native"]:.2f} (goal: at most 3); '
          f'without the start and end of the program {medians["page"] / decoding:.2f}')
    print(f'1 MiB answered in {medians["page, 1 MiB"]:.0f} ms (goal: within 1000)')
    print(f'a key in 5 MiB handled by the page in {medians["key, 5 MiB"]:.1f} ms (goal: within 100), '
          f'the next frame after {medians["key to frame"]:.0f} ms')


if __name__ == '__main__':
    main()
