#pragma once

#include "cli/Command.h"

#include <span>
#include <string>
#include <string_view>

namespace quillmark::cli {

// The forms of the whole command line, after the program's name, that the overview and the
// manual page's synopsis end with.
std::span<const std::string_view> ProgramUsage();

// The lines of the command list: each command's overview lines in list order, two spaces in,
// every summary two spaces after the longest form.
std::string CommandSummaries(std::span<const TCommand* const> commands);

// What --help and `help` without a COMMAND show: the usage, what the program does, the command
// list, the options before the command, where catalogues come from, the exit statuses.
std::string OverviewText();

} // namespace quillmark::cli
