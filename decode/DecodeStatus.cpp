#include "DecodeStatus.h"

#include "ColumnTable.h"
#include "StrToInt.h"

#include <algorithm>
#include <charconv>

namespace quillmark {

std::string DisplayLine(const TMyStatCol& entry) {
    // The same digits as IntToStr, written in place so a line costs one allocation.
    char mask[12];
    const auto end = std::to_chars(mask, mask + sizeof mask, entry.Mask).ptr;
    std::string line;
    line.reserve(static_cast<std::size_t>(end - mask) + 3 + entry.Description.size());
    line.append(mask, end);
    line += " - ";
    line += entry.Description;
    return line;
}

TStatusBitTable MatchingFlags(int column, std::int32_t value) {
    TStatusBitTable table = BuildTable(column);
    std::erase_if(table,
                  [value](const TMyStatCol& entry) { return !MaskMatches(entry.Mask, value); });
    return table;
}

std::vector<std::string> DecodeStatus(int column, std::int32_t value) {
    std::vector<std::string> lines;
    {
        const TStatusBitTable table = BuildTable(column);
        lines.reserve(static_cast<std::size_t>(
            std::count_if(table.begin(), table.end(),
                          [value](const TMyStatCol& e) { return MaskMatches(e.Mask, value); })));
        for (const TMyStatCol& entry : table)
            if (MaskMatches(entry.Mask, value))
                lines.push_back(DisplayLine(entry));
    }
    return lines;
}

} // namespace quillmark
