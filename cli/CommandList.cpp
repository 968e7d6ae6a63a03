#include "CommandList.h"

#include "Suggestion.h"

#include <algorithm>
#include <array>

namespace quillmark::cli {

// Each command's unit, defined in its file under cli/commands/. A new command is its file, its
// name here and its place in the list below.
extern const TCommand DecodeCommand, EncodeCommand, SqlCommand, ListCommand, CatalogueCommand,
    HelpCommand;

namespace {

constexpr std::array CommandUnits{&DecodeCommand, &EncodeCommand,    &SqlCommand,
                                  &ListCommand,   &CatalogueCommand, &HelpCommand};

} // namespace

std::span<const TCommand* const> Commands() {
    return CommandUnits;
}

const TCommand* FindCommand(std::string_view name) {
    const auto found = std::find_if(CommandUnits.begin(), CommandUnits.end(),
                                    [name](const TCommand* c) { return c->Name == name; });
    return found == CommandUnits.end() ? nullptr : *found;
}

std::vector<const TCommand*> CommandsWithOption(std::string_view name) {
    std::vector<const TCommand*> found;
    for (const TCommand* command : CommandUnits)
        if (std::any_of(
                command->Options.begin(), command->Options.end(), [name](const TOptionRow& row) {
                    return row.Name == name || (!row.ShortName.empty() && row.ShortName == name);
                }))
            found.push_back(command);
    return found;
}

std::string SuggestCommand(std::string_view name) {
    std::vector<std::string_view> names;
    for (const TCommand* command : CommandUnits)
        names.push_back(command->Name);
    return text::DidYouMean(name, names);
}

} // namespace quillmark::cli
