// The page's side of a module's calls (ModuleCalls.h). Linked into each module with --post-js,
// where the module's memory (HEAPU8, HEAP32, HEAPU32) and its functions (_malloc, _Quillmark...)
// are in scope. quillmarkMethods makes an object's methods from the module's table of signatures;
// each call writes its arguments into the module's memory as their kinds say, as an (address,
// size) pair each, and frees them after it:
//   Text     a string as its UTF-8 bytes        Bytes    a Uint8Array as it is
//   Column   a column's name, as a Text
//   Texts    an array of strings, as the address and count of their (address, length) pairs
//   Numbers  an array of integers, as 32-bit integers and their count
//   Number   one integer, in the pair's size
// The answer is the JSON at the address the module's entry point returns.
var quillmarkEncoder = new TextEncoder();
var quillmarkDecoder = new TextDecoder();

function quillmarkText(address) {
    return quillmarkDecoder.decode(HEAPU8.subarray(address, HEAPU8.indexOf(0, address)));
}

function quillmarkCall(entry, object, index, kinds, args) {
    let words = 2 * args.length; // 4-byte items, first in the block, where they are aligned
    let bytes = 0;               // at most 3 bytes of UTF-8 for each UTF-16 unit of a string
    const values = args.map((arg, i) => (kinds[i] === 'Numbers' ? Int32Array.from(arg) : arg));
    values.forEach((arg, i) => {
        if (kinds[i] === 'Numbers') {
            words += arg.length;
        } else if (kinds[i] === 'Texts') {
            words += 2 * arg.length;
            for (const text of arg)
                bytes += 3 * text.length;
        } else if (kinds[i] !== 'Number') {
            bytes += (kinds[i] === 'Bytes' ? 1 : 3) * arg.length;
        }
    });
    const block = _malloc(Math.max(4 * words + bytes, 4));
    const pairs = block >> 2;
    let word = pairs + 2 * args.length;
    let byte = block + 4 * words;
    const write = (text) => {
        const start = byte;
        if (typeof text === 'string') {
            byte += quillmarkEncoder.encodeInto(text, HEAPU8.subarray(byte, byte + 3 * text.length))
                        .written;
        } else {
            HEAPU8.set(text, byte);
            byte += text.length;
        }
        return [start, byte - start];
    };
    values.forEach((arg, i) => {
        let pair;
        if (kinds[i] === 'Number') {
            pair = [0, arg >>> 0];
        } else if (kinds[i] === 'Numbers') {
            pair = [word << 2, arg.length];
            HEAP32.set(arg, word);
            word += arg.length;
        } else if (kinds[i] === 'Texts') {
            pair = [word << 2, arg.length];
            for (const text of arg) {
                const [address, length] = write(text);
                HEAPU32[word++] = address;
                HEAPU32[word++] = length;
            }
        } else {
            pair = write(arg);
        }
        HEAPU32[pairs + 2 * i] = pair[0];
        HEAPU32[pairs + 2 * i + 1] = pair[1];
    });
    try {
        return JSON.parse(quillmarkText(entry(object, index, block)));
    } finally {
        _free(block);
    }
}

// For each line "method Kind, Kind" of the signatures, prototype[method](...args): the call at
// that place in the module's table on this.address, its answer handed to this.answer.
function quillmarkMethods(prototype, signatures, entry) {
    signatures.split('\n').forEach((line, index) => {
        const [method, ...kinds] = line.split(/[ ,]+/).filter((word) => word !== '');
        if (method === undefined)
            return;
        prototype[method] = function (...args) {
            if (args.length !== kinds.length)
                throw new TypeError(method + ' takes ' + kinds.length + ' arguments');
            return this.answer(quillmarkCall(entry, this.address, index, kinds, args));
        };
    });
}
