#!/usr/bin/python3
"""check_layers.py ROOT: every include of every source of the tree follows the layers' table.

The table is the one in docs/development.md between the markers <!-- layers --> and
<!-- /layers -->: a row per folder, the folders whose headers it may include (the arrows; a folder
may include its own headers and, through them, what they may: the arrows are followed on), the
headers from outside the tree it may include (by kind: standard, posix, windows, qt, toml++,
emscripten, benchmark) and the standard headers and names it may not use even so. A folder's row
holds for its subfolders that have none of their own (toolkit/qt/ has its own row, so ui/, which
may include toolkit/, may not include toolkit/qt/).

Every .h, .cpp, .def and .inc under the tree's root is read, tracked or not, except tests/ (the
tests reach into every layer by design), build*/ and hidden folders. Each fault is printed as
FILE:LINE: what is wrong, naming the arrow; the exit status is 1 when there is one.
"""
import os
import re
import sys

# The C++20 standard library's headers, the C ones by their C++ names.
STANDARD = set('''algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime
cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream functional
future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version'''.split())

# Headers from outside the tree, by kind.
KINDS = {
    'posix': re.compile(r'(unistd|fcntl|spawn|poll|signal|termios|dirent)\.h|sys/.+'),
    'windows': re.compile(r'(windows|winuser|wingdi|commctrl|shellapi|shlobj|io)\.h', re.I),
    'qt': re.compile(r'Q[A-Za-z0-9]*|Qt[A-Za-z]+/.+'),
    'toml++': re.compile(r'toml\+\+/.+'),
    'emscripten': re.compile(r'emscripten/.+|emscripten\.h'),
    'benchmark': re.compile(r'benchmark/.+'),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SKIPPED_TOP = {'tests', 'resources', 'docs', 'scripts', 'cmake'}


def ReadTable(root):
    doc = os.path.join(root, 'docs', 'development.md')
    with open(doc, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'<!-- layers -->(.*?)<!-- /layers -->', text, re.S)
    if not m:
        sys.exit(f'{doc}: no table between <!-- layers --> and <!-- /layers -->')
    rows = {}
    for line in m.group(1).splitlines():
        cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
        if len(cells) != 4 or not cells[0].startswith('`'):
            continue
        folder = cells[0].strip('`').rstrip('/')
        arrows = [word.rstrip('/') for word in re.findall(r'`([^`]+)`', cells[1])]
        kinds = [word.strip() for word in cells[2].split(',') if word.strip() not in ('', '—')]
        refused = re.findall(r'`([^`]+)`', cells[3])
        for kind in kinds:
            if kind != 'standard' and kind not in KINDS:
                sys.exit(f'{doc}: the row of {folder}/ names an unknown kind of header: {kind}')
        rows[folder] = {'arrows': arrows, 'kinds': kinds, 'refused': refused}
    for folder, row in rows.items():
        for arrow in row['arrows']:
            if arrow not in rows:
                sys.exit(f'{doc}: the row of {folder}/ has an arrow to {arrow}/, which has no row')
    return rows


def RowOf(rows, path):
    """The folder whose row holds for `path` (a path from the root): its longest one."""
    parts = path.split('/')[:-1]
    while parts:
        folder = '/'.join(parts)
        if folder in rows:
            return folder
        parts.pop()
    return None


def Reachable(rows, folder):
    seen, todo = {folder}, [folder]
    while todo:
        for arrow in rows[todo.pop()]['arrows']:
            if arrow not in seen:
                seen.add(arrow)
                todo.append(arrow)
    return seen


def Sources(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.') and
                             not (rel == '.' and (d.startswith('build') or d in SKIPPED_TOP)))
        for name in sorted(filenames):
            if name.endswith(('.h', '.cpp', '.def', '.inc')):
                yield os.path.normpath(os.path.join(rel, name)).replace(os.sep, '/')


def CodeOf(line, inComment):
    """The line without its comments and string literals, and whether a /* comment goes on."""
    out, i = [], 0
    while i < len(line):
        if inComment:
            end = line.find('*/', i)
            if end < 0:
                return ''.join(out), True
            inComment, i = False, end + 2
        elif line.startswith('//', i):
            break
        elif line.startswith('/*', i):
            inComment, i = True, i + 2
        elif line[i] == '"':
            m = re.match(r'"(?:\\.|[^"\\])*"', line[i:])
            i += m.end() if m else len(line) - i
            out.append('""')
        else:
            out.append(line[i])
            i += 1
    return ''.join(out), inComment


def Check(root):
    rows = ReadTable(root)
    faults = []
    count = 0
    for path in Sources(root):
        folder = RowOf(rows, path)
        if folder is None:
            faults.append(f'{path}:1: its folder has no row in the layers\' table '
                          '(docs/development.md)')
            continue
        count += 1
        row = rows[folder]
        allowed = Reachable(rows, folder)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            lines = f.read().split('\n')
        inComment = False
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m and not inComment:
                kind, header = m.groups()
                if kind == '"':
                    exists = os.path.isfile(os.path.join(root, header)) or \
                        os.path.isfile(os.path.join(root, header + '.in'))
                    target = RowOf(rows, header) if '/' in header else None
                    if not exists or target is None:
                        faults.append(f'{path}:{number}: includes "{header}", which is no header '
                                      'of the tree named from its root')
                    elif target not in allowed:
                        faults.append(f'{path}:{number}: includes "{header}": no arrow '
                                      f'{folder}/ -> {target}/ in the layers\' table')
                else:
                    if f'<{header}>' in row['refused']:
                        faults.append(f'{path}:{number}: includes <{header}>, which {folder}/ '
                                      'may not use (the layers\' table)')
                    elif header in STANDARD:
                        if 'standard' not in row['kinds']:
                            faults.append(f'{path}:{number}: includes <{header}>: {folder}/ '
                                          'includes no standard header')
                    else:
                        kinds = [k for k, pattern in KINDS.items() if pattern.fullmatch(header)]
                        if not kinds:
                            faults.append(f'{path}:{number}: includes <{header}>, a header of no '
                                          'kind the layers\' table knows')
                        elif not any(k in row['kinds'] for k in kinds):
                            faults.append(f'{path}:{number}: includes <{header}>, a {kinds[0]} '
                                          f'header, which {folder}/ may not include')
            code, inComment = CodeOf(line, inComment)
            for word in row['refused']:
                if not word.startswith('<') and re.search(r'\b' + re.escape(word) + r'\b', code):
                    faults.append(f'{path}:{number}: names {word}, which {folder}/ may not use '
                                  '(the layers\' table)')
    return faults, count, len(rows)


if __name__ == '__main__':
    faults, files, folders = Check(os.path.realpath(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f'the includes of {files} files in {folders} folders follow the layers\' table')
