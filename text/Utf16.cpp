/*
 * Converts between UTF-8 and UTF-16 one character at a time. Malformed input does not stop a
 * conversion: the bad byte or unpaired surrogate becomes U+FFFD and reading resumes at the next
 * unit.
 */
#include "text/Utf16.h"

#include "text/Utf8.h"

namespace quillmark::text {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600: the upper bits, 0x3D, give 0xD83D and the low ten, 0x200, give
        // 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// The code point at text[i] and its length in bytes; U+FFFD and 1 for a bad sequence.
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t i) {
    if (const auto c = Utf8CharAt(text, i))
        return {c->CodePoint, c->Length};
    return {Replacement, 1};
}

} // namespace

// `at` must be inside `units`. Empty for a surrogate without its partner, including a high one at
// the end of the text.
std::optional<TUtf16Char> Utf16CharAt(std::u16string_view units, std::size_t at) {
    const char16_t unit = units[at];
    if (unit < 0xD800 || unit > 0xDFFF)
        return TUtf16Char{unit, 1};
    if (unit <= 0xDBFF && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
        units[at + 1] <= 0xDFFF)
        return TUtf16Char{0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[at + 1] - 0xDC00),
                          2};
    return std::nullopt;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = Utf16CharAt(text, i);
        AppendUtf8(out, c ? c->CodePoint : Replacement);
        i += c ? c->Length : 1;
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, as no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = DecodeUtf8(text, i);
        AppendUtf16(out, c);
        i += length;
    }
    return out;
}

} // namespace quillmark::text
