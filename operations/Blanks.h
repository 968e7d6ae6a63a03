// Spaces and tabs, the padding of isql's columns and the blank lines between result sets. Loops
// of their own: find_first_not_of looks each byte up with a call of memchr, most of the time of
// a short field.
#pragma once

#include <string_view>

namespace quillmark::operations {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!IsBlank(c))
            return false;
    return true;
}

inline std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace quillmark::operations
