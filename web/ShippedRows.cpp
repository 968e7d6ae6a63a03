/*
 * Turns the constant rows built into the module into status columns, for the default catalogue or
 * for one overlay. Each call builds a new vector and only reads the rows, so a caller may move the
 * columns out, as AddOverlay does.
 */
#include "ShippedRows.h"

namespace quillmark::web {
namespace {

std::vector<TStatusColumn> ColumnsOf(const TShippedRows& rows) {
    std::vector<TStatusColumn> columns;
    columns.reserve(rows.Count);
    for (std::size_t i = 0; i < rows.Count; ++i) {
        const TColumnRow& row = rows.Columns[i];
        TStatusColumn column;
        column.Table = row.Table;
        column.Column = row.Column;
        column.Type = row.Type;
        column.Keys.assign(row.Keys, row.Keys + row.KeyCount);
        column.Origin = row.Origin;
        column.Name = row.Name;
        column.Source = row.Source;
        column.Flags.reserve(row.FlagCount);
        for (std::size_t f = 0; f < row.FlagCount; ++f)
            column.Flags.push_back(
                {row.Flags[f].Mask, row.Flags[f].Value, row.Flags[f].Description});
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace

std::vector<TStatusColumn> ShippedCatalogueColumns() {
    return ColumnsOf(ShippedCatalogueRows);
}

std::vector<TStatusColumn> ShippedOverlayColumns(std::string_view name) {
    // The name must match exactly: "15" does not find "15.0". Without a match the result is empty,
    // which AddOverlay reports as "false".
    for (std::size_t i = 0; i < ShippedOverlayCount; ++i)
        if (ShippedOverlayRows[i].Name == name)
            return ColumnsOf(ShippedOverlayRows[i].Rows);
    return {};
}

} // namespace quillmark::web
