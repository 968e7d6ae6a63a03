'use strict';
// The two modules under Node, where a case needs no page: node CoreTest.js PAGE_FOLDER
// (Node 20's fetch confuses this emscripten's loader, so each gets its wasmBinary handed in.)
const assert = require('assert');
const path = require('path');

const page = path.resolve(process.argv[2]);
const Load = (name) => {
    const factory = require(path.join(page, name));
    return factory({wasmBinary: Buffer.from(factory.wasmText, 'latin1')});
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
    catalogue.delete();
});

Case('every flag in column order, those the value holds marked, leftover bits lowest first',
     (core) => {
    const catalogue = new core.Catalogue();
    const result = catalogue.decode('2', String(12 | 1 << 20 | 1 << 31));
    assert.deepStrictEqual(result.flags.filter((f) => f.holds).map((f) => f.line),
                           ['4 - select into/bulkcopy', '8 - trunc log on chkpt']);
    assert.strictEqual(result.flags.length, 10);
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
    catalogue.add([replacement]);
    const columns = catalogue.columns();
    assert.strictEqual(columns.length, 7);
    assert.deepStrictEqual([columns[2].name, columns[2].origin],
                           ['SYSDATABASES.Status', 'mine.toml']);
    assert.strictEqual(catalogue.find('sysdatabases.status'), 'SYSDATABASES.Status');
    const flag = catalogue.decode('2', '3').flags[0];
    assert.deepStrictEqual([flag.line, flag.holds, flag.field], ['2 - a field row', true, true]);
    assert.strictEqual(catalogue.decode('2', '7').flags[0].holds, false);
    assert.throws(() => catalogue.add([{...replacement, type: 'bigint'}]));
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
