#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillmark::catalogue {

// A column the set makes whole only when something asks for it, as the columns compiled into the
// programs are: a run that decodes one value then pays for that column alone, however many are
// compiled in. Table and Column name it at once; Make(Index) gives the whole column, whose table
// and column are these. Table and Column must outlive the set (they are the program's constant
// data).
struct TDeferredColumn {
    std::string_view Table;
    std::string_view Column;
    TStatusColumn (*Make)(std::size_t index) = nullptr;
    std::size_t Index = 0;
};

// The columns in use: the built-in seven, then whatever catalogue files add, merged in the order
// they come. A later column with the same table.column (any case) replaces the earlier one whole
// and takes its place, so the built-in columns keep their positions and their indexes.
//
// A deferred column is made on the first call that returns it (Columns, Find,
// ColumnsNamedPartly), so those calls change the set's insides although they are const: one set
// is not for two threads at once.
class TCatalogueSet {
public:
    // The built-in seven alone.
    static TCatalogueSet BuiltIn();

    void Add(TStatusColumn column);
    // Each in turn, as Add would add it once made. The columns of one call name distinct
    // table.columns (any case), as the compiled-in ones do, so each is looked for only among the
    // columns the set held before: a run pays for them in proportion to their number, not its
    // square.
    void AddDeferred(std::span<const TDeferredColumn> columns);

    const std::vector<TStatusColumn>& Columns() const;

    // The column named by its index 0 to 6 ("3", built-in columns only, possibly as a file has
    // replaced them), by table.column ("sysservers.srvstatus") or by its item text
    // ("sysservers - srvstatus"), any case. Null when none is.
    const TStatusColumn* Find(std::string_view name) const;

    // The columns a word that names none may have meant: those whose table or column is the
    // word, any case ("status" or "sysdatabases"), in catalogue order.
    std::vector<const TStatusColumn*> ColumnsNamedPartly(std::string_view word) const;

    // The column with this table and column, any case; null when there is none.
    const TStatusColumn* Find(std::string_view table, std::string_view column) const;

    // How many columns the set holds, and the names of the one at `index` (in Columns' order),
    // without making it: a list of the columns' names pays for no column's flags.
    std::size_t Count() const { return columns_.size(); }
    std::string_view TableNameAt(std::size_t index) const;
    std::string_view ColumnNameAt(std::size_t index) const;

private:
    // The position of the column among the first `count`; empty when none is it.
    std::optional<std::size_t> IndexOf(std::string_view table, std::string_view column,
                                       std::size_t count) const;
    const TStatusColumn& Made(std::size_t index) const;
    // Notes the column at `index` under its table.column.
    void Index(std::size_t index);

    // columns_[i] is the column itself once made; until then deferred_[i] says how to make it
    // (a made column's has no Make), and columns_[i] is empty.
    mutable std::vector<TStatusColumn> columns_;
    mutable std::vector<TDeferredColumn> deferred_;
    mutable std::size_t unmade_ = 0;
    // The positions of the columns by a hash of their table.column (any case): adding a column
    // looks among those of its hash alone, so that eight files of 10,000 columns each merge in
    // the time it takes to read them, not in its square.
    std::unordered_multimap<std::size_t, std::size_t> byName_;
};

// The column index 0 to 6 of a column of the built-in seven (whichever source it came from now),
// empty for any other column.
std::optional<int> ColumnIndexOf(const TStatusColumn& column);

} // namespace quillmark::catalogue
