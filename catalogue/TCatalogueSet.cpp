#include "TCatalogueSet.h"

#include "AsciiCase.h"
#include "BuiltInColumns.h"
#include "ColumnName.h"
#include "ColumnTable.h"

#include <algorithm>

namespace quillmark {
namespace {

bool SameColumn(const TStatusColumn& column, std::string_view table, std::string_view name) {
    return text::EqualsIgnoringCase(column.Table, table) &&
           text::EqualsIgnoringCase(column.Column, name);
}

} // namespace

TCatalogueSet TCatalogueSet::BuiltIn() {
    TCatalogueSet set;
    set.columns_ = BuiltInColumns();
    return set;
}

void TCatalogueSet::Add(TStatusColumn column) {
    const auto earlier = std::find_if(columns_.begin(), columns_.end(), [&](const auto& c) {
        return SameColumn(c, column.Table, column.Column);
    });
    if (earlier != columns_.end())
        *earlier = std::move(column);
    else
        columns_.push_back(std::move(column));
}

const TStatusColumn* TCatalogueSet::Find(std::string_view table, std::string_view column) const {
    const auto found = std::find_if(columns_.begin(), columns_.end(),
                                    [&](const auto& c) { return SameColumn(c, table, column); });
    return found == columns_.end() ? nullptr : &*found;
}

const TStatusColumn* TCatalogueSet::Find(std::string_view name) const {
    const std::optional<TColumnName> parsed = ParseColumnName(name);
    if (!parsed)
        return nullptr;
    if (!parsed->Index)
        return Find(parsed->Table, parsed->Column);
    if (*parsed->Index < 0 || *parsed->Index >= ColumnCount)
        return nullptr;
    const TColumnInfo& info = ColumnAt(*parsed->Index);
    return Find(info.SystemTable, info.Column);
}

std::vector<const TStatusColumn*> TCatalogueSet::ColumnsNamedPartly(std::string_view word) const {
    std::vector<const TStatusColumn*> found;
    for (const TStatusColumn& column : columns_)
        if (text::EqualsIgnoringCase(column.Table, word) ||
            text::EqualsIgnoringCase(column.Column, word))
            found.push_back(&column);
    return found;
}

std::optional<int> ColumnIndexOf(const TStatusColumn& column) {
    return BuiltInIndex(column.Table, column.Column);
}

} // namespace quillmark
