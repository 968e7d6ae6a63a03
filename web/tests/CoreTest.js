'use strict';
// The two modules under Node, where a case needs no page: node CoreTest.js PAGE_FOLDER
// (Node 20's fetch confuses this emscripten's loader, so each gets its wasmBinary handed in.)
const assert = require('assert');
const path = require('path');

const page = path.resolve(process.argv[2]);
const Load = (name) => {
    const factory = require(path.join(page, name));
    return factory({wasmBinary: factory.bytes()});
};

const cases = [];
const Case = (name, body) => cases.push([name, body]);

Case('a value is read as the command line reads it, its pattern beside it', (core) => {
    const catalogue = new core.Catalogue();
    for (const [text, value, pattern] of [['12', 12, '0x0000000C'], ['007', 7, '0x00000007'],
                                         ['$FFFF8000', -32768, '0xFFFF8000'],
                                         ['-2147483648', -2147483648, '0x80000000'],
                                         ['  -0x1', -1, '0xFFFFFFFF'], ['0', 0, '0x00000000']]) {
        const result = catalogue.decode('sysdatabases.status2', text);
        assert.deepStrictEqual([result.valid, result.value, result.pattern], [true, value, pattern],
                               text);
    }
    for (const text of ['', '12x', '1 2', '2147483648', '$123456789', '+', '0x'])
        assert.strictEqual(catalogue.decode('sysdatabases.status2', text).valid, false, text);
    // Outside text is quoted as every message quotes it: a tab shows as \x09, not as a gap.
    assert.strictEqual(catalogue.decode('3', '1\t2').message,
                       "Please enter valid data: '1\\x092' is not a valid number");
    catalogue.delete();
});

Case('every flag in column order, those the value holds marked, leftover bits lowest first',
     (core) => {
    const catalogue = new core.Catalogue();
    const result = catalogue.decode('2', String(12 | 1 << 20 | 1 << 31));
    const flags = catalogue.choices('2').rows;
    assert.strictEqual(flags.length, 10);
    assert.strictEqual(result.holds.length, 10);
    assert.deepStrictEqual(flags.filter((f, i) => result.holds[i]).map((f) => f.line),
                           ['4 - select into/bulkcopy', '8 - trunc log on chkpt']);
    assert.deepStrictEqual(result.leftover, ['1048576 - (no flag for this bit)',
                                             '-2147483648 - (no flag for this bit)']);
    // The -32768 flag of status2 explains bits 15 to 31 together, and only all of them.
    assert.deepStrictEqual(catalogue.decode('3', '-32768').leftover, []);
    assert.deepStrictEqual(catalogue.decode('3', '32768').leftover,
                           ['32768 - (no flag for this bit)']);
    catalogue.delete();
});

Case('a later column of the same table.column replaces the earlier one in its place', (core) => {
    const catalogue = new core.Catalogue();
    const replacement = {table: 'SYSDATABASES', column: 'Status', type: 'smallint', keys: ['name'],
                         origin: 'mine.toml', name: '', source: '',
                         flags: [{mask: 6, value: 2, description: 'a field row'}]};
    const before = catalogue.columns();
    catalogue.add([replacement]);
    const columns = catalogue.columns().columns;
    assert.strictEqual(columns.length, before.columns.length);
    assert.deepStrictEqual([columns[2].table, columns[2].column], ['SYSDATABASES', 'Status']);
    assert.strictEqual(catalogue.find('sysdatabases.status'), 'SYSDATABASES.Status');
    const flag = catalogue.choices('2').rows[0];
    assert.deepStrictEqual(flag, {line: '2 - a field row', field: '0x00000006'});
    assert.deepStrictEqual(catalogue.decode('2', '3').holds, [true]);
    assert.deepStrictEqual(catalogue.decode('2', '7').holds, [false]);
    assert.throws(() => catalogue.add([{...replacement, type: 'bigint'}]));
    catalogue.delete();
});

