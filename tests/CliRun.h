#pragma once

#include "cli/Cli.h"
#include "tests/TestEnvironment.h"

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

using test::TestEnvironment;

// One command line through cli::Run, with `input` as standard input, which is taken for a
// terminal unless `piped`, and catalogues from `environment`.
inline TRunResult RunCliIn(const sources::TProcessEnvironment& environment,
                           std::vector<std::string_view> args, std::string input = {},
                           bool piped = false) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = Run(args, {in, out, err, !piped}, environment);
    return {status, out.str(), err.str()};
}

// As RunCliIn, in the TestEnvironment.
inline TRunResult RunCli(std::vector<std::string_view> args, std::string input = {},
                         bool piped = false) {
    return RunCliIn(TestEnvironment(), std::move(args), std::move(input), piped);
}

// The lines of a stream's text, without their LFs.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// As RunCli, standard input being a pipe or a file.
inline TRunResult RunCliPiped(std::vector<std::string_view> args, std::string input) {
    return RunCli(std::move(args), std::move(input), true);
}

} // namespace quillmark::cli
