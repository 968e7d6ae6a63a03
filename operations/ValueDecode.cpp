#include "operations/ValueDecode.h"

#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "decode/StrToInt.h"
#include "operations/TOperationError.h"
#include "text/MessageQuote.h"

namespace quillmark::operations {

std::string InvalidValueMessage(std::string_view text) {
    return "Please enter valid data: " + text::QuoteForMessage(text) + " is not a valid number";
}

std::int32_t ReadValue(std::string_view text) {
    if (const auto value = TryStrToInt(text))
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
    return {value, MatchingFlags(column, value), LeftoverValues(column, value)};
}

std::vector<std::string> DecodeLines(const TStatusColumn& column, std::int32_t value,
                                     bool leftover) {
    std::vector<std::string> lines = DecodeStatus(column, value);
    if (leftover)
        for (const std::int32_t leftover : LeftoverValues(column, value))
            lines.push_back(LeftoverLine(column, leftover));
    return lines;
}

} // namespace quillmark::operations
