// The one place that asks the operating system where the program is and what its environment
// says; everything else gets these as a TProcessEnvironment, so the tests can choose them.
#include "CatalogueFileReader.h"
#include "CatalogueSearch.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillmark::files {
namespace {

#ifdef _WIN32
// An unset variable comes back as an empty string, so callers cannot tell it from one that is set
// but empty.
std::string Variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value != nullptr ? Utf8FromPath(std::filesystem::path(value)) : std::string();
}

// GetModuleFileNameW cuts a path that does not fit and returns the buffer's size, so only a length
// below the size proves the path is whole. Otherwise the buffer doubles, from 260 to 520
// characters and so on, and the call is repeated.
std::filesystem::path ExecutableDir() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            // Drops the unused zero characters, which would otherwise stay in the path as part of
            // the file name.
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}
#else
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::filesystem::path ExecutableDir() {
    std::error_code error;
    // The error_code overload reports failure without throwing, so where /proc cannot be read the
    // directory is simply empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}
#endif

} // namespace

TProcessEnvironment ProcessEnvironment() {
    TProcessEnvironment environment;
    environment.ExecutableDir = ExecutableDir();
#ifdef _WIN32
    environment.AppData = Variable(L"APPDATA");
    environment.CatalogueList = Variable(L"QUILLMARK_CATALOGUE");
#else
    environment.XdgConfigHome = Variable("XDG_CONFIG_HOME");
    environment.Home = Variable("HOME");
    environment.CatalogueList = Variable("QUILLMARK_CATALOGUE");
#endif
    return environment;
}

} // namespace quillmark::files
