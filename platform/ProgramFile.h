// Where the running program's file is, as the operating system says: the one place that asks,
// for the shipped catalogue files beside it and the window's title from its name.
#pragma once

#include <filesystem>

namespace quillmark::platform {

// The full name of the running executable in the system's own form (UTF-16 on Windows); empty
// when the system cannot say.
std::filesystem::path::string_type ProgramFile();

} // namespace quillmark::platform
