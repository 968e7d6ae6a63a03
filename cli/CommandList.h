#pragma once

#include "cli/Command.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Every command, in the order the overview, the completion and the manual page give them.
std::span<const TCommand* const> Commands();

const TCommand* FindCommand(std::string_view name);

// The commands that take the option `name` ("--json", or a short name), in list order.
std::vector<const TCommand*> CommandsWithOption(std::string_view name);

// "; did you mean 'decode'?" for a mistyped command name, "; did you mean 'catalogue export'?"
// for the second word of a command's usage form given alone, or "".
std::string SuggestCommand(std::string_view name);

} // namespace quillmark::cli
