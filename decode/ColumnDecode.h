#pragma once

#include "catalogue/TStatusColumn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmark::decode {

// True when the value's bits under the mask are exactly `want`, all taken as 32-bit patterns.
// With want == mask this is MaskMatches, the rule of the built-in catalogue.
constexpr bool FieldMatches(std::int32_t mask, std::int32_t want, std::int32_t value) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(mask)) ==
           static_cast<std::uint32_t>(want);
}

constexpr bool FlagMatches(const catalogue::TStatusFlag& flag, std::int32_t value) {
    return FieldMatches(flag.Mask, flag.Value, value);
}

// "value - description", the value in decimal: for an ordinary flag its mask, as the window
// shows it; for one value of an enumerated field the bits it stands for ("0 - timeouts enabled").
std::string DisplayLine(const catalogue::TStatusFlag& flag);

// The flags of the column that the value holds, in column order.
std::vector<catalogue::TStatusFlag> MatchingFlags(const catalogue::TStatusColumn& column,
                                                  std::int32_t value);

// The display lines of every flag of the column that the value holds, in column order, possibly
// none: the window's `DecodeStatus` (DecodeStatus.h, its contract) for any column, and so
// under its name.
std::vector<std::string> DecodeStatus(const catalogue::TStatusColumn& column, std::int32_t value);

} // namespace quillmark::decode
