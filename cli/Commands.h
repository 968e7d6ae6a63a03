#pragma once

#include "Arguments.h"
#include "Cli.h"
#include "GlobalOptions.h"
#include "HelpTexts.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// One subcommand: its name, a one-line summary for the command list, its help, its option rows
// (OptionTable.h), and the code that runs it. The dispatcher reads the words after the name with
// `Options` and HelpOptionRow, answers --help itself with HelpText, and hands the rest to `Run`.
// A new command is a row in the command table (Commands.cpp), the file with its Run, its help
// text and its option rows.
struct TCommand {
    std::string_view Name;
    std::string_view Summary;
    TCommandHelp Help;
    std::span<const TOptionRow> Options;
    int (*Run)(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
};

std::span<const TCommand> Commands();
const TCommand* FindCommand(std::string_view name);

// Every option row the command reads, --help last, in the order its help lists them.
std::vector<TOptionRow> OptionRowsOf(const TCommand& command);

// The command's help: its texts around the Options block made from OptionRowsOf.
std::string HelpText(const TCommand& command);

// The commands that take the option `name` ("--json", or a short name), in table order.
std::vector<const TCommand*> CommandsWithOption(std::string_view name);

// "; did you mean 'decode'?" for a mistyped command name, or "".
std::string SuggestCommand(std::string_view name);

int RunDecode(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunEncode(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunSql(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunList(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunCatalogue(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunHelp(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);

} // namespace quillmark::cli
