#include "cli/StreamDecoder.h"

#include "cli/LineReader.h"
#include "cli/ProgramName.h"
#include "operations/InputLines.h"

#include <istream>
#include <ostream>
#include <string>

namespace quillmark::cli {
namespace {

// The output goes out in whole blocks of this size, the rest held back for the next: a write
// that is not a whole number of pages costs the system more per byte than one that is, and a
// larger block fewer writes (docs/development.md has the figures).
constexpr std::size_t BlockSize = 128 * 1024;

// The output failed: RunProgram reports the fault and ends with ExitIoFailure, or, when the
// reader of the pipe has gone, with this status of the lines decoded before.
int WriteFailed(const TStreamDecoder& decoder) {
    return decoder.AnyInvalid() ? ExitInvalidValue : ExitIoFailure;
}

} // namespace

TStreamDecoder::TStreamDecoder(const TDecodeOptions& options, std::ostream& out, std::ostream& err)
    : out_(out), err_(err),
      decoder_(*options.Column, {options.Leftover, options.Json, options.Field}),
      pending_(2 * BlockSize) {}

void TStreamDecoder::Emit() {
    if (pending_.Size() < BlockSize)
        return;
    const std::size_t whole = pending_.Size() / BlockSize * BlockSize;
    out_.write(pending_.Data(), static_cast<std::streamsize>(whole));
    const std::string rest(pending_.Text().substr(whole)); // less than a line's worth, mostly
    pending_.Clear();
    pending_ += rest;
}

void TStreamDecoder::Flush() {
    if (pending_.Size() > 0)
        out_.write(pending_.Data(), static_cast<std::streamsize>(pending_.Size()));
    pending_.Clear();
    out_.flush();
}

void TStreamDecoder::Line(std::string_view line, TSource source, std::size_t number) {
    if (decoder_.Decode(line, source, number, pending_)) {
        Emit();
        return;
    }
    anyInvalid_ = true;
    // Keeps the two streams in input order when they go to the same terminal or file.
    Flush();
    err_ << ProgramName << ": " << decoder_.InvalidLineMessage(line, source, number) << '\n';
}

void TStreamDecoder::LineTooLong(std::size_t number) {
    anyInvalid_ = true;
    const std::string reason = operations::LineTooLongReason();
    decoder_.LineNotRead(number, reason, pending_);
    Flush();
    err_ << ProgramName << ": line " << number << ": " << reason << '\n';
}

void TStreamDecoder::Finish() {
    Flush();
    for (const std::string& note : decoder_.Notes())
        err_ << ProgramName << ": note: " << note << '\n';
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
            return WriteFailed(decoder); // reading on would only waste the input
    }
    decoder.Finish();
    if (!io.Out)
        return WriteFailed(decoder);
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
    decoder.Finish();
    return decoder.AnyInvalid() ? ExitInvalidValue : ExitOk;
}

} // namespace quillmark::cli
