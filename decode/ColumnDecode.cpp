/*
 * Tests a value against the flags of a column the caller supplies and returns the matches as flags
 * or as display lines. Both walks use FlagMatches and keep column order, so entry n of one result
 * belongs to entry n of the other.
 */
#include "decode/ColumnDecode.h"

#include "decode/DecodeStatus.h"

#include <algorithm>

namespace quillmark::decode {

std::string DisplayLine(const catalogue::TStatusFlag& flag) {
    // Prints Value rather than Mask, so rows of a field that share a mask are told apart by their
    // numbers.
    return DisplayLine(flag.Value, flag.Description);
}

std::vector<catalogue::TStatusFlag> MatchingFlags(const catalogue::TStatusColumn& column,
                                                  std::int32_t value) {
    std::vector<catalogue::TStatusFlag> matching;
    std::copy_if(column.Flags.begin(), column.Flags.end(), std::back_inserter(matching),
                 [value](const catalogue::TStatusFlag& flag) { return FlagMatches(flag, value); });
    return matching;
}

std::vector<std::string> DecodeStatus(const catalogue::TStatusColumn& column, std::int32_t value) {
    std::vector<std::string> lines;
    for (const catalogue::TStatusFlag& flag : column.Flags)
        if (FlagMatches(flag, value))
            lines.push_back(DisplayLine(flag));
    return lines;
}

} // namespace quillmark::decode
