#include "ColumnDecode.h"

#include <algorithm>
#include <charconv>

namespace quillmark {

std::string DisplayLine(const TStatusFlag& flag) {
    char value[12];
    const auto end = std::to_chars(value, value + sizeof value, flag.Value).ptr;
    std::string line;
    line.reserve(static_cast<std::size_t>(end - value) + 3 + flag.Description.size());
    line.append(value, end);
    line += " - ";
    line += flag.Description;
    return line;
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
