#pragma once

// What the window program answers on its command line before it opens a window: --help and
// --version. Anything else opens the window, which reads no argument.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::ui {

// The text for -h/--help or -V/--version as the first argument; nothing for any other command
// line, which starts the window.
std::optional<std::string> CommandLineAnswer(std::span<const std::string_view> args);

// The one line said when there is no display to open the window on; `reason` says why.
std::string NoDisplayLine(std::string_view reason);

} // namespace quillmark::ui
