#include "operations/JsonEscapes.h"

#include "text/MessageQuote.h"
#include "text/Utf8.h"

#include <cstdint>

namespace quillmark::operations {
namespace {

char* PutUnit(char* cursor, std::uint32_t unit) {
    static constexpr char Hex[] = "0123456789abcdef"; // lower case, as nlohmann-json's \u001b
    *cursor++ = '\\';
    *cursor++ = 'u';
    // Takes the highest four bits first, so leading zeros are kept.
    for (int shift = 12; shift >= 0; shift -= 4)
        *cursor++ = Hex[(unit >> shift) & 0xFu];
    return cursor;
}

} // namespace

bool NeedsUnicodeEscape(char32_t c) {
    return c == 0x7F || text::IsInvisibleCharacter(c);
}

char* PutUnicodeEscape(char* cursor, char32_t c) {
    if (c <= 0xFFFF)
        return PutUnit(cursor, static_cast<std::uint32_t>(c));
    // U+1F600 leaves the offset 0xF600: its upper bits give 0xD83D, its low ten 0xDE00.
    const std::uint32_t offset = static_cast<std::uint32_t>(c) - 0x10000;
    return PutUnit(PutUnit(cursor, 0xD800 + (offset >> 10)), 0xDC00 + (offset & 0x3FF));
}

} // namespace quillmark::operations
