#include "Commands.h"

#include "HelpTexts.h"

#include <algorithm>
#include <array>

namespace quillmark::cli {
namespace {

constexpr std::array<TCommand, 3> CommandRows{{
    {"decode", "decode COLUMN VALUE   the flags set in VALUE, one \"mask - description\" per line",
     DecodeHelp, &RunDecode},
    {"list", "list [COLUMN]         the seven columns, or the flags of one column", ListHelp,
     &RunList},
    {"help", "help [COMMAND]        this overview, or the help of one command", HelpHelp, &RunHelp},
}};

} // namespace

std::span<const TCommand> Commands() {
    return CommandRows;
}

const TCommand* FindCommand(std::string_view name) {
    const auto found = std::find_if(CommandRows.begin(), CommandRows.end(),
                                    [name](const TCommand& c) { return c.Name == name; });
    return found == CommandRows.end() ? nullptr : &*found;
}

} // namespace quillmark::cli
