// What every back end shares: the application registry, the report of a failed handler, the
// title rule and form ownership.
#include "toolkit/Application.h"
#include "toolkit/BackEnd.h"
#include "toolkit/RunHandler.h"

#include <stdexcept>

namespace quillmark::toolkit {
namespace {

// The one application object, set for its lifetime by the back end's TApplication constructor.
TApplication* current = nullptr;

} // namespace

void RegisterApplication(TApplication* application) {
    if (application != nullptr && current != nullptr)
        throw std::logic_error("a second application object was created");
    current = application;
}

TApplication& Application() {
    if (current == nullptr)
        throw std::logic_error("there is no application object");
    return *current;
}

void ReportHandlerFailure() noexcept {
    // Without an application object there is no box to report in, and nothing to carry on.
    if (current == nullptr)
        return;
    try {
        throw;
    } catch (const std::exception& error) {
        current->ShowException(error.what());
    } catch (...) {
        current->ShowException("Unknown exception");
    }
}

std::string TitleFromFileName(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    std::string title(fileName.substr(0, fileName.find('.')));
    // ASCII only, so the result does not depend on the user's locale.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
}

} // namespace quillmark::toolkit
