#include "catalogue/BuiltInColumns.h"

#include "catalogue/ColumnTable.h"
#include "text/AsciiCase.h"

#include <array>
#include <initializer_list>

namespace quillmark::catalogue {
namespace {

struct TBuiltInShape {
    TColumnType Type;
    std::initializer_list<std::string_view> Keys;
};

// Indexed as the column table. sysindexes.status is a smallint on the server, but its bit-15 flag
// is catalogued as +32768, which a smallint never shows: typed int, so that the catalogue's own
// rows stay valid when written out as a file and read back.
const std::array<TBuiltInShape, ColumnCount>& Shapes() {
    static const std::array<TBuiltInShape, ColumnCount> shapes{{
        {TColumnType::Int, {"name", "id", "type"}},
        {TColumnType::Int, {"constrid", "tableid", "colid"}},
        {TColumnType::Smallint, {"name", "dbid"}},
        {TColumnType::Smallint, {"name", "dbid"}},
        {TColumnType::Smallint, {"name", "phyname"}},
        {TColumnType::Int, {"id", "indid", "name"}},
        {TColumnType::Smallint, {"id", "indid", "name"}},
    }};
    return shapes;
}

} // namespace

TStatusColumn BuiltInColumn(int index) {
    const TColumnInfo& info = ColumnAt(index);
    const TBuiltInShape& shape = Shapes()[static_cast<std::size_t>(index)];
    TStatusColumn column;
    column.Table = info.SystemTable;
    column.Column = info.Column;
    column.Type = shape.Type;
    for (const std::string_view key : shape.Keys)
        column.Keys.emplace_back(key);
    const TStatusBitTable table = info.Builder();
    column.Flags.reserve(table.size());
    for (const TMyStatCol& entry : table)
        column.Flags.push_back({entry.Mask, entry.Mask, std::string(entry.Description)});
    return column;
}

std::vector<TStatusColumn> BuiltInColumns() {
    std::vector<TStatusColumn> columns;
    columns.reserve(ColumnCount);
    for (int index = 0; index < ColumnCount; ++index)
        columns.push_back(BuiltInColumn(index));
    return columns;
}

std::optional<int> BuiltInIndex(std::string_view table, std::string_view column) {
    for (int index = 0; index < ColumnCount; ++index) {
        const TColumnInfo& info = Columns()[static_cast<std::size_t>(index)];
        if (text::EqualsIgnoringCase(table, info.SystemTable) &&
            text::EqualsIgnoringCase(column, info.Column))
            return index;
    }
    return std::nullopt;
}

} // namespace quillmark::catalogue
