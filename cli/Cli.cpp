#include "Cli.h"

#include "CatalogueInUse.h"
#include "Commands.h"
#include "GlobalOptions.h"
#include "HelpTexts.h"
#include "Support.h"
#include "TOperationError.h"
#include "Version.h"

#include <ostream>
#include <vector>

namespace quillmark::cli {
namespace {

void WriteOverview(std::ostream& out) {
    out << "Usage: quillmark-cli [--catalogue FILE|NAME]... [--builtin-only] COMMAND [ARGUMENTS]\n"
           "       quillmark-cli --help | --version\n"
           "\n"
           "Decodes the status bit masks of the ASE system tables (built in: sysobjects.sysstat2,\n"
           "sysconstraints.status, sysdatabases.status and status2, sysdevices.status,\n"
           "sysindexes.status and status2; more from catalogue files) into the flags they hold,\n"
           "composes values from flags, and writes the Transact-SQL that tests or decodes them\n"
           "on the server.\n"
           "\n"
           "Commands:\n";
    for (const TCommand& command : Commands())
        out << "  " << command.Summary << '\n';
    out << "\nRun 'quillmark-cli COMMAND --help' for the details of a command.\n"
           "\n"
           "Options (before the command):\n"
           "  --catalogue FILE  also load this catalogue file (repeatable; later wins)\n"
           "  --catalogue NAME  also load this shipped overlay, such as 15.0\n"
           "  --builtin-only    use the seven built-in columns alone, no catalogue file\n"
           "  -h, --help        show this help and exit\n"
           "  -V, --version     show the version and exit\n"
           "\n"
           "The shipped catalogue files, the user's ($XDG_CONFIG_HOME/quillmark/catalogues) and\n"
           "those in $QUILLMARK_CATALOGUE are loaded too: see 'quillmark-cli catalogue --help'.\n"
           "\n"
           "Exit status: 0 on success, 1 when a value is not a valid number, 2 for wrong\n"
           "arguments, an unknown column or flag, or a faulty catalogue file, 3 when the input\n"
           "cannot be read or the output cannot be written.\n"
           "\n"
        << SeeAlsoHelp;
}

// The GNU layout: name and version, then copyright, licence and warranty.
void WriteVersion(std::ostream& out) {
    out << ProgramName << ' ' << QUILLMARK_FILE_VERSION_STRING
        << "\n"
           "Copyright (C) 2026 The Quillmark developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

int UsageFailure(std::ostream& err, std::string_view message) {
    err << ProgramName << ": " << message << "\n"
        << "Try 'quillmark-cli --help' for more information.\n";
    return ExitUsage;
}

int CommandUsageFailure(const TCommand& command, std::string_view message, std::ostream& err) {
    err << ProgramName << ": " << command.Name << ": " << message << "\n"
        << "Try 'quillmark-cli " << command.Name << " --help' for more information.\n";
    return ExitUsage;
}

int RunCommand(const TCommand& command, std::span<const std::string_view> args,
               const TGlobalOptions& global, TStreams io) {
    try {
        std::vector<TOptionSpec> specs(command.Options.begin(), command.Options.end());
        specs.push_back({"--help"});
        specs.push_back({"-h"});
        const TParsedArguments parsed = ParseArguments(args, specs);
        if (parsed.Has("--help") || parsed.Has("-h")) {
            io.Out << command.Help;
            return ExitOk;
        }
        return command.Run(parsed, global, io);
    } catch (const ECatalogueFaults& faults) {
        for (const files::TFileFault& fault : faults.Faults)
            io.Err << files::FaultText(fault) << '\n';
        io.Err << ProgramName << ": " << command.Name
               << ": the catalogue files above are not used until they are mended; "
                  "'quillmark-cli --builtin-only "
               << command.Name << " ...' uses the built-in columns alone\n";
        return ExitUsage;
    } catch (const operations::TOperationError& error) {
        if (error.Kind == operations::TErrorKind::InvalidValue) {
            io.Err << ProgramName << ": " << error.what() << '\n';
            return ExitInvalidValue;
        }
        return CommandUsageFailure(command, error.what(), io.Err);
    } catch (const TUsageError& error) {
        return CommandUsageFailure(command, error.what(), io.Err);
    }
}

} // namespace

int RunHelp(const TParsedArguments& args, const TGlobalOptions&, TStreams io) {
    if (args.Positional.empty()) {
        WriteOverview(io.Out);
        return ExitOk;
    }
    if (args.Positional.size() > 1)
        throw TUsageError("expects at most one COMMAND");
    const std::string_view name = args.Positional[0];
    const TCommand* command = FindCommand(name);
    if (command == nullptr)
        throw TUsageError("unknown command " + QuoteForMessage(name) + SuggestCommand(name));
    io.Out << command->Help;
    return ExitOk;
}

int Run(std::span<const std::string_view> args, TStreams io) {
    return Run(args, io, files::ProcessEnvironment());
}

int Run(std::span<const std::string_view> args, TStreams io,
        const files::TProcessEnvironment& environment) {
    TParsedArguments leading;
    std::size_t commandAt = 0;
    try {
        commandAt = ParseLeadingOptions(args, GlobalOptionSpecs, leading);
    } catch (const TUsageError& error) {
        return UsageFailure(io.Err, error.what());
    }
    TGlobalOptions global = ReadGlobalOptions(leading);
    TCatalogueInUse catalogue(
        files::SourcesFor(environment, global.Catalogues, global.BuiltinOnly));
    global.Catalogue = &catalogue;
    if (global.Help) {
        WriteOverview(io.Out);
        return ExitOk;
    }
    if (global.Version) {
        WriteVersion(io.Out);
        return ExitOk;
    }
    if (commandAt == args.size())
        return UsageFailure(io.Err, "missing command");

    const std::string_view name = args[commandAt];
    const TCommand* command = FindCommand(name);
    if (command == nullptr)
        return UsageFailure(io.Err,
                            "unknown command " + QuoteForMessage(name) + SuggestCommand(name));
    return RunCommand(*command, args.subspan(commandAt + 1), global, io);
}

} // namespace quillmark::cli
