#include "operations/TextDecode.h"

#include "operations/InputLines.h"
#include "operations/PendingText.h"

namespace quillmark::operations {

TTextDecodeResult DecodeText(const catalogue::TStatusColumn& column, TLineDecodeOptions options,
                             std::string_view text, std::size_t maxOutput) {
    TTextDecodeResult result;
    TLineDecoder decoder(column, options);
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
        if (line.size() > MaxLineLength) {
            decoder.LineNotRead(number, LineTooLongReason(), out);
            result.Reports.push_back("line " + std::to_string(number) + ": " + LineTooLongReason());
        } else if (!decoder.Decode(line, TLineSource::InputLine, number, out)) {
            result.Reports.push_back(
                decoder.InvalidLineMessage(line, TLineSource::InputLine, number));
        }
        if (out.Size() > maxOutput) {
            TTextDecodeResult stopped;
            stopped.StoppedAt = number;
            return stopped;
        }
    }
    for (std::string& note : decoder.Notes())
        result.Reports.push_back("note: " + std::move(note));
    result.Output = out.Take();
    return result;
}

} // namespace quillmark::operations
