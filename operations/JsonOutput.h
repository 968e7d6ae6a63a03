#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue/TStatusColumn.h"
#include "operations/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::operations {

// The JSON documents of decode and list (the command line's --json), and the documents of a front
// end that shows a column's flags as choices (the web page's core answers in them); all written by
// the one writer (JsonWriter.h), so their escaping is the same. decode's and list's documents name
// their column as
//   {"index": 3, "table": "sysdatabases", "column": "status2", "item": "sysdatabases - status2",
//    "type": "smallint", "origin": "built-in", "name": null, "source": null,
//    "keys": ["name", "dbid"], "kind": "flags"}
// ("index" is null for a column that is not one of the built-in seven, "origin" the file a
// column came from, "name" the catalogue's name and "source" where its facts were read, each
// null when it gave none, "keys" [] when it has none, "kind" "flags" or "code") and every flag as
// {"mask": -32768, "pattern": "0xFFFF8000", "description": "..."}, with "value" after "pattern"
// where the flag's value differs from its mask; a row of a code column, which has no mask of its
// own, as {"value": 193, "pattern": "0x000000C1", "description": "select"}.
// Text that is not valid UTF-8 (an input line in a single-byte code page) has each bad piece
// replaced by U+FFFD, so the output is always valid JSON; and every character a terminal would
// act on or not show (U+202E, U+2028...) is a \u escape (JsonEscapes.h), so that a file name or
// an input line reads back whole and never reaches a terminal raw.

struct TDecodeJsonRequest {
    const catalogue::TStatusColumn& Column;
    std::int32_t Value = 0;
    std::string_view Input;                // the text the value was read from
    bool Leftover = false;                 // add "leftover": the bits no flag explains
    std::optional<std::size_t> LineNumber; // add "line": the input line it came from
};

// {"line"?, "column", "input", "value", "pattern", "flags": [...], "leftover"?: [...]}; a leftover
// bit looks like a flag with the description "(no flag for this bit)". Of a code column "flags"
// holds the one row that names the value, or none, and "leftover" then the value as a code
// "(no name for this value)".
std::string DecodeDocument(const TDecodeJsonRequest& request, TJsonLayout layout);

// The column object and a flag object as every document writes them, on one line: for
// TJsonLineWriter, which puts the JSON Lines of decode together from them.
std::string OneLineColumn(const catalogue::TStatusColumn& column);
std::string OneLineFlag(std::int32_t mask, std::int32_t value, std::string_view description);
std::string OneLineCode(std::int32_t value, std::string_view description);

// {"columns": [{"index", "table", "column", "item", "type", "origin", "name", "source", "keys",
// "kind", "flag_count"}, ...]}
std::string ColumnsDocument(const catalogue::TCatalogueSet& catalogue);

// {"column": {...}, "flags": [...]}: every flag of the column in catalogue order.
std::string FlagsDocument(const catalogue::TStatusColumn& column);

// The documents of a front end that shows the columns and the flags of one column as choices, on
// one line each.

// {"columns": [{"table": "sysobjects", "column": "sysstat2", "item": "sysobjects - sysstat2"},
// ...]}: the columns as ColumnsDocument lists them, with only what a list to choose from shows.
std::string ColumnChoicesDocument(const catalogue::TCatalogueSet& catalogue);

// {"kind": "flags", "rows": [{"line": "0 - timeouts enabled", "field": "0x00000001"}, ...]}: every
// flag in column order with the line decode prints for it; "field" is the mask of the enumerated
// field whose value the row is (one of a group of radio rows), null for a flag that is ticked on
// its own. Every row of a code column ("kind": "code") is a value of one field, "0xFFFFFFFF".
std::string ChoicesDocument(const catalogue::TStatusColumn& column);

// What a value typed for the column shows: {"valid": true, "value", "pattern", "holds": [true,
// false, ...] for every flag in column order, "leftover": ["1048576 - (no flag for this bit)",
// ...] (of a code column ["5 - (no name for this value)"] or none), "notes": [OutOfTypeNote]}, or
// {"valid": false, "message": "Please enter valid data: ..."} for text that is no value.
std::string ValueViewDocument(const catalogue::TStatusColumn& column, std::string_view text);

// {"value": 5, "pattern": "0x00000005"}
std::string ValueDocument(std::int32_t value);

// The text as a JSON string.
std::string StringDocument(std::string_view text);

// A catalogue file as read, for a front end that hands its columns on as they are (the web page's
// file loader to its core): {"faults": ["FILE:LINE:COLUMN: ...", ...], "columns": [{"table",
// "column", "type": "smallint", "keys": [...], "origin", "name", "source", "kind": "flags" or
// "code", "flags": [{"mask", "value", "description"}, ...]}, ...]}, with "" for a name or source
// the file does not give (a code's mask is -1, the whole value).
std::string LoadedFileDocument(std::span<const std::string> faults,
                               std::span<const catalogue::TStatusColumn> columns);

// {"error": "..."}: a call the front end should not have made.
std::string ErrorDocument(std::string_view message);

} // namespace quillmark::operations
