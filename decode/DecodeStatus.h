#pragma once

#include "catalogue/TMyStatCol.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::decode {

// `DecodeStatus`, `MaskMatches` and `DisplayLine` are the window's contract: its lookup and its
// tests call them by these names, which stay whatever the rest of the tree calls its own.

// True when every bit of the mask is set in the value, both taken as 32-bit patterns.
constexpr bool MaskMatches(std::int32_t mask, std::int32_t value) {
    const auto maskBits = static_cast<std::uint32_t>(mask);
    return (static_cast<std::uint32_t>(value) & maskBits) == maskBits;
}

// "number - description", the number in decimal: the one shape of every line that names a flag.
std::string DisplayLine(std::int32_t number, std::string_view description);

// "mask - description", the mask in decimal.
std::string DisplayLine(const catalogue::TMyStatCol& entry);

// The display lines of every flag of the column that the value holds, in table order, possibly
// none. The column's table is built for this call and gone before the lines are returned.
// std::out_of_range for a column outside 0 to 6.
std::vector<std::string> DecodeStatus(int column, std::int32_t value);

} // namespace quillmark::decode
