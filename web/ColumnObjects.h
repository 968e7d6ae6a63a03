#pragma once

#include "TStatusColumn.h"

#include <emscripten/val.h>

#include <vector>

namespace quillmark::web {

// The page hands columns from the file loader to the core as plain JavaScript objects (the two are
// separate modules, so that the first decode never waits for the TOML reader):
//   {table, column, type: "smallint", keys: [...], origin, name, source,
//    flags: [{mask, value, description}, ...]}
emscripten::val ColumnObject(const TStatusColumn& column);
emscripten::val ColumnObjects(const std::vector<TStatusColumn>& columns);

// The reverse; std::invalid_argument for an object that is not such a column (a type name that
// is none of the three).
TStatusColumn ColumnFromObject(const emscripten::val& object);

} // namespace quillmark::web
