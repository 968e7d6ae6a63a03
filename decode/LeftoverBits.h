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

// A part of a value that the column's rows leave unexplained, as --leftover shows it.
struct TLeftover {
    std::int32_t Mask = 0;  // the one bit, the mask of a field, or CodeMask
    std::int32_t Value = 0; // the bit, or what the value holds in the field (or is, as a code)
    bool Unnamed = false;   // a value of a field or a code that no row names; else a bit no flag
                            // explains

    friend bool operator==(const TLeftover&, const TLeftover&) = default;
};

// What the column's rows leave unexplained of the value, in ascending order of their lowest bit:
// each bit no flag explains; of a field (rows that share a mask, as the lock kinds in bits 0xFF
// of syslocks.type) whose value there no row names, that value once, "12" rather than bits 4
// and 8 (a field whose bits are all clear sets no bit to explain); of a code column, the value
// itself when no row names it.
std::vector<TLeftover> Leftovers(const catalogue::TStatusColumn& column, std::int32_t value);

// NoNameText or NoFlagText.
std::string_view LeftoverText(const TLeftover& leftover);

// "1048576 - (no flag for this bit)", "12 - (no name for this value)".
std::string LeftoverLine(const TLeftover& leftover);

} // namespace quillmark::decode
