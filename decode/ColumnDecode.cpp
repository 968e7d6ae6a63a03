#include "decode/ColumnDecode.h"

#include "decode/DecodeStatus.h"

#include <algorithm>

namespace quillmark {

std::string DisplayLine(const TStatusFlag& flag) {
    return DisplayLine(flag.Value, flag.Description);
}

std::vector<TStatusFlag> MatchingFlags(const TStatusColumn& column, std::int32_t value) {
    std::vector<TStatusFlag> matching;
    std::copy_if(column.Flags.begin(), column.Flags.end(), std::back_inserter(matching),
                 [value](const TStatusFlag& flag) { return FlagMatches(flag, value); });
    return matching;
}

std::vector<std::string> DecodeStatus(const TStatusColumn& column, std::int32_t value) {
    std::vector<std::string> lines;
    for (const TStatusFlag& flag : column.Flags)
        if (FlagMatches(flag, value))
            lines.push_back(DisplayLine(flag));
    return lines;
}

} // namespace quillmark
