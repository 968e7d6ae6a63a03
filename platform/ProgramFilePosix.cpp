/*
 * Reads the link /proc/self/exe for the executable's path; a failed read gives an empty string,
 * not an exception.
 */
#include "platform/ProgramFile.h"

#include <system_error>

namespace quillmark::platform {

std::filesystem::path::string_type ProgramFile() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.native();
}

} // namespace quillmark::platform
