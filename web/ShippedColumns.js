'use strict';
// Writes the shipped catalogue files as the page's data, read by the loader module itself:
//   node ShippedColumns.js LOADER.js OUTPUT.js --catalogues FILE... --overlays FILE...
// The page loads OUTPUT.js before its own script; it defines QuillmarkShipped, {catalogues:
// [columns of the files loaded by default], overlays: {"15.0": [columns], ...}}. A fault in a
// shipped file fails the build.
const fs = require('fs');
const path = require('path');

const [loaderPath, outputPath, ...rest] = process.argv.slice(2);
const catalogueFiles = [];
const overlayFiles = [];
let list = null;
for (const word of rest) {
    if (word === '--catalogues')
        list = catalogueFiles;
    else if (word === '--overlays')
        list = overlayFiles;
    else
        list.push(word);
}

const factory = require(path.resolve(loaderPath));
factory({wasmBinary: Buffer.from(factory.wasmText, 'latin1')}).then((loader) => {
    const read = (file) => {
        const result = loader.readCatalogue(fs.readFileSync(file), path.basename(file));
        if (result.faults.length > 0) {
            process.stderr.write(result.faults.join('\n') + '\n');
            process.exit(1);
        }
        return result.columns;
    };
    const shipped = {catalogues: [], overlays: {}};
    for (const file of catalogueFiles)
        shipped.catalogues.push(...read(file));
    for (const file of overlayFiles)
        shipped.overlays[path.basename(file, '.toml')] = read(file);
    fs.writeFileSync(outputPath,
                     '// The shipped catalogue files, as the command line reads them.\n' +
                         '"use strict";\nvar QuillmarkShipped = ' + JSON.stringify(shipped) + ';\n');
});
