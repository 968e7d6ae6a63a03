#include "ColumnName.h"

#include <charconv>

namespace quillmark {

std::optional<TColumnName> ParseColumnName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    int index = 0;
    const char* end = name.data() + name.size();
    // Digits only: from_chars would also read "-0" as index 0.
    if (const auto [last, error] = std::from_chars(name.data(), end, index);
        name.front() >= '0' && name.front() <= '9' && error == std::errc{} && last == end)
        return TColumnName{index, {}, {}};
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        return TColumnName{std::nullopt, name.substr(0, dot), name.substr(dot + 1)};
    constexpr std::string_view Separator = " - ";
    if (const std::size_t dash = name.find(Separator); dash != std::string_view::npos)
        return TColumnName{std::nullopt, name.substr(0, dash),
                           name.substr(dash + Separator.size())};
    return std::nullopt;
}

} // namespace quillmark
