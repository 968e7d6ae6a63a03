#pragma once

#include "catalogue/TMyStatCol.h"

#include <array>
#include <optional>
#include <string_view>

namespace quillmark::catalogue {

// One bitmask column: where it lives in the server's catalogue, how the window names it, which
// builder makes its table and what the window asks the user for.
struct TColumnInfo {
    std::string_view SystemTable;
    std::string_view Column;
    std::string_view ItemText;
    TStatusBitTable (*Builder)();
    std::string_view Prompt;
};

inline constexpr int ColumnCount = 7;

// Indexed by column index 0 to 6: the order of the window's radio items.
const std::array<TColumnInfo, ColumnCount>& Columns();

// The column at `index`; std::out_of_range naming the index when it is outside 0 to 6.
const TColumnInfo& ColumnAt(int index);

// A fresh table for the column at `index`; std::out_of_range as ColumnAt.
TStatusBitTable BuildTable(int index);

} // namespace quillmark::catalogue
