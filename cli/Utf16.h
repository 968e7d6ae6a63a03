#pragma once

#include <string>
#include <string_view>

namespace quillmark::cli {

// Conversions for the Windows console and command line, which speak UTF-16, written once here so
// that they are tested on every platform. A malformed sequence (a lone surrogate, a stray UTF-8
// byte, an overlong or out-of-range form) becomes U+FFFD, one per bad unit.

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

} // namespace quillmark::cli
