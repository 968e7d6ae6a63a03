#pragma once

#include "toolkit/Form.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::toolkit {

// The platform has no display to open windows on (a Linux session without DISPLAY or
// WAYLAND_DISPLAY); what() says why.
class EDisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one application object: it owns the forms, runs the event loop and names the program. It
// reads no command line; the back end finds the executable's name itself.
class TApplication {
public:
    // EDisplayUnavailable when no window can be opened. Should the platform find that out only
    // while it connects, it writes one line saying so on stderr and ends the process with
    // status 1: it has no way back to the caller then.
    TApplication();
    ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the title from the executable's file name (see TitleFromFileName) and the icon from the
    // program's "MAINICON" resource.
    void Initialize();

    // Creates a form owned by the application; the first one created is the main form.
    template <class TFormClass> TFormClass& CreateForm() {
        auto form = std::make_unique<TFormClass>();
        TFormClass& created = *form;
        AdoptForm(std::move(form));
        return created;
    }

    // Shows the main form and dispatches events until Terminate or the main form closes. Without
    // a form it returns at once.
    void Run();

    // Asks the event loop to end once it has handled the events already waiting. Called before
    // Run, the next Run shows the main form, handles what is waiting and returns.
    void Terminate();

    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    TForm* MainForm() const noexcept { return forms_.empty() ? nullptr : forms_.front().get(); }

    // The default reporting of a failed event handler: an error box with the message, captioned
    // with the title. Never throws.
    void ShowException(std::string_view message) noexcept;

    struct TImpl;
    TImpl& Impl() const noexcept { return *impl_; }

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    std::unique_ptr<TImpl> impl_;
    std::string title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The application object of this process; std::logic_error when none exists.
TApplication& Application();

// "Quillmark.exe" gives "Quillmark", "QUILLMARK.EXE" gives "Quillmark", "quillmark" gives
// "quillmark": the name up to its first ".", every character after the first in lower case.
std::string TitleFromFileName(std::string_view fileName);

} // namespace quillmark::toolkit
