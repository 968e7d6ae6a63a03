#include "JsonEscapes.h"

#include "MessageQuote.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>

namespace quillmark::operations {
namespace {

char* PutUnit(char* cursor, std::uint32_t unit) {
    static constexpr char Hex[] = "0123456789abcdef"; // lower case, as nlohmann-json's \u001b
    *cursor++ = '\\';
    *cursor++ = 'u';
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
    const std::uint32_t offset = static_cast<std::uint32_t>(c) - 0x10000;
    return PutUnit(PutUnit(cursor, 0xD800 + (offset >> 10)), 0xDC00 + (offset & 0x3FF));
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
    char escape[12];
    out.append(escape, PutUnicodeEscape(escape, c));
}

std::string EscapeInvisibleInJson(std::string json) {
    // Nearly every document is ASCII or ordinary text: it goes back untouched, uncopied.
    const auto first = std::find_if(json.begin(), json.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x7F; });
    if (first == json.end())
        return json;
    std::string escaped(json.begin(), first);
    escaped.reserve(json.size() + 16);
    for (std::size_t i = static_cast<std::size_t>(first - json.begin()); i < json.size();) {
        const auto byte = static_cast<unsigned char>(json[i]);
        // nlohmann-json replaces what is not UTF-8, so only a byte of ours could fail here.
        const auto character =
            byte < 0x80 ? std::optional<text::TUtf8Char>({byte, 1}) : text::Utf8CharAt(json, i);
        const std::size_t length = character ? character->Length : 1;
        if (character && NeedsUnicodeEscape(character->CodePoint))
            AppendUnicodeEscape(escaped, character->CodePoint);
        else
            escaped.append(json, i, length);
        i += length;
    }
    return escaped;
}

} // namespace quillmark::operations
