#pragma once

#include "Arguments.h"

#include <array>

namespace quillmark::cli {

// The options that stand before the command word and so apply to every command
// ("quillmark-cli --version", "quillmark-cli -h"). A new one is a row here and a field of
// TGlobalOptions, read in ReadGlobalOptions; the dispatcher hands the result to every command.
inline constexpr std::array<TOptionSpec, 4> GlobalOptionSpecs{{
    {"--help"},
    {"-h"},
    {"--version"},
    {"-V"},
}};

struct TGlobalOptions {
    bool Help = false;    // the overview instead of a command
    bool Version = false; // the version and licence instead of a command
};

TGlobalOptions ReadGlobalOptions(const TParsedArguments& parsed);

} // namespace quillmark::cli
