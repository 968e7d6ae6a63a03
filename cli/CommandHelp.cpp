#include "cli/CommandHelp.h"

#include "cli/OptionHelp.h"
#include "cli/OptionTable.h"
#include "cli/ProgramName.h"

namespace quillmark::cli {

std::vector<TOptionRow> OptionRowsOf(const TCommand& command) {
    std::vector<TOptionRow> rows(command.Options.begin(), command.Options.end());
    rows.push_back(HelpOptionRow);
    return rows;
}

std::string UsageBlock(std::span<const std::string_view> forms) {
    std::string block;
    for (const std::string_view form : forms)
        block.append(block.empty() ? "Usage: " : "       ")
            .append(ProgramName)
            .append(" ")
            .append(form)
            .append("\n");
    return block;
}

std::string HelpText(const TCommand& command) {
    std::string text = UsageBlock(command.Usage);
    text.append("\n").append(command.Description).append("\nOptions:\n");
    text += OptionsBlock(OptionRowsOf(command));
    text += command.Closing;
    return text;
}

} // namespace quillmark::cli
