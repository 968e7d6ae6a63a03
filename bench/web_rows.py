"""Pasted query output on the web page against the command line: 10^5 lines of random 32-bit
values for sysobjects.sysstat2 (as bench/cli_stream_bench.sh makes them), decoded

  native  by `quillmark-cli decode sysobjects.sysstat2 -`, wall time of the whole run; and the
          same less a run on empty input (the program's start and end, not the decoding);
  core    by the page's core module under Node (V8, as in Chromium): the text handed to the
          module, decoded by the operations library's line decoder, the output back as a string;
  page    in headless Chromium, from the paste's input event to the result laid out.

Medians of runs interleaved turn by turn (native, core, page, page with 1 MiB); the goals: core at
most 3x native, and the page's answer to a 1 MiB paste within a second.

  /usr/bin/python3 bench/web_rows.py [--runs N] [--lines N] build/wasm/page build/default/cli/quillmark-cli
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

COLUMN = 'sysobjects.sysstat2'

NODE_TIMER = r'''
// One timed decode of the text for each line read from standard input, its time written back.
const path = require('path');
const fs = require('fs');
const readline = require('readline');
const factory = require(path.resolve(process.argv[2], 'quillmark-core.js'));
const text = fs.readFileSync(process.argv[3], 'latin1');
Promise.resolve(factory({wasmBinary: factory.bytes()})).then((core) => {
    const catalogue = new core.Catalogue();
    catalogue.rows(process.argv[4], text, 0); // once before timing: the functions compiled
    readline.createInterface({input: process.stdin}).on('line', () => {
        const start = performance.now();
        const result = catalogue.rows(process.argv[4], text, 0);
        const time = performance.now() - start;
        if (result.output.length === 0)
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
    parser.add_argument('page', type=pathlib.Path)
    parser.add_argument('cli')
    args = parser.parse_args()
    page = args.page.resolve()

    generator = random.Random(20261222)
    text = ''.join('%d\n' % (generator.getrandbits(32) - (1 << 31)) for _ in range(args.lines))
    work = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-rows-'))
    try:
        lines = work / 'lines'
        lines.write_text(text, encoding='ascii')
        timer = work / 'timer.js'
        timer.write_text(NODE_TIMER, encoding='utf-8')

        node = subprocess.Popen(['node', str(timer), str(page), str(lines), COLUMN],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        driver = Browsers.Start('chromium')
        try:
            if node.stdout.readline().strip() != 'ready':
                raise RuntimeError('the core did not start under node')
            driver.get((page / 'index.html').as_uri() + '#column=' + COLUMN)
            paste = ('const r = document.getElementById("rows"); r.value = arguments[0];'
                     'const start = performance.now(); r.dispatchEvent(new Event("input"));'
                     'document.getElementById("rows-result").getBoundingClientRect();'
                     'return performance.now() - start')
            megabyte = text[:1 << 20]
            megabyte = megabyte[:megabyte.rindex('\n') + 1]
            times = {'native': [], 'native, empty': [], 'core': [], 'page': [],
                     'page, 1 MiB': []}
            for _ in range(args.runs):
                start = time.perf_counter()
                subprocess.run([args.cli, 'decode', COLUMN, '-'], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, check=True)
                times['native, empty'].append(1000 * (time.perf_counter() - start))
                with open(lines, 'rb') as source:
                    start = time.perf_counter()
                    subprocess.run([args.cli, 'decode', COLUMN, '-'], stdin=source,
                                   stdout=subprocess.DEVNULL, check=True)
                    times['native'].append(1000 * (time.perf_counter() - start))
                node.stdin.write('run\n')
                node.stdin.flush()
                times['core'].append(float(node.stdout.readline()))
                times['page'].append(driver.execute_script(paste, text))
                times['page, 1 MiB'].append(driver.execute_script(paste, megabyte))
        finally:
            driver.quit()
            node.stdin.close()
            node.wait()
    finally:
        for path in work.iterdir():
            path.unlink()
        work.rmdir()

    print(f'{args.lines} lines, {len(text)} bytes; 1 MiB is {megabyte.count(chr(10))} lines')
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, value in medians.items():
        print(f'{name:12s} median {value:8.2f} ms')
    decoding = medians['native'] - medians['native, empty']
    print(f'core/native {medians["core"] / medians["native"]:.2f} (goal: at most 3); '
          f'without the start and end of the program {medians["core"] / decoding:.2f}')
    print(f'page/native {medians["page"] / medians["native"]:.2f}; '
          f'without the start and end of the program {medians["page"] / decoding:.2f}')
    print(f'1 MiB answered in {medians["page, 1 MiB"]:.0f} ms (goal: within 1000)')


if __name__ == '__main__':
    main()
