#pragma once

#include "Arguments.h"
#include "Cli.h"
#include "GlobalOptions.h"

#include <span>
#include <string_view>

namespace quillmark::cli {

// One subcommand: its name, a one-line summary for the command list, its full help, its options,
// and the code that runs it. The dispatcher parses the words after the name with `Options` plus
// --help and -h, answers those itself with `Help`, and hands the rest to `Run`.
struct TCommand {
    std::string_view Name;
    std::string_view Summary;
    std::string_view Help;
    std::span<const TOptionSpec> Options;
    int (*Run)(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
};

std::span<const TCommand> Commands();
const TCommand* FindCommand(std::string_view name);

// "; did you mean 'decode'?" for a mistyped command name, or "".
std::string SuggestCommand(std::string_view name);

int RunDecode(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunEncode(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunSql(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunList(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunCatalogue(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);
int RunHelp(const TParsedArguments& args, const TGlobalOptions& global, TStreams io);

} // namespace quillmark::cli
