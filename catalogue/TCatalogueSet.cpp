#include "TCatalogueSet.h"

#include "AsciiCase.h"
#include "BuiltInColumns.h"
#include "ColumnTable.h"

#include <algorithm>
#include <charconv>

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
    if (name.empty())
        return nullptr;
    int index = 0;
    const char* end = name.data() + name.size();
    // Digits only: from_chars would also read "-0" as index 0.
    if (const auto [last, error] = std::from_chars(name.data(), end, index);
        name.front() >= '0' && name.front() <= '9' && error == std::errc{} && last == end) {
        if (index < 0 || index >= ColumnCount)
            return nullptr;
        const TColumnInfo& info = ColumnAt(index);
        return Find(info.SystemTable, info.Column);
    }
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        return Find(name.substr(0, dot), name.substr(dot + 1));
    constexpr std::string_view Separator = " - ";
    if (const std::size_t dash = name.find(Separator); dash != std::string_view::npos)
        return Find(name.substr(0, dash), name.substr(dash + Separator.size()));
    return nullptr;
}

std::optional<int> ColumnIndexOf(const TStatusColumn& column) {
    return BuiltInIndex(column.Table, column.Column);
}

} // namespace quillmark
