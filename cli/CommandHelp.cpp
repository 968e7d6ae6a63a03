/*
 * Builds a command's help text from its TCommand and supplies the rows its words are parsed with.
 * HelpText puts the blocks in order and takes its options from OptionRowsOf, the same list
 * RunCommand parses with, so help and parser agree.
 */
#include "cli/CommandHelp.h"

#include "cli/OptionHelp.h"
#include "cli/OptionTable.h"
#include "cli/ProgramName.h"

#include <algorithm>
#include <string>

namespace quillmark::cli {

std::vector<TOptionRow> OptionRowsOf(const TCommand& command) {
    std::vector<TOptionRow> rows(command.Options.begin(), command.Options.end());
    rows.push_back(HelpOptionRow);
    return rows;
}

std::string UsageBlock(std::span<const std::string_view> forms) {
    std::string block;
    // Both prefixes are seven characters wide, so the forms line up.
    for (const std::string_view form : forms)
        block.append(block.empty() ? "Usage: " : "       ")
            .append(ProgramName)
            .append(" ")
            .append(form)
            .append("\n");
    return block;
}

std::string ExitStatusText(std::span<const TExitStatus> statuses, std::size_t width) {
    if (statuses.empty())
        return {};
    std::string words = "Exit status:";
    for (std::size_t i = 0; i < statuses.size(); ++i)
        words.append(" ")
            .append(std::to_string(static_cast<int>(statuses[i].Code)))
            .append(" ")
            .append(statuses[i].When)
            .append(i + 1 == statuses.size() ? "." : ",");
    // Filled line by line, as the rest of the help is written: a word that would pass `width`
    // begins the next line.
    std::string text;
    std::size_t lineStart = 0;
    std::size_t at = 0;
    // `at` is the space before the word being tried (0 at the start) and `end` the space after it,
    // or the end of the text. With width 14, "Exit status: 0 on success." breaks at space 14,
    // because "on" would end at 17; the remaining 11 characters fit. A word longer than the width
    // stays whole on a line of its own.
    while (at < words.size()) {
        const std::size_t end = std::min(words.find(' ', at + 1), words.size());
        if (at > lineStart && end - lineStart > width) {
            text.append(words, lineStart, at - lineStart).append("\n");
            lineStart = at + 1;
        }
        at = end;
    }
    text.append(words, lineStart, std::string::npos).append("\n");
    return text;
}

std::string HelpText(const TCommand& command) {
    std::string text = UsageBlock(command.Usage);
    text.append("\n").append(command.Description).append("\nOptions:\n");
    text += OptionsBlock(OptionRowsOf(command));
    if (!command.ExitStatuses.empty())
        text.append("\n").append(ExitStatusText(command.ExitStatuses, CommandHelpWidth));
    text += command.Closing;
    return text;
}

} // namespace quillmark::cli
