/*
 * Turns the text of a number into a value, and a value into the flags it holds and the bits they
 * leave unexplained. ReadValue comes first and throws on bad text. DecodeValue gives the result as
 * data and DecodeLines as text, both from the same Leftovers call. Neither checks the column's
 * type, so a caller wanting that warning asks OutOfTypeNote itself.
 */
#include "operations/ValueDecode.h"

#include "decode/ColumnDecode.h"
#include "decode/LeftoverBits.h"
#include "decode/StrToInt.h"
#include "operations/EOperationError.h"
#include "text/MessageQuote.h"

namespace quillmark::operations {

std::string InvalidValueMessage(std::string_view text) {
    return "Please enter valid data: " + text::QuoteForMessage(text) + " is not a valid number";
}

std::int32_t ReadValue(std::string_view text) {
    // The test is on the optional, not on the number, so text read as 0 is returned, not refused.
    if (const auto value = decode::TryValueAsCopied(text))
        return *value;
    throw EOperationError(TErrorKind::InvalidValue, InvalidValueMessage(text));
}

std::optional<std::string> OutOfTypeNote(const catalogue::TStatusColumn& column,
                                         std::int32_t value) {
    if (catalogue::FitsColumnType(column.Type, value))
        return std::nullopt;
    return decode::IntToStr(value) + " is outside the range of " + column.QualifiedName() + ", a " +
           std::string(catalogue::ColumnTypeName(column.Type)) + " (" +
           catalogue::ColumnTypeRange(column.Type) + "): is it the right column?";
}

TDecodedValue DecodeValue(const catalogue::TStatusColumn& column, std::int32_t value) {
    std::vector<std::int32_t> leftover;
    // Only the number is kept here; DecodeLines hands the whole item to LeftoverLine for its
    // wording.
    for (const decode::TLeftover& left : decode::Leftovers(column, value))
        leftover.push_back(left.Value);
    return {value, decode::MatchingFlags(column, value), std::move(leftover)};
}

std::vector<std::string> DecodeLines(const catalogue::TStatusColumn& column, std::int32_t value,
                                     bool leftover) {
    std::vector<std::string> lines = decode::DecodeStatus(column, value);
    // Without `leftover`, unexplained bits leave no trace in the lines.
    if (leftover)
        for (const decode::TLeftover& left : decode::Leftovers(column, value))
            lines.push_back(decode::LeftoverLine(left));
    return lines;
}

} // namespace quillmark::operations
