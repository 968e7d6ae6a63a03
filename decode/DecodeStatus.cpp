/*
 * Turns a column number and a value into display lines by building the column's table and keeping
 * the entries whose mask bits are all set in the value.
 */
#include "decode/DecodeStatus.h"

#include "catalogue/ColumnTable.h"
#include "decode/StrToInt.h"

#include <algorithm>
#include <charconv>

namespace quillmark::decode {

std::string DisplayLine(std::int32_t number, std::string_view description) {
    // The same digits as IntToStr, written in place so a line costs one allocation.
    char digits[12];
    // The longest number, -2147483648, takes 11 characters, so to_chars cannot run out of room and
    // its end pointer is all that is needed.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::string line;
    // The 3 is the length of " - ".
    line.reserve(static_cast<std::size_t>(end - digits) + 3 + description.size());
    line.append(digits, end);
    line += " - ";
    line += description;
    return line;
}

std::string DisplayLine(const catalogue::TMyStatCol& entry) {
    return DisplayLine(entry.Mask, entry.Description);
}

std::vector<std::string> DecodeStatus(int column, std::int32_t value) {
    std::vector<std::string> lines;
    {
        const catalogue::TStatusBitTable table = catalogue::BuildTable(column);
        // Counting first costs a second pass over the table, but then no push_back below has to
        // reallocate.
        lines.reserve(static_cast<std::size_t>(
            std::count_if(table.begin(), table.end(), [value](const catalogue::TMyStatCol& e) {
                return MaskMatches(e.Mask, value);
            })));
        for (const catalogue::TMyStatCol& entry : table)
            if (MaskMatches(entry.Mask, value))
                lines.push_back(DisplayLine(entry));
    }
    return lines;
}

} // namespace quillmark::decode
