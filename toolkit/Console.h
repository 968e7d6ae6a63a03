#pragma once

#include <string_view>

namespace quillmark::toolkit {

// Writes `text` (UTF-8) for the user who started the program: to standard output where it has one
// (a terminal, a pipe, a file, or on Windows the console of the program that started it);
// otherwise, as a Windows program started from the desktop is, in a message box captioned with
// the executable's title. Needs no application object; never throws.
void WriteToUser(std::string_view text) noexcept;

} // namespace quillmark::toolkit
