// The core module's calls (CoreCalls.def) as the page calls them: new Catalogue() holds the
// columns in use until its delete(), and has a method for every call of the table. Linked into
// the module with --post-js, after ModuleCalls.js. A call the catalogue refuses (a column it does
// not hold) throws an Error.
Module['Catalogue'] = class Catalogue {
    constructor() {
        // The module is ready only once the factory's promise is kept, after this script ran.
        if (!Catalogue.prototype.columns) {
            quillmarkMethods(Catalogue.prototype, quillmarkText(_QuillmarkCoreSignatures()),
                             _QuillmarkCoreCall);
            // The rows' output is read where the module keeps it (CoreModule.cpp's Rows), before
            // any other call: {output: the text, reports}, and {stoppedAt: the line, limit} when
            // the output would have passed the module's limit there (and is empty).
            const Stopped = (answer, decoded) => {
                if (answer.stoppedAt > 0)
                    Object.assign(decoded, {stoppedAt: answer.stoppedAt, limit: answer.limit});
                return decoded;
            };
            for (const method of ['rows', 'rowsWithLeftover']) {
                const rows = Catalogue.prototype[method];
                Catalogue.prototype[method] = function (...args) {
                    const answer = rows.apply(this, args);
                    const {address, size} = answer.output;
                    return Stopped(answer, {
                        output: quillmarkDecoder.decode(HEAPU8.subarray(address, address + size)),
                        reports: answer.reports,
                    });
                };
            }
            // resultRows's output as the strings of its blocks, each decoded from its own bytes:
            // a block of plain ASCII stays a one-byte string, and nothing searches the whole
            // output for its lines. Its table (RowTable.h) stays in the module, which writes a
            // few of its lines when the page shows them: {lines: how many, headings: which lines
            // are headings, text(first, end): the lines first to end (not included) as TSV, each
            // with its LF}, until the next resultRows.
            const resultRows = Catalogue.prototype.resultRows;
            const tableLines = Catalogue.prototype.tableLines;
            Catalogue.prototype.resultRows = function (...args) {
                const answer = resultRows.apply(this, args);
                const {address, blocks} = answer.output;
                const outputBlocks = [];
                let start = address;
                for (const end of blocks) {
                    const block = HEAPU8.subarray(start, address + end);
                    outputBlocks.push(quillmarkDecoder.decode(block));
                    start = address + end;
                }
                const catalogue = this;
                const table = {
                    lines: answer.table.lines,
                    headings: answer.table.headings,
                    text(first, end) {
                        if (catalogue.resultTable !== table)
                            throw new Error('the table of an earlier resultRows');
                        const lines = tableLines.call(catalogue, first, end);
                        return quillmarkDecoder.decode(
                            HEAPU8.subarray(lines.address, lines.address + lines.size));
                    },
                };
                this.resultTable = table;
                return Stopped(answer, {
                    outputBlocks,
                    reports: answer.reports,
                    table,
                    tableStopped: answer.tableStopped,
                    tableFields: answer.tableFields,
                });
            };
            delete Catalogue.prototype.tableLines;
        }
        this.address = _QuillmarkCatalogueCreate();
    }

    delete() {
        _QuillmarkCatalogueDestroy(this.address);
        this.address = 0;
        this.resultTable = null;
    }

    answer(json) {
        if (json !== null && typeof json === 'object' && 'error' in json)
            throw new Error(json.error);
        return json;
    }

    // Column objects as the loader gives them (operations' LoadedFileDocument), each replacing an
    // earlier one of the same table.column, written in the shape the core declares for them
    // (ColumnShape.def).
    add(columns) {
        const shape = Catalogue.shape || (Catalogue.shape = this.columnShape());
        const [flagsOf, textOf, ...numbersOf] = shape.flags;
        for (const column of columns) {
            const texts = shape.texts.map(([property, missing]) => column[property] ?? missing);
            const keys = column[shape.keys];
            texts.push(...keys);
            const numbers = [keys.length];
            for (const flag of column[flagsOf]) {
                texts.push(flag[textOf]);
                numbers.push(...numbersOf.map((property) => flag[property]));
            }
            this.addParts(texts, numbers);
        }
    }
};
