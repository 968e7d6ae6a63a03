#include "LineDecoder.h"

#include "FieldRule.h"
#include "JsonOutput.h"
#include "LeftoverBits.h"
#include "MessageQuote.h"
#include "StrToInt.h"

#include <charconv>

namespace quillmark::operations {
namespace {

void AppendInteger(TPendingText& out, std::int32_t value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

TLineDecoder::TLineDecoder(const TStatusColumn& column, TLineDecodeOptions options)
    : column_(column), options_(options), joiner_(column.Flags) {}

bool TLineDecoder::Decode(std::string_view line, TLineSource source, std::size_t number,
                          TPendingText& out) const {
    if (options_.Field == 0) {
        const auto value = TryStrToInt(line);
        if (value)
            AppendValue(line, line, *value, source, number, out);
        return value.has_value();
    }
    const std::string_view field = NthField(line, options_.Field);
    if (!LooksLikeNumber(field)) {
        // --field reads only the input's lines, so the line has its number.
        if (options_.Json)
            out += PassedThroughDocument(number, line);
        else
            out += line;
        out += '\n';
        return true;
    }
    const auto value = TryStrToInt(field);
    if (value)
        AppendValue(line, field, *value, source, number, out);
    return value.has_value();
}

void TLineDecoder::AppendValue(std::string_view line, std::string_view text, std::int32_t value,
                               TLineSource source, std::size_t number, TPendingText& out) const {
    if (options_.Json) {
        TDecodeJsonRequest request{column_, value, text, options_.Leftover, std::nullopt};
        if (source == TLineSource::InputLine)
            request.LineNumber = number;
        if (options_.Field != 0)
            request.Input = line;
        out += DecodeDocument(request, TJsonLayout::OneLine);
        out += '\n';
        return;
    }
    out += line;
    out += '\t';
    bool any = joiner_.Append(value, out);
    if (options_.Leftover) {
        for (const std::int32_t bit : LeftoverValues(column_.Flags, value)) {
            if (any)
                out += ", ";
            AppendInteger(out, bit);
            out += " - ";
            out += NoFlagText;
            any = true;
        }
    }
    out += '\n';
}

std::string TLineDecoder::InvalidLineMessage(std::string_view line, TLineSource source,
                                             std::size_t number) const {
    const bool fromInput = source == TLineSource::InputLine;
    std::string message =
        (fromInput ? "line " : "value ") + std::to_string(number) + ": Please enter valid data: ";
    const std::string_view text = options_.Field != 0 ? NthField(line, options_.Field) : line;
    if (options_.Field != 0)
        message += "field " + std::to_string(options_.Field) + ' ';
    // A command-line value the user still has; a line of the input reaches the message whole.
    message += (fromInput ? text::QuoteWhole(text) : text::QuoteForMessage(text)) +
               " is not a valid number";
    if (options_.Field != 0)
        message += " in " + text::QuoteWhole(line);
    return message;
}

} // namespace quillmark::operations
