// The catalogue-file module's functions (LoaderModule.cpp) as the page calls them. Linked into the
// module with --post-js, after ModuleCalls.js.
var quillmarkReader = 0;

// {columns, faults} of the file's bytes (a Uint8Array), `shown` its name in the faults.
Module['readCatalogue'] = (bytes, shown) => {
    if (!quillmarkReader)
        quillmarkReader = _QuillmarkReaderCreate();
    return quillmarkCall(_QuillmarkReadCatalogue, quillmarkReader, bytes, shown);
};

Object.defineProperty(Module, 'maxCatalogueFileBytes', {
    get: () => _QuillmarkMaxCatalogueFileBytes(),
});
