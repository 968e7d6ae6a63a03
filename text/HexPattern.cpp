/*
 * Writes values as upper-case, zero-filled hexadecimal through lookup tables. The string functions
 * go through AppendHexDigits, which has PutHexDigits fill a small stack buffer and appends the
 * result.
 */
#include "text/HexPattern.h"

namespace quillmark::text {

char* PutHexDigits(char* cursor, std::uint32_t value, int digits) {
    if (digits == 8)
        return PutPatternDigits(cursor, value);
    // An odd count writes its top digit alone, leaving whole bytes for the loop: for 0x1F600 and 5
    // digits, "1", then "F6" and "00".
    if (digits % 2 != 0)
        *cursor++ = hex_detail::Digits[(value >> (4 * (digits - 1))) & 0xFu];
    for (int shift = 8 * (digits / 2 - 1); shift >= 0; shift -= 8) {
        const char* pair = hex_detail::ByteDigits.Pairs[(value >> shift) & 0xFFu];
        *cursor++ = pair[0];
        *cursor++ = pair[1];
    }
    return cursor;
}

void AppendHexDigits(std::string& out, std::uint32_t value, int digits) {
    // Room for eight digits, so `digits` must not exceed 8.
    char text[8];
    out.append(text, PutHexDigits(text, value, digits));
}

std::string CodePointText(char32_t codePoint) {
    std::string text = "U+";
    AppendHexDigits(text, codePoint, codePoint > 0xFFFFF ? 6 : codePoint > 0xFFFF ? 5 : 4);
    return text;
}

std::string HexPattern(std::int32_t value) {
    std::string pattern = "0x";
    AppendHexDigits(pattern, static_cast<std::uint32_t>(value), 8);
    return pattern;
}

} // namespace quillmark::text
