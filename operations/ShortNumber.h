// A field of a result set read at once when it holds a short decimal number, as nearly every
// status value does ("4", "-32768", isql's "     4"): the bytes of the field are taken as one
// 64-bit word, and its padding, its digits and its value come from a few operations on the whole
// word. A loop over the bytes ends after a number of rounds that changes from row to row, and the
// processor guessing wrong where it ends costs more than the rest of the field's reading; this
// costs the same for every value.
#pragma once

#include "text/ByteWords.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace quillmark::operations {

struct TShortNumber {
    std::string_view Text; // the field without its padding (decode::WithoutPadding)
    std::int32_t Value = 0;
};

namespace short_number {

// The high bit of each byte of `word` that is not `byte`.
inline std::uint64_t Differs(std::uint64_t word, std::uint8_t byte) {
    return text::BytesEqual(word, byte) ^ text::HighBits;
}

// The bytes of `field` (1 to 8 of them), the first lowest, and zeros above them. Reads only the
// field: a field of a given size always takes the same way.
inline std::uint64_t Load(std::string_view field) {
    const auto* p = reinterpret_cast<const unsigned char*>(field.data());
    const std::size_t n = field.size();
    if (n == 8)
        return text::ReadWord(field.data());
    if (n >= 4) { // two four-byte reads, which overlap for fewer than eight bytes
        std::uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | std::uint64_t{high} << (8 * (n - 4));
    }
    return std::uint64_t{p[0]} | std::uint64_t{p[n / 2]} << (8 * (n / 2)) |
           std::uint64_t{p[n - 1]} << (8 * (n - 1));
}

} // namespace short_number

// The field read as decode::TryStrToInt reads it without its padding (spaces and tabs) when it is
// at most eight bytes and what stands between the padding is decimal digits, with a "-" before
// them or not; nothing for any other field (the caller then reads it the long way).
[[gnu::always_inline]] inline std::optional<TShortNumber> ReadShortNumber(std::string_view field) {
    using namespace short_number;
    const std::size_t n = field.size();
    if (n == 0 || n > 8)
        return std::nullopt;
    const std::uint64_t word = Load(field);
    const std::uint64_t inField = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
    const std::uint64_t unpadded = Differs(word, ' ') & Differs(word, '\t') & inField;
    if (unpadded == 0)
        return std::nullopt;
    const int first = std::countr_zero(unpadded) / 8;
    const int last = 7 - std::countl_zero(unpadded) / 8;
    const bool negative = static_cast<char>(word >> (8 * first)) == '-';
    const int firstDigit = first + (negative ? 1 : 0);
    if (firstDigit > last)
        return std::nullopt;
    // Each byte less '0': a digit is its value, 0 to 9, and any other byte is more.
    const std::uint64_t digits = word ^ text::EachByte('0');
    const std::uint64_t notDigit =
        (((digits & ~text::HighBits) + text::EachByte(0x80 - 10)) | digits) & text::HighBits;
    const std::uint64_t digitBytes =
        (~std::uint64_t{0} >> (8 * (7 - last))) & (~std::uint64_t{0} << (8 * firstDigit));
    if ((notDigit & digitBytes) != 0)
        return std::nullopt;
    // The digits moved to the top of the word, the last in the highest byte, with zeros below
    // them; then each pair of neighbours, of pairs and of fours is summed at once.
    const int count = last - firstDigit + 1;
    std::uint64_t value = (digits << (8 * (7 - last))) & (~std::uint64_t{0} << (8 * (8 - count)));
    value = (value * 10 + (value >> 8)) & 0x00FF00FF00FF00FFu;
    value = (value * 100 + (value >> 16)) & 0x0000FFFF0000FFFFu;
    value = (value * 10000 + (value >> 32)) & 0xFFFFFFFFu;
    const auto magnitude = static_cast<std::int32_t>(value); // at most 99999999
    return TShortNumber{
        field.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)),
        negative ? -magnitude : magnitude};
}

} // namespace quillmark::operations
