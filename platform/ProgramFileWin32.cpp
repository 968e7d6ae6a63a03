#include "platform/ProgramFile.h"

#include <windows.h>

namespace quillmark::platform {

std::filesystem::path::string_type ProgramFile() {
    // A path may be longer than MAX_PATH; the call says so only by filling the whole buffer.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace quillmark::platform
