// A value's 32-bit pattern as the server's tools and the catalogue files write it: 0x%08X, so
// -32768 is 0xFFFF8000.
#pragma once

#include <cstdint>
#include <string>

namespace quillmark::text {

std::string HexPattern(std::int32_t value);

// Appends the low `digits` hexadecimal digits of `value`, upper case, zero-filled: the \xHH and
// \uHHHH of a quoted message. Not printf: its formatter is a sixth of the web page's core module.
void AppendHexDigits(std::string& out, std::uint32_t value, int digits);
// The same at `cursor`, which has room for them; returns the end of what it wrote.
char* PutHexDigits(char* cursor, std::uint32_t value, int digits);

// A character as Unicode names it in prose: "U+00E9", "U+1F600".
std::string CodePointText(char32_t codePoint);

} // namespace quillmark::text
