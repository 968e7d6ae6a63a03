/*
 * Splits a line into fields at runs of blanks, reads the number of a field, and tells which fields
 * look like numbers. Fields count from 1, and ReadFieldNumber turns down 0 to match.
 */
#include "operations/FieldRule.h"

#include "decode/StrToInt.h"

namespace quillmark::operations {
namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::optional<std::size_t> ReadFieldNumber(std::string_view text) {
    text = decode::WithoutPadding(text);
    if (text.empty())
        return std::nullopt;
    std::size_t number = 0;
    // Were the limit 100, "100" would pass, as 10 is not above (100 - 0) / 10, and "101" would
    // fail, as 10 is above (100 - 1) / 10 = 9.
    for (const char c : text) {
        // Checked before each digit is added, so the number never passes MaxFieldNumber and fits
        // a 32-bit size_t too.
        if (c < '0' || c > '9' ||
            number > (MaxFieldNumber - static_cast<std::size_t>(c - '0')) / 10)
            return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    if (number == 0)
        return std::nullopt;
    return number;
}

// Blanks at either end make no empty field, so an empty result means the line has no such field.
std::string_view NthField(std::string_view line, std::size_t number) {
    std::size_t position = 0;
    for (std::size_t field = 1;; ++field) {
        while (position < line.size() && IsSeparator(line[position]))
            ++position;
        if (position == line.size())
            return {};
        std::size_t end = position;
        while (end < line.size() && !IsSeparator(line[end]))
            ++end;
        if (field == number)
            return line.substr(position, end - position);
        position = end;
    }
}

// One sign is skipped and one character judged: "-5x" and "7th" count as numbers, "-" and ".5" do
// not.
bool LooksLikeNumber(std::string_view field) {
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    return !field.empty() &&
           ((field.front() >= '0' && field.front() <= '9') || field.front() == '$');
}

} // namespace quillmark::operations
