"""Navigation to the first shown result of the web page, in headless Chromium, against the same
controls over a decoder written in plain JavaScript (the floor of the page itself), and the size
of the page's files compressed.

  /usr/bin/python3 bench/web_first_result.py [--runs N] [--before OLD_PAGE] build/wasm/page build/default/cli/quillmark-cli

Both pages are opened from disk at #column=sysdatabases.status&value=12, in turns, each run a new
navigation; the time is the page's own mark "quillmark-first-result", from the start of the
navigation. The floor's two scripts stand where the page's two stand in its index.html, with the
same attributes, so that both ask for their files in the same order and wait for the same things.
Prints the medians and their ratio (the goal: at most 1.10). --before OLD_PAGE times another build
of the page (a copy of build/wasm/page before a change) in the same turns, with a floor of its
own, so that a change is measured against what it changed on a machine whose load moves the
figures from one run to the next; the median of the two pages' differences turn by turn is the
change's own.
"""
import argparse
import gzip
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the sources by the import below
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'web' / 'tests'))
import Browsers  # noqa: E402

PLAIN_DECODER = r'''
'use strict';
// The floor: the same controls and the same first result, decoded by plain JavaScript.
(function () {
    const $ = (id) => document.getElementById(id);
    const select = $('column');
    for (const column of BenchColumns) {
        const option = document.createElement('option');
        option.value = column.name;
        option.textContent = column.itemText;
        select.append(option);
    }
    const params = new URLSearchParams(location.hash.slice(1));
    select.value = params.get('column');
    $('value').value = params.get('value');
    const value = Number.parseInt(params.get('value'), 10) | 0;
    const column = BenchColumns.find((c) => c.name === select.value);
    let explained = 0;
    for (const flag of column.flags) {
        const holds = ((value & flag.mask) >>> 0) === (flag.value >>> 0);
        if (holds)
            explained |= flag.mask;
        const item = document.createElement('li');
        const label = document.createElement('label');
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.checked = holds;
        const text = document.createElement('span');
        text.textContent = flag.value + ' - ' + flag.description;
        label.append(box, text);
        item.append(label);
        $('flags').append(item);
    }
    const leftover = (value & ~explained) >>> 0;
    for (let bit = 0; bit < 32; ++bit)
        if (leftover & (1 << bit)) {
            const item = document.createElement('li');
            item.textContent = (1 << bit) + ' - (no flag for this bit)';
            $('leftover').append(item);
        }
    $('pattern').textContent = '0x' + (value >>> 0).toString(16).toUpperCase().padStart(8, '0');
    performance.mark('quillmark-first-result');
    document.body.dataset.ready = '1';
})();
'''


def ColumnsFromCli(cli):
    columns = []
    for line in subprocess.run([cli, 'list'], capture_output=True, text=True,
                               check=True).stdout.splitlines():
        fields = line.split('\t')
        flags = []
        for row in subprocess.run([cli, 'list', fields[1]], capture_output=True, text=True,
                                  check=True).stdout.splitlines():
            parts = row.split('\t')
            flags.append({'mask': int(parts[0]),
                          'value': int(parts[3]) if len(parts) > 3 else int(parts[0]),
                          'description': parts[2]})
        columns.append({'name': fields[1], 'itemText': fields[2], 'flags': flags})
    return columns


def PlainPage(page, cli, folder):
    html = (page / 'index.html').read_text(encoding='utf-8')
    # None of the page's own scripts: the floor loads no module at all. Its two stand where the
    # page's two stand, each as the page asks for it (defer, blocking...): the order in which the
    # files are asked for, and what waits for what, are the page's.
    scripts = list(re.finditer(r'<script src="([^"]+)"[^>]*></script>', html))
    if len(scripts) != 2:
        raise RuntimeError('the floor stands in for two scripts; index.html has ' +
                           str(len(scripts)))
    for script, own in reversed(list(zip(scripts, ('bench-data.js', 'bench-decoder.js')))):
        html = html[:script.start(1)] + own + html[script.end(1):]
    (folder / 'index.html').write_text(html, encoding='utf-8')
    shutil.copy(page / 'quillmark.css', folder)
    (folder / 'bench-data.js').write_text(
        'var BenchColumns = ' + json.dumps(ColumnsFromCli(cli)) + ';\n', encoding='utf-8')
    (folder / 'bench-decoder.js').write_text(PLAIN_DECODER, encoding='utf-8')


def FirstResult(driver, folder):
    driver.get('about:blank')
    driver.get((folder / 'index.html').as_uri() + '#column=sysdatabases.status&value=12')
    for _ in range(200):
        mark = driver.execute_script(
            'const m = performance.getEntriesByName("quillmark-first-result");'
            'return m.length ? m[0].startTime : null')
        if mark is not None:
            return mark
    raise RuntimeError('no first result in ' + str(folder))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--runs', type=int, default=31)
    parser.add_argument('page', type=pathlib.Path)
    parser.add_argument('cli')
    parser.add_argument('--before', type=pathlib.Path,
                        help='another build of the page, timed in the same turns')
    args = parser.parse_args()
    page = args.page.resolve()

    total = sum(len(gzip.compress(f.read_bytes(), 9)) for f in page.iterdir())
    print(f'page files: {total} bytes gzipped ({total / 1024:.1f} KiB; goal at most 144 KiB)')

    pages = {'page': page}
    if args.before:
        pages['before'] = args.before.resolve()
    # Each page against a floor of its own index.html, each right after it in a turn: every run
    # then follows one of the other kind. A run right after a page with the same scripts finds
    # them in the renderer's caches (V8 keeps compiled scripts and WebAssembly by their text):
    # with the two pages side by side, the second was 1.5-2 ms quicker than the same page first.
    folders = {}
    for name, folder in pages.items():
        folders[name] = folder
        plain = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-plain-'))
        PlainPage(folder, args.cli, plain)
        folders['plain' if name == 'page' else 'plain-' + name] = plain
    driver = Browsers.Start('chromium')
    try:
        for folder in folders.values():  # each once before timing: the browser's own first start
            FirstResult(driver, folder)
        times = {name: [] for name in folders}
        for _ in range(args.runs):
            for name, folder in folders.items():
                times[name].append(FirstResult(driver, folder))
    finally:
        driver.quit()
        for name, folder in folders.items():
            if name.startswith('plain'):
                shutil.rmtree(folder, ignore_errors=True)
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
        print(f'{name:12s} median {medians[name]:7.2f} ms  (quartiles {quartiles[0]:.2f}, '
              f'{quartiles[2]:.2f}; min {min(values):.2f}, max {max(values):.2f}, '
              f'{len(values)} runs)')
    print(f'ratio        {medians["page"] / medians["plain"]:.3f} (goal: at most 1.10)')
    if args.before:
        # Turn by turn, so that the load of the moment, the same for both, drops out.
        paired = statistics.median(a - b for a, b in zip(times['page'], times['before']))
        print(f'page - before, turn by turn: median {paired:+.2f} ms')
        print(f'ratio before {medians["before"] / medians["plain-before"]:.3f}; '
              f'the page against its floor before: '
              f'{medians["page"] / medians["plain-before"]:.3f}')


if __name__ == '__main__':
    main()
