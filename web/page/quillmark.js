'use strict';
// The page's own code: it wires the controls to the core module, which does all the decoding,
// and loads the catalogue-file module when a file is first loaded. It runs once the page is read,
// right after the core module's script (both are deferred, so neither holds up reading the
// page). Every text from the core, a file or the user goes in with textContent, never as markup.
//
// The page's state is one object (`state`): what the user asked for. Everything shown, and the
// link, is made from it; the controls only hand their changes to Update. A column that is not in
// use (a misspelt link, a file not loaded) shows nothing of another column, and the page never
// chooses another column for the user.

(function () {
    // The core module's script has already started the module (EmbedWasm.js --start), while this
    // script was loading; it is made synchronously, so it is ready here.
    const coreReady = Promise.resolve(QuillmarkCore.started);
    const RememberKey = 'quillmark.remember';
    const FilesKey = 'quillmark.files';
    const OverlayName = '15.0';
    const RowsPerChunk = 256; // lines of #rows-result laid out together (see quillmark.css)
    const ChunksPerGroup = 8; // and blocks of them looked at together, in one group (the same)
    // Rows of #rows-grid made together, and few, as a table's layout takes a browser some 40
    // microseconds a row: those made with the result, as many as its box shows (24rem: 15.6 rows
    // of 1.6em at .9rem), and after it a block of more than a view holds as each comes near the
    // view (the 16 rows fewer made with 10^5 pasted rows: 0.8 ms sooner laid out).
    const GridRowsAtFirst = 16;
    const GridRowsPerBlock = 32;
    const ReportsPerStep = 200; // items of #rows-errors laid out at a time: 10^5 took 29 s in WebKit
    // A key in a paste longer than this decodes it only once the keys pause: every key in 5 MB
    // decoded all of it (1 to 4 s a key). A paste, a drop or a shorter text decodes at once.
    const RowsDecodedAtOnce = 1 << 16;
    const RowsPause = 300; // ms

    const $ = (id) => document.getElementById(id);
    const columnSelect = $('column');
    const valueInput = $('value');

    let core = null;
    let loader = null;

    const state = {
        column: '',     // the column as the user asked for it (chosen, or named by a link)
        value: '',      // the value's text, as typed or made by a tick
        files: [],      // [{name, bytes (one character per byte), columns}], in load order
        overlay: false, // what release 15.0 adds, added
        rows: '',       // pasted query output
        field: '',      // the field holding the value in each of its lines, by number or name
                        // ('': the whole line)
        format: '',     // the rows' shape, as --format names it ('': found from the first lines)
        table: false,   // every field the heading names of the column's table decoded (--table)
        unchosen: [],   // of those, the ones not decoded, in lower case (none: all decoded)
        leftover: false, // the pasted rows' bits without a flag shown, as decode --leftover
    };

    // What is made of the state, kept while the state it was made of holds.
    const view = {
        catalogue: null, // the columns in use, of `files` and `overlay`
        files: null,
        overlay: null,
        shown: null,     // the table.column whose rows #flags holds, or null
        kind: 'flags',   // its kind, "flags" or "code"
        rows: [],        // its rows, as choices() gives them
        valid: false,    // whether the value is one
        note: '',        // what the last tick did beyond the value, until the next change
        reports: [],     // the pasted rows' reports, shown ReportsPerStep at a time
        reportsShown: 0,
        rowsTimer: 0,    // a decode waiting for the keys to pause
        tableFields: [], // the fields of the column's table the pasted headings name
        grid: null,      // the decoded rows as the core's table (web/RowTable.h), or null
        matches: [],     // the columns the filter names, in the list's order
    };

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
    // overlay when chosen, then the user's files in the order they were loaded. Made again only
    // when the files or the overlay changed (the state's files are replaced, never changed).
    function Catalogue() {
        if (view.catalogue !== null && view.files === state.files &&
            view.overlay === state.overlay)
            return view.catalogue;
        const next = new core.Catalogue();
        if (state.overlay)
            next.addOverlay(OverlayName);
        for (const file of state.files)
            next.add(file.columns);
        if (view.catalogue)
            view.catalogue.delete();
        Object.assign(view, {catalogue: next, files: state.files, overlay: state.overlay,
                             shown: null});
        return next;
    }

    // The table.column the user's choice names among the columns in use, or null.
    function Current() {
        return state.column === '' ? null : Catalogue().find(state.column) || null;
    }

    // The state with the changes made, and everything shown that follows from what changed.
    function Update(changes, note = '') {
        const before = view.catalogue;
        Object.assign(state, changes);
        view.note = note;
        const rebuilt = Catalogue() !== before;
        const column = Current();
        if (rebuilt || 'column' in changes || columnSelect.value !== (column || ''))
            FillColumns(column);
        if ('files' in changes)
            ShowFiles();
        // The controls of what changed show it (a tick's value, a link's); only those are read,
        // as the text area's text may be megabytes.
        const controls = {value: valueInput, rows: $('rows'), field: $('field')};
        for (const key of Object.keys(controls)) {
            if (key in changes && controls[key].value !== state[key])
                controls[key].value = state[key];
        }
        $('overlay').checked = state.overlay;
        $('rows-leftover').checked = state.leftover;
        $('rows-format').value = state.format;
        $('rows-table').checked = state.table;
        Show(column);
        if (rebuilt ||
            ['column', 'rows', 'field', 'format', 'table', 'unchosen', 'leftover'].some(
                (key) => key in changes))
            ShowRows(column);
        FollowInHash(column);
    }

    // The columns in use, those the filter's words name (and the chosen one always).
    function FillColumns(current) {
        const options = document.createDocumentFragment();
        if (current === null) {
            // Stands for what was asked for, so that no other column looks chosen.
            options.append(new Option('No such column', ''));
        }
        const words = $('column-filter').value.toLowerCase().split(/\s+/).filter((w) => w);
        view.matches = [];
        for (const column of Catalogue().columns().columns) {
            const name = column.table + '.' + column.column;
            const text = (column.item + ' ' + name).toLowerCase();
            const matches = words.every((word) => text.includes(word));
            if (matches)
                view.matches.push(name);
            if (matches || name === current)
                options.append(new Option(column.item, name));
        }
        columnSelect.replaceChildren(options);
        columnSelect.value = current === null ? '' : current;
        // The whole name, where a narrow select cuts it (quillmark.css shows it on a phone).
        $('column-whole').textContent =
            current === null ? '' : columnSelect.selectedOptions[0].textContent;
    }

    // A list item of a checkbox or radio button and its label: {item, box}.
    function BoxItem(type, text) {
        const item = document.createElement('li');
        const label = document.createElement('label');
        const box = document.createElement('input');
        box.type = type;
        const span = document.createElement('span');
        span.textContent = text;
        label.append(box, span);
        item.append(label);
        return {item, box};
    }

    function FlagRow(row, index) {
        const {item, box} = BoxItem(row.field ? 'radio' : 'checkbox', row.line);
        item.className = 'flag';
        if (row.field)
            box.name = 'field-' + row.field;
        box.dataset.index = String(index);
        return item;
    }

    // The column's rows, in its order; the rows of one field (radio buttons) together in a group
    // named by the field's bits, where its first row stands. A code column is one such field, of
    // whole values.
    function BuildRows(column) {
        const list = $('flags');
        list.replaceChildren();
        const groups = new Map();
        const choices = Catalogue().choices(column);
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
        view.shown = column;
        view.kind = choices.kind;
        view.rows = choices.rows;
        // A code column's value is one code: what no code names is that value, not its bits.
        $('leftover-title').textContent =
            choices.kind === 'code' ? 'Value without a name' : 'Bits without a flag';
    }

    function Boxes() {
        return [...$('flags').querySelectorAll('input')];
    }

    // The predicate `quillmark-cli sql COLUMN VALUE` prints, and the SELECT of `sql --decode`.
    function ShowSql(column, valid) {
        const predicate = column !== null && valid ? Catalogue().sql(column, state.value) : '';
        const select = column !== null ? Catalogue().selectSql(column) : '';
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
        $('leftover-note').hidden = lines.length === 0 || view.kind === 'code';
    }

    // A text that is no value yet but becomes one as typing goes on ("-", "$", "0x"): it is
    // marked invalid, but its message would only flash on the way to "-32768" or "$FFFF8000".
    function IsValuePrefix(text) {
        return /^\s*[-+]?(\$|0[xX])?$/.test(text);
    }

    // What a screen reader says of the value: "2 flags: select into/bulkcopy, trunc log on
    // chkpt", and the bits no flag explains.
    function AnswerText(result) {
        if (result === null || !result.valid)
            return '';
        const held = view.rows.filter((row, index) => result.holds[index])
                         .map((row) => row.line.slice(row.line.indexOf(' - ') + 3));
        const count = held.length;
        let text = view.kind === 'code'
                       ? (count > 0 ? held.join(', ') : 'No name for this value')
                       : (count === 0 ? 'No flags'
                                      : count + (count === 1 ? ' flag: ' : ' flags: ') +
                                            held.join(', '));
        const left = result.leftover.length;
        if (left > 0 && view.kind !== 'code')
            text += '; ' + left + (left === 1 ? ' bit' : ' bits') + ' without a flag';
        return text;
    }

    // Shows what the value holds for the chosen column: every flag of the column, those it holds
    // ticked, the bits no flag explains beside them, the notes and the SQL. The rows are made
    // again only when the column changed, so that a tick or a key keeps its place.
    function Show(column) {
        if (column === null) {
            $('flags').replaceChildren();
            view.shown = null;
            ShowLeftover([]);
            $('pattern').textContent = '';
            valueInput.setAttribute('aria-invalid', 'false');
            ShowMessage(state.column === '' ? '' : Catalogue().unknownColumn(state.column),
                        state.column !== '');
            $('answer').textContent = '';
            ShowSql(null, false);
            view.valid = false;
            return;
        }
        if (view.shown !== column)
            BuildRows(column);
        // A value that is only a byte-order mark (pasted from a file that starts with one) is an
        // empty one, as the command line reads such an input.
        const text = state.value === '\uFEFF' ? '' : state.value;
        const result = text === '' ? null : Catalogue().decode(column, text);
        const valid = result !== null && result.valid;
        Boxes().forEach((box) => {
            const holds = valid && result.holds[Number(box.dataset.index)];
            box.checked = holds;
            box.closest('li').classList.toggle('holds', holds);
        });
        ShowLeftover(valid ? result.leftover : []);
        $('pattern').textContent = valid ? result.pattern : '';
        valueInput.setAttribute('aria-invalid', String(result !== null && !valid));
        const notes = valid ? result.notes.map((note) => 'note: ' + note) : [];
        if (view.note !== '')
            notes.unshift(view.note);
        if (result !== null && !valid)
            ShowMessage(IsValuePrefix(text) ? '' : result.message, true);
        else
            ShowMessage(notes.join('\n'), false);
        const answer = AnswerText(result);
        if ($('answer').textContent !== answer)
            $('answer').textContent = answer;
        view.valid = valid;
        ShowSql(column, valid);
    }

    // Ticking or unticking a flag changes only that flag's bits of the value (a radio row: only
    // its field's), as the operations library computes it.
    function Tick(event) {
        const box = event.target;
        const column = Current();
        if (column === null || !box.dataset.index)
            return;
        const ticked = Catalogue().tick(column, state.value, Number(box.dataset.index),
                                        box.checked ? 1 : 0);
        // In the notation the value was typed in: "$FFFF8000" ticked stays hex.
        const typed = state.value.trim();
        const notation = /^[-+]?(\$|0[xX])/.exec(typed);
        const value = notation ? notation[1] + ticked.pattern.slice(2) : String(ticked.value);
        const replaced = typed !== '' && !view.valid;
        Update({value}, replaced ? "The tick replaced '" + state.value + "'" +
                                       ', which is no value, with ' + value + '.'
                                 : '');
    }

    // The link to what is shown: the column (as the catalogue names it, or as asked for when
    // there is none), the value and the overlay.
    function HashOf(column) {
        const params = new URLSearchParams();
        params.set('column', column || state.column);
        if (state.value !== '')
            params.set('value', state.value);
        if (state.overlay)
            params.set('overlay', OverlayName);
        return '#' + params.toString();
    }

    function FollowInHash(column) {
        const hash = HashOf(column);
        if (location.hash !== hash)
            history.replaceState(null, '', hash);
    }

    // The link's column, value and overlay; a link without a column keeps the one chosen.
    function OpenFromHash() {
        const params = new URLSearchParams(location.hash.slice(1));
        state.overlay = params.get('overlay') === OverlayName;
        let column = params.get('column');
        if (column === null)
            column = state.column !== '' ? state.column
                                         : Catalogue().columns().columns.map(
                                               (c) => c.table + '.' + c.column)[0];
        Update({overlay: state.overlay, column, value: params.get('value') || ''});
    }

    // What `quillmark-cli decode [--leftover] [--format FORMAT] [--field FIELD] COLUMN -` (with
    // the table ticked, `decode [--leftover] [--format FORMAT] --table TABLE -`) writes for the
    // pasted lines, and one item for each line it reports, and its notes; the same rows as a
    // table.
    function ShowRows(column) {
        Mark('quillmark-rows-start');
        clearTimeout(view.rowsTimer); // a decode that waited for the keys is this one
        view.rowsTimer = 0;
        const text = state.rows;
        const fieldText = state.field.trim();
        const result = $('rows-result');
        $('copy-rows').disabled = true;
        $('rows-hint').hidden = true;
        const table = column === null ? '' : column.slice(0, column.indexOf('.'));
        $('rows-table-name').textContent = table || 'the chosen column\'s table';
        const Nothing = (reports) => {
            result.textContent = '';
            ShowGrid(null);
            ShowReports(reports);
        };
        if (column === null || text === '') {
            ShowColumnChoices([]);
            Nothing([]);
            return;
        }
        // The table's columns the user unticked; all of them unticked decodes none.
        const chosen = state.table && state.unchosen.length > 0
                           ? view.tableFields.filter(
                                 (name) => !state.unchosen.includes(name.toLowerCase()))
                           : [];
        if (state.table && state.unchosen.length > 0 && chosen.length === 0) {
            ShowColumnChoices(view.tableFields);
            Nothing(['No column is ticked: tick the columns of ' + table + ' to decode.']);
            return;
        }
        let decoded;
        try {
            decoded = Catalogue().resultRows(column, text, state.format, state.table ? '' : fieldText,
                                             state.table ? 1 : 0, state.leftover ? 1 : 0, chosen,
                                             RowsPerChunk);
        } catch (error) {
            // What the command line refuses before it reads a line, in its words.
            ShowColumnChoices([]);
            Nothing([error.message]);
            return;
        }
        Mark('quillmark-rows-decoded');
        ShowColumnChoices(state.table ? decoded.tableFields : []);
        if (decoded.stoppedAt) {
            Nothing(['line ' + decoded.stoppedAt + ': the decoded rows pass ' +
                     decoded.limit / (1 << 20) + ' MiB here, more than the page holds: ' +
                     'nothing is decoded. Paste fewer lines at a time (the command line ' +
                     'has no such limit).']);
            return;
        }
        // In blocks of lines (the core's, RowsPerChunk each) that the browser lays out only when
        // they come into view: megabytes of output laid out at once take seconds (WebKit: 5 s
        // for 4 MB). The blocks are in groups, laid out only near the view as well, so that the
        // browser looks for the blocks near the view among a group's, not among all of them
        // (for 10^5 lines, 1.2 ms of the 4.6 the output's layout took).
        const chunks = document.createDocumentFragment();
        const blocks = decoded.outputBlocks;
        // Only a whole block's height is guessed right before it is laid out: the last one, and
        // a short output, are laid out at once, so nothing moves when they come into view.
        const whole = blocks.length > 0 && LineCount(blocks[blocks.length - 1]) === RowsPerChunk;
        const wholeBlocks = whole ? blocks.length : blocks.length - 1;
        let group = null;
        blocks.forEach((block, i) => {
            if (i % ChunksPerGroup === 0) {
                group = document.createElement('span');
                if (i + ChunksPerGroup <= wholeBlocks)
                    group.className = 'chunks';
                chunks.append(group);
            }
            const chunk = document.createElement('span');
            if (i < wholeBlocks)
                chunk.className = 'chunk';
            chunk.textContent = block;
            group.append(chunk);
        });
        result.replaceChildren(chunks);
        $('copy-rows').disabled = blocks.length === 0;
        $('copy-rows-status').textContent = '';
        ShowGrid(decoded.tableStopped ? null : decoded.table);
        ShowReports(decoded.reports);
        // Most lines refused: the lines are rows, and the value is one of their fields (the
        // paste's lines are counted only then).
        const refused = decoded.reports.filter((report) => report.startsWith('line ')).length;
        if (refused >= 2 && refused * 2 > LineCount(text) && !state.table) {
            $('rows-hint').textContent =
                fieldText === '' ? 'Most lines are not one value each: give the field number of ' +
                                       'the status column (2 for select name, status).'
                                 : 'Most lines have no number in field ' + fieldText + ': give ' +
                                       'the field number of the status column.';
            $('rows-hint').hidden = false;
        }
        Mark('quillmark-rows-shown');
    }

    // The times bench/web_rows.py reads the parts of a paste's answer by, each the last one's.
    function Mark(name) {
        performance.clearMarks(name);
        performance.mark(name);
    }

    // The lines of a text, a last one without LF counted.
    function LineCount(text) {
        let lines = 0;
        for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1))
            ++lines;
        return text.endsWith('\n') || text === '' ? lines : lines + 1;
    }

    // The fields of the table the headings name, one checkbox each, ticked unless unticked.
    function ShowColumnChoices(fields) {
        view.tableFields = fields;
        const list = $('rows-column-list');
        const shown = [...list.querySelectorAll('input')].map((box) => box.value);
        if (shown.length !== fields.length || shown.some((name, i) => name !== fields[i])) {
            const items = document.createDocumentFragment();
            for (const name of fields) {
                const {item, box} = BoxItem('checkbox', name);
                box.value = name;
                items.append(item);
            }
            list.replaceChildren(items);
        }
        for (const box of list.querySelectorAll('input'))
            box.checked = !state.unchosen.includes(box.value.toLowerCase());
        $('rows-columns').hidden = fields.length === 0;
    }

    function ColumnTicked() {
        const unticked = [...$('rows-column-list').querySelectorAll('input')]
                             .filter((box) => !box.checked)
                             .map((box) => box.value.toLowerCase());
        Update({unchosen: unticked});
    }

    // The lines `first` to `end` (not included) of the core's table, as their cells.
    function GridLines(first, end) {
        const lines = view.grid.text(first, end).split('\n');
        lines.pop(); // after the last LF
        return lines.map((line) => line.split('\t'));
    }

    // The core's table of the rows (web/RowTable.h): a table per heading, its rows made in
    // blocks of GridRowsPerBlock, each only when it comes near the view (10^5 rows of five
    // fields are half a million cells), and only then written by the core. The blocks not made
    // yet between two made ones are one placeholder, as high as their rows.
    function ShowGrid(grid) {
        view.grid = grid !== null && grid.lines > 0 ? grid : null;
        if (view.gridObserver)
            view.gridObserver.disconnect();
        const box = $('rows-grid');
        box.replaceChildren();
        box.hidden = view.grid === null;
        $('rows-grid-copy').hidden = view.grid === null;
        $('copy-grid-status').textContent = '';
        if (view.grid === null)
            return;
        view.gridObserver = new IntersectionObserver((entries, observer) => {
            for (const entry of entries) {
                if (!entry.isIntersecting || !entry.target.isConnected)
                    continue;
                observer.unobserve(entry.target);
                FillNearView(entry);
            }
        }, {root: box, rootMargin: '600px 0px'});
        const tables = document.createDocumentFragment();
        const {headings, lines} = view.grid;
        headings.forEach((heading, h) => {
            const end = h + 1 < headings.length ? headings[h + 1] : lines;
            const table = document.createElement('table');
            const head = table.createTHead().insertRow();
            const names = GridLines(heading, heading + 1)[0];
            for (const name of names) {
                const cell = document.createElement('th');
                cell.scope = 'col';
                cell.textContent = name;
                head.append(cell);
            }
            table.quillmarkColumns = names.length;
            // The grid's first block, and a table's last one cut short, are made at once, so
            // that the top shows at once and nothing moves when the short one comes into view.
            let first = heading + 1;
            if (h === 0) {
                const made = Math.min(end, first + GridRowsAtFirst);
                table.append(GridBlock(first, made));
                first = made;
            }
            const cut = end - (end - first) % GridRowsPerBlock; // where a short last block starts
            if (cut > first)
                table.append(Unmade(table, first, cut));
            if (end > cut)
                table.append(GridBlock(cut, end));
            tables.append(table);
        });
        box.replaceChildren(tables);
    }

    // The rows of the table's lines `first` to `end`, made.
    function GridBlock(first, end) {
        const body = document.createElement('tbody');
        const rows = document.createDocumentFragment();
        for (const line of GridLines(first, end)) {
            const row = document.createElement('tr');
            for (const field of line) {
                const cell = document.createElement('td');
                cell.textContent = field;
                row.append(cell);
            }
            rows.append(row);
        }
        body.append(rows);
        return body;
    }

    // Whole blocks not made yet (lines `first` to `end`), as high as their rows will be.
    function Unmade(table, first, end) {
        const body = document.createElement('tbody');
        const cell = body.insertRow().insertCell();
        cell.colSpan = table.quillmarkColumns;
        cell.className = 'unmade';
        cell.style.height = 'calc(' + (end - first) + ' * var(--grid-row))';
        body.quillmarkLines = [first, end];
        view.gridObserver.observe(body);
        return body;
    }

    // The blocks of a placeholder that are near the view (within the observer's margin), made
    // in its place; those before and after them stay placeholders.
    function FillNearView(entry) {
        const body = entry.target;
        const [first, end] = body.quillmarkLines;
        const blocks = (end - first) / GridRowsPerBlock;
        const place = entry.boundingClientRect;
        const near = entry.intersectionRect;
        const BlockAt = (y) => place.height > 0 ? Math.min(blocks - 1, Math.max(0, Math.floor(
            (y - place.top) / place.height * blocks))) : 0;
        const from = first + BlockAt(near.top) * GridRowsPerBlock;
        const to = first + (BlockAt(near.bottom) + 1) * GridRowsPerBlock;
        const table = body.parentNode;
        const parts = [];
        if (from > first)
            parts.push(Unmade(table, first, from));
        parts.push(GridBlock(from, to));
        if (to < end)
            parts.push(Unmade(table, to, end));
        body.replaceWith(...parts);
    }

    // The table as TSV: its header rows and its rows, a line each.
    function GridTsv() {
        return view.grid.text(0, view.grid.lines);
    }

    // The reports, the first ReportsPerStep of them laid out, and a button for more.
    function ShowReports(reports) {
        view.reports = reports;
        view.reportsShown = 0;
        $('rows-errors').replaceChildren();
        ShowMoreReports();
    }

    function ShowMoreReports() {
        const items = document.createDocumentFragment();
        const end = Math.min(view.reports.length, view.reportsShown + ReportsPerStep);
        for (let i = view.reportsShown; i < end; ++i) {
            const item = document.createElement('li');
            item.textContent = view.reports[i];
            items.append(item);
        }
        $('rows-errors').append(items);
        view.reportsShown = end;
        const left = view.reports.length - end;
        $('rows-more').hidden = left === 0;
        $('rows-more-text').textContent =
            left + (left === 1 ? ' more line or note is' : ' more lines and notes are') +
            ' not shown.';
    }

    // The rows' box and field as they are now (a control can change without an input event,
    // as a form's reset does); a key in a long paste decodes it only once the keys pause.
    function RowsChanged(event) {
        const changes = {rows: $('rows').value, field: $('field').value};
        const typing = event.inputType !== undefined && !/^insertFrom/.test(event.inputType);
        if (!typing || changes.rows.length <= RowsDecodedAtOnce) {
            Update(changes);
            return;
        }
        Object.assign(state, changes); // the box is the state already; the decode waits
        clearTimeout(view.rowsTimer);
        view.rowsTimer = setTimeout(() => Update(changes), RowsPause);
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
        for (const file of state.files) {
            const item = document.createElement('li');
            const names = file.columns.map((c) => c.table + '.' + c.column).join(', ');
            item.textContent = file.name + ': ' + file.columns.length +
                               (file.columns.length === 1 ? ' column' : ' columns') +
                               (names ? ' (' + names + ')' : '') +
                               (file.newerFaulty ? ', the version loaded before: the newer one ' +
                                                       'has faults' : '');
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
                state.files.map((file) => ({name: file.name, bytes: file.bytes}))));
            return '';
        } catch (error) {
            const kept = new Set((StoredFiles() || []).map((file) => file.name));
            const lost = state.files.map((file) => file.name).filter((name) => !kept.has(name));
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
    // with every fault as FILE:LINE:COLUMN and nothing of it is used. A browser names a file but
    // not its folder, so a file of a name in use is taken for its new version: it replaces the
    // one in use, which a faulty one does not. {files: the files in use with the good ones among
    // `files` in, faults: the message}.
    async function ReadFiles(files) {
        const reader = await Loader();
        const faults = [];
        const words = [];
        let inUse = state.files;
        for (const file of files) {
            const read = reader.readCatalogue(BytesOfText(file.bytes), file.name);
            const earlier = inUse.find((f) => f.name === file.name);
            if (read.faults.length > 0) {
                faults.push(...read.faults);
                words.push(earlier ? file.name + ' is not used until it is mended: the ' +
                                         file.name + ' loaded before stays in use.'
                                   : file.name + ' is not used until it is mended.');
                if (earlier)
                    inUse = inUse.map((f) => (f === earlier ? {...f, newerFaulty: true} : f));
                continue;
            }
            if (earlier && earlier.bytes !== file.bytes)
                words.push(file.name + ' replaced the ' + file.name + ' loaded before, as its ' +
                           'new version (this page sees a file\'s name, not its folder: to use ' +
                           'both, give them two names).');
            inUse = inUse.filter((f) => f.name !== file.name);
            inUse.push({name: file.name, bytes: file.bytes, columns: read.columns});
        }
        return {files: inUse, faults: [...faults, ...words].join('\n')};
    }

    async function LoadFiles(files) {
        if (files.length === 0)
            return;
        const read = await ReadFiles(files);
        Update({files: read.files});
        const stored = Remember();
        ShowFileMessage([read.faults, stored].filter((text) => text !== '').join('\n'));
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
        Update({files: []});
        ShowFileMessage('');
    }

    async function Copy(id, statusId) {
        await CopyText($(id).textContent, $(id), statusId);
    }

    // The link to what is shown, to send or keep.
    async function CopyLink() {
        const link = $('link-text');
        link.value = location.href;
        await CopyText(link.value, link, 'copy-link-status');
    }

    // `shown` is selected for the user to copy when the browser copies nothing.
    async function CopyText(text, shown, statusId) {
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
            if (shown instanceof HTMLInputElement) {
                shown.hidden = false;
                shown.select();
            } else {
                const range = document.createRange();
                range.selectNodeContents(shown);
                getSelection().removeAllRanges();
                getSelection().addRange(range);
            }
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
            if (columnSelect.value !== '')
                Update({column: columnSelect.value});
        });
        valueInput.addEventListener('input', () => Update({value: valueInput.value}));
        $('column-filter').addEventListener('input', () => FillColumns(Current()));
        // Enter in the filter chooses the first column it leaves.
        $('column-filter').addEventListener('keydown', (event) => {
            if (event.key === 'Enter' && view.matches.length > 0) {
                event.preventDefault();
                Update({column: view.matches[0]});
            }
        });
        $('lookup').addEventListener('submit', (event) => event.preventDefault());
        $('flags').addEventListener('change', Tick);
        $('overlay').addEventListener('change', () => Update({overlay: $('overlay').checked}));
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
        $('copy-grid').addEventListener('click',
                                        () => CopyText(GridTsv(), $('rows-grid'), 'copy-grid-status'));
        $('rows-format').addEventListener('change', () => Update({format: $('rows-format').value}));
        $('rows-table').addEventListener('change',
                                         () => Update({table: $('rows-table').checked, unchosen: []}));
        $('rows-column-list').addEventListener('change', ColumnTicked);
        $('rows').addEventListener('input', RowsChanged);
        $('field').addEventListener('input', RowsChanged);
        $('rows-leftover').addEventListener('change',
                                            () => Update({leftover: $('rows-leftover').checked}));
        $('rows-show-more').addEventListener('click', ShowMoreReports);
        $('copy-link').addEventListener('click', CopyLink);
        // Only a dropped file is a catalogue file; dropped text is the browser's to put into the
        // text field it lands on, as anywhere else.
        const zone = $('drop-zone');
        const HoldsFiles = (event) =>
            event.dataTransfer !== null && [...event.dataTransfer.types].includes('Files');
        document.addEventListener('dragover', (event) => {
            if (!HoldsFiles(event))
                return;
            event.preventDefault();
            zone.classList.add('dragging');
        });
        document.addEventListener('dragleave', () => zone.classList.remove('dragging'));
        document.addEventListener('drop', (event) => {
            zone.classList.remove('dragging');
            if (!HoldsFiles(event))
                return;
            event.preventDefault();
            ReadChosen(event.dataTransfer.files);
        });
        window.addEventListener('hashchange', OpenFromHash);
    }

    // The files kept from an earlier visit, read before any column is chosen, so that a reload or
    // a link opens the column it names. What the browser kept but cannot be read is forgotten,
    // with a word.
    // `shown`: whether the first result is shown already (and is shown again with the files).
    async function LoadRemembered(shown) {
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
            const read = await ReadFiles(stored);
            if (shown)
                Update({files: read.files});
            else
                state.files = read.files; // shown with the first result
            ShowFileMessage(read.faults);
            ShowFiles();
        }
    }

    // Whether the link's column is one of those every program has (or the link names none), so
    // that the first result need not wait for the remembered files: reading the browser's store
    // is a millisecond of it. A remembered file that replaces the column shows once it is read.
    function FirstResultWithoutFiles() {
        const named = new URLSearchParams(location.hash.slice(1)).get('column');
        return named === null || Catalogue().find(named) !== '';
    }

    // The controls are wired in the task that shows the first result, right after it: no event
    // comes between, and the first result does not wait for them.
    coreReady.then(async (module) => {
        core = module;
        if (FirstResultWithoutFiles()) {
            OpenFromHash();
            performance.mark('quillmark-first-result');
            WireControls();
            await LoadRemembered(true);
        } else {
            WireControls();
            await LoadRemembered(false);
            OpenFromHash();
            performance.mark('quillmark-first-result');
        }
        document.body.dataset.ready = '1';
    });
})();
