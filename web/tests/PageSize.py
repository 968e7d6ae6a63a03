"""The page folder holds what index.html loads and nothing else, all of it together at most 144 KiB
compressed as a server compresses it (gzip -9); the ZIP holds exactly the folder's files, the same
bytes, at its top: python3 PageSize.py PAGE_FOLDER ZIP"""
import gzip
import pathlib
import re
import sys
import zipfile

# 144 KiB: the page carries the command line's whole decoder, since it reads whole result sets
# (isql, TSV, CSV) and the audit trail's codes as the command line does; 128 KiB held it before.
LIMIT = 144 * 1024
page = pathlib.Path(sys.argv[1])
html = (page / 'index.html').read_text(encoding='utf-8')
loaded = set(re.findall(r'(?:src|href)="([^"#?]+)"', html))
# The catalogue-file module is loaded by the page's script when a file is first read.
script = (page / 'quillmark.js').read_text(encoding='utf-8')
loaded |= set(re.findall(r"script\.src = '([^']+)'", script))
present = {path.name for path in page.iterdir()}
total = 0
for name in sorted(present):
    size = len(gzip.compress((page / name).read_bytes(), 9))
    total += size
    print(f'{size:7d} {name}')
print(f'{total:7d} in all (at most {LIMIT})')
failed = False
if present != loaded | {'index.html'}:
    print('the folder holds', sorted(present - loaded - {'index.html'}),
          'beyond what the page loads, and misses', sorted(loaded - present))
    failed = True
with zipfile.ZipFile(sys.argv[2]) as archive:
    entries = {info.filename: archive.read(info) for info in archive.infolist()}
if entries != {name: (page / name).read_bytes() for name in present}:
    print(sys.argv[2], 'holds', sorted(entries), 'not exactly the folder', sorted(present))
    failed = True
if total > LIMIT:
    print(f'{total - LIMIT} bytes over')
    failed = True
sys.exit(1 if failed else 0)
