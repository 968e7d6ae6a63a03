#pragma once

#include "cli/Options.h"

#include <array>

// The options before the command word, and --help, which every command takes. A command's own
// rows are in its file under cli/commands/. From the rows the parser reads the names, the help's
// Options blocks are made in their order, the shell completion asks the program for them
// (`quillmark-cli __complete`) and the manual page gets its entries. A new option is a row and
// a key in Options.h.
namespace quillmark::cli {

// Every command takes it; the dispatcher answers it.
inline constexpr TOptionRow HelpOptionRow{
    TOptionKey::Help, "--help", "-h", {}, "show this help and exit"};

// Before the command word. --catalogue has a row for each of its two readings; the parser and the
// completion go by the first.
inline constexpr auto GlobalOptionRows = std::to_array<TOptionRow>({
    {TOptionKey::Catalogue,
     "--catalogue",
     {},
     "FILE",
     "also load this catalogue file (repeatable; later wins)",
     TCompletes::CatalogueOrOverlay,
     true},
    {TOptionKey::Catalogue,
     "--catalogue",
     {},
     "NAME",
     "also load this shipped overlay, such as 15.0",
     TCompletes::CatalogueOrOverlay,
     true},
    {TOptionKey::BuiltinOnly,
     "--builtin-only",
     {},
     {},
     "use the seven built-in columns alone, no catalogue file"},
    HelpOptionRow,
    {TOptionKey::Version, "--version", "-V", {}, "show the version and exit"},
});

} // namespace quillmark::cli
