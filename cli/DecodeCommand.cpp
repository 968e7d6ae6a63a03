/*
 * Runs the decode command: checks which of the allowed argument forms was given, then hands over
 * to one of four routes. One value is printed here, several go to DecodeValues, and lines from a
 * file or standard input go to DecodeInput. Wrong combinations throw TUsageError before any input
 * is read. The checks run in order, and the routes at the end rely on them.
 */
#include "Commands.h"
#include "InputFile.h"
#include "JsonOutput.h"
#include "StreamDecoder.h"
#include "Support.h"
#include "ValueDecode.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <system_error>

namespace quillmark::cli {
namespace {

// The whole text must be digits: "2" gives 2, while "0", "-1", "2x", the empty text and a number
// too large for size_t are usage errors.
std::size_t FieldArgument(std::string_view text) {
    std::size_t field = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, field);
    if (text.empty() || error != std::errc{} || last != end || field == 0)
        throw TUsageError("--field needs a field number from 1 up, not " + QuoteForMessage(text));
    return field;
}

// The window's lines for one value, then, with --leftover, one line per unexplained bit.
int DecodeOneValue(const TDecodeOptions& options, std::string_view text, TStreams io) {
    const std::int32_t value = operations::ReadValue(text);
    // The note goes to the error stream, so standard output holds only the result, which matters
    // most for JSON.
    if (const auto note = operations::OutOfTypeNote(*options.Column, value))
        io.Err << ProgramName << ": note: " << *note << '\n';
    if (options.Json) {
        io.Out << operations::DecodeDocument(
                      {*options.Column, value, text, options.Leftover, std::nullopt},
                      operations::TJsonLayout::Pretty)
               << '\n';
        return ExitOk;
    }
    for (const std::string& line :
         operations::DecodeLines(*options.Column, value, options.Leftover))
        io.Out << line << '\n';
    return ExitOk;
}

// decode --input FILE: the lines of the file, as DecodeInput reads standard input.
int DecodeFile(const TDecodeOptions& options, std::string_view path, TStreams io) {
    // The optional lets the try block cover the opening alone, so a later system_error is not
    // reported as "cannot open". The file must outlive DecodeInput, which reads through its
    // stream.
    std::optional<TInputFile> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& error) {
        io.Err << ProgramName << ": cannot open " << QuoteForMessage(path) << ": "
               << error.code().message() << '\n';
        return ExitIoFailure;
    }
    return DecodeInput(options, {file->Stream(), io.Out, io.Err, false}, QuoteForMessage(path));
}

} // namespace

int RunDecode(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    const auto field = parsed.Value(TOptionKey::Field);
    const auto inputPath = parsed.Value(TOptionKey::Input);
    // With no VALUE the lines come from --input, or from standard input when that is a pipe or
    // a file; a terminal would only sit waiting for someone who forgot the VALUE.
    const bool readsInput = field || inputPath || !io.InputIsTerminal;
    // This also guarantees that Positional[0] and subspan(1) below are valid.
    if (parsed.Positional.empty() || (parsed.Positional.size() == 1 && !readsInput))
        throw TUsageError("expects COLUMN and VALUE (or several VALUEs, or - for standard input)");

    TDecodeOptions options;
    options.Column = &ColumnArgument(global, parsed.Positional[0]);
    options.Leftover = parsed.Has(TOptionKey::Leftover);
    options.Json = parsed.Has(TOptionKey::Json);
    const auto values = std::span(parsed.Positional).subspan(1);
    // No VALUE and a lone "-" both mean input lines; "12 -" does not, and is refused below.
    const bool fromInput = values.empty() || (values.size() == 1 && values[0] == "-");

    if (field)
        options.Field = FieldArgument(*field);
    if ((field || inputPath) && !fromInput)
        throw TUsageError(std::string(field ? "--field" : "--input") +
                          " reads the input lines: give '-' or no VALUE");
    if (values.size() > 1 && std::find(values.begin(), values.end(), "-") != values.end())
        throw TUsageError("'-' (standard input) must be the only VALUE");
    // "--input -" skips this branch and reads standard input.
    if (fromInput && inputPath && *inputPath != "-")
        return DecodeFile(options, *inputPath, io);
    if (fromInput)
        return DecodeInput(options, io);
    if (values.size() == 1)
        return DecodeOneValue(options, values[0], io);
    return DecodeValues(options, values, io);
}

} // namespace quillmark::cli
