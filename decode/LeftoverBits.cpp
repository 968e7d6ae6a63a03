/*
 * Works out which parts of a value the rows of a column do not account for, and words them as
 * display lines. LeftoverBits gathers the masks of the matching flags and clears them from the
 * value. Leftovers starts from that result, takes out fields as whole values, then lists the bits
 * that remain. Code columns skip the bit arithmetic and yield either nothing or the value whole.
 */
#include "decode/LeftoverBits.h"

#include "decode/ColumnDecode.h"
#include "decode/DecodeStatus.h"

#include <algorithm>

namespace quillmark::decode {

std::uint32_t LeftoverBits(const std::vector<catalogue::TStatusFlag>& flags, std::int32_t value) {
    std::uint32_t explained = 0;
    // The masks are ORed, so overlapping ones do no harm: if flags with masks 1 and 6 match the
    // value 15, explained is 7 and bit value 8 is left.
    for (const catalogue::TStatusFlag& flag : flags)
        if (FlagMatches(flag, value))
            explained |= static_cast<std::uint32_t>(flag.Mask);
    return static_cast<std::uint32_t>(value) & ~explained;
}

std::vector<std::int32_t> LeftoverValues(const std::vector<catalogue::TStatusFlag>& flags,
                                         std::int32_t value) {
    std::vector<std::int32_t> values;
    const std::uint32_t bits = LeftoverBits(flags, value);
    for (int bit = 0; bit < 32; ++bit)
        if ((bits >> bit) & 1u)
            values.push_back(BitValue(bit));
    return values;
}

std::string LeftoverLine(std::int32_t bitValue) {
    return DisplayLine(bitValue, NoFlagText);
}

std::vector<TLeftover> Leftovers(const catalogue::TStatusColumn& column, std::int32_t value) {
    if (column.IsCode()) {
        for (const catalogue::TStatusFlag& flag : column.Flags)
            if (FlagMatches(flag, value))
                return {};
        // A code of 0 that no row names is reported too, unlike a field whose bits are all clear.
        return {{catalogue::CodeMask, value, true}};
    }
    std::uint32_t bits = LeftoverBits(column.Flags, value);
    std::vector<TLeftover> leftovers;
    // A field is the rows of one mask of which one has a value other than the mask. Its bits are
    // left over only when no row of it matched; they are then its value, which has no name.
    for (const catalogue::TStatusFlag& flag : column.Flags) {
        const auto mask = static_cast<std::uint32_t>(flag.Mask);
        if (flag.Value == flag.Mask || (bits & mask) == 0)
            continue;
        // The number comes from value, not bits, so it keeps field bits that another flag has
        // already explained. For mask 0xFF and value 12 the first such row records 12; clearing
        // the mask then makes the field's other rows skip, so it is listed once.
        leftovers.push_back({flag.Mask, static_cast<std::int32_t>(value & flag.Mask), true});
        bits &= ~mask;
    }
    for (int bit = 0; bit < 32; ++bit)
        if ((bits >> bit) & 1u)
            leftovers.push_back({BitValue(bit), BitValue(bit), false});
    const auto lowestBit = [](const TLeftover& leftover) {
        const auto mask = static_cast<std::uint32_t>(leftover.Mask);
        // Isolates the lowest set bit: 0x0C gives 4. Compared unsigned, bit 31 sorts last, whereas
        // the signed mask would sort first.
        return mask & (0u - mask);
    };
    // Fields were pushed before single bits, so a field at 0xF0 still has to move behind a
    // leftover bit 0.
    std::stable_sort(
        leftovers.begin(), leftovers.end(),
        [&](const TLeftover& a, const TLeftover& b) { return lowestBit(a) < lowestBit(b); });
    return leftovers;
}

std::string_view LeftoverText(const TLeftover& leftover) {
    return leftover.Unnamed ? NoNameText : NoFlagText;
}

std::string LeftoverLine(const TLeftover& leftover) {
    return DisplayLine(leftover.Value, LeftoverText(leftover));
}

} // namespace quillmark::decode
