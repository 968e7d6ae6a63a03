// Eight bytes of text looked at as one 64-bit word, the first byte lowest: a look for a byte
// value (a line's LF, a field's padding) that costs the same however many bytes match, where a
// loop over the bytes would end after a number of rounds the processor has to guess.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace quillmark::text {

static_assert(std::endian::native == std::endian::little);

// `byte` in each of the eight bytes.
inline constexpr std::uint64_t EachByte(std::uint8_t byte) {
    return 0x0101010101010101u * byte;
}
inline constexpr std::uint64_t HighBits = EachByte(0x80);

// Eight bytes from `p`, the first lowest.
inline std::uint64_t ReadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The high bit of each byte of `word` that is `byte`, and of no other: the low seven bits of a
// byte are summed apart from its high bit, so no carry crosses into the byte above.
inline std::uint64_t BytesEqual(std::uint64_t word, std::uint8_t byte) {
    const std::uint64_t x = word ^ EachByte(byte);
    return ~(((x & ~HighBits) + ~HighBits) | x) & HighBits;
}

} // namespace quillmark::text
