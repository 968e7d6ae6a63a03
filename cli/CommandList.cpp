#include "cli/CommandList.h"

#include "text/Suggestion.h"

#include <algorithm>
#include <array>

namespace quillmark::cli {

// Each command's unit, defined in its file under cli/commands/, in the order the overview and
// the manual page give them. A new command is its file and its line in each of the two lists,
// which stay one name a line.
// clang-format off
extern const TCommand DecodeCommand;
extern const TCommand EncodeCommand;
extern const TCommand SqlCommand;
extern const TCommand ListCommand;
extern const TCommand CatalogueCommand;
extern const TCommand HelpCommand;

namespace {

constexpr std::array CommandUnits{
    &DecodeCommand,
    &EncodeCommand,
    &SqlCommand,
    &ListCommand,
    &CatalogueCommand,
    &HelpCommand,
};
// clang-format on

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

namespace {

// The word after the command's name in one of its usage forms, when that is a word to type
// ("export" of "catalogue export [COLUMN...]") rather than an option or a placeholder.
std::string_view SecondWord(std::string_view form, std::string_view name) {
    const std::size_t at =
        form.starts_with(std::string(name) + " ") ? 0 : form.find(" " + std::string(name) + " ");
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = form.substr(form.find(name, at) + name.size() + 1);
    rest = rest.substr(0, rest.find(' '));
    const bool word = !rest.empty() && std::all_of(rest.begin(), rest.end(),
                                                   [](char c) { return c >= 'a' && c <= 'z'; });
    return word ? rest : std::string_view();
}

} // namespace

std::string SuggestCommand(std::string_view name) {
    // A command's second word alone ("export"): the user knows the action, not the command.
    for (const TCommand* command : CommandUnits)
        for (const std::string_view form : command->Usage)
            if (!name.empty() && SecondWord(form, command->Name) == name)
                return "; did you mean '" + std::string(command->Name) + " " + std::string(name) +
                       "'?";
    std::vector<std::string_view> names;
    for (const TCommand* command : CommandUnits)
        names.push_back(command->Name);
    return text::DidYouMean(name, names);
}

} // namespace quillmark::cli
