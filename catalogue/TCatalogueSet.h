#pragma once

#include "TStatusColumn.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillmark {

// The columns in use: the built-in seven, then whatever catalogue files add, merged in the order
// they come. A later column with the same table.column (any case) replaces the earlier one whole
// and takes its place, so the built-in columns keep their positions and their indexes.
class TCatalogueSet {
public:
    // The built-in seven alone.
    static TCatalogueSet BuiltIn();

    void Add(TStatusColumn column);

    const std::vector<TStatusColumn>& Columns() const { return columns_; }

    // The column named by its index 0 to 6 ("3", built-in columns only, possibly as a file has
    // replaced them), by table.column ("sysservers.srvstatus") or by its item text
    // ("sysservers - srvstatus"), any case. Null when none is.
    const TStatusColumn* Find(std::string_view name) const;

    // The columns a word that names none may have meant: those whose table or column is the
    // word, any case ("status" or "sysdatabases"), in catalogue order.
    std::vector<const TStatusColumn*> ColumnsNamedPartly(std::string_view word) const;

    // The column with this table and column, any case; null when there is none.
    const TStatusColumn* Find(std::string_view table, std::string_view column) const;

private:
    std::vector<TStatusColumn> columns_;
};

// The column index 0 to 6 of a column of the built-in seven (whichever source it came from now),
// empty for any other column.
std::optional<int> ColumnIndexOf(const TStatusColumn& column);

} // namespace quillmark
