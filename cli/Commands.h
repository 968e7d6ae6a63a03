#pragma once

#include "Arguments.h"
#include "Cli.h"

#include <span>
#include <string_view>

namespace quillmark::cli {

// One subcommand: its name, a one-line summary for the command list, its full help, and the code
// that runs it. `Run` gets the words after the subcommand's name.
struct TCommand {
    std::string_view Name;
    std::string_view Summary;
    std::string_view Help;
    int (*Run)(std::span<const std::string_view> args, TStreams io);
};

std::span<const TCommand> Commands();
const TCommand* FindCommand(std::string_view name);

int RunDecode(std::span<const std::string_view> args, TStreams io);
int RunEncode(std::span<const std::string_view> args, TStreams io);
int RunSql(std::span<const std::string_view> args, TStreams io);
int RunList(std::span<const std::string_view> args, TStreams io);
int RunHelp(std::span<const std::string_view> args, TStreams io);

} // namespace quillmark::cli
