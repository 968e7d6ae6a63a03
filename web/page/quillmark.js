'use strict';
// The page's own code: it wires the controls to the core module, which does all the decoding,
// and loads the catalogue-file module when a file is first loaded. It runs once the page is read,
// right after the core module's script (both are deferred, so neither holds up reading the
// page). Every text from the core, a file or the user goes in with textContent, never as markup.

(function () {
    // The core module's script has already started the module (EmbedWasm.js --start), while this
    // script was loading; it is made synchronously, so it is ready here.
    const coreReady = Promise.resolve(QuillmarkCore.started);
    const RememberKey = 'quillmark.remember';
    const FilesKey = 'quillmark.files';
    const OverlayName = '15.0';

    const $ = (id) => document.getElementById(id);
    const columnSelect = $('column');
    const valueInput = $('value');

    let core = null;
    let loader = null;
    let catalogue = null;
    let loadedFiles = []; // [{name, bytes (one character per byte), columns}], in load order

    function ShowMessage(text, isFault) {
        $('message').textContent = text;
        $('message').classList.toggle('fault', Boolean(isFault));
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
        FillColumns();
    }

    function FillColumns() {
        const chosen = columnSelect.value;
        columnSelect.replaceChildren();
        for (const column of catalogue.columns()) {
            const option = document.createElement('option');
            option.value = column.name;
            option.textContent = column.itemText;
            columnSelect.append(option);
        }
        if (chosen && catalogue.find(chosen))
            columnSelect.value = catalogue.find(chosen);
    }

    function FlagItem(flag, index, checked) {
        const item = document.createElement('li');
        const label = document.createElement('label');
        const box = document.createElement('input');
        box.type = flag.field ? 'radio' : 'checkbox';
        if (flag.field)
            box.name = 'field-' + flag.mask;
        box.checked = checked;
        box.dataset.index = String(index);
        const text = document.createElement('span');
        text.textContent = flag.line;
        label.append(box, text);
        item.append(label);
        item.classList.toggle('holds', checked);
        return item;
    }

    // The predicate `quillmark-cli sql COLUMN VALUE` prints, and the SELECT of `sql --decode`.
    function ShowSql(valid) {
        const column = columnSelect.value;
        $('sql').textContent = valid ? catalogue.sql(column, valueInput.value) : '';
        $('copy-sql').disabled = !valid;
        $('select-sql').textContent = catalogue.selectSql(column);
    }

    // Decodes what the value field holds and shows it: every flag of the column, those it holds
    // ticked, the bits no flag explains beside them, and the SQL for it.
    function Decode() {
        const text = valueInput.value;
        const flagsList = $('flags');
        const leftoverList = $('leftover');
        const column = columnSelect.value;
        const result = text === '' ? null : catalogue.decode(column, text);
        const valid = result !== null && result.valid;
        flagsList.replaceChildren();
        leftoverList.replaceChildren();
        $('pattern').textContent = valid ? result.pattern : '';
        catalogue.flags(column).forEach((flag, index) =>
            flagsList.append(FlagItem(flag, index, valid && result.holds[index])));
        if (valid) {
            for (const line of result.leftover) {
                const item = document.createElement('li');
                item.textContent = line;
                leftoverList.append(item);
            }
        }
        const message = result !== null && !valid ? result.message : '';
        ShowMessage(message, message !== '');
        ShowSql(valid);
        FollowInHash();
    }

    // Ticking or unticking a flag writes the value that holds exactly the ticked flags, as encode
    // computes it from them.
    function Compose() {
        const ticked = [...$('flags').querySelectorAll('input:checked')].map(
            (box) => Number(box.dataset.index));
        const composed = catalogue.compose(columnSelect.value, ticked);
        if (composed.problems) {
            ShowMessage(composed.problems.join('\n'), true);
            return;
        }
        valueInput.value = String(composed.value);
        Decode();
    }

    function FollowInHash() {
        const params = new URLSearchParams();
        params.set('column', columnSelect.value);
        if (valueInput.value !== '')
            params.set('value', valueInput.value);
        const hash = '#' + params.toString();
        if (location.hash !== hash)
            history.replaceState(null, '', hash);
    }

    function OpenFromHash() {
        const params = new URLSearchParams(location.hash.slice(1));
        const named = params.get('column');
        if (named !== null) {
            const found = catalogue.find(named);
            if (found)
                columnSelect.value = found;
        }
        valueInput.value = params.get('value') || '';
        Decode();
        if (named !== null && !catalogue.find(named))
            ShowMessage('No column is called ' + named, true);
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

    function Remember() {
        if (!$('remember').checked)
            return;
        localStorage.setItem(RememberKey, '1');
        localStorage.setItem(FilesKey, JSON.stringify(
            loadedFiles.map((file) => ({name: file.name, bytes: file.bytes}))));
    }

    // Reads files with the command line's own reader and rules: a file with any fault is shown
    // with every fault as FILE:LINE:COLUMN and nothing of it is used.
    async function LoadFiles(files) {
        if (files.length === 0)
            return;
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
        BuildCatalogue();
        ShowFiles();
        Remember();
        Decode();
        if (faults.length > 0)
            ShowMessage(faults.join('\n') + '\nThe files above are not used until they are mended.',
                        true);
    }

    // At most one byte over the limit is read: the reader then refuses the file as too large.
    async function ReadChosen(fileList) {
        const limit = (await Loader()).maxCatalogueFileBytes;
        const files = [];
        for (const file of fileList) {
            const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
            files.push({name: file.name, bytes: BinaryString(bytes)});
        }
        await LoadFiles(files);
    }

    function Forget() {
        localStorage.removeItem(RememberKey);
        localStorage.removeItem(FilesKey);
        $('remember').checked = false;
        loadedFiles = [];
        BuildCatalogue();
        ShowFiles();
        Decode();
    }

    function Copy(id) {
        const text = $(id).textContent;
        if (navigator.clipboard && window.isSecureContext) {
            navigator.clipboard.writeText(text).catch(() => {});
            return;
        }
        const range = document.createRange();
        range.selectNodeContents($(id));
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        document.execCommand('copy');
    }

    function WireControls() {
        columnSelect.addEventListener('change', Decode);
        valueInput.addEventListener('input', Decode);
        $('lookup').addEventListener('submit', (event) => event.preventDefault());
        $('flags').addEventListener('change', Compose);
        $('overlay').addEventListener('change', () => {
            BuildCatalogue();
            Decode();
        });
        $('catalogue').addEventListener('change', () => ReadChosen($('catalogue').files));
        $('remember').addEventListener('change', () => {
            if ($('remember').checked)
                Remember();
            else
                Forget();
        });
        $('forget').addEventListener('click', Forget);
        $('copy-sql').addEventListener('click', () => Copy('sql'));
        $('copy-select').addEventListener('click', () => Copy('select-sql'));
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

    function RememberedFiles() {
        if (localStorage.getItem(RememberKey) !== '1')
            return [];
        $('remember').checked = true;
        try {
            return JSON.parse(localStorage.getItem(FilesKey) || '[]');
        } catch {
            return [];
        }
    }

    coreReady.then((module) => {
        core = module;
        BuildCatalogue();
        WireControls();
        OpenFromHash();
        performance.mark('quillmark-first-result');
        document.body.dataset.ready = '1';
        const remembered = RememberedFiles();
        if (remembered.length > 0)
            LoadFiles(remembered);
    });
})();
