'use strict';
// Starts the core module while the rest of the page is still being read: its WebAssembly compiles
// meanwhile, and the page's script (quillmark.js, run once the page is read) takes it from here.
var QuillmarkCoreReady = QuillmarkCore({wasmBinary: QuillmarkCore.bytes()});
