#pragma once

#include "TMyStatCol.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmark::cli {

inline constexpr std::string_view NoFlagText = "(no flag for this bit)";

// The bits of `value` that no matching entry of `table` explains: the value's bits minus the
// union of the masks that match it. A matching -32768 entry explains bits 15 to 31.
std::uint32_t LeftoverBits(const TStatusBitTable& table, std::int32_t value);

// The value of one bit (0 to 31) as the server shows it: bit 31 is -2147483648.
std::int32_t BitValue(int bit);

// "1048576 - (no flag for this bit)".
std::string LeftoverLine(int bit);

} // namespace quillmark::cli
