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
    for (const text of ['', '12x', '12 ', '2147483648', '$123456789', '+', '0x'])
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
    const flags = catalogue.flags('2');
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
    const columns = catalogue.columns();
    assert.strictEqual(columns.length, before.length);
    assert.strictEqual(columns[2].name, 'SYSDATABASES.Status');
    assert.strictEqual(catalogue.find('sysdatabases.status'), 'SYSDATABASES.Status');
    const flag = catalogue.flags('2')[0];
    assert.deepStrictEqual([flag.line, flag.field], ['2 - a field row', true]);
    assert.deepStrictEqual(catalogue.decode('2', '3').holds, [true]);
    assert.deepStrictEqual(catalogue.decode('2', '7').holds, [false]);
    assert.throws(() => catalogue.add([{...replacement, type: 'bigint'}]));
    catalogue.delete();
});

Case('the shipped columns are there from the start, the overlay only when added', (core) => {
    const catalogue = new core.Catalogue();
    const names = catalogue.columns().map((c) => c.name);
    assert.deepStrictEqual(names.slice(0, 7),
                           ['sysobjects.sysstat2', 'sysconstraints.status', 'sysdatabases.status',
                            'sysdatabases.status2', 'sysdevices.status', 'sysindexes.status',
                            'sysindexes.status2']);
    assert.ok(names.includes('sysservers.srvstatus'), names.join(' '));
    // An en dash, three bytes of UTF-8, comes through the build's C++ literals whole.
    assert.ok(catalogue.flags('sysdatabases.status2').some((f) => f.line.includes('use \u2013 ')));
    const before = catalogue.flags('sysdatabases.status').length;
    assert.strictEqual(catalogue.addOverlay('14.0'), false);
    assert.strictEqual(catalogue.addOverlay('15.0'), true);
    assert.ok(catalogue.flags('sysdatabases.status').length > before);
    catalogue.delete();
});

Case('ticked flags compose the value, and two rows of one field are refused', (core) => {
    const catalogue = new core.Catalogue();
    catalogue.add([{table: 'sysservers', column: 'srvstatus', type: 'smallint', keys: ['srvid'],
                    origin: 'mine.toml', name: '', source: '',
                    flags: [{mask: 1, value: 0, description: 'timeouts enabled'},
                            {mask: 1, value: 1, description: 'timeouts disabled'},
                            {mask: 4, value: 4, description: 'read only'}]}]);
    assert.deepStrictEqual(catalogue.compose('sysservers.srvstatus', [1, 2]),
                           {value: 5, pattern: '0x00000005'});
    assert.deepStrictEqual(catalogue.compose('sysservers.srvstatus', []),
                           {value: 0, pattern: '0x00000000'});
    const refused = catalogue.compose('sysservers.srvstatus', [0, 1]);
    assert.strictEqual(refused.problems.length, 1);
    assert.match(refused.problems[0], /^'timeouts enabled' and 'timeouts disabled' set the same/);
    assert.deepStrictEqual(catalogue.compose('3', [11]), {value: -32768, pattern: '0xFFFF8000'});
    catalogue.delete();
});

Case('a code column is one field: one code decodes, two are refused, the SQL tests the value',
     (core, loader) => {
    const catalogue = new core.Catalogue();
    const flags = catalogue.flags('sysprotects.action');
    assert.ok(flags.every((f) => f.field && f.mask === -1), JSON.stringify(flags[0]));
    const select = flags.findIndex((f) => f.line === '193 - select');
    const insert = flags.findIndex((f) => f.line === '195 - insert');
    const decoded = catalogue.decode('sysprotects.action', '193');
    assert.deepStrictEqual(decoded.holds.map((h, i) => h ? i : -1).filter((i) => i >= 0), [select]);
    assert.deepStrictEqual(decoded.leftover, []);
    assert.deepStrictEqual(catalogue.decode('sysprotects.action', '5').leftover,
                           ['5 - (no name for this value)']);
    assert.deepStrictEqual(catalogue.compose('sysprotects.action', [select]),
                           {value: 193, pattern: '0x000000C1'});
    assert.match(catalogue.compose('sysprotects.action', [select, insert]).problems[0],
                 /^'select' and 'insert' are two codes of sysprotects\.action, which holds one/);
    assert.strictEqual(catalogue.sql('sysprotects.action', '193'), 'action = 193');
    assert.match(catalogue.selectSql('sysprotects.action'), /meaning = case action\n/);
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
