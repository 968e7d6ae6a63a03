/*
 * Decodes one line per call into the caller's buffer, as text or as a JSON record. Decode takes
 * the number from the whole line or from the chosen field, and AppendValue writes the result. The
 * field survey and the count of values outside the column's type build up over the calls, so Notes
 * belongs after the last one. When Decode refuses a line, the caller can pass the same line,
 * source and number to InvalidLineMessage for the reason.
 */
#include "operations/LineDecoder.h"

#include "decode/StrToInt.h"
#include "operations/FieldRule.h"
#include "operations/ValueDecode.h"
#include "text/MessageQuote.h"

namespace quillmark::operations {

TLineDecoder::TLineDecoder(const catalogue::TStatusColumn& column, TLineDecodeOptions options)
    : column_(column), options_(options), text_(column) {
    // The survey exists exactly when Field is not 0, which lets Decode use it without a test once
    // the whole-line case has returned.
    if (options_.Field != 0)
        survey_.emplace(options_.Field);
    if (options_.Json)
        json_.emplace(column);
}

bool TLineDecoder::Decode(std::string_view line, TLineSource source, std::size_t number,
                          TPendingText& out) {
    // False does not mean that out is untouched: with JSON the error record has been appended. An
    // argument's record carries no line number.
    const auto refused = [&] {
        if (json_)
            json_->Invalid(source == TLineSource::InputLine ? std::optional<std::size_t>(number)
                                                            : std::nullopt,
                           line, InvalidReason(line), out);
        return false;
    };
    if (options_.Field == 0) {
        const auto value = decode::TryValueAsCopied(line);
        if (!value)
            return refused();
        AppendValue(line, line, *value, source, number, out);
        return true;
    }
    // The survey sees every line, also those passed through or refused below.
    survey_->Line(line);
    const std::string_view field = NthField(line, options_.Field);
    if (!LooksLikeNumber(field)) {
        // --field reads only the input's lines, so the line has its number.
        if (json_) {
            json_->PassedThrough(number, line, out);
        } else {
            out += line;
            out += '\n';
        }
        return true;
    }
    // A field can look like a number and still not be one, such as '12x'; that line is refused,
    // not passed through.
    const auto value = decode::TryStrToInt(field);
    if (!value)
        return refused();
    AppendValue(line, field, *value, source, number, out);
    return true;
}

void TLineDecoder::AppendValue(std::string_view line, std::string_view text, std::int32_t value,
                               TLineSource source, std::size_t number, TPendingText& out) {
    // The place is a callable because Add asks for it only at the first value that does not fit,
    // so other lines build no string.
    outOfType_.Add(column_, value, [&] {
        return (source == TLineSource::InputLine ? "line " : "value ") + std::to_string(number);
    });
    if (json_) {
        json_->Decoded(source == TLineSource::InputLine ? std::optional<std::size_t>(number)
                                                        : std::nullopt,
                       options_.Field != 0 ? line : text, value, options_.Leftover, out);
        return;
    }
    out += line;
    out += '\t';
    text_.Append(value, options_.Leftover, out);
    out += '\n';
}

std::string TLineDecoder::InvalidLineMessage(std::string_view line, TLineSource source,
                                             std::size_t number) const {
    const bool fromInput = source == TLineSource::InputLine;
    std::string message = (fromInput ? "line " : "value ") + std::to_string(number) + ": ";
    // InvalidReason quotes the line in full and names the field if one was chosen.
    if (fromInput)
        return message + InvalidReason(line);
    // A command-line value the user still has: cut short like every other argument.
    return message + "Please enter valid data: " + text::QuoteForMessage(line) +
           " is not a valid number";
}

// A line of the input reaches the message whole, for it is nowhere else.
std::string TLineDecoder::InvalidReason(std::string_view line) const {
    std::string reason = "Please enter valid data: ";
    if (options_.Field == 0)
        return reason + text::QuoteWhole(line) + " is not a valid number";
    return reason + "field " + std::to_string(options_.Field) + ' ' +
           text::QuoteWhole(NthField(line, options_.Field)) + " is not a valid number in " +
           text::QuoteWhole(line);
}

void TLineDecoder::LineNotRead(std::size_t number, std::string_view reason,
                               TPendingText& out) const {
    if (json_)
        json_->Invalid(number, std::nullopt, reason, out);
}

std::vector<std::string> TLineDecoder::Notes() const {
    std::vector<std::string> notes;
    // The survey may have nothing to say even when it exists, so both are tested.
    if (survey_)
        if (auto note = survey_->Note())
            notes.push_back(std::move(*note));
    if (auto note = outOfType_.Note())
        notes.push_back(std::move(*note));
    return notes;
}

} // namespace quillmark::operations
