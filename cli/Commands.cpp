/*
 * Holds the table of commands and answers lookups on it. A name leads to a row, whose function
 * pointer runs the command and whose option rows serve both parsing and help. The other lookups
 * help with error messages: which commands take a given option, and which name is close to a
 * mistyped one.
 */
#include "Commands.h"

#include "OptionHelp.h"
#include "OptionTable.h"
#include "Suggestion.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmark::cli {
namespace {

// The row count is part of the type: a row too many does not compile, while one too few leaves an
// empty row at the end. In the overview texts, lines after the first carry their own two-space
// indent.
constexpr std::array<TCommand, 6> CommandRows{{
    {"decode",
     "decode COLUMN VALUE       the flags set in VALUE, one \"mask - description\" per line\n"
     "  decode COLUMN V1 V2...    one line per value: the value, a tab, its flags\n"
     "  decode COLUMN -           the same for each line of standard input (or of isql output)\n"
     "  decode --input F COLUMN   the same for each line of the file F",
     DecodeHelp, DecodeOptionRows, &RunDecode},
    {"encode", "encode COLUMN FLAG...     the value that holds these flags (masks or descriptions)",
     EncodeHelp, EncodeOptionRows, &RunEncode},
    {"sql",
     "sql COLUMN VALUE          a Transact-SQL test for the bits of VALUE\n"
     "  sql --decode COLUMN       a SELECT that names the flags of every row on the server",
     SqlHelp, SqlOptionRows, &RunSql},
    {"list", "list [COLUMN]             the columns in use, or the flags of one column", ListHelp,
     ListOptionRows, &RunList},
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

// The span views the static table, so it stays valid for the whole run.
std::span<const TCommand> Commands() {
    return CommandRows;
}

// Returns the address of the table row itself, so two results can be compared as pointers; null
// means there is no such command.
const TCommand* FindCommand(std::string_view name) {
    const auto found = std::find_if(CommandRows.begin(), CommandRows.end(),
                                    [name](const TCommand& c) { return c.Name == name; });
    return found == CommandRows.end() ? nullptr : &*found;
}

// Works on a copy, because --help is added to each command's options without being in its table
// row.
std::vector<TOptionRow> OptionRowsOf(const TCommand& command) {
    std::vector<TOptionRow> rows(command.Options.begin(), command.Options.end());
    rows.push_back(HelpOptionRow);
    return rows;
}

// Uses the same rows as parsing, so --help is listed too, after the command's own options.
std::string HelpText(const TCommand& command) {
    std::string text(command.Help.BeforeOptions);
    text += "Options:\n";
    text += OptionsBlock(OptionRowsOf(command));
    text += command.Help.AfterOptions;
    return text;
}

std::vector<const TCommand*> CommandsWithOption(std::string_view name) {
    std::vector<const TCommand*> found;
    for (const TCommand& command : CommandRows)
        if (std::any_of(
                command.Options.begin(), command.Options.end(), [name](const TOptionRow& row) {
                    // Without the emptiness test, an empty name would match each row that has no
                    // short name.
                    return row.Name == name || (!row.ShortName.empty() && row.ShortName == name);
                }))
            found.push_back(&command);
    return found;
}

// Candidates are offered in table order, as views of the names in the static rows.
std::string SuggestCommand(std::string_view name) {
    std::vector<std::string_view> names;
    for (const TCommand& command : CommandRows)
        names.push_back(command.Name);
    return DidYouMean(name, names);
}

} // namespace quillmark::cli
