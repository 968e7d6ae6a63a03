'use strict';
// Makes a module one script: node EmbedWasm.js MODULE.js OUTPUT.js [--base64] [--start]
// OUTPUT.js is MODULE.js (its factory, such as QuillmarkCore), then MODULE.wasm as a string in
// the factory's wasmText property, and the factory's bytes() making the wasmBinary it is given
// from that string. With --start, the script itself then starts the module in a page (the
// factory's `started`), so that the WebAssembly is made while the page's next script loads.
//
// By default the string holds one character per byte (U+0000 to U+00FF): unlike base64 this
// keeps the bytes' own repetitions, which the server's or the ZIP's compression then finds, a
// third smaller compressed, but bytes() must turn it into bytes one character at a time. With
// --base64 it is base64, which the browser decodes natively (Uint8Array.fromBase64) in a tenth
// of the time: for the core module, which the first result waits for.
const fs = require('fs');
const path = require('path');

const [modulePath, outputPath, ...options] = process.argv.slice(2);
const code = fs.readFileSync(modulePath, 'utf8');
const wasm = fs.readFileSync(modulePath.replace(/\.js$/, '.wasm'));
const factory = code.match(/var (Quillmark\w+) ?=/)[1];

let text;
let bytes;
if (options.includes('--base64')) {
    text = wasm.toString('base64');
    bytes = '    if (Uint8Array.fromBase64)\n' +
            '        return Uint8Array.fromBase64(text);\n' +
            '    const binary = atob(text);\n';
} else {
    const escapes = {0x00: '\\x00', 0x0A: '\\n', 0x0D: '\\r', 0x22: '\\"', 0x5C: '\\\\'};
    text = '';
    for (const byte of wasm)
        text += escapes[byte] ?? String.fromCharCode(byte);
    bytes = '    const binary = text;\n';
}
let output = code + '\n' + factory + '.wasmText = "' + text + '";\n' + factory +
             '.bytes = function () {\n' +
             '    const text = ' + factory + '.wasmText;\n' + bytes +
             '    const bytes = new Uint8Array(binary.length);\n' +
             '    for (let i = 0; i < binary.length; ++i)\n' +
             '        bytes[i] = binary.charCodeAt(i);\n' +
             '    return bytes;\n' +
             '};\n';
if (options.includes('--start'))
    output += 'if (typeof document !== "undefined")\n' +
              '    ' + factory + '.started = ' + factory + '({wasmBinary: ' + factory +
              '.bytes()});\n';

fs.mkdirSync(path.dirname(outputPath), {recursive: true});
fs.writeFileSync(outputPath, output, 'utf8');
