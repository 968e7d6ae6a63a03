#pragma once

#include "catalogue/TStatusColumn.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillmark::catalogue {

// The seven columns of the built-in catalogue as runtime columns, in column-index order: the same
// flags as the builders make (each Value equal to its Mask), with each column's SQL type and the
// key columns that identify one of its rows. Origin is empty: they are built in.
std::vector<TStatusColumn> BuiltInColumns();

// The built-in column at `index` (0 to 6); std::out_of_range as ColumnAt.
TStatusColumn BuiltInColumn(int index);

// The column index (0 to 6) of the built-in column that has this table and column, any case.
std::optional<int> BuiltInIndex(std::string_view table, std::string_view column);

} // namespace quillmark::catalogue
