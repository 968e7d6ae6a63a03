"""Navigation to the first shown result of the web page, in headless Chromium, against the same
controls over a decoder written in plain JavaScript (the floor of the page itself), and the size
of the page's files compressed.

  /usr/bin/python3 bench/web_first_result.py [--runs N] build/wasm/page build/default/cli/quillmark-cli

Both pages are opened from disk at #column=sysdatabases.status&value=12, in turns, each run a new
navigation; the time is the page's own mark "quillmark-first-result", from the start of the
navigation. Prints the medians and their ratio (the goal: at most 1.15).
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
    # None of the page's own scripts: the floor loads no module at all.
    html = re.sub(r'<script src="[^"]+"( defer)?></script>\n', '', html)
    html = html.replace('</head>', '<script src="bench-data.js" defer></script>\n'
                                   '<script src="bench-decoder.js" defer></script>\n</head>')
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
    args = parser.parse_args()
    page = args.page.resolve()

    total = sum(len(gzip.compress(f.read_bytes(), 9)) for f in page.iterdir())
    print(f'page files: {total} bytes gzipped ({total / 1024:.1f} KiB; goal at most 128 KiB)')

    plain = pathlib.Path(tempfile.mkdtemp(prefix='quillmark-plain-'))
    PlainPage(page, args.cli, plain)
    driver = Browsers.Start('chromium')
    try:
        FirstResult(driver, page)  # both once before timing: the browser's own first start
        FirstResult(driver, plain)
        times = {'page': [], 'plain': []}
        for _ in range(args.runs):
            times['page'].append(FirstResult(driver, page))
            times['plain'].append(FirstResult(driver, plain))
    finally:
        driver.quit()
        shutil.rmtree(plain, ignore_errors=True)
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f'{name:6s} median {medians[name]:7.2f} ms  (min {min(values):.2f}, '
              f'max {max(values):.2f}, {len(values)} runs)')
    print(f'ratio  {medians["page"] / medians["plain"]:.3f} (goal: at most 1.15)')


if __name__ == '__main__':
    main()
