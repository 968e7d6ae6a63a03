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

// One command line through cli::Run, with `input` as standard input.
inline TRunResult RunCli(std::vector<std::string_view> args, std::string input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = Run(args, {in, out, err});
    return {status, out.str(), err.str()};
}

} // namespace quillmark::cli
