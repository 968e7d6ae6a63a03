#include "decode/LeftoverBits.h"

#include "decode/ColumnDecode.h"
#include "decode/DecodeStatus.h"

namespace quillmark::decode {

std::uint32_t LeftoverBits(const std::vector<catalogue::TStatusFlag>& flags, std::int32_t value) {
    std::uint32_t explained = 0;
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

std::vector<std::int32_t> LeftoverValues(const catalogue::TStatusColumn& column,
                                         std::int32_t value) {
    if (!column.IsCode())
        return LeftoverValues(column.Flags, value);
    for (const catalogue::TStatusFlag& flag : column.Flags)
        if (FlagMatches(flag, value))
            return {};
    return {value};
}

std::string_view LeftoverText(const catalogue::TStatusColumn& column) {
    return column.IsCode() ? NoNameText : NoFlagText;
}

std::string LeftoverLine(const catalogue::TStatusColumn& column, std::int32_t leftover) {
    return DisplayLine(leftover, LeftoverText(column));
}

} // namespace quillmark::decode
