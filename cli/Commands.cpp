#include "Commands.h"

#include "HelpTexts.h"

#include <algorithm>
#include <array>

namespace quillmark::cli {
namespace {

constexpr std::array<TCommand, 5> CommandRows{{
    {"decode",
     "decode COLUMN VALUE       the flags set in VALUE, one \"mask - description\" per line\n"
     "  decode COLUMN V1 V2...    one line per value: the value, a tab, its flags\n"
     "  decode COLUMN -           the same for each line of standard input (or of isql output)",
     DecodeHelp, &RunDecode},
    {"encode", "encode COLUMN FLAG...     the value that holds these flags (masks or descriptions)",
     EncodeHelp, &RunEncode},
    {"sql",
     "sql COLUMN VALUE          a Transact-SQL test for the bits of VALUE\n"
     "  sql --decode COLUMN       a SELECT that names the flags of every row on the server",
     SqlHelp, &RunSql},
    {"list", "list [COLUMN]             the seven columns, or the flags of one column", ListHelp,
     &RunList},
    {"help", "help [COMMAND]            this overview, or the help of one command", HelpHelp,
     &RunHelp},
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
