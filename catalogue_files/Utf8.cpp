/*
 * Converts between UTF-8 bytes and code points, one code point per call. DecodeUtf8 reads the
 * length from the lead byte, folds in the continuation bytes and checks the result last, so
 * codePoint may already be overwritten when it returns 0. AppendUtf8 does the reverse without
 * checking that its input is a scalar value.
 */
#include "Utf8.h"

namespace quillmark::files {

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which indexes up to length - 1.
    if (text.size() < length)
        return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3, and 3 << 6 | 0x29 gives 0xE9.
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // C0 AF would give 0x2F, below the two-byte minimum of 0x80, so it is refused.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    const auto unit = [](char32_t bits) {
        return static_cast<char>(bits);
    };
    if (codePoint < 0x80) {
        text += unit(codePoint);
    } else if (codePoint < 0x800) {
        text += unit(0xC0 | (codePoint >> 6));
        text += unit(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += unit(0xE0 | (codePoint >> 12));
        text += unit(0x80 | ((codePoint >> 6) & 0x3F));
        text += unit(0x80 | (codePoint & 0x3F));
    } else {
        text += unit(0xF0 | (codePoint >> 18));
        text += unit(0x80 | ((codePoint >> 12) & 0x3F));
        text += unit(0x80 | ((codePoint >> 6) & 0x3F));
        text += unit(0x80 | (codePoint & 0x3F));
    }
}

} // namespace quillmark::files
