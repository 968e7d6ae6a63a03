#include "text/HexPattern.h"

namespace quillmark::text {

char* PutHexDigits(char* cursor, std::uint32_t value, int digits) {
    constexpr char Digits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *cursor++ = Digits[(value >> shift) & 0xFu];
    return cursor;
}

void AppendHexDigits(std::string& out, std::uint32_t value, int digits) {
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