Case('the shipped columns are there from the start, the overlay only when added', (core) => {
    const catalogue = new core.Catalogue();
    const names = catalogue.columns().columns.map((c) => c.table + '.' + c.column);
    assert.deepStrictEqual(names.slice(0, 7),
                           ['sysobjects.sysstat2', 'sysconstraints.status', 'sysdatabases.status',
                            'sysdatabases.status2', 'sysdevices.status', 'sysindexes.status',
                            'sysindexes.status2']);
    assert.ok(names.includes('sysservers.srvstatus'), names.join(' '));
    // An en dash, three bytes of UTF-8, comes through the build's C++ literals whole.
    assert.ok(catalogue.choices('sysdatabases.status2').rows.some(
        (f) => f.line.includes('use \u2013 ')));
    const before = catalogue.choices('sysdatabases.status').rows.length;
    assert.strictEqual(catalogue.addOverlay('14.0'), false);
    assert.strictEqual(catalogue.addOverlay('15.0'), true);
    assert.ok(catalogue.choices('sysdatabases.status').rows.length > before);
    catalogue.delete();
});

Case('a tick changes only its flag\'s bits, a radio row only its field\'s', (core) => {
    const catalogue = new core.Catalogue();
    catalogue.add([{table: 'sysservers', column: 'srvstatus', type: 'smallint', keys: ['srvid'],
                    origin: 'mine.toml', name: '', source: '',
                    flags: [{mask: 1, value: 0, description: 'timeouts enabled'},
                            {mask: 1, value: 1, description: 'timeouts disabled'},
                            {mask: 4, value: 4, description: 'read only'}]}]);
    for (const [text, index, chosen, value] of [['', 1, 1, 1], ['1048576', 2, 1, 1048580],
                                                ['5', 0, 1, 4], ['12x', 2, 1, 4],
                                                ['-1', 2, 0, -5]])
        assert.deepStrictEqual(catalogue.tick('sysservers.srvstatus', text, index, chosen).value,
                               value, text);
    assert.deepStrictEqual(catalogue.tick('3', '16', 11, 1), {value: -32752, pattern: '0xFFFF8010'});
    assert.throws(() => catalogue.tick('3', '16', 12, 1), /no flag 12/);
    assert.throws(() => catalogue.tick('nosuch', '16', 0, 1), /no column nosuch/);
    catalogue.delete();
});

Case('an unknown column gets the command line\'s words, and its nearest names', (core) => {
    const catalogue = new core.Catalogue();
    assert.strictEqual(catalogue.find('sysdatabses.status'), '');
    assert.strictEqual(catalogue.unknownColumn('sysdatabses.status'),
                       "unknown column 'sysdatabses.status'; did you mean 'sysdatabases.status'?");
    assert.ok(catalogue.unknownColumn('x'.repeat(1 << 20)).length < 300);
    catalogue.delete();
});

Case('pasted rows are decoded by the operations\' line decoder, reports by line', (core) => {
    const catalogue = new core.Catalogue();
    const rows = catalogue.rows('sysdatabases.status', ' name status\r\n master 4\n pubs 12x', 2);
    assert.deepStrictEqual(rows, {
        output: ' name status\n master 4\tselect into/bulkcopy\n',
        reports: ["line 3: Please enter valid data: field 2 '12x' is not a valid number in " +
                  "' pubs 12x'"]});
    // Each call writes its arguments by their kinds; a wrong count is refused before the module.
    assert.throws(() => catalogue.rows('sysdatabases.status', '1'), /takes 3 arguments/);
    catalogue.delete();
});

