// The shipped catalogue files as the core module's own data: ShippedColumns.js reads them at
// build time with the command line's reader and writes them as these rows, so the first result
// needs neither a TOML reader nor the page handing the columns over one property at a time.
#pragma once

#include "TStatusColumn.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quillmark::web {

struct TFlagRow {
    std::int32_t Mask;
    std::int32_t Value;
    const char* Description;
};

struct TColumnRow {
    const char* Table;
    const char* Column;
    TColumnType Type;
    const char* const* Keys;
    std::size_t KeyCount;
    const char* Origin;
    const char* Name;
    const char* Source;
    const TFlagRow* Flags;
    std::size_t FlagCount;
};

// The columns of the files loaded by default, in the order the command line loads them.
std::vector<TStatusColumn> ShippedCatalogueColumns();

// The columns of the shipped overlay called `name` ("15.0"); none for a name that is no overlay.
std::vector<TStatusColumn> ShippedOverlayColumns(std::string_view name);

// Defined by the generated ShippedColumnsData.cpp.
struct TShippedRows {
    const TColumnRow* Columns;
    std::size_t Count;
};
struct TShippedOverlay {
    const char* Name;
    TShippedRows Rows;
};
extern const TShippedRows ShippedCatalogueRows;
extern const TShippedOverlay ShippedOverlayRows[];
extern const std::size_t ShippedOverlayCount;

} // namespace quillmark::web
