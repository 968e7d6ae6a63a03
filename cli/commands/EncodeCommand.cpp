// encode COLUMN FLAG...: the value that holds the flags, in decimal or as its 32-bit pattern.
#include "cli/CatalogueInUse.h"
#include "cli/Command.h"
#include "cli/ProblemReport.h"
#include "decode/StrToInt.h"
#include "operations/Encode.h"
#include "text/HexPattern.h"

#include <array>
#include <ostream>
#include <span>
#include <string_view>

namespace quillmark::cli {
namespace {

// Combines flags of one column, given by mask or description, into the single number that holds
// them. Run takes the first word as the column and hands all the others to EncodeFlags in one
// call. What comes back either has a value, which is printed in decimal or as a hex pattern, or
// lacks one, and then its problems go to the error stream.
constexpr auto Overview = std::to_array<TOverviewLine>({
    {"encode COLUMN FLAG...", "the value that holds these flags (masks or descriptions)"},
});

constexpr auto Usage = std::to_array<std::string_view>({
    "encode [--hex] [--] COLUMN FLAG...",
});

constexpr std::string_view Description =
    R"~(Prints the value that holds exactly the given flags of COLUMN, in decimal as the server
shows it (a signed 32-bit number, so the -32768 flag of sysdatabases.status2 gives a
negative value), or with --hex as its 32-bit pattern 0x%08X.

Each FLAG is either one of the column's masks in the VALUE syntax (4, $8000, -32768), or a
part of a description, any case ("bulkcopy", "trunc log"); a hyphen matches an en dash
("not used - logical disk"). A part must fit exactly one flag; a description given whole
wins over longer ones that hold it. A FLAG that starts with - goes after --. An unknown or
ambiguous FLAG is reported with the flags it could mean, and nothing is printed.

A flag that is one value of a field (a catalogue file's flag with a value) sets its whole
field, and is named by its value as a number ("0" for "timeouts enabled"); two values of
one field, or a value and another flag under its mask, are an error.
)~";

constexpr auto Options = std::to_array<TOptionRow>({
    {TOptionKey::Hex, "--hex", {}, {}, "print the 32-bit pattern, 0x%08X"},
});

constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitUsage, "for an unknown or ambiguous FLAG, two values of one field, an unknown column or "
                "wrong arguments"},
    {ExitIoFailure, "when the output cannot be written"},
});

// In the second example -32768 is the pattern 0xFFFF8000 and the other flag adds 0x10, which gives
// 0xFFFF8010; without --hex the same value would read -32752.
constexpr std::string_view Closing = R"~(
Examples:
  $ quillmark-cli encode sysdatabases.status bulkcopy "trunc log"
  12
  $ quillmark-cli encode --hex sysdatabases.status2 -32768 "database is offline"
  0xFFFF8010
)~";

int Run(const TParsedArguments& parsed, const TGlobalOptions& global, TStreams io) {
    if (parsed.Positional.size() < 2)
        throw EUsageError("expects COLUMN and at least one FLAG");

    // The column comes first because the words after it mean something only within its flags; an
    // exception here means no FLAG has been looked at. The count check above is what makes both
    // [0] and subspan(1) valid.
    const catalogue::TStatusColumn& column = ColumnArgument(global, parsed.Positional[0]);
    const operations::TEncodeResult result =
        operations::EncodeFlags(column, std::span(parsed.Positional).subspan(1));
    // Without a value nothing is written to the output, so a script that captures it gets an empty
    // text and ExitUsage, not a number built from part of the flags.
    if (!result.Value) {
        ReportProblems(io.Err, "encode", result.Problems);
        return ExitUsage;
    }
    io.Out << (parsed.Has(TOptionKey::Hex) ? text::HexPattern(*result.Value)
                                           : decode::IntToStr(*result.Value))
           << '\n';
    return ExitOk;
}

} // namespace

QUILLMARK_COMMAND(EncodeCommand, "encode");

} // namespace quillmark::cli
