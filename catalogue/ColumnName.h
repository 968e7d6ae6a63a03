// How a user names a column, read once for the window's table and for the catalogue set: its
// index 0 to 6 ("3"), table.column ("sysdatabases.status2") or the item text
// ("sysdatabases - status2").
#pragma once

#include <optional>
#include <string_view>

namespace quillmark {

struct TColumnName {
    std::optional<int> Index; // digits only: "-0" or "+3" is no index
    std::string_view Table;   // otherwise these two, as typed (any case)
    std::string_view Column;
};

// Empty when the text has none of the three shapes.
std::optional<TColumnName> ParseColumnName(std::string_view name);

} // namespace quillmark
