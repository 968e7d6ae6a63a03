/*
 * Turns one command line into output and an exit status. Run reads the options before the command
 * word, sets up the catalogue without loading it, answers help, version and the completion table
 * itself, and passes the remaining words to RunCommand. RunCommand parses them with the command's
 * own rows, calls the command, and turns the exceptions it knows into messages on the error stream
 * and a status. Two helpers serve options on the wrong side of the command word, one for each
 * parse. Exceptions of other types pass through to Run's caller.
 */
#include "cli/Cli.h"

#include "catalogue_files/ENotEnoughMemory.h"
#include "cli/CatalogueInUse.h"
#include "cli/CommandHelp.h"
#include "cli/CommandList.h"
#include "cli/CompletionTable.h"
#include "cli/GlobalOptions.h"
#include "cli/OptionTable.h"
#include "cli/Overview.h"
#include "cli/ProgramName.h"
#include "operations/EOperationError.h"
#include "resources/Version.h"
#include "text/MessageQuote.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace quillmark::cli {
namespace {

// The GNU layout: name and version, then copyright, licence and warranty.
void WriteVersion(std::ostream& out) {
    out << ProgramName << ' ' << QUILLMARK_FILE_VERSION_STRING << "\n" QUILLMARK_VERSION_NOTICE;
}

// An option of a command given before it ("quillmark-cli --json list"): the message names the
// command it belongs to, the one on the line if that takes it, else every one that does.
std::string WhereOptionGoes(const EUnknownOption& unknown, std::span<const std::string_view> args) {
    std::vector<const TCommand*> owners = CommandsWithOption(unknown.Name);
    if (owners.empty())
        return unknown.what();
    const auto commandWord = std::find_if(args.begin(), args.end(), [](std::string_view word) {
        return FindCommand(word) != nullptr;
    });
    // With no command word, or one that does not take the option, every owner stays in the list.
    if (commandWord != args.end()) {
        const TCommand* given = FindCommand(*commandWord);
        if (std::find(owners.begin(), owners.end(), given) != owners.end())
            owners = {given};
    }
    std::string names;
    std::string forms;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // The first item gets no joint, even when it is also the last; three owners read as "a, b
        // and c", and their forms as "x, y or z".
        const std::string_view joint = i == 0 ? "" : i + 1 == owners.size() ? " and " : ", ";
        const std::string_view orJoint = i == 0 ? "" : i + 1 == owners.size() ? " or " : ", ";
        // Either name may have been typed. CommandsWithOption chose the owners by the same two
        // names, so the row is found and can be dereferenced below.
        const auto row = std::find_if(
            owners[i]->Options.begin(), owners[i]->Options.end(), [&](const TOptionRow& r) {
                return r.Name == unknown.Name || r.ShortName == unknown.Name;
            });
        std::string form =
            std::string(ProgramName) + " " + std::string(owners[i]->Name) + " " + unknown.Name;
        if (row->TakesValue())
            form += " " + std::string(row->ValueName);
        names.append(joint).append(owners[i]->Name);
        forms.append(orJoint).append(form);
    }
    return text::QuoteForMessage(unknown.Name) + " is an option of " + names + ": " + forms;
}

