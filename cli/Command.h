#pragma once

#include "cli/Arguments.h"
#include "cli/Cli.h"
#include "cli/GlobalOptions.h"
#include "cli/Options.h"

#include <span>
#include <string_view>

namespace quillmark::cli {

// A line of the overview's command list: one form of the command and what it does. The overview
// lines the summaries up itself.
struct TOverviewLine {
    std::string_view Form;    // "decode COLUMN VALUE"
    std::string_view Summary; // "the flags set in VALUE, one \"mask - description\" per line"
};

using TRunCommand = int (*)(const TParsedArguments& args, const TGlobalOptions& global,
                            TStreams io);

// An exit status a command can end with, and when, in the words its help, its section of the
// manual page and the tests use: {ExitUsage, "for an unknown column or wrong arguments"}.
struct TExitStatus {
    TExitCode Code;
    std::string_view When;
};

// One command, whole: everything the overview, its help, the parser, the completion and the
// manual page know of it. Each is defined in its own file under cli/commands/ and named in the
// command list (CommandList.cpp). The dispatcher reads the words after the name with `Options`
// and HelpOptionRow, answers --help itself with HelpText, and hands the rest to `Run`.
struct TCommand {
    std::string_view Name;
    std::span<const TOverviewLine> Overview;
    // Each form of the command line, whole after the program's name:
    // "decode [--leftover] [--json] [--] COLUMN VALUE".
    std::span<const std::string_view> Usage;
    // The help between the usage lines and the Options block, as lines ending in '\n' (a blank
    // line stands before and after it).
    std::string_view Description;
    std::span<const TOptionRow> Options;
    // Every status the command can end with, in order: the help's "Exit status:" line.
    std::span<const TExitStatus> ExitStatuses;
    // The help after the exit statuses: examples; starts with its blank line, or is empty.
    std::string_view Closing;
    TRunCommand Run;
};

// What ends every unit under cli/commands/: the command `Variable` of the command list
// (CommandList.cpp), called `name`, made of the unit's own Overview, Usage, Description,
// Options, ExitStatuses, Closing and Run.
#define QUILLMARK_COMMAND(Variable, name)                                                          \
    extern const TCommand Variable;                                                                \
    constinit const TCommand Variable {                                                            \
        .Name = name, .Overview = Overview, .Usage = Usage, .Description = Description,            \
        .Options = Options, .ExitStatuses = ExitStatuses, .Closing = Closing, .Run = &Run,         \
    }

} // namespace quillmark::cli
