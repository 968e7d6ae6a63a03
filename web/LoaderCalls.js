// The catalogue-file module's calls (LoaderCalls.def) as the page calls them, on one reader kept
// for as long as the page runs. Linked into the module with --post-js, after ModuleCalls.js.
var quillmarkReader = null;

function QuillmarkReader() {
    if (!quillmarkReader) {
        const prototype = {answer: (json) => json};
        quillmarkMethods(prototype, quillmarkText(_QuillmarkLoaderSignatures()),
                         _QuillmarkLoaderCall);
        quillmarkReader = Object.create(prototype);
        quillmarkReader.address = _QuillmarkReaderCreate();
    }
    return quillmarkReader;
}

// {columns, faults} of the file's bytes (a Uint8Array), `shown` its name in the faults.
Module['readCatalogue'] = (bytes, shown) => QuillmarkReader().readCatalogue(bytes, shown);

Object.defineProperty(Module, 'maxCatalogueFileBytes', {
    get: () => QuillmarkReader().maxCatalogueFileBytes(),
});
