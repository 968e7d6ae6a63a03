/*
 * Turns the options as typed into one TResultSetChoice: the format first, then the field, then the
 * checks of one against the other, which read what those steps stored. The first rule broken ends
 * the reading with its refusal. DecodeColumn then ties options to a column, and names a field only
 * where none was given.
 */
#include "operations/ResultSetArguments.h"

#include "decode/StrToInt.h"
#include "operations/FieldRule.h"
#include "operations/InputFormat.h"
#include "text/MessageQuote.h"

#include <cstdint>

namespace quillmark::operations {
namespace {

TResultSetChoice Refused(std::string message) {
    TResultSetChoice refused;
    refused.Refusal = std::move(message);
    return refused;
}

// Expects the padding gone: a blank in front of 3 would make it a name. An empty word is no name
// and goes on to ReadFieldNumber.
bool NamesAField(std::string_view word) {
    return !word.empty() && !(word.front() >= '0' && word.front() <= '9') && word.front() != '-' &&
           word.front() != '+';
}

} // namespace

TResultSetChoice ReadResultSetArguments(const TResultSetArguments& arguments) {
    TResultSetChoice choice;
    TResultSetOptions& options = choice.Options;
    if (arguments.Format) {
        const std::optional<TInputFormat> named = InputFormatNamed(*arguments.Format);
        if (!named)
            return Refused("--format takes isql, tsv, csv or words, not " +
                           text::QuoteForMessage(*arguments.Format));
        options.Format = *named;
    }
    if (arguments.Field) {
        const std::string_view word = decode::WithoutPadding(*arguments.Field);
        if (NamesAField(word))
            options.FieldName = word;
        else if (const std::optional<std::size_t> number = ReadFieldNumber(*arguments.Field))
            options.FieldNumber = *number;
        else
            return Refused("--field needs a field number from 1 to " +
                           decode::IntToStr(static_cast<std::int32_t>(MaxFieldNumber)) + ", not " +
                           text::QuoteForMessage(*arguments.Field));
    }
    // Detect gets through, as only the lines can tell whether there is a heading;
    // TResultSetDecoder::Decide refuses then.
    if ((arguments.Table || !options.FieldName.empty()) && options.Format == TInputFormat::Words)
        return Refused(std::string(arguments.Table ? "--table" : "--field NAME") +
                       " names fields of a heading, which --format words has not: give --field N");
    if (arguments.Table && arguments.Field)
        return Refused("--table decodes every field it has: give it or --field, not both");
    return choice;
}

void DecodeColumn(TResultSetOptions& options, const catalogue::TStatusColumn& column) {
    // Keeps the address, so `column` must outlive the options and their copies.
    options.Column = &column;
    // A format given (Detect is none) that has a heading, and no field: the column's own.
    if (options.Format != TInputFormat::Detect && options.Format != TInputFormat::Words &&
        options.FieldNumber == 0 && options.FieldName.empty())
        options.FieldName = column.Column;
}

} // namespace quillmark::operations
