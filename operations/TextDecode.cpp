#include "operations/TextDecode.h"

#include "operations/InputLines.h"
#include "operations/PendingText.h"
#include "operations/ResultSetDecoder.h"

namespace quillmark::operations {
namespace {

TTextDecodeResult Stopped(std::size_t number) {
    TTextDecodeResult stopped;
    stopped.StoppedAt = number;
    return stopped;
}

} // namespace

TTextDecodeResult DecodeText(const catalogue::TStatusColumn& column, TLineDecodeOptions options,
                             std::string_view text, std::size_t maxOutput) {
    // Pasted query output is read as decode --field N reads it: its shape found from its first
    // lines.
    TResultSetOptions set;
    set.Leftover = options.Leftover;
    set.Json = options.Json;
    set.FieldNumber = options.Field;
    set.Column = &column;
    return DecodeText(std::move(set), text, maxOutput);
}

TTextDecodeResult DecodeText(TResultSetOptions options, std::string_view text,
                             std::size_t maxOutput) {
    TTextDecodeResult result;
    TResultSetDecoder decoder(std::move(options));
    const auto report = [&] {
        for (TInputReport& report : decoder.Reports())
            result.Reports.push_back(std::move(report.Text));
        decoder.Reports().clear();
    };
    // Each output line is about its input line and the flags' names: a guess that spares most of
    // the growing.
    TPendingText out(2 * text.size() + 4096);
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line =
            WithoutCr(text.substr(0, end == std::string_view::npos ? text.size() : end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.size() > MaxLineLength)
            decoder.LineNotRead(number, out);
        else
            decoder.Line(line, number, out);
        report();
        if (out.Size() > maxOutput)
            return Stopped(number);
    }
    decoder.Finish(out); // the lines held back to find the shape, if the text ended first
    report();
    if (out.Size() > maxOutput)
        return Stopped(number);
    for (std::string& note : decoder.Notes())
        result.Reports.push_back("note: " + std::move(note));
    result.Output = out.Take();
    return result;
}

} // namespace quillmark::operations