Case('a result set is read as decode reads it, its rows also as the page\'s table', (core) => {
    const catalogue = new core.Catalogue();
    const isql = ' name   status status2\n ------ ------ -------\n my db      12  NULL\n' +
                 ' tempdb  12x       0\n';
    const Table = (answer) => answer.table.text(0, answer.table.lines);
    const all = catalogue.resultRows('sysdatabases.status', isql, '', '', 1, 0, [], 256);
    assert.strictEqual(all.outputBlocks.join(''),
                       ' name   status status2\n ------ ------ -------\n' +
                       ' my db      12  NULL\tstatus: select into/bulkcopy, trunc log on chkpt' +
                       '\tstatus2: \n tempdb  12x       0\n');
    assert.strictEqual(all.reports.length, 1);
    assert.match(all.reports[0], /^line 4: .*'12x'/);
    // The rows that were decoded, under their heading, the flags after each decoded field.
    assert.strictEqual(Table(all),
                       'name\tstatus\tstatus flags\tstatus2\tstatus2 flags\n' +
                       'my db\t12\tselect into/bulkcopy, trunc log on chkpt\tNULL\t\n');
    assert.deepStrictEqual([all.table.lines, all.table.headings], [2, [0]]);
    assert.deepStrictEqual(all.tableFields, ['status', 'status2']);
    // One of the table's columns chosen: decoded as --field NAME decodes it; the heading's
    // columns of the table are all still offered.
    const one = catalogue.resultRows('sysdatabases.status', isql, '', '', 1, 0, ['STATUS2'], 256);
    assert.strictEqual(one.outputBlocks.join('').split('\n')[2], ' my db      12  NULL');
    assert.strictEqual(Table(one).split('\n')[0], 'name\tstatus\tstatus2\tstatus2 flags');
    assert.deepStrictEqual(one.tableFields, ['status', 'status2']);
    // The table of an earlier answer is not read once another has come.
    assert.throws(() => Table(all), /an earlier resultRows/);
    // A CSV field's line break is a space in the table, so that each row is one line of TSV.
    const csv = catalogue.resultRows('sysdatabases.status', 'name,status\n"a\nb",4\n', '',
                                     'status', 0, 0, [], 256);
    assert.strictEqual(Table(csv), 'name\tstatus\tstatus flags\na b\t4\tselect into/bulkcopy\n');
    // What the command line refuses before it reads a line.
    assert.throws(() => catalogue.resultRows('2', isql, 'words', 'status', 0, 0, [], 256),
                  /--field NAME names fields of a heading/);
    assert.throws(() => catalogue.resultRows('2', isql, 'grid', '', 0, 0, [], 256),
                  /--format takes isql, tsv, csv or words, not 'grid'/);
    catalogue.delete();
});

Case('the output comes in blocks of lines, the table a few of its lines at a time', (core) => {
    const catalogue = new core.Catalogue();
    // Two result sets of 300 and 5 rows: two headings in the table, its lines any few of them.
    const Set = (heading, count, first) => heading + '\n ---- ------\n' +
        Array.from({length: count}, (_, i) => ' d' + (first + i) + '   ' + (i % 3 ? 4 : 8) + '\n')
            .join('') + '\n';
    const text = Set(' name status', 300, 0) + Set(' db   status', 5, 300);
    const rows = catalogue.resultRows('sysdatabases.status', text, '', '2', 0, 0, [], 128);
    const output = rows.outputBlocks.join('');
    assert.strictEqual(output,
                       catalogue.rows('sysdatabases.status', text, 2).output);
    const lines = output.split('\n').length - 1;
    assert.deepStrictEqual(rows.outputBlocks.map((block) => block.split('\n').length - 1),
                           [128, 128, lines - 256]);
    assert.deepStrictEqual([rows.table.lines, rows.table.headings], [307, [0, 301]]);
    const table = rows.table.text(0, rows.table.lines).split('\n');
    assert.strictEqual(table[300], 'd299\t4\tselect into/bulkcopy');
    assert.strictEqual(table[301], 'db\tstatus\tstatus flags');
    assert.strictEqual(table[306], 'd304\t4\tselect into/bulkcopy');
    for (const [first, end] of [[0, 1], [150, 153], [299, 303], [305, 400], [307, 310], [5, 5]])
        assert.strictEqual(rows.table.text(first, end),
                           table.slice(first, Math.min(end, rows.table.lines))
                               .map((line) => line + '\n').join(''), first + '-' + end);
    catalogue.delete();
});

