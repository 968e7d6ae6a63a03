#pragma once

#include <string_view>

namespace quillmark::cli {

// How every message and usage line names the program.
inline constexpr std::string_view ProgramName = "quillmark-cli";

} // namespace quillmark::cli
