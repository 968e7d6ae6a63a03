#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Wrong words on the command line: reported with the usage text, exit status 2.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOptionSpec {
    std::string_view Name; // "--json", or a short form such as "-h"
    bool TakesValue = false;
};

struct TParsedArguments {
    std::vector<std::string_view> Positional;
    std::vector<std::pair<std::string_view, std::string_view>> Options;

    bool Has(std::string_view name) const;
    // The last value given for the option, if any.
    std::optional<std::string_view> Value(std::string_view name) const;
};

// A command's words. A word starting with "-" is an option unless it is "-" alone, a number
// attempt (after the sign a digit or "$", or any word StrToInt reads, such as -x8000) or a column
// name, so negative values such as -1 or -$8000 need no "--" while "-j" is an unknown option;
// "--" ends the options. A value option takes "--name=value" or "--name value". Unknown options
// raise TUsageError, with the closest known name when there is one.
TParsedArguments ParseArguments(std::span<const std::string_view> args,
                                std::span<const TOptionSpec> specs);

// The options before the command word: every word up to the first one that does not start with
// "-" is an option of `specs` ("--" ends them too and is consumed). Returns the index of the
// first word after them.
std::size_t ParseLeadingOptions(std::span<const std::string_view> args,
                                std::span<const TOptionSpec> specs, TParsedArguments& parsed);

} // namespace quillmark::cli
