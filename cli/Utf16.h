#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::cli {

// Conversions for the Windows console and command line, which speak UTF-16, written once here so
// that they are tested on every platform. A malformed sequence (a lone surrogate, a stray UTF-8
// byte, an overlong or out-of-range form) becomes U+FFFD, one per bad unit.

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// The length of the longest start of `text` that does not end inside a UTF-8 sequence: what can
// be converted now, the rest waiting for the bytes that complete it.
std::size_t CompleteUtf8Prefix(std::string_view text);

// The well-formed UTF-8 character that starts at text[at] (at < text.size()) and its length in
// bytes; nullopt for a byte that starts none (a stray or cut byte, an overlong or out-of-range
// form, a surrogate).
struct TUtf8Char {
    char32_t CodePoint;
    std::size_t Length;
};
std::optional<TUtf8Char> Utf8CharAt(std::string_view text, std::size_t at);

} // namespace quillmark::cli
