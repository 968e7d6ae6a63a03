'use strict';
// The page's own code: it wires the controls to the core module, which does all the decoding,
// and loads the catalogue-file module when a file is first loaded. It runs once the page is read,
// right after the core module's script (both are deferred, so neither holds up reading the
// page). Every text from the core, a file or the user goes in with textContent, never as markup.
//
// What is shown always follows from three things: the column the user asked for (by choosing it
// or by a link), the value field and the columns in use. A column that is not in use (a
// misspelt link, a file not loaded) shows nothing of another column, and the page never chooses
// another column for the user.

(function () {
    // The core module's script has already started the module (EmbedWasm.js --start), while this
    // script was loading; it is made synchronously, so it is ready here.
    const coreReady = Promise.resolve(QuillmarkCore.started);
    const RememberKey = 'quillmark.remember';
    const FilesKey = 'quillmark.files';
    const OverlayName = '15.0';
    const RowsPerChunk = 256; // lines of #rows-result laid out together (see quillmark.css)

    const $ = (id) => document.getElementById(id);
    const columnSelect = $('column');
    const valueInput = $('value');

    let core = null;
    let loader = null;
    let catalogue = null;
    let loadedFiles = []; // [{name, bytes (one character per byte), columns}], in load order
    let wanted = '';      // the column as the user asked for it
    let shown = null;     // the table.column whose rows #flags holds, or null

    function ShowMessage(text, isFault) {
        $('message').textContent = text;
        $('message').classList.toggle('fault', Boolean(isFault));
    }

    // File faults and storage troubles, beside the file input and brought into view: on a phone
    // the top of the page is far above it.
    function ShowFileMessage(text) {
        const message = $('file-message');
        message.textContent = text;
        if (text !== '')
            message.scrollIntoView({block: 'nearest'});
    }

    // The columns in use, in the command line's order: built-in, the shipped files, the 15.0
    // overlay when chosen, then the user's files in the order they were loaded.
    function BuildCatalogue() {
        const next = new core.Catalogue();
        if ($('overlay').checked)
            next.addOverlay(OverlayName);
        for (const file of loadedFiles)
            next.add(file.columns);
        if (catalogue)
            catalogue.delete();
        catalogue = next;
        shown = null;
    }

    // The table.column the user's choice names among the columns in use, or null.
    function Current() {
        return wanted === '' ? null : catalogue.find(wanted) || null;
    }

    function FillColumns(current) {
        const options = document.createDocumentFragment();
        if (current === null) {
            // Stands for what was asked for, so that no other column looks chosen.
            options.append(new Option('No such column', ''));
        }
        for (const column of catalogue.columns().columns)
            options.append(new Option(column.item, column.table + '.' + column.column));
        columnSelect.replaceChildren(options);
        columnSelect.value = current === null ? '' : current;
    }

    function FlagRow(row, index) {
        const item = document.createElement('li');
        item.className = 'flag';
        const label = document.createElement('label');
        const box = document.createElement('input');
        box.type = row.field ? 'radio' : 'checkbox';
        if (row.field)
            box.name = 'field-' + row.field;
        box.dataset.index = String(index);
        const text = document.createElement('span');
        text.textContent = row.line;
        label.append(box, text);
        item.append(label);
        return item;
    }

    // The column's rows, in its order; the rows of one field (radio buttons) together in a group
    // named by the field's bits, where its first row stands. A code column is one such field, of
    // whole values.
    function BuildRows(column) {
        const list = $('flags');
        list.replaceChildren();
        const groups = new Map();
        const choices = catalogue.choices(column);
        choices.rows.forEach((row, index) => {
            if (!row.field) {
                list.append(FlagRow(row, index));
                return;
            }
            if (!groups.has(row.field)) {
                const item = document.createElement('li');
                const set = document.createElement('fieldset');
                const legend = document.createElement('legend');
                legend.textContent = choices.kind === 'code' ? 'One of these values'
                                                             : 'One of these, in bits ' + row.field;
                const rows = document.createElement('ul');
                set.append(legend, rows);
                item.append(set);
                list.append(item);
                groups.set(row.field, rows);
            }
            groups.get(row.field).append(FlagRow(row, index));
        });
        shown = column;
    }

    function Boxes() {
        return [...$('flags').querySelectorAll('input')];
    }

    // The predicate `quillmark-cli sql COLUMN VALUE` prints, and the SELECT of `sql --decode`.
    function ShowSql(column, valid) {
        const predicate = column !== null && valid ? catalogue.sql(column, valueInput.value) : '';
        const select = column !== null ? catalogue.selectSql(column) : '';
        if ($('sql').textContent !== predicate)
            $('copy-sql-status').textContent = '';
        if ($('select-sql').textContent !== select)
            $('copy-select-status').textContent = '';
        $('sql').textContent = predicate;
        $('select-sql').textContent = select;
        $('copy-sql').disabled = predicate === '';
        $('copy-select').disabled = select === '';
    }

    function ShowLeftover(lines) {
        const list = $('leftover');
        list.replaceChildren();
        for (const line of lines) {
            const item = document.createElement('li');
            item.textContent = line;
            list.append(item);
        }
        $('leftover-note').hidden = lines.length === 0;
    }

    // Shows what the value field holds for the chosen column: every flag of the column, those it
    // holds ticked, the bits no flag explains beside them, the notes and the SQL. The rows are
    // made again only when the column changed, so that a tick or a key keeps its place.
    function Show() {
        const column = Current();
        if (column === null) {
            $('flags').replaceChildren();
            shown = null;
            ShowLeftover([]);
            $('pattern').textContent = '';
            valueInput.setAttribute('aria-invalid', 'false');
            ShowMessage(wanted === '' ? '' : catalogue.unknownColumn(wanted), wanted !== '');
            ShowSql(null, false);
            ShowRows();
            FollowInHash();
            return;
        }
        if (columnSelect.value !== column)
            FillColumns(column);
        if (shown !== column)
            BuildRows(column);
        const text = valueInput.value;
        const result = text === '' ? null : catalogue.decode(column, text);
        const valid = result !== null && result.valid;
        Boxes().forEach((box) => {
            const holds = valid && result.holds[Number(box.dataset.index)];
            box.checked = holds;
            box.closest('li').classList.toggle('holds', holds);
        });
        ShowLeftover(valid ? result.leftover : []);
        $('pattern').textContent = valid ? result.pattern : '';
        valueInput.setAttribute('aria-invalid', String(result !== null && !valid));
        if (result !== null && !valid)
            ShowMessage(result.message, true);
        else
            ShowMessage(valid ? result.notes.map((note) => 'note: ' + note).join('\n') : '', false);
        ShowSql(column, valid);
        FollowInHash();
    }

    // Ticking or unticking a flag changes only that flag's bits of the value (a radio row: only
    // its field's), as the operations library computes it.
    function Tick(event) {
        const box = event.target;
        const column = Current();
        if (column === null || !box.dataset.index)
            return;
        const ticked = catalogue.tick(column, valueInput.value, Number(box.dataset.index),
                                      box.checked ? 1 : 0);
        valueInput.value = String(ticked.value);
        Show();
    }

    function FollowInHash() {
        const params = new URLSearchParams();
        params.set('column', Current() || wanted);
        if (valueInput.value !== '')
            params.set('value', valueInput.value);
        if ($('overlay').checked)
            params.set('overlay', OverlayName);
        const hash = '#' + params.toString();
        if (location.hash !== hash)
            history.replaceState(null, '', hash);
    }

    // The link's column, value and overlay; a link without a column keeps the one chosen.
    function OpenFromHash() {
        const params = new URLSearchParams(location.hash.slice(1));
        const overlay = params.get('overlay') === OverlayName;
        if (overlay !== $('overlay').checked || catalogue === null) {
            $('overlay').checked = overlay;
            BuildCatalogue();
        }
        const named = params.get('column');
        if (named !== null)
            wanted = named;
        else if (wanted === '')
            wanted = catalogue.columns().columns.map((c) => c.table + '.' + c.column)[0];
        valueInput.value = params.get('value') || '';
        FillColumns(Current());
        Show();
        ShowRows();
    }

    // What `quillmark-cli decode [--field N] COLUMN -` writes for the pasted lines, and one item
    // for each line it reports, and its notes.
    function ShowRows() {
        const text = $('rows').value;
        const fieldText = $('field').value.trim();
        const result = $('rows-result');
        const errors = $('rows-errors');
        const column = Current();
        errors.replaceChildren();
        $('copy-rows').disabled = true;
        if (column === null || text === '') {
            result.textContent = '';
            return;
        }
        if (fieldText !== '' && !/^[1-9][0-9]{0,8}$/.test(fieldText)) {
            result.textContent = '';
            const item = document.createElement('li');
            item.textContent = 'The field is a number from 1 up, not ' + JSON.stringify(fieldText);
            errors.append(item);
            return;
        }
        const decoded = catalogue.rows(column, text, fieldText === '' ? 0 : Number(fieldText));
        // In blocks of lines that the browser lays out only when they come into view: megabytes
        // of output laid out at once take seconds (WebKit: 5 s for 4 MB).
        const chunks = document.createDocumentFragment();
        const output = decoded.output;
        for (let start = 0; start < output.length;) {
            let end = start;
            let line = 0;
            for (; line < RowsPerChunk && end < output.length; ++line) {
                const next = output.indexOf('\n', end);
                end = next < 0 ? output.length : next + 1;
            }
            const chunk = document.createElement('span');
            // Only a whole block's height is guessed right before it is laid out: the last one,
            // and a short output, are laid out at once, so nothing moves when they come into view.
            if (line === RowsPerChunk)
                chunk.className = 'chunk';
            chunk.textContent = output.slice(start, end);
            chunks.append(chunk);
            start = end;
        }
        result.replaceChildren(chunks);
        $('copy-rows').disabled = output === '';
        $('copy-rows-status').textContent = '';
        const items = document.createDocumentFragment();
        for (const report of decoded.reports) {
            const item = document.createElement('li');
            item.textContent = report;
            items.append(item);
        }
        errors.append(items);
    }

    // The catalogue-file module comes on first use: the first result never waits for it.
    function Loader() {
        if (loader)
            return loader;
        loader = new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = 'quillmark-loader.js';
            script.onload = () =>
                QuillmarkLoader({wasmBinary: QuillmarkLoader.bytes()}).then(resolve);
            script.onerror = () => reject(new Error('the catalogue-file reader did not load'));
            document.head.append(script);
        });
        return loader;
    }

    function BytesOfText(text) {
        return Uint8Array.from(text, (c) => c.charCodeAt(0));
    }

    function BinaryString(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return text;
    }

    function ShowFiles() {
        const list = $('files');
        list.replaceChildren();
        for (const file of loadedFiles) {
            const item = document.createElement('li');
            const names = file.columns.map((c) => c.table + '.' + c.column).join(', ');
            item.textContent = file.name + ': ' + file.columns.length +
                               (file.columns.length === 1 ? ' column' : ' columns') +
                               (names ? ' (' + names + ')' : '');
            list.append(item);
        }
    }

    // The names the browser has kept, or null when it kept nothing readable.
    function StoredFiles() {
        try {
            const stored = JSON.parse(localStorage.getItem(FilesKey) || '[]');
            const valid = Array.isArray(stored) && stored.every(
                (file) => file !== null && typeof file === 'object' &&
                          typeof file.name === 'string' && typeof file.bytes === 'string' &&
                          !/[^\x00-\xff]/.test(file.bytes));
            return valid ? stored : null;
        } catch {
            return null;
        }
    }

    // Keeps the files in use for the next visit; a full store (or one the browser refuses) is
    // said beside the files, which stay in use all the same.
    function Remember() {
        if (!$('remember').checked)
            return '';
        try {
            localStorage.setItem(RememberKey, '1');
            localStorage.setItem(FilesKey, JSON.stringify(
                loadedFiles.map((file) => ({name: file.name, bytes: file.bytes}))));
            return '';
        } catch (error) {
            const kept = new Set((StoredFiles() || []).map((file) => file.name));
            const lost = loadedFiles.map((file) => file.name).filter((name) => !kept.has(name));
            return 'This browser would not store the files (' + error.name + ': its storage for ' +
                   'the page may be full): they are in use now, but ' +
                   (lost.length > 0 ? lost.join(', ') : 'the newest of them') +
                   ' will not come back on the next visit.';
        }
    }

    function StopRemembering() {
        try {
            localStorage.removeItem(RememberKey);
            localStorage.removeItem(FilesKey);
        } catch {
            // Nothing is stored where the browser allows no storage.
        }
    }

    // Reads files with the command line's own reader and rules: a file with any fault is shown
    // with every fault as FILE:LINE:COLUMN and nothing of it is used.
    async function ReadFiles(files) {
        const reader = await Loader();
        const faults = [];
        for (const file of files) {
            const read = reader.readCatalogue(BytesOfText(file.bytes), file.name);
            if (read.faults.length > 0) {
                faults.push(...read.faults);
                continue;
            }
            loadedFiles = loadedFiles.filter((f) => f.name !== file.name);
            loadedFiles.push({name: file.name, bytes: file.bytes, columns: read.columns});
        }
        return faults.length > 0
                   ? faults.join('\n') + '\nThe files above are not used until they are mended.'
                   : '';
    }

    async function LoadFiles(files) {
        if (files.length === 0)
            return;
        const faults = await ReadFiles(files);
        BuildCatalogue();
        FillColumns(Current());
        ShowFiles();
        const stored = Remember();
        Show();
        ShowRows();
        ShowFileMessage([faults, stored].filter((text) => text !== '').join('\n'));
    }

    // At most one byte over the limit is read: the reader then refuses the file as too large.
    async function ReadChosen(fileList) {
        const limit = (await Loader()).maxCatalogueFileBytes;
        const files = [];
        for (const file of fileList) {
            const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
            files.push({name: file.name, bytes: BinaryString(bytes)});
        }
        // The input shows no file as chosen, and the same file (mended) can be chosen again.
        $('catalogue').value = '';
        await LoadFiles(files);
    }

    function Forget() {
        StopRemembering();
        $('remember').checked = false;
        loadedFiles = [];
        BuildCatalogue();
        FillColumns(Current());
        ShowFiles();
        ShowFileMessage('');
        Show();
        ShowRows();
    }

    async function Copy(id, statusId) {
        const text = $(id).textContent;
        let copied = false;
        try {
            if (navigator.clipboard && window.isSecureContext) {
                await navigator.clipboard.writeText(text);
                copied = true;
            }
        } catch {
            copied = false;
        }
        if (!copied) {
            const range = document.createRange();
            range.selectNodeContents($(id));
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            try {
                copied = document.execCommand('copy');
            } catch {
                copied = false;
            }
        }
        $(statusId).textContent =
            copied ? 'Copied' : 'Copying failed: the text is selected, copy it with the keyboard';
    }

    function WireControls() {
        columnSelect.addEventListener('change', () => {
            if (columnSelect.value === '')
                return;
            wanted = columnSelect.value;
            FillColumns(Current());
            Show();
            ShowRows();
        });
        valueInput.addEventListener('input', Show);
        $('lookup').addEventListener('submit', (event) => event.preventDefault());
        $('flags').addEventListener('change', Tick);
        $('overlay').addEventListener('change', () => {
            BuildCatalogue();
            FillColumns(Current());
            Show();
            ShowRows();
        });
        $('catalogue').addEventListener('change', () => ReadChosen($('catalogue').files));
        $('remember').addEventListener('change', () => {
            if ($('remember').checked)
                ShowFileMessage(Remember());
            else
                StopRemembering(); // the files stay in use until the page is left
        });
        $('forget').addEventListener('click', Forget);
        $('copy-sql').addEventListener('click', () => Copy('sql', 'copy-sql-status'));
        $('copy-select').addEventListener('click', () => Copy('select-sql', 'copy-select-status'));
        $('copy-rows').addEventListener('click', () => Copy('rows-result', 'copy-rows-status'));
        $('rows').addEventListener('input', ShowRows);
        $('field').addEventListener('input', ShowRows);
        const zone = $('drop-zone');
        document.addEventListener('dragover', (event) => {
            event.preventDefault();
            zone.classList.add('dragging');
        });
        document.addEventListener('dragleave', () => zone.classList.remove('dragging'));
        document.addEventListener('drop', (event) => {
            event.preventDefault();
            zone.classList.remove('dragging');
            ReadChosen(event.dataTransfer.files);
        });
        window.addEventListener('hashchange', OpenFromHash);
    }

    // The files kept from an earlier visit, read before any column is chosen, so that a reload or
    // a link opens the column it names. What the browser kept but cannot be read is forgotten,
    // with a word.
    async function LoadRemembered() {
        let remember = false;
        try {
            remember = localStorage.getItem(RememberKey) === '1';
        } catch {
            return;
        }
        if (!remember)
            return;
        const stored = StoredFiles();
        if (stored === null) {
            StopRemembering();
            ShowFileMessage('The files this browser kept for the page could not be read, so they ' +
                            'are forgotten: load them again.');
            return;
        }
        $('remember').checked = true;
        if (stored.length > 0) {
            ShowFileMessage(await ReadFiles(stored));
            ShowFiles();
        }
    }

    coreReady.then(async (module) => {
        core = module;
        WireControls();
        await LoadRemembered();
        OpenFromHash();
        performance.mark('quillmark-first-result');
        document.body.dataset.ready = '1';
    });
})();
