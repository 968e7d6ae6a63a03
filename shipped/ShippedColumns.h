// The shipped catalogue files compiled into every program that reads catalogues: the generator
// (tools/ShippedColumnsGenerator.cpp) reads them at build time with the catalogue-file reader
// itself and writes them as the rows below, so a run reads no file to know them, and a program
// copied alone into an empty folder knows every shipped column.
#pragma once

#include "catalogue/TCatalogueSet.h"
#include "catalogue/TStatusColumn.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::shipped {

// The columns of the files loaded by default, in the order the files and their columns come.
std::vector<catalogue::TStatusColumn> ShippedCatalogueColumns();

// The same columns added to `set` in the same order, each made only when the set is asked for
// it: what a run pays for them does not grow with their number.
void AddShippedCatalogueColumns(catalogue::TCatalogueSet& set);

// The columns of the shipped overlay called `name` ("15.0"); none for a name that is no overlay.
std::vector<catalogue::TStatusColumn> ShippedOverlayColumns(std::string_view name);

// The names of the shipped overlays, sorted.
std::vector<std::string> ShippedOverlayNames();

// What the generated ShippedColumnsData.cpp defines: plain constant rows, made into columns only
// when asked for.
struct TFlagRow {
    std::int32_t Mask;
    std::int32_t Value;
    const char* Description;
};

struct TColumnRow {
    const char* Table;
    const char* Column;
    catalogue::TColumnType Type;
    catalogue::TColumnKind Kind;
    const char* const* Keys;
    std::size_t KeyCount;
    const char* Origin;
    const char* Name;
    const char* Source;
    const TFlagRow* Flags;
    std::size_t FlagCount;
};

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

} // namespace quillmark::shipped
