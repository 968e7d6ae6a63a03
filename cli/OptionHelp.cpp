/*
 * Lays out option rows in two passes: one finds the column where the help starts, the other pads
 * the names to it and splits the help at newlines.
 */
#include "cli/OptionHelp.h"

#include <algorithm>

namespace quillmark::cli {

std::string OptionsBlock(std::span<const TOptionRow> rows) {
    constexpr std::size_t Indent = 2;
    constexpr std::size_t Gap = 2;
    std::size_t column = 15;
    // For "--catalogue FILE", 16 characters, this gives 2 + 16 + 2 = 20.
    for (const TOptionRow& row : rows)
        column = std::max(column, Indent + OptionNames(row).size() + Gap);

    std::string block;
    for (const TOptionRow& row : rows) {
        std::string line(Indent, ' ');
        line += OptionNames(row);
        line.resize(column, ' ');
        block += line;
        std::string_view help = row.Help;
        // Runs once even for empty help, so the names still get their newline.
        for (bool first = true; first || !help.empty(); first = false) {
            const std::size_t end = std::min(help.find('\n'), help.size());
            if (!first)
                block.append(column, ' ');
            block.append(help.substr(0, end)).append("\n");
            help.remove_prefix(std::min(end + 1, help.size()));
        }
    }
    return block;
}

} // namespace quillmark::cli
