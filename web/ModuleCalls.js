// The page's side of a module's functions (PageText.h). Linked into each module with --post-js,
// where the module's memory (HEAPU8, HEAP32, HEAPU32) and its functions (_malloc, _Quillmark...)
// are in scope. For one call, quillmarkCall writes the arguments into the module's memory and
// frees them after it: a string as its UTF-8 bytes and a Uint8Array as it is, each handed over as
// address and length; an Int32Array as address and count; an array of strings as the address and
// count of their (address, length) pairs; a number as it is. The function's answer is the JSON
// at the address it returns.
var quillmarkEncoder = new TextEncoder();
var quillmarkDecoder = new TextDecoder();

function quillmarkCall(fn, ...args) {
    let words = 0; // 4-byte items, first in the block, where they are aligned
    let bytes = 0; // at most 3 bytes of UTF-8 for each UTF-16 unit of a string
    for (const arg of args) {
        if (arg instanceof Int32Array) {
            words += arg.length;
        } else if (Array.isArray(arg)) {
            words += 2 * arg.length;
            for (const text of arg)
                bytes += 3 * text.length;
        } else if (typeof arg === 'string') {
            bytes += 3 * arg.length;
        } else if (typeof arg !== 'number') {
            bytes += arg.length;
        }
    }
    const size = 4 * words + bytes;
    const block = size > 0 ? _malloc(size) : 0;
    let word = block >> 2;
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
    const params = [];
    for (const arg of args) {
        if (typeof arg === 'number') {
            params.push(arg);
        } else if (arg instanceof Int32Array) {
            params.push(word << 2, arg.length);
            HEAP32.set(arg, word);
            word += arg.length;
        } else if (Array.isArray(arg)) {
            params.push(word << 2, arg.length);
            for (const text of arg) {
                const [address, length] = write(text);
                HEAPU32[word++] = address;
                HEAPU32[word++] = length;
            }
        } else {
            params.push(...write(arg));
        }
    }
    try {
        const answer = fn(...params);
        return JSON.parse(quillmarkDecoder.decode(HEAPU8.subarray(answer, HEAPU8.indexOf(0, answer))));
    } finally {
        if (block)
            _free(block);
    }
}
