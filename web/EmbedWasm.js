'use strict';
// Makes a module one script: node EmbedWasm.js MODULE.js OUTPUT.js
// OUTPUT.js is MODULE.js (its factory, such as QuillmarkCore), then the factory's wasmText
// property holding MODULE.wasm, one character per byte (U+0000 to U+00FF), from which the page
// makes the wasmBinary it passes in, and the factory's bytes() making it. Unlike base64 this keeps the bytes' own repetitions, which
// the server's or the ZIP's compression then finds: a third smaller compressed.
const fs = require('fs');
const path = require('path');

const [modulePath, outputPath] = process.argv.slice(2);
const code = fs.readFileSync(modulePath, 'utf8');
const wasm = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
const factory = code.match(/var (Quillmark\w+) ?=/)[1];

const escapes = {0x00: '\\x00', 0x0A: '\\n', 0x0D: '\\r', 0x22: '\\"', 0x5C: '\\\\'};
let text = '';
for (const byte of wasm)
    text += escapes[byte] ?? String.fromCharCode(byte);

fs.mkdirSync(path.dirname(outputPath), {recursive: true});
fs.writeFileSync(outputPath,
                 code + '\n' + factory + '.wasmText = "' + text + '";\n' + factory +
                     '.bytes = function () {\n' +
                     '    const text = ' + factory + '.wasmText;\n' +
                     '    const bytes = new Uint8Array(text.length);\n' +
                     '    for (let i = 0; i < text.length; ++i)\n' +
                     '        bytes[i] = text.charCodeAt(i);\n' +
                     '    return bytes;\n' +
                     '};\n',
                 'utf8');
