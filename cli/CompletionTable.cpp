/*
 * Prints the table that shell completion reads, from the same option rows the parser uses: first
 * the options before the command, then each command's rows with --help, then the overlays.
 * WriteRows handles one row list at a time, a short name before its long one.
 */
#include "cli/CompletionTable.h"

#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/OptionTable.h"

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace quillmark::cli {
namespace {

void WriteRows(std::ostream& out, std::string_view command, std::span<const TOptionRow> rows) {
    // Starts empty in each call, so --help is written again under every command; when two rows
    // share a word, the first supplies the fields.
    std::vector<std::string_view> written;
    const auto write = [&](std::string_view word, const TOptionRow& row) {
        if (std::find(written.begin(), written.end(), word) != written.end())
            return; // --catalogue FILE and --catalogue NAME are one word to complete
        written.push_back(word);
        out << command << ' ' << word << ' ' << row.Name << ' ' << CompletesWord(row) << ' '
            << (row.Repeatable ? "repeatable" : "once") << '\n';
    };
    for (const TOptionRow& row : rows) {
        if (!row.ShortName.empty())
            write(row.ShortName, row);
        write(row.Name, row);
    }
}

} // namespace

void WriteCompletionTable(std::ostream& out, const std::vector<std::string>& overlays) {
    WriteRows(out, "-", GlobalOptionRows);
    for (const TCommand* command : Commands())
        WriteRows(out, command->Name, OptionRowsOf(*command));
    for (const std::string& overlay : overlays)
        out << "overlay " << overlay << '\n';
}

} // namespace quillmark::cli
