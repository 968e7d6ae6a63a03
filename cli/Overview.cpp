/*
 * Builds the program's help overview as one string, from fixed prose and from the tables of
 * commands and options. OverviewText sets the order of the parts and calls CommandSummaries for
 * the command list and DeclaredExitStatuses for the exit statuses. Both read the list that
 * Commands() gives, so a command's own entry there decides what is shown for it. Nothing is kept
 * between calls.
 */
#include "cli/Overview.h"

#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/OptionHelp.h"
#include "cli/OptionTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmark::cli {
namespace {

constexpr auto ProgramForms = std::to_array<std::string_view>({
    "[--catalogue FILE|NAME]... [--builtin-only] COMMAND [ARGUMENTS]",
    "--help | --version",
});

// Windows has no manual pages: the ZIP carries README.txt beside the programs instead.
#ifdef _WIN32
constexpr std::string_view SeeAlso = "See also README.txt, beside quillmark-cli.exe.\n";
#else
constexpr std::string_view SeeAlso = "See also the quillmark-cli(1) manual page.\n";
#endif

// What each exit status means for the program as a whole, in the overview's words; the overview
// names those that some command declares (TCommand::ExitStatuses).
constexpr auto ProgramExitStatuses = std::to_array<TExitStatus>({
    {ExitOk, "on success"},
    {ExitInvalidValue, "when a value is not a valid number"},
    {ExitUsage, "for wrong arguments, an unknown column or flag, or a faulty catalogue file"},
    {ExitIoFailure, "when the input cannot be read or the output cannot be written"},
});

// The overview's prose is narrower than a command's help: 85 columns at most.
constexpr std::size_t OverviewWidth = 85;

// Filters ProgramExitStatuses by code, so the result keeps that table's order and names a status
// once however many commands declare it. A code that a command declares but the table lacks does
// not appear.
std::vector<TExitStatus> DeclaredExitStatuses() {
    std::vector<TExitStatus> declared;
    for (const TExitStatus& status : ProgramExitStatuses) {
        // begin and end come from separate calls, so Commands() must give the same sequence each
        // time.
        const bool some =
            std::any_of(Commands().begin(), Commands().end(), [&](const TCommand* command) {
                // Codes alone are compared: the command's own wording for a status may differ from
                // the program's.
                return std::any_of(command->ExitStatuses.begin(), command->ExitStatuses.end(),
                                   [&](const TExitStatus& own) { return own.Code == status.Code; });
            });
        if (some)
            declared.push_back(status);
    }
    return declared;
}

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const std::string_view> ProgramUsage() {
    return ProgramForms;
}

// Measures all the forms before writing any line, since the longest sets the column for the rest.
// The width comes from the commands passed in, so a shorter list may align further left; an empty
// one gives an empty string.
std::string CommandSummaries(std::span<const TCommand* const> commands) {
    constexpr std::size_t Indent = 2;
    constexpr std::size_t Gap = 2;
    std::size_t width = 0;
    for (const TCommand* command : commands)
        for (const TOverviewLine& line : command->Overview)
            width = std::max(width, line.Form.size());
    std::string lines;
    for (const TCommand* command : commands)
        for (const TOverviewLine& line : command->Overview) {
            std::string form(line.Form);
            // With a longest form of 10, each is padded to 12 and its summary starts after 2 + 12
            // = 14 characters. No form is cut, as width is at least its size.
            form.resize(width + Gap, ' ');
            lines.append(Indent, ' ').append(form).append(line.Summary).append("\n");
        }
    return lines;
}

std::string OverviewText() {
    std::string text = UsageBlock(ProgramForms);
    text +=
        "\n"
        "Decodes the status bit masks of the ASE system tables (built in: sysobjects.sysstat2,\n"
        "sysconstraints.status, sysdatabases.status and status2, sysdevices.status,\n"
        "sysindexes.status and status2; more from catalogue files) into the flags they hold,\n"
        "composes values from flags, and writes the Transact-SQL that tests or decodes them\n"
        "on the server.\n"
        "\n"
        "Commands:\n";
    text += CommandSummaries(Commands());
    text += "\nRun 'quillmark-cli COMMAND --help' for the details of a command.\n"
            "\n"
            "Options (before the command):\n";
    text += OptionsBlock(GlobalOptionRows);
    text += "\n"
            "The shipped catalogue files, the user's ($XDG_CONFIG_HOME/quillmark/catalogues) and\n"
            "those in $QUILLMARK_CATALOGUE are loaded too: see 'quillmark-cli catalogue --help'.\n"
            "\n";
    text += ExitStatusText(DeclaredExitStatuses(), OverviewWidth);
    text += "\n";
    text += SeeAlso;
    return text;
}

} // namespace quillmark::cli
