#pragma once

#include "Arguments.h"

#include <array>
#include <string>
#include <vector>

namespace quillmark::cli {

class TCatalogueInUse;

// The options that stand before the command word and so apply to every command
// ("quillmark-cli --version", "quillmark-cli --catalogue mine.toml decode ..."). A new one is a
// row here and a field of TGlobalOptions, read in ReadGlobalOptions; the dispatcher hands the
// result to every command.
inline constexpr std::array<TOptionSpec, 6> GlobalOptionSpecs{{
    {"--help"},
    {"-h"},
    {"--version"},
    {"-V"},
    {"--catalogue", true},
    {"--builtin-only"},
}};

struct TGlobalOptions {
    bool Help = false;                   // the overview instead of a command
    bool Version = false;                // the version and licence instead of a command
    std::vector<std::string> Catalogues; // every --catalogue FILE or NAME, in order
    bool BuiltinOnly = false;            // the built-in columns alone, whatever else is given
    // The columns in use, loaded when a command first asks (set by the dispatcher).
    TCatalogueInUse* Catalogue = nullptr;
};

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed);

} // namespace quillmark::cli
