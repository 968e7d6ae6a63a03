#pragma once

#include "sources/CatalogueSearch.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace quillmark::cli {

enum TExitCode : int {
    ExitOk = 0,
    ExitInvalidValue = 1, // a value outside the number syntax
    ExitUsage = 2,        // wrong arguments, unknown column or option, unknown flag
    ExitIoFailure = 3,    // the input cannot be read or the output cannot be written
};

struct TStreams {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    // Standard input is someone typing: a command that could read it waits for words instead.
    bool InputIsTerminal = true;
};

// Runs one command line (without the program name) and returns the exit status. Writes UTF-8.
// The catalogue files come from where `environment` says (see sources::SourcesFor); without it,
// from where the running program's own environment says.
int Run(std::span<const std::string_view> args, TStreams io,
        const sources::TProcessEnvironment& environment);
int Run(std::span<const std::string_view> args, TStreams io);

} // namespace quillmark::cli
