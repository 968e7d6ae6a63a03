/*
 * Finds the bits of a value that its matching flags leave unexplained, and words them for output.
 */
#include "Leftover.h"

#include "ColumnDecode.h"
#include "StrToInt.h"

#include <bit>

namespace quillmark::cli {

// If 12 matches only a flag of mask 4, the result is 8.
std::uint32_t LeftoverBits(const std::vector<TStatusFlag>& flags, std::int32_t value) {
    std::uint32_t explained = 0;
    for (const TStatusFlag& flag : flags)
        if (FlagMatches(flag, value))
            explained |= static_cast<std::uint32_t>(flag.Mask);
    return static_cast<std::uint32_t>(value) & ~explained;
}

// Shifting an unsigned 1 keeps bit 31 free of signed overflow.
std::int32_t BitValue(int bit) {
    return std::bit_cast<std::int32_t>(std::uint32_t{1} << bit);
}

std::string LeftoverLine(int bit) {
    return IntToStr(BitValue(bit)) + " - " + std::string(NoFlagText);
}

} // namespace quillmark::cli
