#include "text/Utf8.h"

namespace quillmark::text {
namespace {

// The length a lead byte announces, 0 for a byte that cannot start a sequence.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<TUtf8Char> Utf8CharAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || at + length > text.size())
        return std::nullopt;
    if (length == 1)
        return TUtf8Char{lead, 1};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // E2 82 AC starts with 2, then becomes 0x82 and 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(byte))
            return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    // Indexed by length, the least code point that needs that many bytes; E0 80 80 decodes to 0
    // and is refused as overlong.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return TUtf8Char{c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t CompleteUtf8Prefix(std::string_view text) {
    // A sequence is at most four bytes: look back over at most three continuation bytes for the
    // lead byte of the last one.
    std::size_t start = text.size();
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        const auto byte = static_cast<unsigned char>(text[start]);
        if (!IsContinuation(byte)) {
            // For "a" followed by E2 82, the lead at 1 announces three bytes but two are there, so
            // the result is 1. An invalid lead has length 0 and holds nothing back.
            const std::size_t length = SequenceLength(byte);
            return length > text.size() - start ? start : text.size();
        }
    }
    // Reached for empty text or four trailing continuation bytes, which no further input could
    // complete.
    return text.size();
}

} // namespace quillmark::text
