#include "Cli.h"

#include "Commands.h"
#include "HelpTexts.h"
#include "Support.h"
#include "Version.h"

#include <ostream>

namespace quillmark::cli {
namespace {

void WriteOverview(std::ostream& out) {
    out << "Usage: quillmark-cli COMMAND [ARGUMENTS]\n"
           "       quillmark-cli --help | --version\n"
           "\n"
           "Decodes the status bit masks of the ASE system tables (sysobjects.sysstat2,\n"
           "sysconstraints.status, sysdatabases.status and status2, sysdevices.status,\n"
           "sysindexes.status and status2) into the flags they hold, composes values from\n"
           "flags, and writes the Transact-SQL that tests or decodes them on the server.\n"
           "\n"
           "Commands:\n";
    for (const TCommand& command : Commands())
        out << "  " << command.Summary << '\n';
    out << "\nRun 'quillmark-cli COMMAND --help' for the details of a command.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 when a value is not a valid number, 2 for wrong\n"
           "arguments, an unknown column or an unknown flag, 3 when the input cannot be read\n"
           "or the output cannot be written.\n"
           "\n"
           "See also the quillmark-cli(1) manual page.\n";
}

int UsageFailure(std::ostream& err, std::string_view message) {
    err << ProgramName << ": " << message << "\n"
        << "Try 'quillmark-cli --help' for more information.\n";
    return ExitUsage;
}

} // namespace

int RunHelp(std::span<const std::string_view> args, TStreams io) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        io.Out << HelpHelp;
        return ExitOk;
    }
    if (args.empty()) {
        WriteOverview(io.Out);
        return ExitOk;
    }
    const TCommand* command = args.size() == 1 ? FindCommand(args[0]) : nullptr;
    if (command == nullptr)
        return UsageFailure(io.Err,
                            "help takes one command name: " +
                                std::string(args.size() == 1 ? "unknown command " : "") +
                                (args.size() == 1 ? QuoteForMessage(args[0]) : "too many words"));
    io.Out << command->Help;
    return ExitOk;
}

int Run(std::span<const std::string_view> args, TStreams io) {
    if (args.empty())
        return UsageFailure(io.Err, "missing command");

    const std::string_view first = args[0];
    if (first == "-h" || first == "--help")
        return RunHelp({}, io);
    if (first == "-V" || first == "--version") {
        io.Out << ProgramName << ' ' << QUILLMARK_FILE_VERSION_STRING << '\n';
        return ExitOk;
    }

    const TCommand* command = FindCommand(first);
    if (command == nullptr)
        return UsageFailure(io.Err, first.starts_with("-")
                                        ? "unknown option " + QuoteForMessage(first)
                                        : "unknown command " + QuoteForMessage(first));
    try {
        return command->Run(args.subspan(1), io);
    } catch (const TUsageError& error) {
        io.Err << ProgramName << ": " << command->Name << ": " << error.what() << "\n"
               << "Try 'quillmark-cli " << command->Name << " --help' for more information.\n";
        return ExitUsage;
    }
}

} // namespace quillmark::cli
