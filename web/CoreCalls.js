// The core module's calls (CoreCalls.def) as the page calls them: new Catalogue() holds the
// columns in use until its delete(), and has a method for every call of the table. Linked into
// the module with --post-js, after ModuleCalls.js. A call the catalogue refuses (a column it does
// not hold) throws an Error.
Module['Catalogue'] = class Catalogue {
    constructor() {
        // The module is ready only once the factory's promise is kept, after this script ran.
        if (!Catalogue.prototype.columns)
            quillmarkMethods(Catalogue.prototype, quillmarkText(_QuillmarkCoreSignatures()),
                             _QuillmarkCoreCall);
        this.address = _QuillmarkCatalogueCreate();
    }

    delete() {
        _QuillmarkCatalogueDestroy(this.address);
        this.address = 0;
    }

    answer(json) {
        if (json !== null && typeof json === 'object' && 'error' in json)
            throw new Error(json.error);
        return json;
    }

    // Column objects as the loader gives them (operations' LoadedFileDocument), each replacing an
    // earlier one of the same table.column, as ColumnObjects.h's parts.
    add(columns) {
        for (const column of columns) {
            const texts = [column.table, column.column, column.type, column.origin, column.name,
                           column.source, column.kind || 'flags', ...column.keys];
            const numbers = [column.keys.length];
            for (const flag of column.flags) {
                texts.push(flag.description);
                numbers.push(flag.mask, flag.value);
            }
            this.addParts(texts, numbers);
        }
    }
};
