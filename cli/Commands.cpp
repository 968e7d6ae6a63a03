#include "Commands.h"

#include "HelpTexts.h"
#include "Suggestion.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmark::cli {
namespace {

constexpr std::array<TOptionSpec, 4> DecodeOptions{
    {{"--leftover"}, {"--json"}, {"--field", true}, {"--input", true}}};
constexpr std::array<TOptionSpec, 1> EncodeOptions{{{"--hex"}}};
constexpr std::array<TOptionSpec, 5> SqlOptions{
    {{"--decode"}, {"--database", true}, {"--go"}, {"--any"}, {"--none"}}};
constexpr std::array<TOptionSpec, 1> ListOptions{{{"--json"}}};

constexpr std::array<TCommand, 6> CommandRows{{
    {"decode",
     "decode COLUMN VALUE       the flags set in VALUE, one \"mask - description\" per line\n"
     "  decode COLUMN V1 V2...    one line per value: the value, a tab, its flags\n"
     "  decode COLUMN -           the same for each line of standard input (or of isql output)\n"
     "  decode --input F COLUMN   the same for each line of the file F",
     DecodeHelp, DecodeOptions, &RunDecode},
    {"encode", "encode COLUMN FLAG...     the value that holds these flags (masks or descriptions)",
     EncodeHelp, EncodeOptions, &RunEncode},
    {"sql",
     "sql COLUMN VALUE|FLAG...  a Transact-SQL test for the bits of VALUE, or for flags\n"
     "  sql --decode COLUMN       a SELECT that names the flags of every row on the server",
     SqlHelp, SqlOptions, &RunSql},
    {"list", "list [COLUMN]             the columns in use, or the flags of one column", ListHelp,
     ListOptions, &RunList},
    {"catalogue",
     "catalogue check FILE...   check catalogue files: a summary line each, or their faults\n"
     "  catalogue export [COL...]  the columns in use, written as a catalogue file",
     CatalogueHelp,
     {},
     &RunCatalogue},
    {"help",
     "help [COMMAND]            this overview, or the help of one command",
     HelpHelp,
     {},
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

std::string SuggestCommand(std::string_view name) {
    std::vector<std::string_view> names;
    for (const TCommand& command : CommandRows)
        names.push_back(command.Name);
    return text::DidYouMean(name, names);
}

} // namespace quillmark::cli
