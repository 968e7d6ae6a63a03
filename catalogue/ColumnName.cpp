#include "catalogue/ColumnName.h"

#include <array>
#include <charconv>

namespace quillmark::catalogue {
namespace {

// "table.column" with at most a database and an owner before it; nothing for another shape. The
// owner may be left out only after a database ("master..sysdatabases.status"), as the server
// reads such a name.
std::optional<TColumnName> DottedName(std::string_view name) {
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t dot = name.find('.', start);
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = name.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    const std::string_view table = parts[count - 2], column = parts[count - 1];
    if (table.empty() || column.empty() || (count > 2 && parts[0].empty()))
        return std::nullopt;
    return TColumnName{std::nullopt, table, column};
}

} // namespace

std::optional<TColumnName> ParseColumnName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    int index = 0;
    const char* end = name.data() + name.size();
    // Digits only: from_chars would also read "-0" as index 0.
    if (const auto [last, error] = std::from_chars(name.data(), end, index);
        name.front() >= '0' && name.front() <= '9' && error == std::errc{} && last == end)
        return TColumnName{index, {}, {}};
    if (name.find('.') != std::string_view::npos)
        return DottedName(name);
    constexpr std::string_view Separator = " - ";
    if (const std::size_t dash = name.find(Separator); dash != std::string_view::npos)
        return TColumnName{std::nullopt, name.substr(0, dash),
                           name.substr(dash + Separator.size())};
    return std::nullopt;
}

} // namespace quillmark::catalogue