// An option of those before the command given after it ("quillmark-cli decode --builtin-only"):
// where it goes, or nothing when it is none of them.
std::optional<std::string> WhereGlobalOptionGoes(std::string_view name, const TCommand& command) {
    std::string form;
    for (const TOptionRow& row : GlobalOptionRows) {
        if (row.Name != name && row.ShortName != name)
            continue;
        if (form.empty())
            form = std::string(ProgramName) + " " + std::string(name);
        // The loop goes on after a match because two rows can share a name. With rows for
        // --catalogue FILE and then --catalogue NAME, the first gives "--catalogue FILE"; the form
        // then no longer ends with the name, so the second adds "|NAME".
        if (row.TakesValue())
            form.append(form.ends_with(std::string(name)) ? " " : "|").append(row.ValueName);
        // --help and --version answer instead of a command.
        if (row.Key == TOptionKey::Help || row.Key == TOptionKey::Version)
            return text::QuoteForMessage(name) + " goes before the command: " + form;
    }
    if (form.empty())
        return std::nullopt;
    return text::QuoteForMessage(name) + " goes before the command: " + form + " " +
           std::string(command.Name) + " ...";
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
        const TParsedArguments parsed = ParseArguments(args, OptionRowsOf(command));
        // Checked after the parse and before Run: --help works with the command's words left out
        // and without loading the catalogue, but an unknown option beside it still ends as a usage
        // failure.
        if (parsed.Has(TOptionKey::Help)) {
            io.Out << HelpText(command);
            return ExitOk;
        }
        return command.Run(parsed, global, io);
    } catch (const ECatalogueFaults& faults) {
        for (const catalogue_files::TFileFault& fault : faults.Faults)
            io.Err << catalogue_files::FaultText(fault) << '\n';
        io.Err << ProgramName << ": " << command.Name
               << ": the catalogue files above are not used until they are mended; "
                  "'quillmark-cli --builtin-only "
               << command.Name << " ...' uses the built-in columns alone\n";
        return ExitUsage;
    } catch (const catalogue_files::ENotEnoughMemory& memory) {
        // As for a faulty file: this file cannot be used here, the next command may use others.
        io.Err << ProgramName << ": not enough memory to read "
               << text::QuoteForMessage(memory.File) << '\n';
        return ExitUsage;
    } catch (const operations::EOperationError& error) {
        // An invalid value ends with status 1 and no pointer to the help; other kinds count as
        // wrong arguments, with status 2.
        if (error.Kind == operations::TErrorKind::InvalidValue) {
            io.Err << ProgramName << ": " << error.what() << '\n';
            return ExitInvalidValue;
        }
        return CommandUsageFailure(command, error.what(), io.Err);
    } catch (const EUnknownOption& unknown) {
        // EUnknownOption derives from EUsageError, so its handler has to stay above that one, or
        // this lookup would never run.
        if (const auto where = WhereGlobalOptionGoes(unknown.Name, command))
            return UsageFailure(io.Err, *where);
        return CommandUsageFailure(command, unknown.what(), io.Err);
    } catch (const EUsageError& error) {
        return CommandUsageFailure(command, error.what(), io.Err);
    }
}

} // namespace

int Run(std::span<const std::string_view> args, TStreams io) {
    return Run(args, io, sources::ProcessEnvironment());
}

int Run(std::span<const std::string_view> args, TStreams io,
        const sources::TProcessEnvironment& environment) {
    TParsedArguments leading;
    std::size_t commandAt = 0;
    try {
        commandAt = ParseLeadingOptions(args, GlobalOptionRows, leading);
    } catch (const EUnknownOption& unknown) {
        return UsageFailure(io.Err, WhereOptionGoes(unknown, args));
    } catch (const EUsageError& error) {
        return UsageFailure(io.Err, error.what());
    }
    TGlobalOptions global = ReadGlobalOptions(leading);
    // Lives in this call's frame while `global` holds a plain pointer to it, so that pointer must
    // not be kept after Run returns. The sources are fixed here; the set itself is loaded when a
    // command first asks for it.
    TCatalogueInUse catalogue(
        sources::SourcesFor(environment, global.Catalogues, global.BuiltinOnly));
    global.Catalogue = &catalogue;
    // Help and version come before the check for a missing command, since both work without one;
    // with both given, help wins.
    if (global.Help) {
        io.Out << OverviewText();
        return ExitOk;
    }
    if (global.Version) {
        WriteVersion(io.Out);
        return ExitOk;
    }
    if (commandAt == args.size())
        return UsageFailure(io.Err, "missing command");

    const std::string_view name = args[commandAt];
    if (name == CompletionTableWord) {
        if (commandAt + 1 != args.size())
            return UsageFailure(io.Err, std::string(CompletionTableWord) + " takes no arguments");
        // Uses the sources alone and not Set(), so faults that loading the set would raise do not
        // stop completion.
        WriteCompletionTable(io.Out, sources::ShippedOverlayNames(catalogue.Sources()));
        return ExitOk;
    }
    const TCommand* command = FindCommand(name);
    if (command == nullptr)
        return UsageFailure(io.Err, "unknown command " + text::QuoteForMessage(name) +
                                        SuggestCommand(name));
    // For "--builtin-only decode X 5", commandAt is 1 and the command gets X and 5; for a command
    // word standing last, the span is empty.
    return RunCommand(*command, args.subspan(commandAt + 1), global, io);
}

} // namespace quillmark::cli
