// The one place that asks the operating system what the program's environment says, and where
// the program is (platform::ProgramFile); everything else gets these as a TProcessEnvironment, so
// the tests can choose them.
#include "catalogue_files/CatalogueFileReader.h"
#include "platform/ProgramFile.h"
#include "sources/CatalogueSearch.h"

#include <cstdlib>
#include <system_error>

namespace quillmark::sources {
namespace {

#ifdef _WIN32
std::string Variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value != nullptr ? catalogue_files::Utf8FromPath(std::filesystem::path(value))
                            : std::string();
}

#else
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

#endif

} // namespace

TProcessEnvironment ProcessEnvironment() {
    TProcessEnvironment environment;
    environment.ExecutableDir = std::filesystem::path(platform::ProgramFile()).parent_path();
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

} // namespace quillmark::sources
