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
    // The help after the Options block: exit status, examples; starts with its blank line.
    std::string_view Closing;
    TRunCommand Run;
};

} // namespace quillmark::cli
