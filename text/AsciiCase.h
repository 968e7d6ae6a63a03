// ASCII case, the one folding of the project. Names are matched in any case the way the server
// matches its own, but only for the ASCII letters: the names are plain identifiers, and a fold
// that followed the user's locale would make the same command mean different things.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark::text {

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// The text with its ASCII capitals made small; every other byte as it was.
inline std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = AsciiLower(c);
    return lowered;
}

} // namespace quillmark::text
