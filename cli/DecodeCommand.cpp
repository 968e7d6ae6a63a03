#include "Commands.h"
#include "DecodeStatus.h"
#include "HelpTexts.h"
#include "StrToInt.h"
#include "Support.h"

#include <array>
#include <ostream>

namespace quillmark::cli {

int RunDecode(std::span<const std::string_view> args, TStreams io) {
    static constexpr std::array<TOptionSpec, 2> Specs{{{"--help"}, {"-h"}}};
    const TParsedArguments parsed = ParseArguments(args, Specs);
    if (parsed.Has("--help") || parsed.Has("-h")) {
        io.Out << DecodeHelp;
        return ExitOk;
    }
    if (parsed.Positional.size() != 2)
        throw TUsageError("expects COLUMN and VALUE");

    const int column = ColumnArgument(parsed.Positional[0]);
    const std::string_view text = parsed.Positional[1];
    std::int32_t value = 0;
    try {
        value = StrToInt(text);
    } catch (const EConvertError&) {
        ReportInvalidValue(io.Err, text);
        return ExitInvalidValue;
    }
    for (const std::string& line : DecodeStatus(column, value))
        io.Out << line << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
