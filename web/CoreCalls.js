// The core module's functions (CoreModule.cpp) as the page calls them: new Catalogue() holds the
// columns in use until its delete(). Linked into the module with --post-js, after ModuleCalls.js.
// A call the catalogue refuses (a column it does not hold) throws an Error.
Module['Catalogue'] = class {
    constructor() {
        this.address = _QuillmarkCatalogueCreate();
    }

    delete() {
        _QuillmarkCatalogueDestroy(this.address);
        this.address = 0;
    }

    call(fn, ...args) {
        const answer = quillmarkCall(fn, this.address, ...args);
        if (answer !== null && typeof answer === 'object' && 'error' in answer)
            throw new Error(answer.error);
        return answer;
    }

    addOverlay(name) {
        return this.call(_QuillmarkCatalogueAddOverlay, name);
    }

    // Column objects as the loader gives them (ColumnObjects.h), each replacing an earlier one of
    // the same table.column.
    add(columns) {
        for (const column of columns) {
            const texts = [column.table, column.column, column.type, column.origin, column.name,
                           column.source, column.kind || 'flags', ...column.keys];
            const numbers = [column.keys.length];
            for (const flag of column.flags) {
                texts.push(flag.description);
                numbers.push(flag.mask, flag.value);
            }
            this.call(_QuillmarkCatalogueAdd, texts, Int32Array.from(numbers));
        }
    }

    columns() {
        return this.call(_QuillmarkCatalogueColumns);
    }

    find(name) {
        return this.call(_QuillmarkCatalogueFind, name);
    }

    flags(name) {
        return this.call(_QuillmarkCatalogueFlags, name);
    }

    decode(name, text) {
        return this.call(_QuillmarkCatalogueDecode, name, text);
    }

    compose(name, ticked) {
        return this.call(_QuillmarkCatalogueCompose, name, Int32Array.from(ticked));
    }

    sql(name, text) {
        return this.call(_QuillmarkCatalogueSql, name, text);
    }

    selectSql(name) {
        return this.call(_QuillmarkCatalogueSelectSql, name);
    }
};
