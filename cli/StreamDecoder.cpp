#include "StreamDecoder.h"

#include "FieldRule.h"
#include "JsonOutput.h"
#include "Leftover.h"
#include "LineReader.h"
#include "StrToInt.h"
#include "Support.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>

namespace quillmark::cli {
namespace {

void AppendInteger(TPendingText& out, std::int32_t value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
}

constexpr std::size_t PendingLimit = 64 * 1024;

} // namespace

TStreamDecoder::TStreamDecoder(const TDecodeOptions& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), joiner_(options.Column->Flags),
      pending_(2 * PendingLimit) {}

void TStreamDecoder::Emit() {
    if (pending_.Size() >= PendingLimit) {
        out_.write(pending_.Data(), static_cast<std::streamsize>(pending_.Size()));
        pending_.Clear();
    }
}

void TStreamDecoder::Flush() {
    out_.write(pending_.Data(), static_cast<std::streamsize>(pending_.Size()));
    pending_.Clear();
    out_.flush();
}

void TStreamDecoder::Line(std::string_view line, TSource source, std::size_t number) {
    if (options_.Field == 0) {
        if (const auto value = TryStrToInt(line))
            WriteValue(line, line, *value, source, number);
        else
            ReportInvalid(line, line, source, number);
        return;
    }
    const std::string_view field = NthField(line, options_.Field);
    if (!LooksLikeNumber(field)) {
        WritePassedThrough(line, number); // --field reads only standard input
    } else if (const auto value = TryStrToInt(field)) {
        WriteValue(line, field, *value, source, number);
    } else {
        ReportInvalid(line, field, source, number);
    }
}

void TStreamDecoder::WriteValue(std::string_view line, std::string_view text, std::int32_t value,
                                TSource source, std::size_t number) {
    if (options_.Json) {
        TDecodeJsonRequest request{*options_.Column, value, text, options_.Leftover, std::nullopt};
        if (source == TSource::InputLine)
            request.LineNumber = number;
        if (options_.Field != 0)
            request.Input = line;
        pending_ += DecodeDocument(request, TJsonLayout::OneLine);
        pending_ += '\n';
        Emit();
        return;
    }
    pending_ += line;
    pending_ += '\t';
    bool any = joiner_.Append(value, pending_);
    if (options_.Leftover) {
        const std::uint32_t bits = LeftoverBits(options_.Column->Flags, value);
        for (int bit = 0; bit < 32; ++bit) {
            if ((bits >> bit) & 1u) {
                if (any)
                    pending_ += ", ";
                AppendInteger(pending_, BitValue(bit));
                pending_ += " - ";
                pending_ += NoFlagText;
                any = true;
            }
        }
    }
    pending_ += '\n';
    Emit();
}

void TStreamDecoder::WritePassedThrough(std::string_view line, std::size_t lineNumber) {
    if (options_.Json)
        pending_ += PassedThroughDocument(lineNumber, line);
    else
        pending_ += line;
    pending_ += '\n';
    Emit();
}

void TStreamDecoder::ReportInvalid(std::string_view line, std::string_view text, TSource source,
                                   std::size_t number) {
    anyInvalid_ = true;
    // Keeps the two streams in input order when they go to the same terminal or file.
    Flush();
    // A line read from the input reaches stderr whole; a command-line value the user still has.
    const bool fromInput = source == TSource::InputLine;
    err_ << ProgramName << ": " << (fromInput ? "line " : "value ") << number
         << ": Please enter valid data: ";
    if (options_.Field != 0)
        err_ << "field " << options_.Field << ' ';
    err_ << (fromInput ? QuoteWhole(text) : QuoteForMessage(text)) << " is not a valid number";
    if (options_.Field != 0)
        err_ << " in " << QuoteWhole(line);
    err_ << '\n';
}

void TStreamDecoder::LineTooLong(std::size_t number) {
    anyInvalid_ = true;
    Flush();
    err_ << ProgramName << ": line " << number << ": longer than " << MaxLineLengthText
         << ": not a value\n";
}

int DecodeInput(const TDecodeOptions& options, TStreams io, std::string_view inputName) {
    TStreamDecoder decoder(options, io.Out, io.Err);
    TLineReader reader(*io.In.rdbuf(), [&decoder] { decoder.Flush(); });
    std::size_t number = 0;
    TInputLine line;
    while (reader.Next(line)) {
        if (line.TooLong)
            decoder.LineTooLong(++number);
        else
            decoder.Line(line.Text, TSource::InputLine, ++number);
        if (!io.Out)
            return ExitIoFailure; // main reports it; reading on would only waste the input
    }
    decoder.Flush();
    if (!io.Out)
        return ExitIoFailure;
    if (reader.Failed()) {
        io.Err << ProgramName << ": cannot read " << inputName << " after line " << number;
        if (!reader.FailureReason().empty())
            io.Err << ": " << reader.FailureReason();
        io.Err << '\n';
        return ExitIoFailure;
    }
    return decoder.AnyInvalid() ? ExitInvalidValue : ExitOk;
}

int DecodeValues(const TDecodeOptions& options, std::span<const std::string_view> values,
                 TStreams io) {
    TStreamDecoder decoder(options, io.Out, io.Err);
    std::size_t number = 0;
    for (const std::string_view value : values)
        decoder.Line(value, TSource::Argument, ++number);
    decoder.Flush();
    return decoder.AnyInvalid() ? ExitInvalidValue : ExitOk;
}

} // namespace quillmark::cli
