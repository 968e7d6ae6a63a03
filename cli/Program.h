#pragma once

#include <span>
#include <string_view>

namespace quillmark::cli {

// The whole program over the process's standard streams: Run with binary standard input, output
// and error, then the final flush, whose failure is reported with the system's reason. Returns
// the exit status.
int RunProgram(std::span<const std::string_view> args);

} // namespace quillmark::cli
