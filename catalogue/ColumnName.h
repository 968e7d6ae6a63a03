// How a user names a column, read once for the window's table and for the catalogue set: its
// index 0 to 6 ("3"), table.column ("sysdatabases.status2") or the item text
// ("sysdatabases - status2"). A DBA writes a column as the server names one, so
// owner.table.column, db.owner.table.column and db..table.column ("master..sysdatabases.status")
// are table.column too: the database and the owner say where a table lives, not which flags its
// column has.
#pragma once

#include <optional>
#include <string_view>

namespace quillmark::catalogue {

struct TColumnName {
    std::optional<int> Index; // digits only: "-0" or "+3" is no index
    std::string_view Table;   // otherwise these two, as typed (any case)
    std::string_view Column;
};

// Empty when the text has none of the three shapes.
std::optional<TColumnName> ParseColumnName(std::string_view name);

} // namespace quillmark::catalogue
