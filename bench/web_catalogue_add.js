'use strict';
// The page's work for catalogue files of 10,000 columns each, under Node against the wasm build's
// two modules: the loader reading each file, and the core module taking their columns as the
// page does when a file is added (a new catalogue, then every loaded file's columns in turn, then
// the column list it fills its menu from). Goal: adding one such file, reading it and rebuilding
// the catalogue with it, in under 0.5 s, the fourth as the first. Medians of the runs.
//   node bench/web_catalogue_add.js build/wasm/page [runs]
const path = require('path');

const page = path.resolve(process.argv[2] || 'build/wasm/page');
const runs = Number(process.argv[3] || 5);
const Load = (name) => {
    const factory = require(path.join(page, name));
    return factory({wasmBinary: factory.bytes()});
};

// File n: tables fn_0 ... of 100 columns each, every column with one flag, as
// bench/catalogue_set_bench.sh writes them.
function File(n) {
    let text = '';
    for (let i = 0; i < 10000; ++i)
        text += `[[column]]\ntable="f${n}_${Math.floor(i / 100)}"\ncolumn="c${i % 100}"\n` +
                'type="int"\n[[column.flag]]\nmask=1\ndescription="d"\n';
    return Buffer.from(text);
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const Seconds = (body) => {
    const start = process.hrtime.bigint();
    body();
    return Number(process.hrtime.bigint() - start) / 1e9;
};

Promise.all([Load('quillmark-core.js'), Load('quillmark-loader.js')]).then(([core, loader]) => {
    const loaded = [];
    console.log('files  read s  add s (all files anew, then the column list)  both');
    let worstAdd = 0;
    for (let n = 1; n <= 4; ++n) {
        const bytes = File(n);
        let read = null;
        const reads = [];
        for (let r = 0; r < runs; ++r)
            reads.push(Seconds(() => { read = loader.readCatalogue(bytes, `f${n}.toml`); }));
        if (read.faults.length !== 0)
            throw new Error(read.faults.join('\n'));
        loaded.push(read.columns);
        const adds = [];
        for (let r = 0; r < runs; ++r) {
            adds.push(Seconds(() => {
                const catalogue = new core.Catalogue();
                for (const columns of loaded)
                    catalogue.add(columns);
                if (catalogue.columns().columns.length < 10000 * n)
                    throw new Error('columns missing');
                catalogue.delete();
            }));
        }
        const both = median(reads) + median(adds);
        worstAdd = Math.max(worstAdd, both);
        console.log(`${n}      ${median(reads).toFixed(3)}   ${median(adds).toFixed(3)}` +
                    `                                        ${both.toFixed(3)}`);
    }
    console.log(`a file added: at most ${worstAdd.toFixed(3)} s (goal < 0.5 s)`);
    process.exit(worstAdd < 0.5 ? 0 : 1);
});
