'use strict';
// The page's own script as the page loads it: node StripComments.js SOURCE.js OUTPUT.js
// OUTPUT.js is SOURCE.js without its comments and indentation. The browser reads and parses the
// page's script before the first result, which came 0.5-1.0 ms sooner with 24 KB of it than with
// 42 KB; the comments are for whoever reads the source, in web/page/. Every token stays as written,
// and so does every line break between two tokens, which automatic semicolon insertion reads;
// any other gap between two tokens becomes one space. The two scripts must parse to the same
// syntax tree, or nothing is written. acorn is emscripten's own parser (Debian's emscripten
// depends on node-acorn, under NODE_PATH).
const acorn = require('acorn');
const fs = require('fs');
const path = require('path');

const [sourcePath, outputPath] = process.argv.slice(2);
const source = fs.readFileSync(sourcePath, 'utf8');
const options = {ecmaVersion: 'latest', sourceType: 'script'};

// A line break anywhere in the gap, in a /* */ comment too, ends the line for the parser.
const lineBreak = /[\n\r\u2028\u2029]/;
let output = '// ' + path.basename(sourcePath) + ' without its comments: see web/StripComments.js\n';
let end = 0;
for (const token of acorn.tokenizer(source, options)) {
    const gap = source.slice(end, token.start);
    if (end > 0 && gap !== '')
        output += lineBreak.test(gap) ? '\n' : ' ';
    output += source.slice(token.start, token.end);
    end = token.end;
}
output += '\n';

// The trees without the places of their nodes, which are all that may differ.
const Tree = (text) =>
    JSON.stringify(acorn.parse(text, options),
                   (key, value) => (key === 'start' || key === 'end' ? undefined : value));
if (Tree(output) !== Tree(source)) {
    console.error(sourcePath + ': the script without its comments parses to another tree');
    process.exit(1);
}
fs.mkdirSync(path.dirname(outputPath), {recursive: true});
fs.writeFileSync(outputPath, output, 'utf8');
