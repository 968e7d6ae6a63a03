#pragma once

#include "cli/Command.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace quillmark::cli {

// Every option row the command reads, --help last, in the order its help lists them.
std::vector<TOptionRow> OptionRowsOf(const TCommand& command);

// "Usage: quillmark-cli FORM", a later form below the first, each line ending in '\n'.
std::string UsageBlock(std::span<const std::string_view> forms);

// "Exit status: 0 on success, 2 for ..., 3 when ...." as lines of at most `width` characters,
// each ending in '\n'; "" for no statuses.
std::string ExitStatusText(std::span<const TExitStatus> statuses, std::size_t width);

// The width of a command's help text: its exit statuses are wrapped to it.
inline constexpr std::size_t CommandHelpWidth = 91;

// The command's help: its usage lines, its description, the Options block made from
// OptionRowsOf, its exit statuses and its closing text.
std::string HelpText(const TCommand& command);

} // namespace quillmark::cli
