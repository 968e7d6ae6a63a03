// A value's 32-bit pattern as the server's tools and the catalogue files write it: 0x%08X, so
// -32768 is 0xFFFF8000.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace quillmark::text {

std::string HexPattern(std::int32_t value);

// Appends the low `digits` hexadecimal digits of `value`, upper case, zero-filled: the \xHH and
// \uHHHH of a quoted message. Not printf: its formatter is a sixth of the web page's core module.
void AppendHexDigits(std::string& out, std::uint32_t value, int digits);
// The same at `cursor`, which has room for them; returns the end of what it wrote.
char* PutHexDigits(char* cursor, std::uint32_t value, int digits);

namespace hex_detail {

inline constexpr char Digits[] = "0123456789ABCDEF";

// The two digits of each byte, "00" to "FF": a byte at a time halves the work of a digit at a
// time.
struct TByteDigits {
    char Pairs[256][2];
    constexpr TByteDigits() : Pairs() {
        for (int byte = 0; byte < 256; ++byte)
            Pairs[byte][0] = Digits[byte >> 4], Pairs[byte][1] = Digits[byte & 0xF];
    }
};
inline constexpr TByteDigits ByteDigits;

} // namespace hex_detail

// The eight digits of a whole pattern (0x%08X without its 0x) at `cursor`; returns their end.
// Inline: decode --json writes one on every line, and a call costs a third of the work.
inline char* PutPatternDigits(char* cursor, std::uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) {
        std::memcpy(cursor, hex_detail::ByteDigits.Pairs[(value >> shift) & 0xFFu], 2);
        cursor += 2;
    }
    return cursor;
}

// A character as Unicode names it in prose: "U+00E9", "U+1F600".
std::string CodePointText(char32_t codePoint);

} // namespace quillmark::text
