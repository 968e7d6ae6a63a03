/*
 * Builds TStatusColumn objects from the constant rows compiled into the program, all through
 * ColumnOf. The default columns come either whole, as a vector, or deferred, as names plus a
 * function and an index from which the set has a column built later. An overlay is found by name
 * and built whole.
 */
#include "shipped/ShippedColumns.h"

#include <algorithm>

namespace quillmark::shipped {
namespace {

catalogue::TStatusColumn ColumnOf(const TColumnRow& row) {
    catalogue::TStatusColumn column;
    column.Table = row.Table;
    column.Column = row.Column;
    column.Type = row.Type;
    column.Kind = row.Kind;
    column.Keys.assign(row.Keys, row.Keys + row.KeyCount);
    column.Origin = row.Origin;
    column.Name = row.Name;
    column.Source = row.Source;
    column.Flags.reserve(row.FlagCount);
    for (std::size_t f = 0; f < row.FlagCount; ++f)
        column.Flags.push_back({row.Flags[f].Mask, row.Flags[f].Value, row.Flags[f].Description});
    return column;
}

std::vector<catalogue::TStatusColumn> ColumnsOf(const TShippedRows& rows) {
    std::vector<catalogue::TStatusColumn> columns;
    columns.reserve(rows.Count);
    for (std::size_t i = 0; i < rows.Count; ++i)
        columns.push_back(ColumnOf(rows.Columns[i]));
    return columns;
}

// The index is not checked: it must be below ShippedCatalogueRows.Count, as each one stored by
// AddShippedCatalogueColumns is.
catalogue::TStatusColumn CatalogueColumnAt(std::size_t index) {
    return ColumnOf(ShippedCatalogueRows.Columns[index]);
}

} // namespace

std::vector<catalogue::TStatusColumn> ShippedCatalogueColumns() {
    return ColumnsOf(ShippedCatalogueRows);
}

void AddShippedCatalogueColumns(catalogue::TCatalogueSet& set) {
    std::vector<catalogue::TDeferredColumn> deferred;
    deferred.reserve(ShippedCatalogueRows.Count);
    // A plain function carries no state, so `i` travels beside it to find the row again.
    for (std::size_t i = 0; i < ShippedCatalogueRows.Count; ++i)
        deferred.push_back({ShippedCatalogueRows.Columns[i].Table,
                            ShippedCatalogueRows.Columns[i].Column, CatalogueColumnAt, i});
    set.AddDeferred(deferred);
}

std::vector<catalogue::TStatusColumn> ShippedOverlayColumns(std::string_view name) {
    // Compares characters, not pointers: the match is exact, case included, and the first one
    // wins.
    for (std::size_t i = 0; i < ShippedOverlayCount; ++i)
        if (ShippedOverlayRows[i].Name == name)
            return ColumnsOf(ShippedOverlayRows[i].Rows);
    return {};
}

std::vector<std::string> ShippedOverlayNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ShippedOverlayCount; ++i)
        names.emplace_back(ShippedOverlayRows[i].Name);
    // Sorted as text, not as numbers: "15.0" would come before "9.0".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quillmark::shipped