Case('values as copied, a lone byte-order mark and field numbers read as the command line does',
     (core) => {
    const catalogue = new core.Catalogue();
    // The spaces and tabs around a copied value are no part of it, in every call that reads one.
    for (const text of ['12 ', '\t12', ' 12\t '])
        assert.strictEqual(catalogue.decode('2', text).value, 12, JSON.stringify(text));
    assert.strictEqual(catalogue.sql('2', '12 '), 'status & 12 = 12');
    assert.strictEqual(catalogue.tick('2', '12 ', 0, 0).value, 8);
    assert.strictEqual(catalogue.rows('2', '12 \n', 0).output,
                       '12 \tselect into/bulkcopy, trunc log on chkpt\n');
    // Notepad's empty UTF-8 file is an empty input.
    assert.deepStrictEqual(catalogue.rows('2', '\uFEFF', 0), {output: '', reports: []});
    // --field N's rule: leading zeros allowed, 1 to 2147483647 on every system.
    for (const [text, field] of [['02', 2], [' 3 ', 3], ['2147483647', 2147483647], ['0', null],
                                 ['4294967296', null], ['+2', null], ['', null]])
        assert.strictEqual(catalogue.fieldNumber(text).field, field, text);
    // A field's value with no name is left over once.
    assert.deepStrictEqual(catalogue.decode('syslocks.type', '268').leftover,
                           ['12 - (no name for this value)']);
    catalogue.delete();
});

Case('a code column is one field: a tick makes the value that code, the SQL tests the value',
     (core, loader) => {
    const catalogue = new core.Catalogue();
    const choices = catalogue.choices('sysprotects.action');
    assert.strictEqual(choices.kind, 'code');
    assert.ok(choices.rows.every((f) => f.field === '0xFFFFFFFF'), JSON.stringify(choices.rows[0]));
    const select = choices.rows.findIndex((f) => f.line === '193 - select');
    const insert = choices.rows.findIndex((f) => f.line === '195 - insert');
    const decoded = catalogue.decode('sysprotects.action', '193');
    assert.deepStrictEqual(decoded.holds.map((h, i) => h ? i : -1).filter((i) => i >= 0), [select]);
    assert.deepStrictEqual(decoded.leftover, []);
    assert.deepStrictEqual(catalogue.decode('sysprotects.action', '5').leftover,
                           ['5 - (no name for this value)']);
    assert.deepStrictEqual(catalogue.tick('sysprotects.action', '5', select, 1),
                           {value: 193, pattern: '0x000000C1'});
    assert.strictEqual(catalogue.tick('sysprotects.action', '193', insert, 1).value, 195);
    assert.strictEqual(catalogue.sql('sysprotects.action', '193'), 'action = 193');
    assert.match(catalogue.selectSql('sysprotects.action'), /meaning = case action\n/);
    assert.deepStrictEqual(catalogue.rows('sysprotects.action', '193\n5\n', 0),
                           {output: '193\tselect\n5\t\n', reports: []});
    // A code column of a file keeps its kind on its way from the loader to the core.
    const read = loader.readCatalogue(Buffer.from(
        '[[column]]\ntable = "t"\ncolumn = "c"\nkind = "code"\ntype = "int"\n' +
        '[[column.flag]]\nvalue = 7\ndescription = "seven"\n'), 'codes.toml');
    assert.deepStrictEqual(read.faults, []);
    assert.strictEqual(read.columns[0].kind, 'code');
    catalogue.add(read.columns);
    assert.deepStrictEqual(catalogue.decode('t.c', '6').leftover, ['6 - (no name for this value)']);
    assert.strictEqual(catalogue.sql('t.c', '7'), 'c = 7');
    catalogue.delete();
});

Case('the loader refuses a file one byte over the limit unparsed, and names its faults',
     (core, loader) => {
    const limit = loader.maxCatalogueFileBytes;
    const big = new Uint8Array(limit + 1).fill(0x23); // '#': a comment, valid TOML at any length
    assert.deepStrictEqual(loader.readCatalogue(big, 'big.toml').faults,
                           ['big.toml: is larger than the ' + limit +
                            ' bytes a catalogue file may have']);
    const faulty = loader.readCatalogue(Buffer.from('[[column]]\ntable = "t"\n'), 'f.toml');
    assert.ok(faulty.faults.length > 0 && faulty.faults.every((f) => /^f\.toml:\d+:\d+: /.test(f)),
              faulty.faults.join('\n'));
    assert.deepStrictEqual(faulty.columns, []);
});

Promise.all([Load('quillmark-core.js'), Load('quillmark-loader.js')]).then(([core, loader]) => {
    let failed = 0;
    for (const [name, body] of cases) {
        try {
            body(core, loader);
            console.log('ok   ' + name);
        } catch (error) {
            ++failed;
            console.log('FAIL ' + name + '\n' + error.stack);
        }
    }
    process.exit(failed ? 1 : 0);
});
