#include "tests/JsonReference.h"

#include "operations/JsonEscapes.h"
#include "text/Utf8.h"

#include <algorithm>
#include <optional>

namespace quillmark::operations {
namespace {

void AppendUnicodeEscape(std::string& out, char32_t c) {
    char escape[12];
    out.append(escape, PutUnicodeEscape(escape, c));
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
