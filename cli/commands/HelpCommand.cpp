// help [COMMAND]: the overview, or the help of one command.
#include "cli/Command.h"
#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/Overview.h"
#include "text/MessageQuote.h"

#include <array>
#include <ostream>
#include <string_view>

namespace quillmark::cli {
namespace {

// Prints the overall help, or the help of one command that it looks up by name in the command
// list.
constexpr auto Overview = std::to_array<TOverviewLine>({
    {"help [COMMAND]", "this overview, or the help of one command"},
});

constexpr auto Usage = std::to_array<std::string_view>({
    "help [COMMAND]",
});

constexpr std::string_view Description = R"~(Shows the overall help, or the help of COMMAND.
)~";

// --help alone.
constexpr std::span<const TOptionRow> Options;

constexpr auto ExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitUsage, "for an unknown command"},
    {ExitIoFailure, "when the output cannot be written"},
});

constexpr std::string_view Closing = "";

// The global options are left unnamed because no column or catalogue is looked up here.
int Run(const TParsedArguments& args, const TGlobalOptions&, TStreams io) {
    if (args.Positional.empty()) {
        io.Out << OverviewText();
        return ExitOk;
    }
    // With no word handled above and more than one refused here, exactly one word is left for the
    // lookup.
    if (args.Positional.size() > 1)
        throw EUsageError("expects at most one COMMAND");
    const std::string_view name = args.Positional[0];
    const TCommand* command = FindCommand(name);
    // FindCommand answers null for a name it does not know, so this check has to come before
    // *command is used below. SuggestCommand's text is joined straight onto the quoted name, with
    // nothing put in between.
    if (command == nullptr)
        throw EUsageError("unknown command " + text::QuoteForMessage(name) + SuggestCommand(name));
    io.Out << HelpText(*command);
    return ExitOk;
}

} // namespace

QUILLMARK_COMMAND(HelpCommand, "help");

} // namespace quillmark::cli
