#pragma once

#include "TCatalogueSet.h"
#include "TStatusColumn.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::operations {

// The JSON documents of decode and list, one shape for the command line and the web page. Every
// document names its column as
//   {"index": 3, "table": "sysdatabases", "column": "status2", "item": "sysdatabases - status2",
//    "type": "smallint", "origin": "built-in", "name": null, "source": null,
//    "keys": ["name", "dbid"]}
// ("index" is null for a column that is not one of the built-in seven, "origin" the file a
// column came from, "name" the catalogue's name and "source" where its facts were read, each
// null when it gave none, "keys" [] when it has none, "kind" "flags" or "code") and every flag as
// {"mask": -32768, "pattern": "0xFFFF8000", "description": "..."}, with "value" after "pattern"
// where the flag's value differs from its mask; a row of a code column, which has no mask of its
// own, as {"value": 193, "pattern": "0x000000C1", "description": "select"}.
// Text that is not valid UTF-8 (an input line in a single-byte code page) has each bad byte
// replaced by U+FFFD, so the output is always valid JSON; and every character a terminal would
// act on or not show (U+202E, U+2028...) is a \u escape (EscapeInvisibleInJson), so that a file
// name or an input line reads back whole and never reaches a terminal raw.

enum class TJsonLayout { Pretty, OneLine };

struct TDecodeJsonRequest {
    const TStatusColumn& Column;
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
std::string OneLineColumn(const TStatusColumn& column);
std::string OneLineFlag(std::int32_t mask, std::int32_t value, std::string_view description);
std::string OneLineCode(std::int32_t value, std::string_view description);

// {"columns": [{"index", "table", "column", "item", "type", "origin", "name", "source", "keys",
// "kind", "flag_count"}, ...]}
std::string ColumnsDocument(const TCatalogueSet& catalogue);

// {"column": {...}, "flags": [...]}: every flag of the column in catalogue order.
std::string FlagsDocument(const TStatusColumn& column);

} // namespace quillmark::operations
