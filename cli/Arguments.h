#pragma once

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

// Options start with "--" (or are one of the short forms in `specs`); "--" ends them. Any other
// word starting with "-" is an argument, so negative values such as -1 or -$8000 need no "--". A
// value option takes "--name=value" or "--name value". Unknown options raise TUsageError.
TParsedArguments ParseArguments(std::span<const std::string_view> args,
                                std::span<const TOptionSpec> specs);

} // namespace quillmark::cli
