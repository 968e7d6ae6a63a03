#pragma once

#include <string>
#include <string_view>

namespace quillmark::cli {

// Every option any command takes, as commands ask for it: a misspelt key does not compile, where
// a misspelt "--lefover" string would have been an option that is never given.
enum class TOptionKey {
    Help,
    Version,
    Catalogue,
    BuiltinOnly,
    Leftover,
    Json,
    Field,
    Format,
    Table,
    Input,
    Hex,
    Decode,
    Database,
    Go,
    Any,
    None,
};

// What the shell completes in the word after an option that takes a value.
enum class TCompletes {
    Nothing,            // a number, or a word only the user knows
    File,               // a file name
    CatalogueOrOverlay, // a catalogue file, or the name of a shipped overlay
    Database,           // a database name: the program knows none
};

// One option as the help, the parser and the shell completion see it. `Help` is the text of its
// help entry, one line per '\n'; the help indents the lines after the first below it.
struct TOptionRow {
    TOptionKey Key;
    std::string_view Name;           // "--json"
    std::string_view ShortName = {}; // "-h", or empty
    std::string_view ValueName = {}; // "FILE" for a value option, empty for a flag
    std::string_view Help = {};
    TCompletes Completes = TCompletes::Nothing;
    bool Repeatable = false; // given twice, every value counts (else the last one wins)

    constexpr bool TakesValue() const { return !ValueName.empty(); }
};

// "-h, --help" or "--field N": the row's names as its help entry starts.
std::string OptionNames(const TOptionRow& row);

// What the completion script reads after the option: "-" for a flag, else "value" (a value the
// shell cannot guess), "file", "catalogue" or "database".
std::string_view CompletesWord(const TOptionRow& row);

} // namespace quillmark::cli
