#include "cli/StreamDecoder.h"

#include "cli/Arguments.h"
#include "cli/LineReader.h"
#include "cli/ProgramName.h"
#include "operations/InputLines.h"

#include <algorithm>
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
    return decoder.Status() != ExitOk ? decoder.Status() : ExitIoFailure;
}

} // namespace

namespace {

operations::TResultSetOptions ResultSetOptions(const TDecodeOptions& options,
                                               std::string inputName) {
    operations::TResultSetOptions set;
    set.Format = options.Format;
    set.Leftover = options.Leftover;
    set.Json = options.Json;
    set.FieldNumber = options.Field;
    set.FieldName = options.FieldName;
    set.Column = options.Column;
    set.Table = options.Table;
    set.Columns = options.Columns;
    set.InputName = std::move(inputName);
    return set;
}

} // namespace

TStreamDecoder::TStreamDecoder(const TDecodeOptions& options, std::ostream& out, std::ostream& err,
                               std::string inputName)
    : out_(out), err_(err), decoder_(ResultSetOptions(options, std::move(inputName))),
      pending_(2 * BlockSize) {}

void TStreamDecoder::Report() {
    std::vector<operations::TInputReport>& reports = decoder_.Reports();
    // Keeps the two streams in input order when they go to the same terminal or file.
    Flush();
    for (const operations::TInputReport& report : reports) {
        if (report.NoHeading)
            throw EUsageError(report.Text);
        status_ = std::max(status_, report.OfHeading ? int{ExitUsage} : int{ExitInvalidValue});
        err_ << ProgramName << ": " << report.Text << '\n';
    }
    reports.clear();
}

bool TStreamDecoder::Emit() {
    // Most lines leave less than a block: they cost a comparison, and no call.
    if (pending_.Size() < BlockSize)
        return false;
    EmitBlocks();
    return true;
}

void TStreamDecoder::EmitBlocks() {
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
    if (source == TSource::Argument)
        decoder_.Argument(line, number, pending_);
    else
        decoder_.Line(line, number, pending_);
    if (!decoder_.Reports().empty())
        Report();
}

void TStreamDecoder::LineTooLong(std::size_t number) {
    decoder_.LineNotRead(number, pending_);
    Report();
    Emit();
}

void TStreamDecoder::Finish() {
    decoder_.Finish(pending_);
    Report();
    Flush();
    for (const std::string& note : decoder_.Notes())
        err_ << ProgramName << ": note: " << note << '\n';
}

int DecodeInput(const TDecodeOptions& options, TStreams io, std::string_view inputName,
                std::string_view inputFile) {
    TStreamDecoder decoder(options, io.Out, io.Err, std::string(inputFile));
    TLineReader reader(*io.In.rdbuf(), [&decoder] { decoder.Flush(); });
    std::size_t number = 0;
    TInputLine line;
    while (reader.Next(line)) {
        // The whole blocks of the lines before go out before this one is decoded, rather than
        // right after the last of them: the size held is then read long after the decoder wrote
        // it. Read at once, it cost a tenth of the run on some builds, where the processor took
        // the read for one that needs no write before it and had to start it again.
        if (decoder.Emit() && !io.Out)
            return WriteFailed(decoder);
        if (line.TooLong)
            decoder.LineTooLong(++number);
        else
            decoder.Line(line.Text, TSource::InputLine, ++number);
        if (!io.Out)
            return WriteFailed(decoder); // reading on would only waste the input
    }
    if (decoder.Emit() && !io.Out)
        return WriteFailed(decoder);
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
    return decoder.Status();
}

int DecodeValues(const TDecodeOptions& options, std::span<const std::string_view> values,
                 TStreams io) {
    TStreamDecoder decoder(options, io.Out, io.Err);
    std::size_t number = 0;
    for (const std::string_view value : values) {
        decoder.Line(value, TSource::Argument, ++number);
        decoder.Emit();
    }
    decoder.Finish();
    return decoder.Status();
}

} // namespace quillmark::cli
