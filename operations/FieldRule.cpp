#include "operations/FieldRule.h"

namespace quillmark::operations {
namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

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

bool LooksLikeNumber(std::string_view field) {
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    return !field.empty() &&
           ((field.front() >= '0' && field.front() <= '9') || field.front() == '$');
}

} // namespace quillmark::operations
