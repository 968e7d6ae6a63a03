#pragma once

#include "cli/Options.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Wrong words on the command line: reported with the usage text, exit status 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An option word that is not in the table being read; `Name` is the word up to any '=', so that
// the dispatcher can say which command it belongs to.
class EUnknownOption : public EUsageError {
public:
    EUnknownOption(std::string_view name, const std::string& message)
        : EUsageError(message), Name(name) {}
    std::string Name;
};

struct TGivenOption {
    TOptionKey Key;
    std::string_view Value; // empty for a flag
};

struct TParsedArguments {
    std::vector<std::string_view> Positional;
    std::vector<TGivenOption> Options; // in command-line order

    bool Has(TOptionKey key) const;
    // The last value given for the option, if any.
    std::optional<std::string_view> Value(TOptionKey key) const;
    // Every value given for the option, in order.
    std::vector<std::string_view> Values(TOptionKey key) const;
};

// A command's words, read with the option rows `rows`. A word starting with "-" is an option
// unless it is "-" alone or a number attempt (after the sign a digit or "$", or any word StrToInt
// reads, such as -x8000): negative values such as -1 or -$8000 need no "--", while "-j" is an
// unknown option. No column name starts with "-", so none is mistaken for one. "--" ends the
// options. A value option takes "--name=value" or "--name value". An unknown option raises
// EUnknownOption, with the closest known name when there is one.
TParsedArguments ParseArguments(std::span<const std::string_view> args,
                                std::span<const TOptionRow> rows);

// The options before the command word: every word up to the first one that does not start with
// "-" is an option of `rows` ("--" ends them too and is consumed). Returns the index of the first
// word after them.
std::size_t ParseLeadingOptions(std::span<const std::string_view> args,
                                std::span<const TOptionRow> rows, TParsedArguments& parsed);

} // namespace quillmark::cli
