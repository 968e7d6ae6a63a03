#pragma once

#include "catalogue/TStatusColumn.h"
#include "web/PageText.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmark::web {

// The page hands columns from the file loader to the core as plain JavaScript objects (the two are
// separate modules, so that the first decode never waits for the TOML reader):
//   {table, column, type: "smallint", keys: [...], origin, name, source, kind: "flags" or "code",
//    flags: [{mask, value, description}, ...]}
// (a code's mask is -1, the whole value). The loader writes them as JSON (operations'
// LoadedFileDocument); the core reads each back as texts and numbers, in the shape ColumnShape.def
// declares and ColumnShapeDocument hands the page.
struct TPageColumn {
    std::optional<catalogue::TStatusColumn> Column;
    std::string Fault; // when there is no column: what was wrong with the parts
};

TPageColumn ColumnFromParts(std::span<const TPageText> texts,
                            std::span<const std::int32_t> numbers);

// ColumnShape.def as the page writes columns by it: {"texts": [["table"], ..., ["kind", "flags"]],
// "keys": "keys", "flags": ["flags", "description", "mask", "value"]}.
std::string ColumnShapeDocument();

} // namespace quillmark::web
