#pragma once

#include "Cli.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

struct TRunResult {
    int Status;
    std::string Out;
    std::string Err;
};

// One command line through cli::Run, with `input` as standard input, which is taken for a
// terminal unless `piped`.
inline TRunResult RunCli(std::vector<std::string_view> args, std::string input = {},
                         bool piped = false) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = Run(args, {in, out, err, !piped});
    return {status, out.str(), err.str()};
}

// As RunCli, standard input being a pipe or a file.
inline TRunResult RunCliPiped(std::vector<std::string_view> args, std::string input) {
    return RunCli(std::move(args), std::move(input), true);
}

} // namespace quillmark::cli
