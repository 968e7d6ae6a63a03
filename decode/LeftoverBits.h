// The bits of a value that no catalogued flag explains: what `--leftover` shows, the web page
// shows beside the flags, and `sql --any` tests one by one.
#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::decode {

inline constexpr std::string_view NoFlagText = "(no flag for this bit)";
// A value of a code column that no row names is left over whole.
inline constexpr std::string_view NoNameText = "(no name for this value)";

// The value's bits minus the union of the masks of the flags that match it. A matching -32768
// flag explains bits 15 to 31, and a matching value of a field its whole mask.
std::uint32_t LeftoverBits(const std::vector<catalogue::TStatusFlag>& flags, std::int32_t value);

// Each leftover bit as the server shows its value, in ascending bit order: bit 31 is
// -2147483648, the last.
std::vector<std::int32_t> LeftoverValues(const std::vector<catalogue::TStatusFlag>& flags,
                                         std::int32_t value);

// The value of one bit (0 to 31) as the server shows it.
constexpr std::int32_t BitValue(int bit) {
    // Exact in C++20: the conversion to a signed type is modulo 2^32.
    return static_cast<std::int32_t>(std::uint32_t{1} << bit);
}

// "1048576 - (no flag for this bit)".
std::string LeftoverLine(std::int32_t bitValue);

// What the column's rows leave unexplained of the value: for a column of flags each leftover bit
// (as above); for a code column the value itself when no row names it, else nothing.
std::vector<std::int32_t> LeftoverValues(const catalogue::TStatusColumn& column,
                                         std::int32_t value);

// NoFlagText, or NoNameText for a code column.
std::string_view LeftoverText(const catalogue::TStatusColumn& column);

// "1048576 - (no flag for this bit)", or for a code column "5 - (no name for this value)".
std::string LeftoverLine(const catalogue::TStatusColumn& column, std::int32_t leftover);

} // namespace quillmark::decode
