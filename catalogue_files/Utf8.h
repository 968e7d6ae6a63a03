#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmark::files {

// The length of the UTF-8 sequence that starts `text` (not empty), and its code point; 0 for a
// byte that does not start a valid, shortest-form sequence of a Unicode scalar value.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& text, char32_t codePoint);

} // namespace quillmark::files
