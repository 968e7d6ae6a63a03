#pragma once

#include "TStatusColumn.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

inline constexpr std::string_view NoFlagText = "(no flag for this bit)";

// The bits of `value` that no matching flag explains: the value's bits minus the union of the
// masks of the flags that match it. A matching -32768 flag explains bits 15 to 31, and a matching
// value of a field its whole mask.
std::uint32_t LeftoverBits(const std::vector<TStatusFlag>& flags, std::int32_t value);

// The value of one bit (0 to 31) as the server shows it: bit 31 is -2147483648.
std::int32_t BitValue(int bit);

// "1048576 - (no flag for this bit)".
std::string LeftoverLine(int bit);

} // namespace quillmark::cli
