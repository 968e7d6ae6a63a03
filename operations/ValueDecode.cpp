#include "ValueDecode.h"

#include "ColumnDecode.h"
#include "LeftoverBits.h"
#include "MessageQuote.h"
#include "StrToInt.h"
#include "TOperationError.h"

namespace quillmark::operations {

std::string InvalidValueMessage(std::string_view text) {
    return "Please enter valid data: " + text::QuoteForMessage(text) + " is not a valid number";
}

std::int32_t ReadValue(std::string_view text) {
    if (const auto value = TryValueAsCopied(text))
        return *value;
    throw TOperationError(TErrorKind::InvalidValue, InvalidValueMessage(text));
}

std::optional<std::string> OutOfTypeNote(const TStatusColumn& column, std::int32_t value) {
    if (FitsColumnType(column.Type, value))
        return std::nullopt;
    return IntToStr(value) + " is outside the range of " + column.QualifiedName() + ", a " +
           std::string(ColumnTypeName(column.Type)) + " (" + ColumnTypeRange(column.Type) +
           "): is it the right column?";
}

TDecodedValue DecodeValue(const TStatusColumn& column, std::int32_t value) {
    std::vector<std::int32_t> leftover;
    for (const TLeftover& left : Leftovers(column, value))
        leftover.push_back(left.Value);
    return {value, MatchingFlags(column, value), std::move(leftover)};
}

std::vector<std::string> DecodeLines(const TStatusColumn& column, std::int32_t value,
                                     bool leftover) {
    std::vector<std::string> lines = DecodeStatus(column, value);
    if (leftover)
        for (const TLeftover& left : Leftovers(column, value))
            lines.push_back(LeftoverLine(left));
    return lines;
}

} // namespace quillmark::operations
