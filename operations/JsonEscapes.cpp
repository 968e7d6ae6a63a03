#include "JsonEscapes.h"

#include "HexPattern.h"
#include "MessageQuote.h"
#include "Utf8.h"

#include <algorithm>

namespace quillmark::operations {
namespace {

// Lower case, as nlohmann-json writes its own \u001b.
void AppendEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    const std::size_t digits = out.size();
    text::AppendHexDigits(out, unit, 4);
    std::transform(out.begin() + static_cast<std::ptrdiff_t>(digits), out.end(),
                   out.begin() + static_cast<std::ptrdiff_t>(digits), [](char c) {
                       return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
                   });
}

bool NeedsEscape(std::string_view json, std::size_t at, std::size_t& length, char32_t& codePoint) {
    const auto byte = static_cast<unsigned char>(json[at]);
    if (byte == 0x7F) {
        length = 1;
        codePoint = 0x7F;
        return true;
    }
    if (byte < 0x80)
        return false;
    const auto character = text::Utf8CharAt(json, at);
    if (!character)
        return false; // not made by nlohmann-json, which replaces what is not UTF-8
    length = character->Length;
    codePoint = character->CodePoint;
    return text::IsInvisibleCharacter(codePoint);
}

} // namespace

std::string EscapeInvisibleInJson(std::string json) {
    // Nearly every document is ASCII or ordinary text: it goes back untouched, uncopied.
    const auto first = std::find_if(json.begin(), json.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x7F; });
    if (first == json.end())
        return json;
    std::string escaped(json.begin(), first);
    escaped.reserve(json.size() + 16);
    for (std::size_t i = static_cast<std::size_t>(first - json.begin()); i < json.size();) {
        std::size_t length = 1;
        char32_t codePoint = 0;
        if (!NeedsEscape(json, i, length, codePoint)) {
            escaped.append(json, i, length);
            i += length;
            continue;
        }
        if (codePoint > 0xFFFF) {
            const std::uint32_t offset = static_cast<std::uint32_t>(codePoint) - 0x10000;
            AppendEscape(escaped, 0xD800 + (offset >> 10));
            AppendEscape(escaped, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendEscape(escaped, static_cast<std::uint32_t>(codePoint));
        }
        i += length;
    }
    return escaped;
}

} // namespace quillmark::operations
