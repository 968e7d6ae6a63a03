// The one UTF-8 decoder: what the message quoting, the catalogue file checks and the Windows
// console's conversions all read text with, so that they agree on what is well formed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::text {

// A well-formed character: its code point and its length in bytes.
struct TUtf8Char {
    char32_t CodePoint;
    std::size_t Length;
};

// The character that starts at text[at] (at < text.size()); nullopt for a byte that starts none:
// a stray or cut byte, an overlong or out-of-range form, a surrogate.
std::optional<TUtf8Char> Utf8CharAt(std::string_view text, std::size_t at);

// Appends the code point (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the longest start of `text` that does not end inside a UTF-8 sequence: what can
// be converted now, the rest waiting for the bytes that complete it.
std::size_t CompleteUtf8Prefix(std::string_view text);

} // namespace quillmark::text
