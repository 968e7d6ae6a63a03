// encode COLUMN FLAG...: the value that holds the flags, in decimal or as its 32-bit pattern.
#include "Commands.h"
#include "Encode.h"
#include "StrToInt.h"
#include "Support.h"

#include <ostream>
#include <span>

namespace quillmark::cli {

int RunEncode(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() < 2)
        throw TUsageError("expects COLUMN and at least one FLAG");

    const TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
    const operations::TEncodeResult result =
        operations::EncodeFlags(column, std::span(parsed.Positional).subspan(1));
    if (!result.Value) {
        ReportProblems(io.Err, "encode", result.Problems);
        return ExitUsage;
    }
    io.Out << (parsed.Has(TOptionKey::Hex) ? HexPattern(*result.Value) : IntToStr(*result.Value))
           << '\n';
    return ExitOk;
}

} // namespace quillmark::cli
