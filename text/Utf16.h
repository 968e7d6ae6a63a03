// UTF-16, which the Windows console, its command line and files that Windows tools save speak:
// written once here, beside the one UTF-8 decoder, and tested on every platform.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::text {

// A well-formed character: its code point and its length in code units (1, or 2 for a pair).
struct TUtf16Char {
    char32_t CodePoint;
    std::size_t Length;
};

// The character that starts at units[at] (at < units.size()); nullopt for a lone surrogate.
std::optional<TUtf16Char> Utf16CharAt(std::u16string_view units, std::size_t at);

// Conversions that never fail: a malformed sequence (a lone surrogate, a stray UTF-8 byte, an
// overlong or out-of-range form) becomes U+FFFD, one per bad unit.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace quillmark::text
