#pragma once

#include <string_view>

namespace quillmark::catalogue {

// A name that needs no quoting in Transact-SQL: a letter or "_", then letters, digits, "_", "@",
// "#" or "$", at most 255 bytes. Table, column and key names of a catalogue must be such names,
// because they go into generated SQL as they are.
constexpr bool IsPlainIdentifier(std::string_view name) {
    const auto letterOrUnderscore = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (name.empty() || name.size() > 255 || !letterOrUnderscore(name.front()))
        return false;
    for (char c : name)
        if (!letterOrUnderscore(c) && !(c >= '0' && c <= '9') && c != '@' && c != '#' && c != '$')
            return false;
    return true;
}

} // namespace quillmark::catalogue
